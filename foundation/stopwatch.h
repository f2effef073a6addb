#pragma once
// A stopwatch in milliseconds on the high-resolution counter. Every unit object owns one to
// time FIFO polls and time-outs; the acquisition loops use it to time frames.
//
// Time comes from the time seam (platform/time_seam.h), so tests drive it with a fake clock.
#include <cstdint>

class TChronometreTicks {
 public:
  // Reads the counter frequency. A source without a high-resolution counter (frequency 0 or
  // below) falls back on the millisecond tick count, with a frequency of 1000.
  TChronometreTicks();

  // Current counter value: the high-resolution counter, or the millisecond tick count in the
  // fallback (which keeps counting, it does not restart every second).
  void MesureTick(std::int64_t& lInt) const;

  // Starts a measurement.
  void Declenche();

  // Milliseconds since the last Declenche; also kept in IntervalleTemps(). May be called any
  // number of times after one Declenche: each call measures from the same start.
  long double Mesure();

  std::int64_t Frequence() const { return frequence_; }
  bool HauteResolution() const { return hauteResolution_; }
  std::int64_t TickDeDebut() const { return tickDeDebut_; }
  std::int64_t TickDeMesure() const { return tickDeMesure_; }
  long double IntervalleTemps() const { return intervalleTemps_; }

 private:
  std::int64_t frequence_ = 1000;
  bool hauteResolution_ = false;
  std::int64_t tickDeDebut_ = 0;
  std::int64_t tickDeMesure_ = 0;
  long double intervalleTemps_ = 0;
};
