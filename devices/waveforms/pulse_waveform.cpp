#include "devices/waveforms/pulse_waveform.h"

#include "devices/waveforms/frequency_multipliers.h"
#include "foundation/numbers.h"

void TuImpulsion::prepareCoFreq(float freqMAxGBF1, float /*tSkipSA1*/, float CoFreqC1) {
  const double f = MaxReel(MinReel(freqMAxGBF1, static_cast<double>(freq)), 0.1);
  freq = f;
  per = 1.0L / f;
  const float co = waveforms::CoefficientFrequence(CoFreqC1);
  if (f >= freqMAxGBF1 - 0.001L) {
    idxCoFreq = waveforms::DernierIndexOffert(nbMultFreq, static_cast<int>(TableMultFreq.size()));
  } else {
    const float x = VersSimple(static_cast<long double>(f) / 200.0L / co);
    idxCoFreq = waveforms::ChoisitIndexMultiplicateur(TableMultFreq, nbMultFreq, x);
  }
  coFreq = TableMultFreq[static_cast<std::size_t>(idxCoFreq)];
  valF200 = static_cast<long double>(f) / coFreq / co;
}
