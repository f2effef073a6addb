#pragma once
// Which time bases and spectrum scales the scope window offers: what the unit's fastest
// sampling step and the spectrum's sampling allow.
#include <array>

// Time per division of the 16 signal time scales of the spectrum mode, s.
inline constexpr std::array<float, 16> kTempsParDivSpectre = {
    0.5f,  0.2f,  0.1f,  0.05f, 0.02f, 0.01f, 5e-3f, 2e-3f,
    1e-3f, 5e-4f, 2e-4f, 1e-4f, 5e-5f, 2e-5f, 1e-5f, 5e-6f};
// Frequency per division of the linear spectrum scales, Hz.
inline constexpr std::array<float, 11> kFreqParDivSpectreLin = {
    50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000, 50000, 100000};

inline constexpr int kNbEchellesFreqSpecLog = 7;
// Tag of a frequency-scale button of the spectrum: help topic 20201, code 400 + index (the code
// the time-base buttons carry; the spectrum mode reads it as a frequency-scale index).
inline constexpr int TagEchelleFreqSpectre(int i) { return 202010400 + i; }

// Number of leading time bases (of kTempsParDivision) slower than 4.8 x tSkipAcq.
int NbBalsActifs(double tSkipAcq);

// Linear frequency scale i (0 .. 9) is offered while the next finer scale does not reach the
// Nyquist frequency fN across the D divisions of the screen; scale 0 always.
bool EchelleFreqLinOfferte(int i, double fN, int nbDiv);
// Logarithmic scale j (j + 1 decades) is offered when 10^(j + 1) < fN; scale 0 always.
bool EchelleFreqLogOfferte(int j, double fN);

// The signal time scales offered in the spectrum mode, from m to q (m > q: none).
struct TPlageEchellesTemps {
  int m = 0;
  int q = 15;
};
// m: the first scale whose nbDiv divisions fit in 1.1 x the FFT window; q: one beyond the first
// scale at or below 4.8 x tSkipAcq, at most 15 and at most m + 9.
TPlageEchellesTemps PlageEchellesTempsSpectre(int nbDiv, double dureeSpec, double tSkipAcq);
// The current index brought into the range: min(q, max(m, idx)).
int IndexDansPlage(int idx, const TPlageEchellesTemps& p);
