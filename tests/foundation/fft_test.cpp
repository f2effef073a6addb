/*
 * Checks the in-place FFT on separate real and imaginary arrays against two references. One is the
 * defining sum in extended precision, compared within a tolerance; the other is a plain radix-2
 * version, compared bit for bit. The usual path is to draw a seeded signal, get the order from
 * DetermineOrdreFFT, fill the tables with PrepareTablesFFT for the same size, then call
 * CalculeFFT. Further tests cover known spectra, the table recurrence, refused arguments, NaN
 * input and the floating-point exception mask.
 */
#include "foundation/fft.h"
#include "tests/support/case_printers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <complex>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

using Complexe = std::complex<long double>;
constexpr long double kDeuxPi = 6.283185307179586476925286766559L;

struct Signal {
  TNvector re, im;
};

// The same size and seed give the same data again within a build, so a failing case can be
// repeated. Real parts and imaginary parts are drawn alternately from one generator.
Signal aleatoire(int n, unsigned graine) {
  std::mt19937 gen(graine);
  std::uniform_real_distribution<double> d(-1.0, 1.0);
  Signal s{TNvector(n), TNvector(n)};
  for (int k = 0; k < n; ++k) {
    s.re[k] = d(gen);
    s.im[k] = d(gen);
  }
  return s;
}

// The transform by its definition, in extended precision, with exact unit roots.
class Definition {
 public:
  // The sign is that of the exponent: -1 for the forward transform, +1 for the inverse. The signal
  // is held by reference, so it must outlive this object; a temporary passed here would leave x_
  // dangling.
  Definition(const Signal& x, int signe = -1) : x_(x), n_(static_cast<int>(x.re.size())) {
    racines_.resize(n_);
    // One table of n roots serves every bin, because exp(2πi·k·m/n) depends only on k·m modulo n.
    // A bin then costs n products and no further sine or cosine.
    for (int m = 0; m < n_; ++m) {
      const long double angle = signe * kDeuxPi * m / n_;
      racines_[m] = Complexe(std::cos(angle), std::sin(angle));
    }
  }
  Complexe operator()(int k) const {
    Complexe somme = 0;
    // The product k·m is formed in long long: at n = 131072 it can reach about 1.7e10, beyond a
    // 32-bit int.
    for (int m = 0; m < n_; ++m)
      somme += Complexe(x_.re[m], x_.im[m]) * racines_[(static_cast<long long>(k) * m) % n_];
    return somme / std::sqrt(static_cast<long double>(n_));
  }

 private:
  const Signal& x_;
  int n_;
  std::vector<Complexe> racines_;
};

// The twiddle tables come from a recurrence whose step is the double nearest cos(2π/N): the
// error of that step accumulates along the table, so the transform's error grows with N. It
// stays below 1e-14 × N of the signal's norm (about 1e-9 relative at 131072).
long double norme(const Signal& x);
// For eight samples equal to 1 the norm is √8, about 2.83, and the bound is 8 × 1e-14 × 2.83,
// about 2.3e-13. Scaling with the norm makes the bound independent of the signal's amplitude.
long double tolerance(const Signal& x) { return 1e-14L * x.re.size() * norme(x); }

long double norme(const Signal& x) {
  long double s = 0;
  for (std::size_t k = 0; k < x.re.size(); ++k)
    s += static_cast<long double>(x.re[k]) * x.re[k] + static_cast<long double>(x.im[k]) * x.im[k];
  return std::sqrt(s);
}

// Transforms x of size n = 2^ordre with freshly prepared tables.
Signal transforme(Signal x, bool inverse = false) {
  // The signal came in by value, so the transform overwrites this copy and the caller can still
  // compare with its input.
  const int n = static_cast<int>(x.re.size());
  // -1 is not a result of the success path, so an erreur left unwritten would fail the check
  // below.
  int ordre = -1, erreur = -1;
  DetermineOrdreFFT(n, ordre, erreur);
  EXPECT_EQ(erreur, 0);
  TNvector sinus, cosinus;
  PrepareTablesFFT(n, sinus, cosinus);
  EXPECT_TRUE(CalculeFFT(ordre, n, inverse, x.re, x.im, sinus, cosinus));
  return x;
}

struct CasOrdre {
  int n;
  int erreur;
  int ordre;  // -1: not written
};

void PrintTo(const CasOrdre& c, std::ostream* os) {
  testing_support::PrintFields(os, "n", c.n, "erreur", c.erreur, "ordre", c.ordre);
}

