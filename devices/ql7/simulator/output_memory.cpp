/*
 * Keeps a fixed array of 16-bit words, filled through one write window. Ouvre sets the window,
 * successive Ecrit calls carry on from the shared cursor, and Mot and Copie read by index whether
 * or not it is open.
 */
#include "devices/ql7/simulator/output_memory.h"

#include <algorithm>

#include "devices/ql7/ql7_registers.h"

namespace ql7sim {

OutputMemory::OutputMemory() : mots_(ql7::kTailleMemoireSortie, 0) {}

void OutputMemory::Ouvre(std::int64_t premier, std::int64_t dernier) {
  ouverte_ = true;
  curseur_ = premier;
  dernier_ = dernier;
}

void OutputMemory::Ecrit(const std::uint16_t* mots, std::int32_t nombre) {
  if (mots == nullptr || nombre <= 0) return;
  for (std::int32_t i = 0; i < nombre; ++i) {
    // Tested for each word, so a block that crosses the window's end is stored in part: 5 words
    // with 3 places left give 3 stored and 2 rejected.
    if (ouverte_ && curseur_ <= dernier_ && curseur_ >= 0 &&
        curseur_ < static_cast<std::int64_t>(mots_.size())) {
      mots_[static_cast<std::size_t>(curseur_++)] = mots[i];
    } else {
      ++rejetes_;
    }
  }
}

std::uint16_t OutputMemory::Mot(std::int64_t index) const {
  if (index < 0 || index >= static_cast<std::int64_t>(mots_.size())) return 0;
  return mots_[static_cast<std::size_t>(index)];
}

std::int32_t OutputMemory::Copie(std::int32_t debut, std::uint16_t* destination,
                                 std::int32_t nombre) const {
  if (destination == nullptr || nombre <= 0 || debut < 0 ||
      debut >= static_cast<std::int32_t>(mots_.size())) {
    return 0;
  }
  // With 262144 words, debut 262140 and nombre 10 copy 4.
  const std::int32_t n = std::min(nombre, static_cast<std::int32_t>(mots_.size()) - debut);
  std::copy_n(mots_.begin() + debut, n, destination);
  return n;
}

void OutputMemory::Efface() {
  std::fill(mots_.begin(), mots_.end(), 0);
  ouverte_ = false;
  curseur_ = 0;
  dernier_ = -1;
  rejetes_ = 0;
}

}  // namespace ql7sim
