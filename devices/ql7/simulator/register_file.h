#pragma once
// The simulated unit's 256 8-bit registers, with the little-endian multi-byte reads that the
// register map uses (the lowest address holds the least significant byte).
#include <array>
#include <cstdint>

namespace ql7sim {

class RegisterFile {
 public:
  std::uint8_t Lit(std::uint8_t adresse) const { return octets_[adresse]; }
  void Ecrit(std::uint8_t adresse, std::uint8_t valeur) { octets_[adresse] = valeur; }
  void Efface() { octets_.fill(0); }

  // Value of `nombre` consecutive registers from `adresse` (at most 8).
  std::uint64_t LitMulti(std::uint8_t adresse, int nombre) const {
    std::uint64_t valeur = 0;
    for (int i = nombre - 1; i >= 0; --i) {
      valeur = (valeur << 8) | octets_[static_cast<std::uint8_t>(adresse + i)];
    }
    return valeur;
  }
  // Stores `nombre` bytes of `valeur` from `adresse`, least significant first.
  void EcritMulti(std::uint8_t adresse, int nombre, std::uint64_t valeur) {
    for (int i = 0; i < nombre; ++i) {
      octets_[static_cast<std::uint8_t>(adresse + i)] =
          static_cast<std::uint8_t>(valeur >> (8 * i));
    }
  }

 private:
  std::array<std::uint8_t, 256> octets_{};
};

}  // namespace ql7sim
