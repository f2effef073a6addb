#pragma once
// The frequency ranges that a generator window offers for its output: as many ranges as the
// unit's highest generator frequency needs, each with the texts of its buttons and hints.
#include <QString>
#include <vector>

// The number N of periodic (and carrier and pulse) ranges: the smallest N from 1 to 6 whose
// multiplier m[N] (0.01, 0.1, 1, 10, 100, 1000) reaches 0.995 × FreqMaxGBF ≤ m[N] × 200 ×
// coFreqC; 6 when none does.
int NombreGammesFrequence(float FreqMaxGBF, double coFreqC);

// The number of burst ranges: N − 2, but never fewer than one, so that a unit whose highest
// frequency is 20 Hz or lower still offers one burst range.
int NombreGammesSalves(int nbGammes);

// The texts of nb ranges, from the last one (FreqMax) down by factors of ten: the range's top
// frequency with at least one digit, its lower limit (top / 20) and upper limit (top × 1.05)
// with at least two digits, each followed by "Hz".
struct TTextesGammes {
  std::vector<QString> sMult, sMin, sMax;
};
TTextesGammes TextesGammes(double FreqMax, int nb);
