/*
 * Limits a pulse train's frequency, derives its period and picks its multiplier; the 0.1 floor
 * beats a smaller maximum.
 */
#include "devices/waveforms/pulse_waveform.h"

#include "devices/waveforms/frequency_multipliers.h"
#include "foundation/numbers.h"

void TuImpulsion::prepareCoFreq(float freqMAxGBF1, float /*tSkipSA1*/, float CoFreqC1) {
  const double f = MaxReel(MinReel(freqMAxGBF1, static_cast<double>(freq)), 0.1);
  freq = f;
  per = 1.0L / f;
  waveforms::ChoisitMultiplicateur(*this, f, freqMAxGBF1, CoFreqC1);
}
