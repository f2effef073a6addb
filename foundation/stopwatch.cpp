#include "foundation/stopwatch.h"

#include "platform/time_seam.h"

TChronometreTicks::TChronometreTicks() {
  const std::int64_t frequence = platform::time().performanceFrequency();
  hauteResolution_ = frequence > 0;
  frequence_ = hauteResolution_ ? frequence : 1000;
}

void TChronometreTicks::MesureTick(std::int64_t& lInt) const {
  lInt = hauteResolution_ ? platform::time().performanceCounter() : platform::GetTickCount();
}

void TChronometreTicks::Declenche() { MesureTick(tickDeDebut_); }

long double TChronometreTicks::Mesure() {
  MesureTick(tickDeMesure_);
  // Ticks × 1000 / frequency. The product is formed in extended precision (64-bit mantissa,
  // exact for any tick difference below 2^54): with a nanosecond counter a 64-bit integer
  // product would overflow after about 106 days.
  const long double ticks = static_cast<long double>(tickDeMesure_ - tickDeDebut_);
  intervalleTemps_ = ticks * 1000.0L / static_cast<long double>(frequence_);
  return intervalleTemps_;
}
