#pragma once
// The FFT spectrum of one channel: amplitudes and phases of every bin, the largest amplitude,
// decibel values and peaks.
#include <span>
#include <vector>

#include "foundation/fft.h"

// The transform of one size, with its tables built once for every channel transformed.
class TTransformeeSpectre {
 public:
  // False when N is not one of the transform's sizes (2, 4, ... 131072).
  bool prepare(int N);
  int taille() const { return n_; }

  // The first N samples of y (missing ones count as 0) transformed into ampl and phi (both
  // resized to at least N): ampl[k] = 2·√((Re² + Im²)/N) with the transform's 1/√N scale, that is
  // 2·|X_k|/N, the amplitude of a sine on bin k (bin 0: twice the absolute mean); phi[k] the angle
  // atan2(Im, Re). Returns the sign (1, 0, -1) of the mean of the N samples.
  int calcule(std::span<const float> y, TNvector& ampl, TNvector& phi) const;

 private:
  int n_ = 0;
  int ordre_ = 0;
  TNvector sinus_, cosinus_;
};

// The largest of ampl[1] .. ampl[N - 1] (bin 0 never counts), as a single.
float MaxAmplitudeSpectre(std::span<const double> ampl);

// 20·log10(ampl[k]/aMax) into dB for k = 1 .. N - 1; with avecBin0 also bin 0 as
// 20·s·log10(s·ampl[0]/aMax), s the sign of the mean. The values are kept as they come: a bin of
// amplitude 0 gives -infinity, bin 0 of a mean that is 0 or negative gives NaN.
void AmplitudesEnDecibels(std::span<const double> ampl, float aMax, int signeCC, bool avecBin0,
                          TNvector& dB);

struct TPicSpectre {
  int bin = 0;
  double ampl = 0.0;
};

// Bins above their two neighbours and above seuil, compared as singles, from bin 3 to the last
// bin below N/2 (the upper half mirrors the lower one and holds no tone of its own); after a
// peak the next bin is skipped. In increasing frequency.
std::vector<TPicSpectre> RecherchePics(std::span<const double> ampl, double seuil);
