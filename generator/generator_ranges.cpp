#include "generator/generator_ranges.h"

#include <algorithm>

#include "devices/waveforms/frequency_multipliers.h"
#include "foundation/numbers.h"

int NombreGammesFrequence(float FreqMaxGBF, double coFreqC) {
  const int nbMax = static_cast<int>(TableMultFreq.size());
  for (int n = 1; n <= nbMax; ++n) {
    const double m = TableMultFreq[static_cast<std::size_t>(n - 1)];
    if (0.995 * FreqMaxGBF <= m * 200.0 * coFreqC) return n;
  }
  return nbMax;
}

int NombreGammesSalves(int nbGammes) { return std::max(1, nbGammes - 2); }

TTextesGammes TextesGammes(double FreqMax, int nb) {
  TTextesGammes t;
  nb = std::max(nb, 0);
  t.sMult.resize(static_cast<std::size_t>(nb));
  t.sMin.resize(static_cast<std::size_t>(nb));
  t.sMax.resize(static_cast<std::size_t>(nb));
  long double f = FreqMax;
  const QString hz = QStringLiteral("Hz");
  for (int k = nb - 1; k >= 0; --k) {
    const auto i = static_cast<std::size_t>(k);
    t.sMult[i] = NombreAvecPrefixe(1, f) + hz;
    t.sMin[i] = NombreAvecPrefixe(2, f / 20) + hz;
    t.sMax[i] = NombreAvecPrefixe(2, f * 1.05L) + hz;
    f /= 10;
  }
  return t;
}