class Ordre : public ::testing::TestWithParam<CasOrdre> {};

// Both outputs start at -1. The rows expect 0 with the exponent for a power of two from 2 to
// 131072, 1 for sizes below 2, and 2 for the others, which include 262144 = 2^18. On an error the
// order must keep its -1.
TEST_P(Ordre, FollowsTheSizes) {
  int ordre = -1, erreur = -1;
  DetermineOrdreFFT(GetParam().n, ordre, erreur);
  EXPECT_EQ(erreur, GetParam().erreur);
  EXPECT_EQ(ordre, GetParam().ordre);
}

INSTANTIATE_TEST_SUITE_P(DetermineOrdreFFT, Ordre,
                         ::testing::Values(CasOrdre{1024, 0, 10}, CasOrdre{2, 0, 1},
                                           CasOrdre{131072, 0, 17}, CasOrdre{1, 1, -1},
                                           CasOrdre{0, 1, -1}, CasOrdre{-8, 1, -1},
                                           CasOrdre{1000, 2, -1}, CasOrdre{3, 2, -1},
                                           CasOrdre{262144, 2, -1}));

// Every size from 2 to 4096 against the definition, on random data.
TEST(CalculeFFT, MatchesTheDefinitionUpTo4096) {
  // The definition costs n² products per size, about 17 million at 4096. The largest error over
  // the bins is kept, so a bad size gives one message instead of thousands.
  for (int ordre = 1; ordre <= 12; ++ordre) {
    const int n = 1 << ordre;
    const Signal x = aleatoire(n, 1000u + ordre);
    const Signal y = transforme(x);
    const Definition dft(x);
    long double erreurMax = 0;
    for (int k = 0; k < n; ++k)
      erreurMax = std::max(erreurMax, std::abs(Complexe(y.re[k], y.im[k]) - dft(k)));
    EXPECT_LE(erreurMax, tolerance(x)) << "N = " << n;
  }
}

TEST(CalculeFFT, MatchesTheDefinitionAt131072) {
  const int n = 131072;
  const Signal x = aleatoire(n, 77);
  const Signal y = transforme(x);
  const Definition dft(x);
  // Computing all bins would take about 1.7e10 products, so a few are picked: both ends, a quarter
  // and half of the size, the neighbour just below half, and some in between.
  for (int k : {0, 1, 2, 1000, 32768, 65535, 65536, 99999, 131071}) {
    const Complexe attendu = dft(k);
    EXPECT_LE(std::abs(Complexe(y.re[k], y.im[k]) - attendu), tolerance(x)) << "k = " << k;
  }
}

TEST(CalculeFFT, ConstantGivesOnlyTheMean) {
  Signal x{TNvector(8, 1.0), TNvector(8, 0.0)};
  const Signal y = transforme(x);
  // The eight ones add up to 8, and the factor 1/√8 leaves √8.
  EXPECT_NEAR(y.re[0], std::sqrt(8.0), 1e-15);
  EXPECT_NEAR(y.im[0], 0.0, 1e-15);
  for (int k = 1; k < 8; ++k) {
    EXPECT_NEAR(y.re[k], 0.0, 1e-15) << k;
    EXPECT_NEAR(y.im[k], 0.0, 1e-15) << k;
  }
}

TEST(CalculeFFT, ImpulseGivesAFlatSpectrum) {
  for (int n : {2, 4, 64, 4096}) {
    Signal x{TNvector(n, 0.0), TNvector(n, 0.0)};
    // With the impulse at index 0 each bin receives the value 1 times a root equal to 1, so before
    // scaling the spectrum is 1 everywhere. For n = 4 the result is 0.5 in each bin.
    x.re[0] = 1.0;
    const Signal y = transforme(x);
    for (int k = 0; k < n; ++k) {
      ASSERT_DOUBLE_EQ(y.re[k], 1.0 / std::sqrt(static_cast<double>(n))) << n << " " << k;
      ASSERT_EQ(y.im[k], 0.0) << n << " " << k;
    }
  }
}

