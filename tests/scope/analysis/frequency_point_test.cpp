// One frequency point of the Bode and impedance runs: the acquisition on a scripted unit, the
// range and amplitude control as tables over the channel states, the attempts and their
// settling on the fake clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "devices/ql7/ql7_driver.h"
#include "devices/ql7/simulator/simulated_circuits_table.h"
#include "devices/unit/acquisition_unit.h"
#include "foundation/numbers.h"
#include "platform/numerics.h"
#include "scope/acquisition/exit_protocol.h"
#include "scope/acquisition/fifo_polling.h"
#include "scope/analysis/frequency_point.h"
#include "tests/scope/analysis/simulated_bench.h"
#include "tests/support/fake_time.h"
#include "tests/support/ql7_simulator_library.h"

namespace {

using namespace analyse_bodez;
using testing_support::HorlogeSimulee;
using testing_support::QL7Note;

// A unit whose FIFO follows a script. The words are per sample set i, channel slot b:
// code = 1000 × (b + 1) + i, read back as code / 1000 − 2 volts.
class UnitePointScriptee : public TCentrale {
 public:
  // The ranges run from the least sensitive (index 0, 10 V) to the most sensitive (index 3, 0.2
  // V), and the range tests below count on that order.
  UnitePointScriptee() : TCentrale(0) {
    calibresEAStandard = {10.0f, 5.0f, 1.0f, 0.2f};
    AmpMinBodeZ = 0.001f;
    maxUSA = 10.0f;
    tSleepFifo = 10;
    UBodeZ = std::make_unique<TuPer>();
    VoiesX.resize(4);
    acqPeriodiqueEnCours = true;
  }

  // Arguments of each setDurees call, recorded before the refusal check, so a refused request is
  // listed too.
  struct Demande {
    double duree;
    std::int64_t nbPts;
  };
  std::vector<Demande> demandes;
  std::deque<int> script;   // LireFifo results before the frame comes in whole blocks
  // Must equal the number of active channels in the roles given to the point, because the words of
  // one sample set are interleaved by this count.
  int nbVoies = 2;
  bool refuse = false;
  bool arretApresScript = false;  // the periodic acquisition ends when the script is used up
  // Index of the next word inside the frame. A trigger sets it back to 0, so each new acquisition
  // replays the same codes from the first sample.
  std::int64_t prochainMot = 0;
  int declenchements = 0;
  int arrets = 0;
  std::vector<std::int64_t> ticksDeclenchement;
  std::vector<long double> amplitudesEmises;

  static double Volts(int code) { return code / 1000.0 - 2.0; }
  // With two channels, word 3 is slot 1 of sample set 1: 1000 × 2 + 1 = 2001, read back as 0.001
  // V. Slots stay distinguishable as long as a frame has fewer than 1000 sample sets.
  int Code(std::int64_t mot) const {
    return static_cast<int>(1000 * (mot % nbVoies + 1) + mot / nbVoies);
  }

