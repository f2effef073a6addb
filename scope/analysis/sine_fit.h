#pragma once
// The sine fit of one channel of a frequency point: the phase from the Fourier coefficient at
// the excitation frequency, then the amplitude from a regression of the samples on the model
// cos(kΔ + φ), and a quality code that tells the run what to change.
#include <cstdint>
#include <vector>

namespace analyse_bodez {

// Quality codes of a fit.
enum CodeAjustement : std::int32_t {
  kAjustementBon = 0,      // usable value
  kSignalEcrete = 1,       // the signal is clipped
  kAmplitudeTropFaible = 2,  // below the unit's smallest usable amplitude
  kAmplitudeInstable = 3,  // the amplitude changes from period to period
  kAjustementDouteux = 4,  // the fit is poor and the amplitude implausible
};

// What the fit reads: the samples and the frame's numbers.
struct TDonneesAjustement {
  const float* x = nullptr;  // samples in volts from the trigger on, at least Ceil(N) of them
  std::int64_t nbEchantillons = 0;  // how many x holds
  float spp = 0;     // samples per period
  float delta = 0;   // 2π / spp
  float N = 0;       // (P − 1)·spp, the samples fitted
  int P = 0;         // periods acquired (the fit uses P − 1)
  double dt0X = 0;   // sample interval, s
  float tvMax = 0;   // the channel's extremes over the frame
  float tvMin = 0;
  float tvMaxAbs = 0;
  float AmpMinBodeZ = 0;
};

struct TResultatAjustement {
  std::int32_t code = kAjustementBon;
  float A = 0;    // amplitude, V
  float phi = 0;  // phase, rad, in [0, 2π): x ≈ A·cos(kΔ + φ)
  float u = 0;    // |1 − r|
  float r = 0;    // correlation of the samples with the model
  // Per period (P − 1 entries): amplitude and correlation.
  std::vector<float> aPeriodes;
  std::vector<float> rPeriodes;
};

// The fit needs at least 3 samples a period (the per-period regressions would otherwise have
// nothing to work on) and N samples in the buffer.
bool AjustementPossible(const TDonneesAjustement& d);

// Fits the channel. The caller checks AjustementPossible first.
TResultatAjustement AjusteSinus(const TDonneesAjustement& d);

}  // namespace analyse_bodez
