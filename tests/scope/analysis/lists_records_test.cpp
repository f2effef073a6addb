// The frequency lists of the sweeps and the series records of both analysers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <iterator>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "scope/analysis/frequency_lists.h"
#include "scope/analysis/series_records.h"

namespace {

using namespace analyse_bodez;

// ---- Decade multipliers ----------------------------------------------------------------------

// A run of values from `debut` up to (not including) `fin`, with steps taken in turn.
void Segment(std::vector<int>& v, int debut, int fin, std::vector<int> pas) {
  // The index k runs round the steps, so 100, 200, {2, 3} gives 100, 102, 105, 107 and so on up to
  // 197. Leaving out `fin` lets the next segment start there without a duplicate.
  std::size_t k = 0;
  for (int x = debut; x < fin; x += pas[k++ % pas.size()]) v.push_back(x);
}

struct CasDecade {
  int niveau;
  std::vector<int> attendu;
};
// Gives googletest a readable text for a failing parameter. It stands in the same namespace as the
// type so that the lookup by argument finds it.
std::ostream& operator<<(std::ostream& os, const CasDecade& c) { return os << "level " << c.niveau; }

// The lists as the density levels describe them, written out independently of the passes.
std::vector<CasDecade> CasDecades() {
  // Each list covers one decade as whole numbers from 100 to 1000, both included. Callers scale it
  // to the decade they need.
  std::vector<CasDecade> cas;
  std::vector<int> v;
  Segment(v, 100, 200, {10});
  Segment(v, 200, 400, {20});
  Segment(v, 400, 800, {40});
  for (int x : {800, 850, 900, 950, 1000}) v.push_back(x);
  cas.push_back({0, v});
  v.clear();
  Segment(v, 100, 200, {5});
  Segment(v, 200, 400, {10});
  Segment(v, 400, 800, {20});
  // From 800 on, the steps are 20 and 30 in turn, which keeps each value of level 0 and adds one
  // between each pair.
  for (int x : {800, 820, 850, 870, 900, 920, 950, 970, 1000}) v.push_back(x);
  cas.push_back({1, v});
  v.clear();
  // Steps of 2 and 3 in turn keep the multiples of 5 from level 1 and add one value between them:
  // 100, 102, 105, 107.
  Segment(v, 100, 200, {2, 3});
  Segment(v, 200, 400, {5});
  Segment(v, 400, 1000, {10});
  v.push_back(1000);
  cas.push_back({2, v});
  v.clear();
  Segment(v, 100, 200, {1});
  Segment(v, 200, 400, {2, 3});
  Segment(v, 400, 1000, {5});
  v.push_back(1000);
  cas.push_back({3, v});
  return cas;
}

class MultiplicateursDecade : public ::testing::TestWithParam<CasDecade> {};

TEST_P(MultiplicateursDecade, EachLevelHasItsListedMultipliers) {
  const CasDecade& c = GetParam();
  // The whole list is compared, so order and duplicates count as well as the values.
  const std::vector<std::int32_t> d = prepareDecadeBase(c.niveau);
  EXPECT_EQ(std::vector<int>(d.begin(), d.end()), c.attendu);
}

INSTANTIATE_TEST_SUITE_P(Niveaux, MultiplicateursDecade, ::testing::ValuesIn(CasDecades()));

TEST(MultiplicateursDecadeTailles, PassesGive18_35_69_141_301AndLevelsAreClamped) {
  // Level L runs L + 2 passes.
  const std::size_t tailles[4] = {35, 69, 141, 301};
  for (int niveau = 0; niveau < 4; ++niveau) {
    EXPECT_EQ(prepareDecadeBase(niveau).size(), tailles[niveau]) << niveau;
  }
  // Levels outside 0 .. 3 take the nearest valid one instead of failing.
  EXPECT_EQ(prepareDecadeBase(-5), prepareDecadeBase(0));
  EXPECT_EQ(prepareDecadeBase(9), prepareDecadeBase(3));
  // Every pass splits each interval in two at least, so the first pass (18 values) is every
  // second value of level 0.
  const std::vector<std::int32_t> niveau0 = prepareDecadeBase(0);
  std::vector<int> premierePasse;
  // Level 0 has 35 values, so the even indices 0 to 34 keep both ends, 100 and 1000, and leave 18.
  for (std::size_t i = 0; i < niveau0.size(); i += 2) premierePasse.push_back(niveau0[i]);
  std::vector<int> attendu;
  Segment(attendu, 100, 200, {20});
  Segment(attendu, 200, 400, {40});
  Segment(attendu, 400, 800, {80});
  for (int x : {800, 900, 1000}) attendu.push_back(x);
  EXPECT_EQ(premierePasse, attendu);
  EXPECT_EQ(attendu.size(), 18u);
}

// ---- Lists ---------------------------------------------------------------------------------

std::vector<TEFreqBodeZAcq> Liste(double fmin, double fmax, int niveau, float intMin = 1.0f) {
  // Builds a list the way a caller must: the drawing mode and the number of whole decades are
  // worked out from the same bounds before the call.
  TParametresListe p;
  p.fBMin = fmin;
  p.fBMax = fmax;
  p.nbInitialFrequencesBode = niveau;
  p.intMinFreq = intMin;
  p.modeDessinDecadesBodeZ = ModeDessinDecades(fmin, fmax);
  p.nbDecadesEntBodeZ = NbDecadesEntieres(fmin, fmax);
  std::vector<TEFreqBodeZAcq> l;
  // EXPECT is used because the fatal ASSERT form cannot stand in a function that returns a value.
  EXPECT_TRUE(prepareFrequencesBodeZ(p, l));
  return l;
}

std::vector<double> Frequences(const std::vector<TEFreqBodeZAcq>& l) {
  std::vector<double> f;
  for (const TEFreqBodeZAcq& e : l) f.push_back(e.fr2);
  return f;
}

// The level-0 multipliers of one decade times m, the decade's end left out.
void AjouteDecade(std::vector<double>& f, double m) {
  const std::vector<CasDecade> cas = CasDecades();
  // Stops before 1000, which is the first value of the next decade and would appear twice. Each
  // product is rounded to single precision, as the entries are, so the lists can be compared
  // exactly.
  for (std::size_t j = 0; j + 1 < cas[0].attendu.size(); ++j)
    f.push_back(static_cast<float>(cas[0].attendu[j] * m));
}

TEST(ListeFrequences, TwoWholeDecadesGive69EntriesEndingOnTheUpperBound) {
  std::vector<double> attendu;
  AjouteDecade(attendu, 1.0);
  AjouteDecade(attendu, 10.0);
  // Two decades give 2 x 34 = 68 values. The upper bound, which AjouteDecade leaves out, is the
  // 69th.
  attendu.push_back(10000.0);
  EXPECT_EQ(Frequences(Liste(100.0, 10000.0, 0)), attendu);
  EXPECT_EQ(attendu.size(), 69u);
}

TEST(ListeFrequences, APartialFirstAndLastDecadeStoreTheBoundsOnce) {
  const std::vector<double> f = Frequences(Liste(20.0, 20000.0, 0));
  // The 103 entries are 24 from 20 Hz up to 100 Hz, 68 from the two whole decades, 10 from 10000
  // to 19000 Hz, and the upper bound.
  ASSERT_EQ(f.size(), 103u);
  std::vector<double> attendu;
  AjouteDecade(attendu, 0.1);
  attendu.erase(attendu.begin(), attendu.begin() + 10);  // 10 .. 19 lie below 20 Hz
  AjouteDecade(attendu, 1.0);
  AjouteDecade(attendu, 10.0);
  std::vector<double> derniere;
  AjouteDecade(derniere, 100.0);
  for (double x : derniere) {
    // A multiplier within 0.05 percent of the upper bound gives way to the bound itself. The limit
    // here is 19990, so 20000 is dropped from the decade and added once below.
    if (x < 0.9995 * 20000.0) attendu.push_back(x);
  }
  attendu.push_back(20000.0);
  EXPECT_EQ(f, attendu);
  EXPECT_EQ(f[0], 20.0);
  EXPECT_EQ(f[1], 22.0) << "20 Hz is a multiplier: not stored twice";
}

TEST(ListeFrequences, AStartBetweenMultipliersIsStoredBeforeThem) {
  const std::vector<double> f = Frequences(Liste(105.0, 10000.0, 0));
  ASSERT_GE(f.size(), 3u);
  // 105 Hz is not a multiplier of level 0. It is stored as the first entry, and the list then
  // joins the multipliers at 110.
  EXPECT_EQ(f[0], 105.0);
  EXPECT_EQ(f[1], 110.0);
}

TEST(ListeFrequences, ADecadeStartOf1000HzIsStoredOnce) {
  const std::vector<double> f = Frequences(Liste(1000.0, 100000.0, 0));
  ASSERT_GE(f.size(), 2u);
  EXPECT_EQ(f[0], 1000.0);
  EXPECT_EQ(f[1], 1100.0);
  // Each of the two decades brings 34 values and the upper bound one more. A start stored twice
  // would make 70.
  EXPECT_EQ(f.size(), 2u * 34u + 1u);
}

struct CasLineaire {
  const char* nom;
  double fmin, fmax;
  int niveau;
  // Lower limit for the step in Hz; a smaller computed step is raised to it.
  float intMin;
  double pas;
  std::size_t nombre;
};
std::ostream& operator<<(std::ostream& os, const CasLineaire& c) { return os << c.nom; }

class ListeLineaire : public ::testing::TestWithParam<CasLineaire> {};

TEST_P(ListeLineaire, NarrowRangesStepBy125ValuesOrTheSmallestStep) {
  const CasLineaire& c = GetParam();
  // The count includes both ends when the step falls on them: 1000 .. 2000 in steps of 20 gives 51
  // entries.
  const std::vector<double> f = Frequences(Liste(c.fmin, c.fmax, c.niveau, c.intMin));
  ASSERT_EQ(f.size(), c.nombre);
  for (std::size_t i = 0; i < f.size(); ++i)
    EXPECT_EQ(f[i], static_cast<float>(c.fmin + static_cast<double>(i) * c.pas)) << i;
}

// The step is the largest of 1, 2 or 5 times a power of ten below span / number of multipliers.
// For 1000 .. 2000 at level 0, 1000/35 is about 28.6, which gives 20. For 1000 .. 1990 at level 1,
// 990/69 is about 14.3, which gives 10 and 100 entries. For 100 .. 110 at level 3 the result is
// far below 1 Hz, so intMin decides.
INSTANTIATE_TEST_SUITE_P(
    Cas, ListeLineaire,
    ::testing::Values(CasLineaire{"step_20_Hz", 1000, 2000, 0, 1.0f, 20.0, 51},
                      CasLineaire{"step_raised_to_1_Hz", 100, 110, 3, 1.0f, 1.0, 11},
                      CasLineaire{"step_raised_to_2_Hz", 100, 110, 3, 2.0f, 2.0, 6},
                      CasLineaire{"step_not_reaching_the_end", 1000, 1990, 1, 0.1f, 10.0, 100},
                      // s = 700/35 = 20 exactly: the step is the one strictly below, 10 Hz.
                      CasLineaire{"s_on_a_step_takes_the_one_below", 100, 800, 0, 1.0f, 10.0, 71}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(ListeFrequences, EntriesAreSinglesWithTheirPeriods) {
  // The second range has bounds that single precision cannot all hold exactly, so an entry left in
  // double precision would show.
  for (const auto& l : {Liste(20.0, 20000.0, 2), Liste(1234.5, 1456.7, 3, 0.1f)}) {
    for (const TEFreqBodeZAcq& e : l) {
      // fr2 is a double that must hold a single-precision value: the conversion to float and back
      // may not change it. The period is then the double-precision inverse of that rounded
      // frequency.
      EXPECT_EQ(e.fr2, static_cast<double>(static_cast<float>(e.fr2)));
      EXPECT_EQ(e.per2, 1.0 / e.fr2);
    }
  }
}

TEST(ListeFrequences, RangesOutside10HzTo500kHzOrReversedAreRefused) {
  struct Plage {
    double fmin, fmax;
  };
  // NaN is among the cases because comparisons such as `fmin < 10` are false for it, so a test
  // written that way alone would let it through.
  for (const Plage p : {Plage{0.1, 100.0}, Plage{5.0, 1000.0}, Plage{2000.0, 1000.0},
                        Plage{100.0, 600000.0}, Plage{std::nan(""), 1000.0}}) {
    TParametresListe par;
    par.fBMin = p.fmin;
    par.fBMax = p.fmax;
    // The list starts with three entries, so that finding it empty proves a refusal clears what
    // was there.
    std::vector<TEFreqBodeZAcq> l(3);
    EXPECT_FALSE(prepareFrequencesBodeZ(par, l)) << p.fmin << " " << p.fmax;
    EXPECT_TRUE(l.empty());
  }
}

// ---- Series records ----------------------------------------------------------------------

// The byte offset of a field within its record.
template <typename R, typename F>
std::ptrdiff_t Decalage(const R& r, const F& champ) {
  // Measures the distance between addresses, because offsetof is not guaranteed for a record whose
  // fields are spread over a base and a derived type.
  return reinterpret_cast<const char*>(&champ) - reinterpret_cast<const char*>(&r);
}

TEST(EnregistrementsSeries, ImpedancePointsBeginWithTheEighteenBodeFields) {
  EXPECT_EQ(sizeof(TEBode), 18u * 4u);
  // Offsets grow field by field in the declared order, 32 bits each.
  const TEZ z;
  // The order of this table is the expected layout: entry i must lie at byte 4 * i. The first 18
  // are the Bode fields, so ReZ follows at byte 72.
  const std::ptrdiff_t champs[] = {
      Decalage(z, z.fr2),       Decalage(z, z.per2),     Decalage(z, z.tr),
      Decalage(z, z.db),        Decalage(z, z.phi),      Decalage(z, z.phiBr),
      Decalage(z, z.phiATZ),    Decalage(z, z.zonePhiATZ), Decalage(z, z.zonePhi),
      Decalage(z, z.TrRe),      Decalage(z, z.TrIm),     Decalage(z, z.UE),
      Decalage(z, z.ictr),      Decalage(z, z.icdb),     Decalage(z, z.icphi),
      Decalage(z, z.icTrRe),    Decalage(z, z.icTrIm),   Decalage(z, z.err),
      Decalage(z, z.ReZ),       Decalage(z, z.ImZ),      Decalage(z, z.ZZ),
      Decalage(z, z.LogZZ),     Decalage(z, z.PhiZ),     Decalage(z, z.LogAbsReZ),
      Decalage(z, z.LogAbsImZ), Decalage(z, z.fr2E),     Decalage(z, z.ReZE),
      Decalage(z, z.ImZE),      Decalage(z, z.LogReZE),  Decalage(z, z.LogImZE),
      Decalage(z, z.fr2Ee),     Decalage(z, z.ReZEe),    Decalage(z, z.ImZEe)};
  for (std::size_t i = 0; i < std::size(champs); ++i) EXPECT_EQ(champs[i], static_cast<std::ptrdiff_t>(4 * i)) << i;
  // Together with the offsets, the total size rules out padding or a further field at the end.
  EXPECT_EQ(sizeof(TEZ), 33u * 4u);
  // A Bode point at the head of an impedance point reads the same 18 fields.
  const TEBode& tete = z;
  EXPECT_EQ(static_cast<const void*>(&tete), static_cast<const void*>(&z));
}

TEST(EnregistrementsSeries, ABodeSeriesStartsWithItsCreationValuesAndResetsItsPhaseExtremes) {
  TSerieBode s;
  // The series is filled with other values first, so that the checks see a real reset and not the
  // defaults of a new object.
  s.VBode.assign(2, TEBode{});
  s.VBode[0].tr = 5;
  s.memorisee = true;
  CreeSerieBode(s, 12, 0x00FF00, 2);
  const float pi = std::numbers::pi_v<float>;
  EXPECT_EQ(s.VBode.size(), 12u);
  EXPECT_EQ(s.VBode[0].tr, 0.0f) << "a new array is zeroed";
  EXPECT_EQ(s.kMaxB, -1);
  EXPECT_EQ(s.kMinB, -1);
  EXPECT_EQ(s.kMaxR, -1);
  EXPECT_EQ(s.kMinR, -1);
  // Maxima start low and minima start high, so that the first measured value can replace both.
  EXPECT_EQ(s.trMaxVM, -1.0f);
  EXPECT_EQ(s.trMinVM, 1e9f);
  EXPECT_EQ(s.dbMaxVM, -80.0f);
  EXPECT_EQ(s.dbMinVM, 80.0f);
  EXPECT_EQ(s.phiMaxVM, -pi);
  EXPECT_EQ(s.phiMinVM, pi);
  EXPECT_EQ(s.TrReMinVM, 1e12f);
  EXPECT_EQ(s.TrReMaxVM, -1e12f);
  EXPECT_EQ(s.TrImMinVM, 1e12f);
  EXPECT_EQ(s.TrImMaxVM, -1e12f);
  EXPECT_FALSE(s.memorisee);
  EXPECT_TRUE(s.PhaseIncertaine);
  EXPECT_FALSE(s.CourbePhaseDessinee);
  EXPECT_EQ(s.clCMBO, 0x00FF00u);
  EXPECT_EQ(s.idxVoieAcq, 2);
  // A marker value in a gain extreme, to show that restarting the phase extremes does not touch
  // it.
  s.trMaxVM = 3.0f;
  RelanceExtremesPhaseBode(s);
  // The restart uses 100 pi where creation uses pi, so phases beyond half a turn can still replace
  // both extremes. The real and imaginary parts restart at 1e9 instead of 1e12.
  EXPECT_EQ(s.phiMaxVM, -100.0f * pi);
  EXPECT_EQ(s.phiMinVM, 100.0f * pi);
  EXPECT_EQ(s.TrReMinVM, 1e9f);
  EXPECT_EQ(s.TrReMaxVM, -1e9f);
  EXPECT_EQ(s.TrImMinVM, 1e9f);
  EXPECT_EQ(s.TrImMaxVM, -1e9f);
  EXPECT_EQ(s.trMaxVM, 3.0f) << "the gain extremes stay";
}

TEST(EnregistrementsSeries, AnImpedanceSeriesStartsWithItsCreationValuesAndResetsOnCorrection) {
  TSerieZ s;
  CreeSerieZ(s, 7, 0x0000FF, 1);
  const float pi = std::numbers::pi_v<float>;
  EXPECT_EQ(s.VZ.size(), 7u);
  EXPECT_EQ(s.kMaxB_, -1);
  EXPECT_EQ(s.ZZMaxVM, 1e-4f);
  EXPECT_EQ(s.ZZMinVM, 2e6f);
  EXPECT_EQ(s.ReZMaxVM, -2e6f);
  EXPECT_EQ(s.ImZMinVM, 2e6f);
  // Unlike the ZZ pair, this one starts in order, from -pi/20 to pi/20. The restart below turns it
  // into an inverted pair at 100 pi.
  EXPECT_EQ(s.PhiZMinVM, -pi / 20);
  EXPECT_EQ(s.PhiZMaxVM, pi / 20);
  EXPECT_EQ(s.LogZMinVM, 20.0f);
  EXPECT_EQ(s.LogAbsImZMaxVM, -20.0f);
  EXPECT_EQ(s.idxVoieAcqZ, 1);
  EXPECT_TRUE(s.PhaseIncertaine);
  // The gain in dB must survive the restart, whereas the impedance extremes are all expected to
  // move to wider starting values.
  s.dbMinVM = -3.0f;
  RelanceExtremesPhaseZ(s);
  EXPECT_EQ(s.ZZMaxVM, 0.0f);
  EXPECT_EQ(s.ZZMinVM, 1e20f);
  EXPECT_EQ(s.ReZMaxVM, -1e20f);
  EXPECT_EQ(s.ImZMinVM, 1e20f);
  EXPECT_EQ(s.PhiZMaxVM, -100 * pi);
  EXPECT_EQ(s.PhiZMinVM, 100 * pi);
  EXPECT_EQ(s.TrImMinVM, 1e9f);
  EXPECT_EQ(s.dbMinVM, -3.0f);
}

TEST(EnregistrementsSeries, UnmeasuredPointsGetOnlyTheirState) {
  for (int err : {2, 100}) {
    TEBode p;
    // Values set beforehand show that marking the point writes err and leaves the measurement
    // alone.
    p.tr = 0.5f;
    p.fr2 = 300.0f;
    MarquePointNonMesure(p, err);
    EXPECT_EQ(p.err, err);
    EXPECT_EQ(p.tr, 0.5f);
    EXPECT_EQ(p.fr2, 300.0f);
    TEZ z;
    z.ZZ = 12.0f;
    MarquePointNonMesure(z, err, 400.0f, 1.0f / 400.0f);
    EXPECT_EQ(z.err, err);
    EXPECT_EQ(z.ZZ, 12.0f);
    // Only state 100 stores the 400 Hz passed in. With state 2 the frequency stays at its initial
    // 0.
    EXPECT_EQ(z.fr2, err == 100 ? 400.0f : 0.0f) << "a given-up impedance point keeps its frequency";
  }
}

}  // namespace
