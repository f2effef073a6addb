/*
 * Turns a unit's highest generator frequency into a count of decade ranges and the texts that name
 * them, and matches voltages and frequencies to ranges and bar positions. The functions keep no
 * state of their own. PlaceBarresFrequence is the inverse of the header's FrequenceDesBarres, so
 * their scale formulas must change together.
 */
#include "generator/generator_ranges.h"

#include <QSlider>
#include <algorithm>
#include <cmath>

#include "devices/waveforms/frequency_multipliers.h"
#include "foundation/numbers.h"
#include "platform/numerics.h"

int NombreGammesFrequence(float FreqMaxGBF, double coFreqC) {
  const int nbMax = static_cast<int>(TableMultFreq.size());
  for (int n = 1; n <= nbMax; ++n) {
    const double m = TableMultFreq[static_cast<std::size_t>(n - 1)];
    // The 0.995 tolerates a maximum slightly above a range's top: 2005 Hz gives 1994.975, within
    // 10 × 200, so n is 4 and not 5.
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
    t.sMult[i] = FormateNombre(3, 7, f) + hz;
    t.sMin[i] = NombreAvecPrefixe(2, f / 20) + hz;
    t.sMax[i] = NombreAvecPrefixe(2, f * 1.05L) + hz;
    f /= 10;
  }
  return t;
}

double FacteurGamme(int idx) {
  constexpr double kFacteurs[3] = {1.0, 0.1, 0.01};
  return kFacteurs[std::clamp(idx, 0, 2)];
}

QString TexteGamme(int idx) {
  switch (std::clamp(idx, 0, 2)) {
    case 0:
      return QStringLiteral("10 V");
    case 1:
      return QStringLiteral("1 V");
    default:
      return QStringLiteral("0") + SeparateurDecimal + QStringLiteral("1 V");
  }
}

int GammeContenant(double valeur) {
  // The margin in the test keeps exactly 1 V in range 1 despite rounding.
  int idx = 2;
  while (idx > 0 && std::fabs(valeur) > 10.00001 * FacteurGamme(idx)) --idx;
  return idx;
}

void PlaceBarresFrequence(QSlider& gros, QSlider& fin, long double valF200) {
  const double v = static_cast<double>(valF200);
  gros.setValue(platform::Round32(44 - v / 5));
  // The coarse bar may stop at its end: the fine bar takes the rest from where it stands.
  const int G = gros.value();
  // For 103 the coarse bar goes to 23, worth 105, and the fine bar to 20, which takes off the
  // remaining 2.
  fin.setValue(platform::Round32((220 - 5.0 * G - v) * 10));
}