// Forward: exp(-2πi kn/N) and 1/√N. A complex exponential at +k0 lands on bin k0 with
// amplitude √N; a sine lands on k0 with -i √N/2 and on N - k0 with +i √N/2.
TEST(CalculeFFT, SignAndScaleOfTheForwardTransform) {
  const int n = 256, k0 = 5;
  Signal exponentielle{TNvector(n), TNvector(n)}, sinus{TNvector(n), TNvector(n, 0.0)};
  for (int m = 0; m < n; ++m) {
    const long double angle = kDeuxPi * k0 * m / n;
    exponentielle.re[m] = static_cast<double>(std::cos(angle));
    exponentielle.im[m] = static_cast<double>(std::sin(angle));
    sinus.re[m] = static_cast<double>(std::sin(angle));
  }
  const Signal e = transforme(exponentielle);
  const Signal s = transforme(sinus);
  const double racine = std::sqrt(static_cast<double>(n));
  for (int k = 0; k < n; ++k) {
    EXPECT_NEAR(e.re[k], k == k0 ? racine : 0.0, 1e-10) << k;
    EXPECT_NEAR(e.im[k], 0.0, 1e-10) << k;
    EXPECT_NEAR(s.re[k], 0.0, 1e-10) << k;
    // With n = 256 and k0 = 5 the root is 16: the sine gives -8 at bin 5 and +8 at bin 251, while
    // the exponential gives 16 at bin 5. A reversed exponent sign would swap the two sine peaks.
    const double attendu = k == k0 ? -racine / 2 : (k == n - k0 ? racine / 2 : 0.0);
    EXPECT_NEAR(s.im[k], attendu, 1e-10) << k;
  }
}

// Inverse: exp(+2πi kn/N), the same 1/√N; forward then inverse gives the data back.
TEST(CalculeFFT, InverseUsesThePositiveExponentAndUndoesTheForward) {
  const int n = 512;
  const Signal x = aleatoire(n, 3);
  const Signal y = transforme(x, true);
  const Definition dft(x, +1);
  for (int k : {0, 1, 7, 300, 511}) {
    const Complexe attendu = dft(k);
    EXPECT_LE(std::abs(Complexe(y.re[k], y.im[k]) - attendu), tolerance(x)) << k;
  }
  // Each direction scales by 1/√N, and the two factors together cancel the N that the pair of
  // unscaled transforms brings in.
  const Signal retour = transforme(transforme(x), true);
  for (int k = 0; k < n; ++k) {
    EXPECT_NEAR(retour.re[k], x.re[k], 1e-12) << k;
    EXPECT_NEAR(retour.im[k], x.im[k], 1e-12) << k;
  }
}

// The transform step by step as the algorithm states it: the bit-reversal loop, then each
// stage's offsets in order with the four table-free twiddles, then the scaling.
void fftPasAPas(int ordre, int n, bool inverse, TNvector& re, TNvector& im, const TNvector& sinus,
                const TNvector& cosinus) {
  // j is the bit-reversed value of i. For n = 8 it runs 0, 4, 2, 6 and so on, so index 1 is
  // exchanged with 4 and index 3 with 6.
  int j = 0;
  // The loop stops before i = n - 1, which is its own reverse. Running the update there would
  // strip j down to 0 and k to 0, and the inner while would then not end.
  for (int i = 0; i <= n - 2; ++i) {
    // Exchanging only when i < j treats a pair once; a second exchange would put it back.
    if (i < j) {
      std::swap(re[i], re[j]);
      std::swap(im[i], im[j]);
    }
    // Adds one to j starting from its top bit: set bits are cleared on the way down and the first
    // clear bit is set.
    int k = n / 2;
    while (k <= j) {
      j -= k;
      k /= 2;
    }
    j += k;
  }
  if (inverse)
    for (double& v : im) v = -v;
  // This rounded literal belongs to the expected result. Since the comparison is bitwise, a 1/√2
  // with more digits could change the last bits.
  const double c = 0.707106781186548;
  for (int t = 1; t <= ordre; ++t) {
    // b is half the block length of the stage and a the step through the tables. For n = 16 and t
    // = 4, b is 8 and a is 1; offset 1 then reads table entry 1.
    const int b = 1 << (t - 1), a = n / (2 * b);
    for (int o = 0; o < b; ++o) {
      for (int g = 0; g < n; g += 2 * b) {
        const int p = g + o, q = p + b;
        const double xr = re[q], xi = im[q];
        double tr, ti;
        if (o == 0) {
          tr = xr;
          ti = xi;
        } else if (b >= 4 && o == b / 4) {
          // The factor here is (1 - i)/√2. At offset b/2 it is -i, and at 3b/4 it is (-1 - i)/√2;
          // written out this way they need no table entry, whose recurrence error would alter the
          // result.
          tr = (xr + xi) * c;
          ti = (xi - xr) * c;
        } else if (o == b / 2) {
          tr = xi;
          ti = -xr;
        } else if (b >= 4 && o == 3 * b / 4) {
          tr = (xi - xr) * c;
          ti = -(xr + xi) * c;
        } else {
          // sinus holds negative sines, so this is the ordinary complex product with cosinus +
          // i·sinus and gives the forward direction.
          tr = cosinus[a * o] * xr - sinus[a * o] * xi;
          ti = sinus[a * o] * xr + cosinus[a * o] * xi;
        }
        // Entry q is written first because both results need the old value of entry p.
        re[q] = re[p] - tr;
        im[q] = im[p] - ti;
        re[p] = re[p] + tr;
        im[p] = im[p] + ti;
      }
    }
  }
  const double f = 1.0 / std::sqrt(static_cast<double>(n));
  for (int k = 0; k < n; ++k) {
    re[k] *= f;
    // The inverse is the conjugate of the forward transform of the conjugated data. The first sign
    // change is made before the stages, and this factor makes the second along with the scaling.
    im[k] *= inverse ? -f : f;
  }
}

