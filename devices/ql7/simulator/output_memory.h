#pragma once
// The unit's output sample memory: 262144 words. The driver opens a range for writing through
// registers 45..4B, then every EcrireFifo stores the next words of the range.
#include <cstdint>
#include <vector>

namespace ql7sim {

class OutputMemory {
 public:
  OutputMemory();

  // Opens [premier, dernier] for writing; the next word goes to `premier`.
  void Ouvre(std::int64_t premier, std::int64_t dernier);
  void Ferme() { ouverte_ = false; }
  bool Ouverte() const { return ouverte_; }
  std::int64_t Curseur() const { return curseur_; }

  // Stores words at the cursor while the memory is open and the cursor stays within the
  // opened range and the memory; the other words are counted as rejected.
  void Ecrit(const std::uint16_t* mots, std::int32_t nombre);

  // Word at index (0 outside the memory).
  std::uint16_t Mot(std::int64_t index) const;
  // Copies at most `nombre` words from `debut`; returns the number copied.
  std::int32_t Copie(std::int32_t debut, std::uint16_t* destination, std::int32_t nombre) const;

  std::int64_t MotsRejetes() const { return rejetes_; }
  void Efface();

 private:
  std::vector<std::uint16_t> mots_;
  bool ouverte_ = false;
  std::int64_t curseur_ = 0;
  std::int64_t dernier_ = -1;
  std::int64_t rejetes_ = 0;
};

}  // namespace ql7sim
