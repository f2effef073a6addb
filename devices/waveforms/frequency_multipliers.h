#pragma once
// The frequency multipliers of the generator window's frequency scale. The window shows a
// frequency as a position between 20 and 200 (`valF200`) times one of these multipliers
// (times the unit's frequency coefficient).
#include <array>
#include <cstddef>

#include "foundation/numbers.h"

// Periodic waveforms and pulses.
inline constexpr std::array<float, 6> TableMultFreq = {0.01f, 0.1f, 1.0f, 10.0f, 100.0f, 1000.0f};
// Burst carriers.
inline constexpr std::array<float, 5> TableMultFreqSalve = {1.0f, 10.0f, 100.0f, 1000.0f, 10000.0f};

namespace waveforms {

// The last offered index, nbOfferts - 1, kept inside 0 .. taille - 1: a count that the
// generator window has not set yet (0) or an oversized one never reaches outside the table.
constexpr int DernierIndexOffert(int nbOfferts, int taille) {
  if (nbOfferts < 1) return 0;
  if (nbOfferts > taille) return taille - 1;
  return nbOfferts - 1;
}

// Index of the multiplier for the scale position x = frequency / 200 / coefficient: the first
// entry from 0 at or above 1.000001 × x, the search stopping at the last offered entry.
template <std::size_t N>
int ChoisitIndexMultiplicateur(const std::array<float, N>& table, int nbOfferts, float x) {
  const int dernier = DernierIndexOffert(nbOfferts, static_cast<int>(N));
  int i = 0;
  while (i < dernier &&
         static_cast<long double>(table[static_cast<std::size_t>(i)]) < 1.000001L * x) {
    ++i;
  }
  return i;
}

// The unit's frequency coefficient as a divisor: a coefficient that is not a positive number
// counts as 1, so that the scale position never comes from a division by zero.
constexpr float CoefficientFrequence(float coFreqC) { return coFreqC > 0.0f ? coFreqC : 1.0f; }

// Chooses the multiplier of TableMultFreq for a periodic waveform or a pulse train whose
// frequency f is already within the unit's range: the last offered one at the highest
// frequency, otherwise the first one the scale position reaches. Sets the form's idxCoFreq,
// coFreq and valF200.
template <typename Forme>
void ChoisitMultiplicateur(Forme& forme, long double f, float freqMAxGBF1, float CoFreqC1) {
  const float co = CoefficientFrequence(CoFreqC1);
  if (f >= freqMAxGBF1 - 0.001L) {
    forme.idxCoFreq = DernierIndexOffert(forme.nbMultFreq, static_cast<int>(TableMultFreq.size()));
  } else {
    const float x = VersSimple(f / 200.0L / co);
    forme.idxCoFreq = ChoisitIndexMultiplicateur(TableMultFreq, forme.nbMultFreq, x);
  }
  forme.coFreq = TableMultFreq[static_cast<std::size_t>(forme.idxCoFreq)];
  forme.valF200 = f / forme.coFreq / co;
}

}  // namespace waveforms
