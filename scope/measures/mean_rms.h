#pragma once
// Mean and RMS values of a channel: over its whole periods when it has a period, else over the
// whole frame. Trapezoidal sums for the mean, plain sums of squares for the RMS.
#include <cstdint>
#include <span>

struct TMoyenneEfficace {
  double moyenne = 0.0;
  double efficace = 0.0;
  bool valide = false;  // false: no whole period fits in the samples (values 0)
};

enum class TModeMesure { Balayage, Spectre };

// Over nbPer whole periods of perP samples from sample 0. nbUtiles is the number of samples
// that hold data. The samples of the nbPer·perP sample intervals themselves, the last one
// weighted by its fraction, for the mean and the RMS alike: no value is read between two
// samples, so that a square, or a sine of a few samples a period, reads its own RMS.
// Sweep: a span S = nbPer·perP - 1 of kPorteeLongue samples or more is summed by trapezoids
// from sample 1, the part of a sample after the last one weighted by its fraction. A span past
// the data or a period below 3 samples gives no value.
// Spectrum: whatever the span; the count of periods is lowered until the span fits in the data;
// none that fits gives no value.
constexpr double kPorteeLongue = 4000.0;
TMoyenneEfficace MoyenneEfficaceSurPeriodes(std::span<const float> y, std::int64_t nbUtiles,
                                            int nbPer, double perP, TModeMesure mode);

// Over samples 1 to nbPts - 1 of a channel without period: the trapezoidal mean divided by
// nbPts - 1 and the RMS √(Σy²·dt/duree). Fewer than 2 samples give no value.
TMoyenneEfficace MoyenneEfficaceTrame(std::span<const float> y, std::int64_t nbPts, double dt,
                                      double duree);