// The blocked, vectorised loops give exactly the results of the plain algorithm.
TEST(CalculeFFT, FastLoopsGiveTheResultsOfThePlainAlgorithmBitForBit) {
  for (int ordre : {1, 2, 3, 4, 5, 10, 11, 12, 13, 16, 17}) {
    for (bool inverse : {false, true}) {
      const int n = 1 << ordre;
      Signal x = aleatoire(n, 500u + ordre);
      TNvector sinus, cosinus;
      PrepareTablesFFT(n, sinus, cosinus);
      Signal attendu = x;
      fftPasAPas(ordre, n, inverse, attendu.re, attendu.im, sinus, cosinus);
      ASSERT_TRUE(CalculeFFT(ordre, n, inverse, x.re, x.im, sinus, cosinus));
      // memcmp is stricter than ==: it also tells -0.0 from +0.0.
      ASSERT_EQ(std::memcmp(x.re.data(), attendu.re.data(), n * sizeof(double)), 0) << n;
      ASSERT_EQ(std::memcmp(x.im.data(), attendu.im.data(), n * sizeof(double)), 0) << n;
    }
  }
}

TEST(PrepareTablesFFT, BuildsTheTablesByTheAngleAdditionRecurrence) {
  for (int n : {8, 64, 1024, 131072}) {
    TNvector sinus, cosinus;
    PrepareTablesFFT(n, sinus, cosinus);
    ASSERT_GE(sinus.size(), static_cast<std::size_t>(n / 2));
    const double c = static_cast<double>(std::cos(6.283185307179586L / n));
    // The sine comes from the already rounded cosine and is negative, matching the forward
    // exponent. For n = 8, c is about 0.7071 and s about -0.7071.
    const double s = static_cast<double>(-std::sqrt(1.0L - static_cast<long double>(c) * c));
    EXPECT_EQ(cosinus[0], 1.0);
    EXPECT_EQ(sinus[0], 0.0);
    EXPECT_EQ(cosinus[1], c);
    EXPECT_EQ(sinus[1], s);
    for (int k = 2; k < n / 2; ++k) {
      // Each entry follows from the one before, in extended precision, rounded when stored.
      ASSERT_EQ(cosinus[k], static_cast<double>(static_cast<long double>(c) * cosinus[k - 1] -
                                                static_cast<long double>(s) * sinus[k - 1]))
          << n << " " << k;
      ASSERT_EQ(sinus[k], static_cast<double>(static_cast<long double>(s) * cosinus[k - 1] +
                                              static_cast<long double>(c) * sinus[k - 1]))
          << n << " " << k;
    }
    // The step's angle is off by about eps × N / 2π; along N/2 entries that adds up to about
    // eps × N² / 4π.
    const double ecart = 4e-17 * static_cast<double>(n) * n + 1e-16;
    // Checks at most 32 evenly spaced entries: at 131072 the step is 2048. There the allowed error
    // is about 6.9e-7, while at 8 it is close to 1e-16.
    for (int k = 0; k < n / 2; k += std::max(1, n / 64)) {
      EXPECT_NEAR(cosinus[k], std::cos(kDeuxPi * k / n), ecart) << n << " " << k;
      EXPECT_NEAR(sinus[k], -std::sin(kDeuxPi * k / n), ecart) << n << " " << k;
    }
  }
}