  using TCentrale::setDurees;
  // A refusal is signalled by a negative dureeTotale0X, leaving the point count and interval as
  // they were. Otherwise the request is granted exactly, with no rounding to a hardware step, so
  // the tests can compare durations and samples per period with the values asked for.
  void setDurees(double d, std::int64_t n, bool) override {
    demandes.push_back({d, n});
    if (refuse) {
      dureeTotale0X = -1;
      return;
    }
    dureeTotale0X = d;
    nbPts0X = n;
    dt0X = d / static_cast<double>(n);
  }
  double Ux(int, int code) override { return Volts(code); }
  bool Presente() override { return true; }
  // Records the fake clock's time at the trigger; the settling test subtracts the emission time
  // from it.
  void declencheAcq() override {
    ++declenchements;
    prochainMot = 0;
    ticksDeclenchement.push_back(platform::GetTickCount());
  }
  void arreteAcq() override { ++arrets; }
  // Scripted results come first, one per call. A count from 1 to 256 delivers that many words of
  // the frame; anything else is handed back as it is, with nothing written to the buffer. Once the
  // script is empty, the rest of the frame follows.
  int LireFifo(TPtrFifoQL7 p) override {
    int n = 0;
    if (!script.empty()) {
      n = script.front();
      script.pop_front();
      // The flag falls while the last entry is being read, so words carried by that entry are
      // still delivered. With {4, 0} the first read brings four words and the second, empty, ends
      // the acquisition.
      if (script.empty() && arretApresScript) acqPeriodiqueEnCours = false;
      if (n <= 0 || n > 256) return n;
    } else {
      if (arretApresScript) return 0;
      // Serves what remains of the frame in blocks of at most 256 words, then 0. For 300 samples
      // on two channels the 600 words come as 256, 256 and 88.
      const std::int64_t reste = nbPts0X * nbVoies - prochainMot;
      n = static_cast<int>(std::min<std::int64_t>(reste, 256));
      if (n <= 0) return 0;
    }
    // The 12-bit code sits in the upper bits of the FIFO word, so the reader has to shift it down
    // by 4 before converting it to volts. Codes must stay at or below 4095 to fit.
    for (int k = 0; k < n; ++k) (*p)[static_cast<std::size_t>(k)] = static_cast<std::uint16_t>(Code(prochainMot++) << 4);
    return n;
  }
  // Publishes period and frequency exactly as requested, where the reference parameters would
  // allow a unit to adjust them, and keeps the amplitude of each emission.
  void EmissionFrequenceBodeZ(long double& per, long double& f, long double amp, int) override {
    UBodeZ->per = per;
    UBodeZ->freq = f;
    amplitudesEmises.push_back(amp);
  }
};

// Fixture for one point on the scripted unit. The members initialise in the order written: the
// fake clock is in place before the unit, and the unit, protocol and FIFO wait exist before the
// point that is built from them.
class PointScripte : public ::testing::Test {
 protected:
  // Channel 0 is the input and channel 1 the output. The two active channels match the unit's
  // default nbVoies; a test that activates a third must change both.
  TRolesPoint Roles(bool impedance, std::int64_t n = 100) {
    TRolesPoint r;
    r.impedance = impedance;
    r.voiesActives = {0, 1};
    r.voieEntree = 0;
    r.sortieGBF = 1;
    r.nbEchantillons = n;
    return r;
  }
  testing_support::FakeTimeGuard temps;
  UnitePointScriptee unite;
  TProtocoleSortie protocole;
  TAttenteFifo attente;
  TPointBodeZ point{unite, protocole, attente};
  TEtatPoint etat;
};

// ---- Acquisition ---------------------------------------------------------------------------

struct CasTrame {
  const char* nom;
  bool impedance;
  // The nominal and emitted frequencies of a case differ so that the choice between them shows: a
  // Bode run decides by the nominal one, an impedance run by the emitted one. Bode at 10000 Hz
  // nominal but 9999 Hz emitted takes the pretrigger; impedance with the same pair does not.
  double fNominale;
  double fEmise;
  bool pretrig;
};
std::ostream& operator<<(std::ostream& os, const CasTrame& c) { return os << c.nom; }

class TrameDuPoint : public PointScripte, public ::testing::WithParamInterface<CasTrame> {};

// Without a pretrigger a Bode frame asks for one sample more than the 300 wanted, an impedance
// frame for exactly 300, both over 25 periods. With it, either run asks for 1.4 times the samples
// over 1.4 times the duration, 420 samples over 35 periods, and drops the leading part.
TEST_P(TrameDuPoint, ThePretriggerIsChosenByTheRunsFrequencyAndDiscarded) {
  const CasTrame& c = GetParam();
  const std::int64_t n = 300;
  const int P = 25;
  const long double T = 1.0L / c.fEmise;
  // An emission would fill in this period; here Acquiert is called directly, so the test sets it.
  unite.UBodeZ->per = T;
  ASSERT_EQ(point.Acquiert(Roles(c.impedance, n), etat, T, c.fNominale, c.fEmise, P), 0);
  ASSERT_EQ(unite.demandes.size(), 1u);
  const long double tBodeZ = P * T;
  const TEchantillonsPoint& e = point.Echantillons();
  if (!c.pretrig) {
    const std::int64_t demande = c.impedance ? n : n + 1;
    EXPECT_EQ(unite.demandes[0].nbPts, demande);
    EXPECT_DOUBLE_EQ(unite.demandes[0].duree, static_cast<double>(tBodeZ));
    EXPECT_EQ(e.epsPC, 0);
    EXPECT_EQ(e.nbPtsPC, 0);
    EXPECT_EQ(e.n, demande);
    EXPECT_EQ(unite.nbPtsPretrig, 0);
  } else {
    const std::int64_t m = platform::Round(1.4L * n);
    EXPECT_EQ(unite.demandes[0].nbPts, m);
    EXPECT_DOUBLE_EQ(unite.demandes[0].duree, static_cast<double>(1.4L * tBodeZ));
    EXPECT_EQ(e.epsPC, 1);
    // Repeats the calculation in the same order and precision. 420 / 1.4 × 0.4 lands on the
    // integer 120, where a rounding error just below would truncate to 119, so a rearranged
    // formula could differ by one sample.
    const auto pc = static_cast<int>(platform::Trunc(static_cast<long double>(m) / 1.4L * 0.4L));
    EXPECT_EQ(e.nbPtsPC, pc);
    EXPECT_EQ(e.n, m - pc);
    EXPECT_EQ(unite.nbPtsPretrig, pc);
    // About 28.57 % for 120 samples out of 420: the share is taken of the whole lengthened frame,
    // not of the samples kept.
    EXPECT_NEAR(unite.tauxPretrig, 100.0 * pc / static_cast<double>(m), 1e-3);
  }
  // The stored samples begin at the trigger: the pretrigger's are overwritten.
  for (int b = 0; b < 2; ++b) {
    const std::vector<float>& tv = e.tvBodeZ[static_cast<std::size_t>(b)];
    for (std::int64_t i = 0; i < e.n; ++i) {
      // The code offset shows which raw sample was stored. With 120 pretrigger samples, the first
      // value kept for channel 0 must be code 1120, not 1000.
      const int code = static_cast<int>(1000 * (b + 1) + i + e.nbPtsPC);
      ASSERT_FLOAT_EQ(tv[static_cast<std::size_t>(i)], static_cast<float>(UnitePointScriptee::Volts(code)))
          << "channel " << b << " sample " << i;
    }
  }
  // Samples per period from the emitted period and the unit's interval.
  EXPECT_FLOAT_EQ(e.spp, static_cast<float>(T / static_cast<long double>(unite.dt0X)));
  // One of the P periods is left out of N. For an impedance frame of 300 samples over 25 periods,
  // spp is 12 and N is 24 × 12 = 288.
  EXPECT_FLOAT_EQ(e.N, static_cast<float>(P - 1) * e.spp);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, TrameDuPoint,
    ::testing::Values(CasTrame{"bode_9999_Hz", false, 9999.0, 9999.3, false},
                      CasTrame{"bode_10000_Hz", false, 10000.0, 9999.0, true},
                      CasTrame{"impedance_emitted_9999_Hz", true, 10000.0, 9999.0, false},
                      CasTrame{"impedance_emitted_9999_5_Hz", true, 9999.0, 9999.5, true}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST_F(PointScripte, TransfersAreAtMost256WordsAndAnIncompleteSampleSetWaitsForTheNextRead) {
  // Three channels: reads of 5 and 7 words end inside a sample set.
  unite.nbVoies = 3;
  // Five words give one full set and two words of the next; the empty read must not lose them.
  // Seven more bring the total to 12, four full sets, and the single word opens the fifth, which
  // the next block completes. A reader that restarted at channel 0 on each transfer would mix the
  // channels.
  unite.script = {5, 0, 7, 1};
  TRolesPoint r = Roles(true, 200);
  r.voiesActives = {0, 1, 2};
  unite.UBodeZ->per = 0.01L;
  ASSERT_EQ(point.Acquiert(r, etat, 0.01L, 100.0, 100.0, 13), 0);
  // 200 samples on 3 channels make 600 words, capped at 256 per transfer.
  EXPECT_EQ(unite.NbPtsFifo, ArrondiMin(200.0f * 3, 256.0f));
  // Rounded-up division: (600 − 1) / 256 + 1 = 3 transfers.
  EXPECT_EQ(point.Echantillons().nbToursTrame, (3 * 200 - 1) / 256 + 1);
  for (int b = 0; b < 3; ++b) {
    for (std::int64_t i = 0; i < 200; ++i) {
      ASSERT_FLOAT_EQ(point.Echantillons().tvBodeZ[static_cast<std::size_t>(b)][static_cast<std::size_t>(i)],
                      static_cast<float>(UnitePointScriptee::Volts(static_cast<int>(1000 * (b + 1) + i))))
          << b << " " << i;
    }
  }
  // A small frame transfers all its words at once.
  unite.nbVoies = 2;
  ASSERT_EQ(point.Acquiert(Roles(true, 50), etat, 0.01L, 100.0, 100.0, 13), 0);
  EXPECT_EQ(unite.NbPtsFifo, 100);
  EXPECT_EQ(point.Echantillons().nbToursTrame, 1);
}

TEST_F(PointScripte, TheBodeExtremesStopOneSampleShortAndTheImpedanceOnesDoNot) {
  // The codes grow with the sample index: the largest value is the last sample's.
  for (const bool impedance : {false, true}) {
    ASSERT_EQ(point.Acquiert(Roles(impedance, 120), etat, 0.01L, 100.0, 100.0, 13), 0);
    const std::int64_t n = point.Echantillons().n;
    // Both runs end on index 119 here. Bode acquires 121 samples and leaves the additional one out
    // of the extremes; impedance acquires 120 and uses them all.
    const std::int64_t dernier = impedance ? n - 1 : n - 2;
    for (int b = 0; b < 2; ++b) {
      const auto v = static_cast<std::size_t>(b);
      const float haut = static_cast<float>(UnitePointScriptee::Volts(static_cast<int>(1000 * (b + 1) + dernier)));
      const float bas = static_cast<float>(UnitePointScriptee::Volts(1000 * (b + 1)));
      EXPECT_FLOAT_EQ(point.Echantillons().tvBodeZMax[v], haut) << impedance;
      EXPECT_FLOAT_EQ(point.Echantillons().tvBodeZMin[v], bas) << impedance;
      // Channel 0 runs from −1.000 V to −0.881 V, so its absolute peak comes from the minimum;
      // channel 1 runs from 0 to 0.119 V, so its peak comes from the maximum. Both branches of the
      // absolute value are covered.
      EXPECT_FLOAT_EQ(point.Echantillons().tvBodeZMaxAbs[v], std::max(std::fabs(haut), std::fabs(bas)));
    }
  }
}

struct CasLecture {
  const char* nom;
  std::deque<int> script;
  bool arretApresScript;
  bool refuse;
  // What Acquiert returns: 0 for a usable frame, 1 for a failed read, 2 for durations the unit
  // refused.
  int resultat;
  TCodeSortie codeSortie;
};
std::ostream& operator<<(std::ostream& os, const CasLecture& c) { return os << c.nom; }

class ResultatAcquisition : public PointScripte, public ::testing::WithParamInterface<CasLecture> {};

// Of these outcomes, only the refusal raises an exit code and ends the loop from within Acquiert;
// a failed read is just reported to the caller. Once triggered, the acquisition must be stopped
// exactly once, whatever the result.
TEST_P(ResultatAcquisition, ReadErrorsRefusalsAndTheEndOfTheUnitsAcquisition) {
  const CasLecture& c = GetParam();
  unite.script = c.script;
  unite.arretApresScript = c.arretApresScript;
  unite.refuse = c.refuse;
  EXPECT_EQ(point.Acquiert(Roles(false, 100), etat, 0.01L, 100.0, 100.0, 13), c.resultat);
  EXPECT_EQ(protocole.typeSortieMP, c.codeSortie);
  EXPECT_EQ(protocole.sortieBoucleX, c.codeSortie != TCodeSortie::Aucun);
  // Refused durations must return before the trigger, so no acquisition is left running.
  EXPECT_EQ(unite.declenchements, c.refuse ? 0 : 1);
  if (!c.refuse) {
    EXPECT_EQ(unite.arrets, 1) << "the acquisition is stopped";
  }
  if (c.arretApresScript) {
    // What came before the end is kept: two sample sets.
    EXPECT_EQ(point.Echantillons().nbPtsTrame1, 2);
    EXPECT_FLOAT_EQ(point.Echantillons().tvBodeZ[1][1],
                    static_cast<float>(UnitePointScriptee::Volts(2001)));
  }
}

// Negative counts do not all mean failure: −51 and −12 end the reading with 1, while −3 and −9 are
// waited through like an empty read and the frame still completes. A count of 300 is rejected
// because it exceeds the 256 words of a transfer.
INSTANTIATE_TEST_SUITE_P(
    Cas, ResultatAcquisition,
    ::testing::Values(CasLecture{"complete_frame", {}, false, false, 0, TCodeSortie::Aucun},
                      CasLecture{"no_trigger_in_time", {0, -51}, false, false, 1, TCodeSortie::Aucun},
                      CasLecture{"unit_error", {4, -12}, false, false, 1, TCodeSortie::Aucun},
                      CasLecture{"count_beyond_the_buffer", {300}, false, false, 1, TCodeSortie::Aucun},
                      CasLecture{"transient_codes_wait", {-3, 0, -9}, false, false, 0, TCodeSortie::Aucun},
                      CasLecture{"durations_refused", {}, false, true, 2, TCodeSortie::PointBodeZ},
                      CasLecture{"periodic_acquisition_ended", {4, 0}, true, false, 0, TCodeSortie::Aucun}),
    [](const auto& info) { return std::string(info.param.nom); });

// ---- Range and amplitude control -----------------------------------------------------------

// Fits given per channel: amplitude, code, phase 0.
struct Ajustements {
  std::map<int, TResultatAjustement> parVoie;
  // The returned function keeps a pointer to this object, so it sees later calls to Fixe and must
  // not outlive it. A channel without an entry yields nullopt, meaning that no fit could be made.
  TPointBodeZ::Ajusteur Fonction() const {
    return [this](int voie) -> std::optional<TResultatAjustement> {
      const auto it = parVoie.find(voie);
      if (it == parVoie.end()) return std::nullopt;
      return it->second;
    };
  }
  void Fixe(int voie, float A, std::int32_t code = kAjustementBon) {
    TResultatAjustement r;
    r.A = A;
    r.code = code;
    parVoie[voie] = r;
  }
};

// Fixture that calls the control logic directly, without acquiring anything. The state persists
// between decisions in a test, so successive calls act as successive attempts at one frequency.
class ControleGammes : public PointScripte {
 protected:
  // The amplitude limit is set before DebutRun; a test that changes it afterwards calls DebutRun
  // again.
  void SetUp() override {
    roles = Roles(false);
    roles.UeMaxBodeZ = 10.0f;
    point.DebutRun(roles, etat);
  }
  // One decision with the output channel 1 at range `cal` and peak M.
  void Decide(float M, bool premiere = false) {
    ParVoie<float> maxAbs{};
    // The input is taken to carry the emitted amplitude, so its peak is X.
    maxAbs[0] = static_cast<float>(etat.X);
    maxAbs[1] = M;
    // Preset to true, so a false value after the call shows that Decide itself turned the attempt
    // down.
    etat.accepte = true;
    point.Decide(roles, etat, maxAbs, premiere, fits.Fonction());
  }
  TRolesPoint roles;
  Ajustements fits;
};

TEST_F(ControleGammes, TheInputRangeIsTheMostSensitiveWithAFullScaleOfAtLeast105PercentOfX) {
  struct Cas {
    long double X;
  };
  // The values straddle each switch: 1.05 × 0.19 = 0.1995 V still fits the 0.2 V range, while 1.05
  // × 0.2 = 0.21 V needs the 1 V one. 9.8 and 12 V exceed every range once the margin is added.
  for (const Cas c : {Cas{0.05L}, Cas{0.19L}, Cas{0.2L}, Cas{0.95L}, Cas{0.96L}, Cas{4.7L},
                      Cas{4.8L}, Cas{9.8L}, Cas{12.0L}}) {
    etat.X = c.X;
    point.ChoisitCalibreEntree(roles, etat);
    // The expected index, from the rule on the ranges 10, 5, 1, 0.2 V.
    int attendu = 0;
    // Scans from the most sensitive range and stops at the first that fits; when none does, the 10
    // V range at index 0 remains.
    for (int i = 3; i >= 0; --i) {
      if (unite.calibresEAStandard[static_cast<std::size_t>(i)] >= 1.05L * c.X) {
        attendu = i;
        break;
      }
    }
    EXPECT_EQ(etat.cal[0], attendu) << static_cast<double>(c.X);
    // A 12-bit code spans −R to +R, so one step is 2R / 4096, about 4.9 mV on the 10 V range.
    EXPECT_FLOAT_EQ(etat.quantum[0], 2.0f * unite.calibresEAStandard[static_cast<std::size_t>(attendu)] / 4096.0f);
  }
}

struct CasGamme {
  const char* nom;
  int cal;
  float M;
  int etatAttendu;
  int calApres;
  bool accepte;
};
std::ostream& operator<<(std::ostream& os, const CasGamme& c) { return os << c.nom; }

class GammeSortie : public ControleGammes, public ::testing::WithParamInterface<CasGamme> {};

// The bands overlap so that a range change cannot bounce back. A peak of 0.181 V is above 0.9 ×
// 0.2 = 0.18 on range 3 and moves to range 2, which keeps anything from 0.85 × 0.2 = 0.17 V. Range
// 0 has no larger range to move to, so a peak near its full scale lowers the amplitude instead.
TEST_P(GammeSortie, ThePeakOfAnOutputChannelMovesItsRangeWithAHysteresisBand) {
  const CasGamme& c = GetParam();
  etat.cal[1] = c.cal;
  etat.X = 0.5L;
  fits.Fixe(0, 5.0f);  // a low gain, and the largest channel beyond 4.995 V: no raise
  fits.Fixe(1, c.M);
  const long double X = etat.X;
  Decide(c.M);
  EXPECT_EQ(etat.e[1], c.etatAttendu);
  EXPECT_EQ(etat.cal[1], c.calApres);
  EXPECT_EQ(etat.accepte, c.accepte);
  if (c.etatAttendu == kVoieSature) {
    // Uses the float 0.8f on purpose: its value differs slightly from 0.8, and a double comparison
    // would notice. Here X goes from 0.5 to 0.4 V.
    EXPECT_DOUBLE_EQ(static_cast<double>(etat.X), static_cast<double>(0.8f * X));
  }
}

// R = 10, 5, 1, 0.2 V: range i is kept from 0.85·R(i + 1) to 0.9·R(i).
INSTANTIATE_TEST_SUITE_P(
    Cas, GammeSortie,
    ::testing::Values(CasGamme{"range1_inside_band_low", 1, 0.86f, kVoieCorrecte, 1, true},
                      CasGamme{"range1_inside_band_high", 1, 4.49f, kVoieCorrecte, 1, true},
                      CasGamme{"range1_below_band", 1, 0.84f, kVoieTropPetite, 2, false},
                      CasGamme{"range1_above_band", 1, 4.51f, kVoieTropGrande, 0, false},
                      CasGamme{"range2_inside_band", 2, 0.171f, kVoieCorrecte, 2, true},
                      CasGamme{"range3_too_large", 3, 0.181f, kVoieTropGrande, 2, false},
                      CasGamme{"range0_near_full_scale", 0, 9.9f, kVoieCorrecte, 0, true},
                      CasGamme{"range0_saturating", 0, 9.96f, kVoieSature, 0, false}),
    [](const auto& info) { return std::string(info.param.nom); });

// The amplitude is scaled by the ratio of target to measured output: 2.0 × 4.7595 / 6.0 ≈ 1.587 V.
TEST_F(ControleGammes, AHighOutputWithAHighGainLowersTheAmplitudeToBringItTo95PercentOf501V) {
  etat.X = 2.0L;
  fits.Fixe(0, 0.6f);
  fits.Fixe(1, 6.0f);
  Decide(6.0f);
  EXPECT_EQ(etat.e[1], kVoieEcretee);
  EXPECT_FALSE(etat.accepte);
  EXPECT_NEAR(static_cast<double>(etat.X) * 6.0 / 2.0, 0.95 * 5.01, 1e-5)
      << "the output would then carry 0.95 × 5.01 V";
  // A changed amplitude takes effect only once it is emitted, so a new emission must be requested.
  EXPECT_TRUE(etat.emettre);
  // The same output against an input that would fall to 10 × AmpMinBodeZ: stored as measured.
  etat.X = 0.01L;
  etat.emettre = false;
  // Scaling by 4.7595 / 6 would leave the input near 0.0048 V, under the floor of 10 × 0.001 =
  // 0.01 V. The reduction is therefore given up, X stays as it was and the high output is
  // accepted.
  fits.Fixe(0, 0.006f);
  Decide(6.0f);
  EXPECT_TRUE(etat.accepteSature);
  EXPECT_EQ(etat.e[1], kVoieCorrecte);
  EXPECT_TRUE(etat.accepte);
  EXPECT_DOUBLE_EQ(static_cast<double>(etat.X), 0.01);
}

struct CasPremiere {
  const char* nom;
  float UeMax;
  std::vector<double> amplitudes;  // X after each attempt, from 0.9 V
  int niveauFinal;
};
std::ostream& operator<<(std::ostream& os, const CasPremiere& c) { return os << c.nom; }

// Follows the raises of the first frequency, attempt by attempt, until one is accepted.
class PremiereFrequence : public ControleGammes,
                          public ::testing::WithParamInterface<CasPremiere> {};

TEST_P(PremiereFrequence, ASmallCleanSignalDoublesTheAmplitudeUpToTheLimits) {
  const CasPremiere& c = GetParam();
  roles.UeMaxBodeZ = c.UeMax;
  point.DebutRun(roles, etat);
  // On the 0.2 V range the output stays below the 0.18 V switching level even at 7.2 V of input
  // (0.072 V), so no range change interferes with the amplitude rule.
  etat.cal[1] = 3;
  std::vector<double> suite;
  // Ten is only a bound that keeps the test finite if the raises never stop.
  for (int essai = 0; essai < 10; ++essai) {
    // A clean −40 dB channel: the input carries X, the output X / 100.
    const auto X = static_cast<float>(etat.X);
    fits.Fixe(0, X);
    fits.Fixe(1, X / 100);
    Decide(X / 100, true);
    // The accepted attempt changes nothing and is not recorded, so the list holds the raises
    // alone. From 0.9 V they are 1.8, 3.6 and 7.2, after which 7.2 V exceeds 4.995 V. With a 3 V
    // limit, 3.6 is cut to 3.0.
    if (etat.accepte) break;
    suite.push_back(static_cast<double>(etat.X));
  }
  ASSERT_EQ(suite.size(), c.amplitudes.size());
  for (std::size_t i = 0; i < suite.size(); ++i) EXPECT_NEAR(suite[i], c.amplitudes[i], 1e-6) << i;
  EXPECT_EQ(etat.niveau, c.niveauFinal);
}

// The largest channel is the input (X): doubling stops once it reaches 4.995 V; a user's
// limit below caps the raise and sets the limit state.
INSTANTIATE_TEST_SUITE_P(
    Cas, PremiereFrequence,
    ::testing::Values(CasPremiere{"up_to_4_995_V", 10.0f, {1.8, 3.6, 7.2}, 0},
                      CasPremiere{"capped_by_the_users_limit", 3.0f, {1.8, 3.0}, 1}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST_F(ControleGammes, AChannelTooSmallOnItsMostSensitiveRangeRaisesTheAmplitude) {
  // First frequency: doubled; later ones: by 1.2 (never lowered by this request).
  for (const bool premiere : {true, false}) {
    point.DebutRun(roles, etat);
    // Range 3 is the most sensitive, so a small peak cannot be answered by a range change and only
    // the amplitude is left to act on.
    etat.cal[1] = 3;
    etat.X = 1.0L;
    fits.Fixe(0, 1.0f);
    fits.Fixe(1, 0.0015f);
    Decide(0.0015f, premiere);
    EXPECT_EQ(etat.e[1], kVoieAAmplifier);
    EXPECT_NEAR(static_cast<double>(etat.X), premiere ? 2.0 : 1.2, 1e-6);
    EXPECT_FALSE(etat.accepte);
  }
  // At the upper limit the channel is stored at the smallest amplitude, phase 0.
  point.DebutRun(roles, etat);
  etat.cal[1] = 3;
  // Puts the run in the state reached when a raise was capped, where no further increase is
  // possible.
  etat.niveau = 1;
  // A fit far from the expected result: had it been used, A would be 0.5 instead of the 0.001 V
  // floor.
  fits.Fixe(1, 0.5f);
  Decide(0.0015f);
  EXPECT_EQ(etat.e[1], kVoieAuPlancher);
  EXPECT_FLOAT_EQ(etat.A[1], unite.AmpMinBodeZ);
  EXPECT_FLOAT_EQ(etat.phi[1], 0.0f);
}

TEST_F(ControleGammes, NoRaiseFollowsADecreaseAtTheSameFrequency) {
  etat.X = 2.0L;
  // Peaks of 3.0 and 0.9 V both lie in the 0.85 to 4.5 V band of range 1, so the range stays put
  // and only the amplitude rules act.
  etat.cal[1] = 1;
  // Attempt 1: the output is clipped: lowered by 0.8.
  fits.Fixe(0, 2.0f);
  fits.Fixe(1, 3.0f, kSignalEcrete);
  Decide(3.0f);
  EXPECT_NEAR(static_cast<double>(etat.X), 1.6, 1e-6);
  // This mark is what blocks raises for the rest of the frequency. Without it, a decrease and an
  // increase could alternate without end.
  EXPECT_TRUE(etat.diminutionFaite);
  // Attempt 2: a small clean signal would be raised, and one whose fit is too small asks to.
  fits.Fixe(0, 1.6f);
  fits.Fixe(1, 0.9f);
  Decide(0.9f);
  EXPECT_NEAR(static_cast<double>(etat.X), 1.6, 1e-6);
  // The signal is accepted as it stands, although it would have called for a raise had no decrease
  // come before.
  EXPECT_TRUE(etat.accepte);
  fits.Fixe(1, 0.9f, kAmplitudeTropFaible);
  Decide(0.9f);
  EXPECT_NEAR(static_cast<double>(etat.X), 1.6, 1e-6);
}

struct CasEntree {
  const char* nom;
  std::int32_t code;
  bool emettre;
};
std::ostream& operator<<(std::ostream& os, const CasEntree& c) { return os << c.nom; }

class FitEntree : public ControleGammes, public ::testing::WithParamInterface<CasEntree> {};

// Every output is judged relative to the input, so a bad input fit ends the decision before the
// outputs are fitted. A clipped input is lowered by 0.9 and emitted again; the other codes only
// ask for a new measurement of the same emission.
TEST_P(FitEntree, AnUnusableInputFitFailsTheAttempt) {
  const CasEntree& c = GetParam();
  etat.X = 2.0L;
  etat.emettre = false;
  // Differs from the 1.0 V that the output fit would give, so an unwanted fit would show up.
  etat.A[1] = 0.77f;  // an earlier fit's output
  fits.Fixe(0, 2.0f, c.code);
  fits.Fixe(1, 1.0f);
  Decide(1.0f);
  EXPECT_FALSE(etat.accepte) << "never accepted with an earlier fit's outputs";
  EXPECT_FLOAT_EQ(etat.A[1], 0.77f) << "the outputs are not fitted";
  EXPECT_EQ(etat.emettre, c.emettre);
  if (c.code == kSignalEcrete) {
    EXPECT_NEAR(static_cast<double>(etat.X), 1.8, 1e-6);
    EXPECT_TRUE(etat.entreeEcretee);
    EXPECT_EQ(etat.e[0], kEntreeEcretee);
  } else {
    EXPECT_TRUE(etat.mesurerEncore);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cas, FitEntree,
    ::testing::Values(CasEntree{"clipped", kSignalEcrete, true},
                      CasEntree{"too_small", kAmplitudeTropFaible, false},
                      CasEntree{"unstable", kAmplitudeInstable, false},
                      CasEntree{"implausible", kAjustementDouteux, false}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST_F(ControleGammes, AnUnstableOutputIsMeasuredAgainTwiceThenGivenUp) {
  etat.cal[1] = 1;
  fits.Fixe(0, 0.9f);
  fits.Fixe(1, 2.0f, kAmplitudeInstable);
  for (int essai = 1; essai <= 3; ++essai) {
    // Set before each decision, so a false value afterwards proves that Decide cleared it.
    etat.emettre = true;
    Decide(2.0f);
    // The count of repeats is kept in the state between calls: two more measurements are granted,
    // and the third unstable fit marks the channel and abandons the frequency.
    if (essai < 3) {
      EXPECT_TRUE(etat.mesurerEncore) << essai;
      EXPECT_FALSE(etat.emettre) << "acquired again without a new emission";
      EXPECT_FALSE(etat.abandon);
    } else {
      EXPECT_EQ(etat.e[1], kVoieNonMesurable);
      EXPECT_TRUE(etat.abandon);
    }
  }
}

// The fits are left empty, so the lookup returns nullopt for the input channel.
TEST_F(ControleGammes, AFrameOfFewerThanThreeSamplesAPeriodGivesTheFrequencyUp) {
  // No fit can be made of the reference channel.
  Decide(1.0f);
  EXPECT_TRUE(etat.abandon);
  EXPECT_FALSE(etat.accepte);
}

// ---- Attempts and settling -----------------------------------------------------------------

struct CasStabilisation {
  double tempo;
  double W;  // P·T
  // Expected wait, the larger of the two delays above in milliseconds.
  std::int64_t attenteMs;
};
std::ostream& operator<<(std::ostream& os, const CasStabilisation& c) {
  return os << c.tempo << " s against " << c.W << " s";
}

class Stabilisation : public PointScripte,
                      public ::testing::WithParamInterface<CasStabilisation> {};

TEST_P(Stabilisation, TheAttemptWaitsTheLargerOfTheSettlingTimeAndThePeriods) {
  const CasStabilisation& c = GetParam();
  TRolesPoint r = Roles(true, 100);
  r.dureeTempoBodeZ = c.tempo;
  point.DebutRun(r, etat);
  const int P = 13;
  // Chosen so that P periods last exactly W seconds, which makes the second delay independent of
  // P.
  const long double T = c.W / P;
  ASSERT_TRUE(point.Essai(r, etat, static_cast<double>(1.0L / T), T, P, true));
  ASSERT_EQ(unite.ticksDeclenchement.size(), 1u);
  // Both times come from the fake clock, so the difference is the wait itself, free of any machine
  // load.
  const std::int64_t attente = unite.ticksDeclenchement[0] - point.TickEmission();
  EXPECT_GE(attente, c.attenteMs);
  EXPECT_LE(attente, c.attenteMs + 2) << "no longer than the larger delay";
  // It lets the window system run every 10 ms (each turn moves the fake clock 1 ms) and sleeps
  // in between instead of spinning.
  EXPECT_GE(temps.clock.pumpCalls(), c.attenteMs / 11);
  EXPECT_LE(temps.clock.pumpCalls(), c.attenteMs / 10 + 10);
  EXPECT_GE(temps.clock.sleptMs(), c.attenteMs * 10 / 11 - 10);
}

// Each delay is the longer one in turn: settling in the first case, the periods in the second.
INSTANTIATE_TEST_SUITE_P(Cas, Stabilisation,
                         ::testing::Values(CasStabilisation{2.0, 0.5, 2000},
                                           CasStabilisation{0.2, 0.5, 500}));

TEST_F(PointScripte, ABodeAttemptTriesSixAcquisitionsAndAnImpedanceAttemptOne) {
  for (const bool impedance : {false, true}) {
    // The first pass ends with the exit code and loop flag set. They are cleared so that the
    // second pass cannot succeed on leftovers.
    protocole.EffaceCodes();
    protocole.sortieBoucleX = false;
    unite.declenchements = 0;
    // Ten failures are more than the six tries need. If the script ran out, the next read would
    // deliver a good frame and the attempt would succeed.
    unite.script = std::deque<int>(10, -51);
    TRolesPoint r = Roles(impedance, 100);
    point.DebutRun(r, etat);
    EXPECT_FALSE(point.Essai(r, etat, 100.0, 0.01L, 13, true));
    EXPECT_EQ(unite.declenchements, impedance ? 1 : 6);
    // A single failed acquisition raises no exit code; Essai does so once its tries are used up.
    EXPECT_EQ(protocole.typeSortieMP, TCodeSortie::PointBodeZ);
  }
}

// ---- End to end on the simulated circuits -------------------------------------------------

struct CasPointCircuit {
  const char* nom;
  bool impedance;
  int genre;
  double r;
  double valeur;
  double tau;  // s
};
std::ostream& operator<<(std::ostream& os, const CasPointCircuit& c) { return os << c.nom; }

// The reference is the simulator's own transfer function, evaluated at the frequency passed in.
std::complex<double> ReponseCircuit(const CasPointCircuit& c, double f) {
  return ql7sim::TransfertCircuitSimule(c.genre, f, c.r, c.valeur);
}

// The gain of one accepted point against the circuit's: the signed relative error of
// A(out)/A(in) and its own uncertainty ρ = u′out/Aout + u′in/Ain, u′ = max(quantum, |1 − r|).
struct EcartGain {
  double erreur;
  double incertitude;
};

// The bench: the QL7 driver on the simulator, EA0 the loopback of output 1 and the circuit on
// EA1, the trigger on EA0 at 0 V, the fake clock driving the simulated one.
class BancPointCircuit {
 public:
  // The assertions only leave this method, not the calling test. A caller outside SetUp has to
  // check HasFailure before it uses the bench.
  void Prepare() {
    ASSERT_TRUE(sim.Charge()) << sim.erreur;
    // Clears the simulator's state before the driver connects, so one circuit's settings do not
    // carry over to the next.
    sim.QL7Sim_Reinitialise();
    unite.reset(new QL7Note(testing_support::CheminSimulateurQL7(), sim));
    ASSERT_TRUE(unite->CentralePresente);
    for (int v = 0; v < 8; ++v) {
      // Only channels 0 and 1 stay active, the same two that the roles in Mesure name.
      if (v < 2) {
        unite->activeVoieA(static_cast<std::uint8_t>(v), false);
      } else {
        unite->desactiveVoieA(static_cast<std::uint8_t>(v), false);
      }
    }
    unite->setModeDeclenchement(1, false);
    unite->setVoieSynchro(0, false);
    unite->setSensDeclSeuil(0, false);
    unite->setSeuilDecl(0.0f);
    unite->determine_tSkipEmission();
    unite->SABodeUtilisee = 1;
    unite->acqPeriodiqueEnCours = true;
  }
  // The pointer is empty when Prepare failed before creating the driver. Otherwise the outputs are
  // stopped while driver, simulator and clock still exist.
  ~BancPointCircuit() {
    if (unite) unite->arreteSA(3);
  }

  // Takes the circuit's points at 100 Hz, 1 kHz and 10 kHz and checks each against the
  // circuit; the gain errors of the accepted points go to `ecarts`.
  void Mesure(const CasPointCircuit& c, std::vector<EcartGain>& ecarts) {
    ASSERT_EQ(sim.QL7Sim_FixeCircuit(1, c.genre, 1, c.r, c.valeur), 1);
    TProtocoleSortie protocole;
    TAttenteFifo attente;
    TPointBodeZ point(*unite, protocole, attente);
    // The run's acquisition size for a list starting at 100 Hz.
    const double fBMin = 100.0;
    const std::int64_t P0 = fBMin <= 1000 ? 13 : 25;
    // Samples per period at the lowest frequency: at most 1e6 / 100 = 10000, and no more than lets
    // 13 periods share the available points.
    const std::int64_t s = std::min(platform::Round(1e6 / fBMin),
                                    platform::Round(static_cast<double>(unite->nbPtsPourBODEZ) / P0));
    // Truncated, so that s × P1 is a whole number of periods and never exceeds nbPtsPourBODEZ.
    const std::int64_t P1 = platform::Trunc(static_cast<long double>(unite->nbPtsPourBODEZ) / s);
    TRolesPoint roles;
    roles.impedance = c.impedance;
    roles.voiesActives = {0, 1};
    roles.voieEntree = 0;
    roles.sortieGBF = 1;
    roles.nbEchantillons = s * P1;
    roles.UeMaxBodeZ = 10.0f;
    // Five time constants let the circuit's transient decay to under 1 %. The largest tau in the
    // table is about 0.16 ms, so the 10 ms minimum applies to all four circuits.
    roles.dureeTempoBodeZ = std::max(0.01, 5 * c.tau);
    TEtatPoint etat;
    point.DebutRun(roles, etat);
    int points = 0;
    for (const double f : {100.0, 1000.0, 10000.0}) {
      const int P = f <= 1000 ? 13 : 25;
      // Only the first point is flagged as the first frequency. The later ones start from the
      // ranges and amplitude left in the state.
      const TIssueFrequence issue =
          point.MesureFrequence(roles, etat, f, 1.0L / f, P, points == 0);
      ASSERT_EQ(issue, TIssueFrequence::Acceptee) << f << " Hz after " << point.EssaisFaits();
      // The response is taken at the frequency the simulated output really produces, which may
      // differ slightly from the nominal f.
      const std::complex<double> h = ReponseCircuit(c, sim.QL7Sim_FrequenceSortieCircuit(1));
      const double rapport = etat.A[1] / etat.A[0];
      const auto incertitude = [&](int v) {
        const auto i = static_cast<std::size_t>(v);
        // The uncertainty of a channel cannot be smaller than one step of its converter, however
        // good the fit.
        return std::max(etat.quantum[i], etat.u[i]) / etat.A[i];
      };
      const double rho = incertitude(0) + incertitude(1);
      EXPECT_NEAR(rapport, std::abs(h), rho * std::abs(h)) << f << " Hz";
      ecarts.push_back(EcartGain{(rapport - std::abs(h)) / std::abs(h), rho});
      double dphi = static_cast<double>(etat.phi[1]) - etat.phi[0];
      // Brings the difference of two phases back to −π..π, the interval of std::arg; otherwise
      // equal angles could differ by a full turn.
      dphi = std::remainder(dphi, 2.0 * std::numbers::pi);
      EXPECT_NEAR(dphi, std::arg(h), 2e-3) << f << " Hz";
      // The first sample comes after the settling time and the waiting periods.
      EXPECT_GE(unite->tArme - unite->tEmission,
                std::max(roles.dureeTempoBodeZ, P / f) - 1e-9) << f << " Hz";
      ++points;
    }
    EXPECT_EQ(points, 3);
  }

  // The declaration order matters. The clock adapter needs both simulator and fake clock, and the
  // time source needs the adapter. The driver comes last, so it is destroyed first, while
  // everything it depends on is still alive.
  testing_support::SimulateurQL7 sim;
  testing_support::FakeTimeGuard temps;
  HorlogeSimulee horloge{temps.clock, sim};
  platform::ScopedTimeSource lien{horloge};
  struct Liberee {
    // The driver is released through its own free method rather than by delete.
    void operator()(QL7Note* u) const { u->free(true); }
  };
  std::unique_ptr<QL7Note, Liberee> unite;
};

// The low-pass capacitor is derived from the resistor for a 1 kHz cutoff: 1 / (2π × 1000) / 1000
// ohms, about 159 nF, with RC as tau. For the others tau is RC = 100 × 1e-6 or L / R = 0.01 / 100,
// both 0.1 ms, and 0 for the resistor.
const CasPointCircuit kPointsCircuits[] = {
    {"bode_lowpass_1kHz", false, QL7SIM_CIRCUIT_PASSE_BAS, 1000.0,
     1.0 / (2e3 * std::numbers::pi) / 1000.0, 1.0 / (2e3 * std::numbers::pi)},
    {"impedance_100_ohms", true, QL7SIM_CIRCUIT_BANC_R, 100.0, 100.0, 0.0},
    {"impedance_1_uF", true, QL7SIM_CIRCUIT_BANC_C, 100.0, 1e-6, 1e-4},
    {"impedance_10_mH", true, QL7SIM_CIRCUIT_BANC_L, 100.0, 10e-3, 1e-4}};

// The gain errors of each circuit's points, kept by whichever test measured them first: the
// simulated bench is reproducible, so a second measure would give the same figures.
std::map<std::string, std::vector<EcartGain>>& EcartsMesures() {
  // Shared by the tests of one process. It is created on first use and survives the fixtures.
  static std::map<std::string, std::vector<EcartGain>> ecarts;
  return ecarts;
}

// Every circuit gets a freshly prepared bench, so ranges, amplitude and simulated time start
// alike.
class PointSurCircuit : public ::testing::TestWithParam<CasPointCircuit> {
 protected:
  void SetUp() override { banc.Prepare(); }
  BancPointCircuit banc;
};

TEST_P(PointSurCircuit, AcceptedPointsMatchTheCircuitWithinTheirUncertainty) {
  const CasPointCircuit& c = GetParam();
  std::vector<EcartGain> ecarts;
  banc.Mesure(c, ecarts);
  // Only a complete, passing measurement is kept; after a failure the list could be short and
  // would distort the mean.
  if (!HasFailure()) EcartsMesures()[c.nom] = ecarts;
}

INSTANTIATE_TEST_SUITE_P(Circuits, PointSurCircuit, ::testing::ValuesIn(kPointsCircuits),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(PointsSurCircuits, TheMeanSignedGainErrorIsBelowATenthOfTheMeanUncertainty) {
  // Over every point of every circuit, the errors do not lean to one side: their mean stays
  // within a tenth of the points' mean uncertainty.
  double sommeErreurs = 0, sommeIncertitudes = 0;
  std::size_t n = 0;
  for (const CasPointCircuit& c : kPointsCircuits) {
    // The test does not rely on the others having run before it: under a filter or another order,
    // a circuit not found here is measured on the spot.
    auto connu = EcartsMesures().find(c.nom);
    if (connu == EcartsMesures().end()) {
      BancPointCircuit banc;
      banc.Prepare();
      // An ASSERT inside Prepare or Mesure returns only from that method, so the failure has to be
      // checked here to stop the test.
      ASSERT_FALSE(HasFailure());
      std::vector<EcartGain> ecarts;
      banc.Mesure(c, ecarts);
      ASSERT_FALSE(HasFailure()) << c.nom;
      connu = EcartsMesures().emplace(c.nom, ecarts).first;
    }
    ASSERT_EQ(connu->second.size(), 3u) << c.nom;
    for (const EcartGain& e : connu->second) {
      // The sign is kept so that opposite errors cancel. What remains over the twelve points is a
      // systematic lean, which the check of each point against its own uncertainty would not
      // reveal.
      sommeErreurs += e.erreur;
      sommeIncertitudes += e.incertitude;
      ++n;
    }
  }
  const double biais = sommeErreurs / static_cast<double>(n);
  const double incertitudeMoyenne = sommeIncertitudes / static_cast<double>(n);
  EXPECT_LT(std::fabs(biais), incertitudeMoyenne / 10.0)
      << "mean signed gain error " << biais << " over " << n << " points";
}

}  // namespace
