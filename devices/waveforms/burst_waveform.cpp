#include "devices/waveforms/burst_waveform.h"

#include <algorithm>
#include <cmath>

#include "devices/waveforms/frequency_multipliers.h"
#include "foundation/numbers.h"
#include "platform/numerics.h"

TuSalve::TuSalve(float freqInitiale) {
  // A carrier of 0 Hz, a negative one or not a number would give an infinite or negative
  // carrier period and a burst without any carrier period in it.
  freq = freqInitiale >= kFreqMin ? static_cast<double>(freqInitiale) : kFreqMin;
  perPor = 1.0 / freq;
  Ampl = 2.0;
  setPeriodeMaxMinSalve(131072, 40);
  periode = MinReel(periodeMax, 0.01);
  duree = periode / 4.0;
  dSurp = duree / periode;
  nbPerPor = std::max<std::int32_t>(platform::Round32(duree / perPor), 1);
  periodeMin = static_cast<float>(MaxReel(0.001, perPor));
}

void TuSalve::setPeriodeMaxMinSalve(std::int32_t maxRAM, std::int32_t co1) {
  periodeMax = VersSimple(
      MinReel(static_cast<double>(maxRAM) * (static_cast<double>(co1) * perPor * 0.0001), 2.0));
  periodeMin = VersSimple(MaxReel(0.0001, perPor));
  diviPer = 1.0f;
  // A period bound of 0 or below (an output without memory) would never reach 10.
  if (!(periodeMax > 0.0f)) return;
  while (static_cast<long double>(periodeMax) * diviPer < 10.0L) diviPer *= 10.0f;
}

void TuSalve::prepareCoFreq(float freqMAxGBF1, float /*tSkipSA1*/, float CoFreqC1) {
  const float f = VersSimple(MaxReel(MinReel(freq, 1.05L * freqMAxGBF1), kFreqMin));
  freq = f;
  perPor = 1.0 / f;
  const float co = waveforms::CoefficientFrequence(CoFreqC1);
  if (f >= freqMAxGBF1 - 0.001L) {
    idxCoFreq = 3;  // 1000, whatever the number of multipliers offered
  } else {
    const float x = VersSimple(static_cast<long double>(f) / 200.0L / co);
    idxCoFreq = waveforms::ChoisitIndexMultiplicateur(TableMultFreqSalve, nbMultFreqPor, x);
  }
  coFreq = TableMultFreqSalve[static_cast<std::size_t>(idxCoFreq)];
  ValF200 = static_cast<double>(f) / coFreq / co;
}
