/*
 * Works out which time and frequency scales can be offered, and the index range a spectrum time
 * scale is held to. The functions keep no state; PlageEchellesTempsSpectre supplies the range that
 * IndexDansPlage applies.
 */
#include "scope/display/activation_rules.h"

#include <algorithm>
#include <cmath>

#include "scope/display/scope_tables.h"

int NbBalsActifs(double tSkipAcq) {
  int n = 0;
  // Only the leading run is counted: the first entry that fails ends it, whatever follows.
  while (n < static_cast<int>(kTempsParDivision.size()) &&
         kTempsParDivision[static_cast<std::size_t>(n)] > 4.8 * tSkipAcq)
    ++n;
  return n;
}

bool EchelleFreqLinOfferte(int i, double fN, int nbDiv) {
  if (i <= 0) return true;
  if (i >= static_cast<int>(kFreqParDivSpectreLin.size())) return false;
  // Scale i is offered only if the entry before it, over nbDiv divisions, falls short of fN.
  return fN > nbDiv * static_cast<double>(kFreqParDivSpectreLin[static_cast<std::size_t>(i - 1)]);
}

bool EchelleFreqLogOfferte(int j, double fN) {
  if (j <= 0) return true;
  return std::pow(10.0, j + 1) < fN;
}

TPlageEchellesTemps PlageEchellesTempsSpectre(int nbDiv, double dureeSpec, double tSkipAcq) {
  TPlageEchellesTemps p;
  p.m = 15;
  for (int k = 0; k <= 14; ++k) {
    // The time per division is held in single precision.
    const float tDiv = kTempsParDivSpectre[static_cast<std::size_t>(k)];
    if (nbDiv * static_cast<double>(tDiv) <= 1.1 * dureeSpec) {
      p.m = k;
      break;
    }
  }
  p.q = 15;
  for (int k = 0; k <= 15; ++k) {
    if (static_cast<double>(kTempsParDivSpectre[static_cast<std::size_t>(k)]) <= 4.8 * tSkipAcq) {
      p.q = k;
      break;
    }
  }
  // One entry past the first match is kept: a stop at 12 gives 13, which m = 2 then cuts to 11.
  if (p.q < 15) ++p.q;
  p.q = std::min(p.m + 9, p.q);
  return p;
}

// When q is below m, q wins: m = 8, q = 5 and idx = 6 give 5.
int IndexDansPlage(int idx, const TPlageEchellesTemps& p) { return std::min(p.q, std::max(p.m, idx)); }
