#pragma once
// The frequencies a Bode or impedance run visits, from the lowest to the highest of the range.
// Over about a decade or more the list is logarithmic, built from a fixed set of multipliers per
// decade; over a narrower range it is linear with a 1-2-5 step. The density is one of four
// levels (35, 69, 141 or 301 multipliers per decade, the decade's end value included).
#include <cstdint>
#include <vector>

// One entry of the list: the frequency rounded to single precision, and its period.
struct TEFreqBodeZAcq {
  double fr2 = 0;   // Hz, a single-precision value
  double per2 = 0;  // s, 1 / fr2
};

namespace analyse_bodez {

// The lowest and highest frequencies a list may span.
inline constexpr double kFreqMinListe = 10.0;
inline constexpr double kFreqMaxListe = 500000.0;

// The multipliers of one decade, 100 to 1000 inclusive, for a density level (clamped to 0..3).
std::vector<std::int32_t> prepareDecadeBase(int idxNombreFr1);

// How the screen model lays the range out: 0 logarithmic (a range of 0.98 decade or more),
// else 1; and the number of whole decades inside the range.
int ModeDessinDecades(double fBMin, double fBMax);
int NbDecadesEntieres(double fBMin, double fBMax);

struct TParametresListe {
  double fBMin = 0;
  double fBMax = 0;
  int nbInitialFrequencesBode = 0;  // density level 0..3
  float intMinFreq = 1.0f;          // smallest step of a linear list, Hz
  int modeDessinDecadesBodeZ = 0;
  int nbDecadesEntBodeZ = 0;
};

// Builds the list into `frequences`. A range outside 10 Hz <= fBMin <= fBMax <= 500 kHz (or
// not finite) is refused: false, and the list is left empty.
bool prepareFrequencesBodeZ(const TParametresListe& p, std::vector<TEFreqBodeZAcq>& frequences);

}  // namespace analyse_bodez
