#pragma once
// The period of a channel from its rising crossings of the middle of its range, for periods of
// a few samples: there a crossing sampled once per period places each period only to a fraction
// of a sample, but the time between the first and the last crossing of the frame, divided by the
// whole periods between them, is known to that fraction over all of them.
#include <cstdint>
#include <optional>
#include <span>

// Rising crossings of the level (max + min)/2, each counted once: the signal must have gone
// below the level by a quarter of the range since the last one, so that noise on the way up is
// not a new crossing. Positions are interpolated linearly between the samples on either side.
// Looks at samples 0 .. nbPts - 1.
struct TCroisementsMontants {
  std::int64_t nombre = 0;   // crossings found
  double premier = 0.0;      // position of the first, samples
  double dernier = 0.0;      // position of the last, samples
  double ecartMax = 0.0;     // largest time between two neighbours, samples
  double ecartMin = 0.0;     // smallest, samples
};
TCroisementsMontants CroisementsMontants(std::span<const float> y, std::int64_t nbPts, double max,
                                         double min);

// The period in samples when the crossings give one: at least two crossings, evenly spaced
// (each period crossed once), and samples that repeat after that period over the frame.
// Nothing otherwise (a flat signal, noise, or a signal that crosses the level more than once per
// period in different ways).
std::optional<double> PeriodeParCroisements(std::span<const float> y, std::int64_t nbPts,
                                            double max, double min);

// A frame of one and a half to three periods that crosses the middle of its range exactly twice
// upwards (or else exactly twice downwards): the time between the two crossings, when the
// samples repeat after it from the frame's first sample over what the frame holds, at least half
// a period. Nothing otherwise.
std::optional<double> PeriodeEntreDeuxCroisements(std::span<const float> y, std::int64_t nbPts,
                                                  double max, double min);
