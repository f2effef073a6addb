#pragma once
// What the Bode and impedance runs share when they store a point: the raw phase folded into one
// turn, the straight lines fitted to the gain and the phase against the decades of frequency,
// the absolute phase of an asymptote, and the frequencies laid into the list where the curve
// moves too fast.
#include <vector>

#include "scope/analysis/frequency_lists.h"

namespace analyse_bodez {

// d brought into [−π, π] by whole turns (2π taken off while above π, added while below −π).
// A d that is not finite is returned as it is.
float RamenePhase(float d);
// d brought once toward [−π, π]: 2π off when above π, else 2π added when below −π.
float RamenePhaseUneFois(float d);

// The turn count of a series after a new raw phase (not its first point): between two valid
// points a raw step beyond ±saut takes a turn off or adds one; after a gap (sensLacune −1 below
// the range, 1 above it; 0 none) the turn the gap's direction and the raw phase before it imply,
// and the gap is then closed.
void SuitTours(int& zone, float brute, bool precedentValide, float brutePrecedente, float saut,
               int& sensLacune, float phaseAvantLacune);

// A least-squares line of y against x with population statistics (means, standard deviations
// divided by the point count, covariance c): r = |c / (σx σy)|, pente = c / σx². `valide` is
// false for fewer than two points or when σx or σy is zero (no line, no correlation).
struct TDroite {
  bool valide = false;
  double r = 0;
  double pente = 0;
};
TDroite DroiteMoindresCarres(const std::vector<double>& x, const std::vector<double>& y);

// The phase of an asymptote of m × 20 dB a decade: m quarter turns, plus the residue of the raw
// phase against its nearest quarter turn (halves to even).
float PhaseAsymptote(int m, float phaseBrute);

// Lays k frequencies f0 + i·pas (i = 1..k) into the list after entry n − 1: the list grows by
// k − 1, the entries from n on move up by k − 1, and the last of the new ones replaces the
// former entry n. Each entry is a single-precision frequency with its period.
void InsereFrequences(std::vector<TEFreqBodeZAcq>& frequences, int n, float f0, float pas, int k);

}  // namespace analyse_bodez
