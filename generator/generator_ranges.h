#pragma once
// The frequency ranges that a generator window offers for its output: as many ranges as the
// unit's highest generator frequency needs, each with the texts of its buttons and hints.
#include <QString>
#include <algorithm>
#include <array>
#include <vector>

#include "devices/waveforms/frequency_multipliers.h"

class QSlider;

// The number N of periodic (and carrier and pulse) ranges: the smallest N from 1 to 6 whose
// multiplier m[N] (0.01, 0.1, 1, 10, 100, 1000) reaches 0.995 × FreqMaxGBF ≤ m[N] × 200 ×
// coFreqC; 6 when none does.
int NombreGammesFrequence(float FreqMaxGBF, double coFreqC);

// The number of burst ranges: N − 2, but never fewer than one, so that a unit whose highest
// frequency is 20 Hz or lower still offers one burst range.
int NombreGammesSalves(int nbGammes);

// The top of the last of nb ranges on the bars' own scale: its multiplier (of `table`) times the
// 200 of the scale times the unit's frequency factor (1 without one). The ranges are named from
// it, not from the unit's highest frequency: the two agree on the QL7 and the Telmar (200 kHz)
// and on a K4 with at most one input on (5 kHz), but the K4's highest frequency comes down with
// each input it reads while its bars keep their scale, so a range named from it ("333 Hz" with two
// inputs) would not be the range its bars cover (25 Hz to 525 Hz).
template <std::size_t N>
double HautDesGammes(const std::array<float, N>& table, int nb, double coFreqC) {
  const int i = std::clamp(nb, 1, static_cast<int>(N)) - 1;
  return static_cast<double>(table[static_cast<std::size_t>(i)]) * 200.0 * (coFreqC > 0 ? coFreqC : 1.0);
}

// The texts of nb ranges, from the last one (FreqMax) down by factors of ten: the range's top
// frequency, which its buttons show, in its short form of at most three significant digits
// ("200 kHz", and "3,33 kHz" for a top of 3333.33 Hz, which a button could not show with its six
// digits), its lower limit (top / 20) and upper limit (top × 1.05) with at least two digits,
// each followed by "Hz".
struct TTextesGammes {
  std::vector<QString> sMult, sMin, sMax;
};
TTextesGammes TextesGammes(double FreqMax, int nb);

// The amplitude and offset ranges 0, 1, 2: full scale 10 V times 1, 0.1, 0.01 (an index out of
// range is taken as the nearest one).
double FacteurGamme(int idx);
// The smallest range (index 2 down to 0) that holds the magnitude of the value.
int GammeContenant(double valeur);
// The full scale of an amplitude or offset range as its button and hints name it: "10 V", "1 V",
// "0,1 V" with the program's decimal separator ("0.1 V" with a point).
QString TexteGamme(int idx);

// The highest frequency that the bars and the multiplier buttons give: 5 % above the unit's
// highest generator frequency, as the top range's bars reach on the QL7 (210 kHz); 0 for a unit
// that names none (no limit).
inline long double FrequenceMaxBarres(float FreqMaxGBF) { return FreqMaxGBF > 0 ? 1.05L * FreqMaxGBF : 0.0L; }

// A frequency of the scale brought down to `plafond` (none when it is 0). The value on the 200
// scale stays the bars' own: a multiplier chosen next scales what the bars show.
template <class Forme>
void PlafonneFrequence(Forme& p, long double plafond) {
  if (plafond > 0 && p.freq > plafond) p.freq = static_cast<decltype(p.freq)>(plafond);
}

// A frequency set by a coarse and a fine bar (positions G and F) and a multiplier, for a
// periodic waveform, a carrier or the pulses alike: the value on the 200 scale
// (220 − 5 G − F / 10), the multiplier of the waveform's index, the frequency with the unit's
// frequency factor (1 without one), never above `plafond` (FrequenceMaxBarres), and the period.
template <class Forme>
void FrequenceDesBarres(Forme& p, double coFreqC, int G, int F, long double plafond) {
  p.valF200 = 220 - 5.0L * G - F / 10.0L;
  const int idx = std::clamp(p.idxCoFreq, 0, static_cast<int>(TableMultFreq.size()) - 1);
  p.coFreq = TableMultFreq[static_cast<std::size_t>(idx)];
  p.freq = p.valF200 * static_cast<long double>(coFreqC > 0 ? coFreqC : 1.0) * p.coFreq;
  PlafonneFrequence(p, plafond);
  p.per = 1 / p.freq;
}
// The two bars placed for a value on the 200 scale: the coarse bar nearest to it, the fine bar
// for what the coarse bar's position leaves.
void PlaceBarresFrequence(QSlider& gros, QSlider& fin, long double valF200);