TEST(PrepareTablesFFT, SmallSizes) {
  TNvector sinus, cosinus;
  // Size 2 has N/2 = 1 entry, yet index 1 is read here, so the tables must hold at least two
  // entries even then.
  PrepareTablesFFT(2, sinus, cosinus);
  EXPECT_EQ(cosinus[1], -1.0);  // cos π
  PrepareTablesFFT(4, sinus, cosinus);
  EXPECT_NEAR(cosinus[1], 0.0, 1e-15);
  EXPECT_EQ(sinus[1], -1.0);
}

// Sizes that are not a power of two from 2 to 131072, a mismatched order or short arrays:
// nothing is touched and the call says so.
struct CasRefus {
  // taille is the length of both data arrays and tailleTables that of both tables, so a row can
  // make either too short for n.
  int ordre, n;
  std::size_t taille, tailleTables;
};

void PrintTo(const CasRefus& c, std::ostream* os) {
  testing_support::PrintFields(os, "ordre", c.ordre, "n", c.n, "taille", c.taille,
                               "tailleTables", c.tailleTables);
}

class Refus : public ::testing::TestWithParam<CasRefus> {};

TEST_P(Refus, LeavesTheDataUntouched) {
  const CasRefus& c = GetParam();
  Signal x = aleatoire(static_cast<int>(c.taille), 9);
  const Signal avant = x;
  // The tables are filled with a non-zero value, so stages run by mistake would alter the random
  // data and show in the comparison.
  TNvector sinus(c.tailleTables, 0.5), cosinus(c.tailleTables, 0.5);
  EXPECT_FALSE(CalculeFFT(c.ordre, c.n, false, x.re, x.im, sinus, cosinus));
  EXPECT_EQ(x.re, avant.re);
  EXPECT_EQ(x.im, avant.im);
}

// Order 0 with size 1 is consistent but too small, and 18 with 262144 is consistent but too large.
// Order 3 with size 4 does not match. In the last two rows 16 samples meet arrays of 8, then
// tables of 7 where N/2 = 8 are needed.
INSTANTIATE_TEST_SUITE_P(CalculeFFT, Refus,
                         ::testing::Values(CasRefus{0, 0, 4, 4}, CasRefus{0, 1, 4, 4},
                                           CasRefus{1, 3, 4, 4}, CasRefus{2, 3, 4, 4},
                                           CasRefus{-1, -2, 4, 4}, CasRefus{2, -4, 4, 4},
                                           CasRefus{3, 4, 8, 8}, CasRefus{18, 262144, 8, 8},
                                           CasRefus{31, 1 << 30, 8, 8}, CasRefus{4, 16, 8, 8},
                                           CasRefus{4, 16, 16, 7}));

TEST(PrepareTablesFFT, SizesBelowTwoLeaveTheTables) {
  for (int n : {1, 0, -4}) {
    TNvector sinus, cosinus{3.0};
    // cosinus arrives with one recognisable value and sinus empty, so both clearing and filling
    // would be noticed.
    PrepareTablesFFT(n, sinus, cosinus);
    EXPECT_TRUE(sinus.empty());
    EXPECT_EQ(cosinus, TNvector{3.0});
  }
}

TEST(CalculeFFT, NaNPropagatesWithoutStoppingTheTransform) {
  for (int n : {2, 16, 4096}) {
    Signal x = aleatoire(n, 11);
    // Each bin is a sum over the whole input, so a single NaN must reach them all, in the real or
    // the imaginary part. transforme still expects CalculeFFT to return true.
    x.re[n / 2 - 1] = std::numeric_limits<double>::quiet_NaN();
    const Signal y = transforme(x);
    for (int k = 0; k < n; ++k)
      ASSERT_TRUE(std::isnan(y.re[k]) || std::isnan(y.im[k])) << n << " " << k;
  }
}

TEST(MasqueExceptionsFlottantes, DivisionByZeroGivesInfinity) {
  // Unmasks the two exceptions, so that a division by zero would raise SIGFPE and end the process.
  // The call under test has to mask them again before the divisions below.
  feenableexcept(FE_DIVBYZERO | FE_INVALID);
  MasqueExceptionsFlottantes();
  // volatile keeps the compiler from working out the divisions in advance, so they run under the
  // current exception mask.
  volatile double zero = 0.0;
  EXPECT_TRUE(std::isinf(1.0 / zero));
  EXPECT_TRUE(std::isnan(zero / zero));
}

}  // namespace
