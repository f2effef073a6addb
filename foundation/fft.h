#pragma once
// The complex radix-2 fast Fourier transform of the spectrum display.
//
// The transform works in place on two arrays of doubles (real and imaginary parts) of
// N = 2^ordre elements, ordre 1 to 17 (N = 2 to 131072). The forward result is
//   X[k] = (1 / sqrt(N)) × sum over n of x[n] × exp(-2πi k n / N),
// the inverse one uses exp(+2πi k n / N) with the same scale, so that a forward then an
// inverse transform gives the data back.
//
// Use: DetermineOrdreFFT, then, only when it reports no error, PrepareTablesFFT once per size
// and CalculeFFT for every data set of that size.
#include <vector>

using TNvector = std::vector<double>;

constexpr int kOrdreFFTMin = 1;
constexpr int kOrdreFFTMax = 17;

// erreur 0 and ordre (1 to 17) when N is 2, 4, ... 131072; erreur 1 when N < 2; erreur 2
// otherwise (not a power of two, or too large). ordre is only written with erreur 0.
void DetermineOrdreFFT(int N, int& ordre, int& erreur);

// Twiddle tables for size N: cosinus[k] = cos(2πk/N) and sinus[k] = -sin(2πk/N) for k from 0
// to N/2 - 1, built by the angle-addition recurrence from k = 1. The tables are enlarged to N
// elements when shorter. N < 2 leaves them as they are.
void PrepareTablesFFT(int N, TNvector& sinus, TNvector& cosinus);

// Transforms reel and imaginaire in place (forward unless inverse). The tables must come from
// PrepareTablesFFT(N). Returns false, leaving the data untouched, when ordre is not 1 to 17,
// N is not 2^ordre, or an array is shorter than N (a table shorter than N/2). NaN and
// infinities in the data propagate; they never stop the transform.
bool CalculeFFT(int ordre, int N, bool inverse, TNvector& reel, TNvector& imaginaire,
                const TNvector& sinus, const TNvector& cosinus);

// Masks every floating-point exception (invalid operation, denormal, division by zero,
// overflow, underflow, precision), so that a division by zero gives an infinity and an invalid
// operation a NaN. The program calls it first at start-up, and again once the window system's
// libraries are loaded; the library loader masks them again after loading a driver.
void MasqueExceptionsFlottantes();
