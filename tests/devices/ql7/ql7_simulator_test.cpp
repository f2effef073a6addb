// The QL7 simulator library, loaded at run time and driven through its exports only, register
// by register, as the driver drives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include <QFile>
#include <QString>

#include "devices/ql7/ql7_registers.h"
#include "devices/ql7/simulator/simulated_circuits_table.h"
#include "tests/support/build_folders.h"
#include "tests/support/ql7_simulator_library.h"

namespace {

using testing_support::SimulateurQL7;

constexpr double kCalibres[4] = {10.0, 5.0, 1.0, 0.2};

class SimulateurQL7Test : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sim.Charge()) << sim.erreur;
    sim.QL7Sim_Reinitialise();
    sim.RecupereCalibration(&cal);
  }

  void Ecrit(int adresse, int valeur) { sim.EcrireRegistre(adresse, valeur); }
  // Little-endian multi-byte value, lowest address first.
  void EcritMulti(int adresse, int nombre, std::uint64_t valeur) {
    for (int i = 0; i < nombre; ++i)
      Ecrit(adresse + i, static_cast<int>((valeur >> (8 * i)) & 0xFF));
  }
  int Lit(int adresse) { return sim.LireRegistre(adresse); }

  // The code that a converter calibrated by the block gives for a voltage: the nearest one.
  double CodeAttendu(int entree, int k, bool diff, double volts) const {
    const double a = cal.Ampli_EA[4 * (entree % 4) + k];
    const double b = diff ? cal.Offset_EADiff[4 * (entree % 4) + k] : cal.Offset_EA[4 * entree + k];
    return std::clamp((volts - b) / a, 0.0, 4095.0);
  }
  double Volts(int entree, int k, int code) const {
    return code * static_cast<double>(cal.Ampli_EA[4 * (entree % 4) + k]) +
           cal.Offset_EA[4 * entree + k];
  }

  // Programs an acquisition: inputs, calibre word, period count, points, trigger, then runs it.
  void Programme(int masque, std::uint32_t motCalibres, std::uint64_t comptePeriode, int nbPts,
                 int declenchement = 0, int seuil = 0, int pretrig = 0, int diff = 0,
                 int hysteresis = 8) {
    Ecrit(ql7::reg::VoiesAA, masque);
    EcritMulti(ql7::reg::CalEA, 3, motCalibres);
    EcritMulti(ql7::reg::Skip, 5, comptePeriode);
    EcritMulti(ql7::reg::NbPts, 3, static_cast<std::uint64_t>(nbPts));
    Ecrit(ql7::reg::ModeDiff, diff);
    Ecrit(ql7::reg::Declenchement, declenchement);
    EcritMulti(ql7::reg::SeuilTrig, 2, static_cast<std::uint64_t>(seuil));
    EcritMulti(ql7::reg::NbPtsPreTrig, 3, static_cast<std::uint64_t>(pretrig));
    Ecrit(ql7::reg::HysteresisTrig, hysteresis);
    sim.TailleTransfertFifo(256);
    sim.ViderFifo();
  }
  void Demarre(int bitsEnPlus = 0) {
    Ecrit(ql7::reg::Controle, Lit(ql7::reg::Controle) | 1 | bitsEnPlus);
  }

  // Reads blocks until `attendu` values came or a read gives nothing.
  std::vector<std::uint16_t> LitTrame(std::size_t attendu) {
    std::vector<std::uint16_t> valeurs;
    std::array<std::uint16_t, 256> tampon{};
    while (valeurs.size() < attendu) {
      const int n = sim.LireFifo(tampon.data());
      if (n <= 0) break;
      valeurs.insert(valeurs.end(), tampon.begin(), tampon.begin() + n);
    }
    return valeurs;
  }

  SimulateurQL7 sim;
  TCalibrageQL7 cal{};
};

// ---- Library interface and calibration -----------------------------------------------------

TEST_F(SimulateurQL7Test, ExportsEveryDriverLibraryFunctionByItsName) {
  for (const char* nom : {"Reset", "Present", "LireRegistre", "EcrireRegistre", "EcrireFifo",
                          "RecupereCalibration", "LireFifo", "ViderFifo", "TailleTransfertFifo",
                          "AfficheInfos"}) {
    EXPECT_NE(sim.bibliotheque.symbol(nom), nullptr) << nom;
  }
  EXPECT_EQ(sim.bibliotheque.symbol("CodeEntree"), nullptr) << "internal names stay hidden";
}

TEST_F(SimulateurQL7Test, CalibrationBlockHas379BytesAtTheDocumentedOffsets) {
  // A guard band after the block shows that exactly 379 bytes are written.
  std::array<std::uint8_t, 379 + 16> brut;
  brut.fill(0xA5);
  sim.RecupereCalibration(reinterpret_cast<TCalibrageQL7*>(brut.data()));
  for (std::size_t i = 379; i < brut.size(); ++i) EXPECT_EQ(brut[i], 0xA5) << i;

  EXPECT_EQ(brut[1], 7);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&brut[2]), 7), "QLSIMUL");
  const auto single = [&](std::size_t offset) {
    float f;
    std::memcpy(&f, &brut[offset], 4);
    return f;
  };
  for (int c = 0; c < 4; ++c) {
    for (int k = 0; k < 4; ++k) {
      const double nominal = 2 * kCalibres[k] / 4096;
      EXPECT_NEAR(single(14 + 4 * (4 * c + k)), nominal, nominal * 0.005) << c << k;
      EXPECT_NEAR(single(206 + 4 * (4 * c + k)), -kCalibres[k], kCalibres[k] * 0.01) << c << k;
    }
  }
  for (int i = 0; i < 8; ++i) {
    for (int k = 0; k < 4; ++k)
      EXPECT_NEAR(single(78 + 4 * (4 * i + k)), -kCalibres[k], kCalibres[k] * 0.01);
  }
  EXPECT_NEAR(single(334), 204.8, 1.0);
  EXPECT_NEAR(single(338), 204.8, 1.0);
  EXPECT_NEAR(single(342), 2048.0, 2.0);
  EXPECT_NEAR(single(346), 2048.0, 2.0);
  double date;
  std::memcpy(&date, &brut[350], 8);
  EXPECT_GT(date, 40000.0);
  EXPECT_LE(brut[366], 12);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&brut[367]), 7), "QLSIMUL");
}

TEST_F(SimulateurQL7Test, ReportsItsCalibrationEvenWhenNoUnitAnswers) {
  sim.QL7Sim_Branche(0);
  EXPECT_FALSE(sim.Present());
  TCalibrageQL7 lu{};
  sim.RecupereCalibration(&lu);
  EXPECT_EQ(ql7::LitChaineCourte(lu.NumeroSerie), "QLSIMUL");
  const float luGain = lu.Ampli_EA[5];
  const float gain = cal.Ampli_EA[5];
  EXPECT_EQ(luGain, gain);
}

TEST_F(SimulateurQL7Test, AfficheInfosIsCountedNotShown) {
  sim.AfficheInfos();
  sim.AfficheInfos();
  EXPECT_EQ(sim.QL7Sim_NombreAffichagesInfos(), 2);
}

// ---- Registers and journal -----------------------------------------------------------------

TEST_F(SimulateurQL7Test, RegistersAreWrittenReadBackAndJournalledInOrder) {
  const std::vector<std::pair<int, int>> envois = {
      {0x00, 0x13}, {0x03, 0x02}, {0x02, 0x41}, {0x01, 0x28}, {0x08, 0x00}, {0x07, 0x00},
      {0x06, 0x00}, {0x05, 0x03}, {0x04, 0xE7}, {0x0B, 0x00}, {0x0A, 0x04}, {0x09, 0x01},
      {0x0C, 0x01}, {0x1D, 0x26}, {0x1F, 0x08}, {0x1E, 0x99}, {0x22, 0x00}, {0x21, 0x00},
      {0x20, 0x03}, {0x23, 0x08}};
  sim.TailleTransfertFifo(128);
  for (const auto& [adresse, valeur] : envois) Ecrit(adresse, valeur);
  sim.ViderFifo();
  sim.Reset();

  const auto journal = sim.Journal();
  ASSERT_EQ(journal.size(), envois.size() + 3);
  EXPECT_EQ(journal.front().type, QL7SIM_TAILLE_TRANSFERT);
  EXPECT_EQ(journal.front().valeur, 128);
  EXPECT_EQ(sim.EcrituresRegistres(), envois);
  EXPECT_EQ(journal[journal.size() - 2].type, QL7SIM_VIDAGE_FIFO);
  EXPECT_EQ(journal.back().type, QL7SIM_RESET);
}

TEST_F(SimulateurQL7Test, WrittenRegistersReadBackUntilReset) {
  for (int adresse : {0x00, 0x03, 0x09, 0x0C, 0x13, 0x1D, 0x23, 0x3D, 0x4C})
    Ecrit(adresse, adresse + 1);
  for (int adresse : {0x00, 0x03, 0x09, 0x0C, 0x13, 0x1D, 0x23, 0x3D, 0x4C})
    EXPECT_EQ(Lit(adresse), adresse + 1);
  sim.Reset();
  for (int adresse : {0x00, 0x03, 0x09, 0x0C, 0x13, 0x1D, 0x23, 0x3D, 0x4C})
    EXPECT_EQ(Lit(adresse), 0);
  // Only the low 8 bits of a value count; an address outside the map changes nothing.
  Ecrit(0x00, 0x1FF);
  EXPECT_EQ(Lit(0x00), 0xFF);
  Ecrit(0x100, 7);
  EXPECT_EQ(Lit(0x100), 0);
  EXPECT_EQ(Lit(-1), 0);
}

struct CasCapteur {
  int connecteur;
  int code;
  int attendu;
};
std::ostream& operator<<(std::ostream& os, const CasCapteur& c) {
  return os << "connector " << c.connecteur << " code " << c.code;
}

class CodesCapteurs : public SimulateurQL7Test, public ::testing::WithParamInterface<CasCapteur> {};

TEST_P(CodesCapteurs, SensorCodesAppearInTheirRegisterAndIgnoreWrites) {
  const CasCapteur cas = GetParam();
  sim.QL7Sim_FixeCodeCapteur(cas.connecteur, cas.code);
  EXPECT_EQ(Lit(0x41 + cas.connecteur), cas.attendu);
  Ecrit(0x41 + cas.connecteur, 99);
  EXPECT_EQ(Lit(0x41 + cas.connecteur), cas.attendu);
  for (int autre = 0; autre < 4; ++autre) {
    if (autre != cas.connecteur) {
      EXPECT_EQ(Lit(0x41 + autre), 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Connecteurs, CodesCapteurs,
                         ::testing::Values(CasCapteur{0, 33, 33}, CasCapteur{1, 16, 16},
                                           CasCapteur{2, 69, 69}, CasCapteur{3, 255, 255},
                                           CasCapteur{3, 300, 255}, CasCapteur{0, -4, 0}));

// The environment plugs sensors in, connector by connector from the first; a reset without it
// leaves the connectors empty.
TEST_F(SimulateurQL7Test, TheEnvironmentPlugsSensorsIntoTheConnectors) {
  struct TCas {
    const char* texte;
    std::array<int, 4> codes;
  };
  for (const TCas& cas : {TCas{"38 0 16 255", {38, 0, 16, 255}}, TCas{"0 33", {0, 33, 0, 0}},
                          TCas{"", {0, 0, 0, 0}}}) {
    SCOPED_TRACE(cas.texte);
    setenv("PELMORAX_QL7SIM_CAPTEURS", cas.texte, 1);
    sim.QL7Sim_Reinitialise();
    unsetenv("PELMORAX_QL7SIM_CAPTEURS");
    for (int c = 0; c < 4; ++c) EXPECT_EQ(Lit(0x41 + c), cas.codes[static_cast<std::size_t>(c)]) << c;
  }
  setenv("PELMORAX_QL7SIM_CAPTEURS", "38 38 38 38", 1);
  sim.QL7Sim_Reinitialise();
  unsetenv("PELMORAX_QL7SIM_CAPTEURS");
  sim.QL7Sim_Reinitialise();
  for (int c = 0; c < 4; ++c) EXPECT_EQ(Lit(0x41 + c), 0) << c;
}

TEST_F(SimulateurQL7Test, UnpluggedUnitAnswersNothingAndComesBackInItsPowerOnState) {
  Ecrit(0x00, 5);
  sim.QL7Sim_Branche(0);
  EXPECT_FALSE(sim.Present());
  EXPECT_EQ(Lit(0x00), 0);
  Ecrit(0x0C, 3);  // journalled, not applied
  std::array<std::uint16_t, 256> tampon{};
  EXPECT_EQ(sim.LireFifo(tampon.data()), 0);
  EXPECT_EQ(sim.TailleTransfertFifo(256), 0);
  sim.QL7Sim_Branche(1);
  EXPECT_TRUE(sim.Present());
  EXPECT_EQ(Lit(0x00), 0);
  EXPECT_EQ(Lit(0x0C), 0);
  EXPECT_EQ(sim.EcrituresRegistres().back(), std::make_pair(0x0C, 3));
}

TEST_F(SimulateurQL7Test, PortBShowsTheLatchOnOutputHalvesAndTheOutsideOnInputHalves) {
  sim.QL7Sim_FixeEntreesPortB(0xC3);
  Ecrit(ql7::reg::PortBValeur, 0x5A);
  const std::array<std::pair<int, int>, 4> cas = {{{0, 0xC3}, {1, 0xCA}, {2, 0x53}, {3, 0x5A}}};
  for (const auto& [sens, attendu] : cas) {
    Ecrit(ql7::reg::PortBSens, sens);
    EXPECT_EQ(Lit(ql7::reg::PortBValeur), attendu) << sens;
    EXPECT_EQ(sim.QL7Sim_BrochesPortB(), attendu) << sens;
  }
}

// ---- Output memory and generator outputs ---------------------------------------------------

TEST_F(SimulateurQL7Test, OutputMemoryIsWrittenThroughItsWindow) {
  EcritMulti(ql7::reg::SADebutRam, 3, 1000);
  EcritMulti(ql7::reg::SAFinRam, 3, 1599);
  Ecrit(ql7::reg::SAActive, 1);
  std::vector<std::uint16_t> table(600);
  for (std::size_t i = 0; i < table.size(); ++i)
    table[i] = static_cast<std::uint16_t>((i * 7) % 4096);
  sim.EcrireFifo(table.data(), 256);
  sim.EcrireFifo(table.data() + 256, 256);
  sim.EcrireFifo(table.data() + 512, 88);
  Ecrit(ql7::reg::SAActive, 0);

  std::vector<std::uint16_t> lu(602);
  ASSERT_EQ(sim.QL7Sim_LitMemoireSortie(999, lu.data(), 602), 602);
  EXPECT_EQ(lu.front(), 0);
  EXPECT_EQ(lu.back(), 0);
  EXPECT_EQ(std::vector<std::uint16_t>(lu.begin() + 1, lu.end() - 1), table);
  EXPECT_EQ(sim.QL7Sim_MotsSortieRejetes(), 0);

  std::vector<std::pair<int, int>> ecrituresFifo;
  for (const QL7SimEvenement& e : sim.Journal()) {
    if (e.type == QL7SIM_ECRITURE_FIFO) ecrituresFifo.emplace_back(e.adresse, e.valeur);
  }
  EXPECT_EQ(ecrituresFifo,
            (std::vector<std::pair<int, int>>{{1000, 256}, {1256, 256}, {1512, 88}}));

  // Closed: nothing is stored.
  sim.EcrireFifo(table.data(), 10);
  EXPECT_EQ(sim.QL7Sim_MotsSortieRejetes(), 10);
  ASSERT_EQ(sim.QL7Sim_LitMemoireSortie(1000, lu.data(), 1), 1);
  EXPECT_EQ(lu[0], table[0]);
}

TEST_F(SimulateurQL7Test, WordsBeyondTheOpenedRangeOrTheMemoryAreRejected) {
  const std::vector<std::uint16_t> mots(20, 1234);
  const std::array<std::pair<int, int>, 2> plages = {{{10, 19}, {262140, 262150}}};
  for (const auto& [premier, dernier] : plages) {
    EcritMulti(ql7::reg::SADebutRam, 3, static_cast<std::uint64_t>(premier));
    EcritMulti(ql7::reg::SAFinRam, 3, static_cast<std::uint64_t>(dernier));
    Ecrit(ql7::reg::SAActive, 1);
    sim.EcrireFifo(const_cast<std::uint16_t*>(mots.data()), 15);
    Ecrit(ql7::reg::SAActive, 0);
  }
  EXPECT_EQ(sim.QL7Sim_MotsSortieRejetes(), 5 + 11);
  std::array<std::uint16_t, 8> lu{};
  EXPECT_EQ(sim.QL7Sim_LitMemoireSortie(262140, lu.data(), 8), 4);
  EXPECT_EQ(lu[3], 1234);
  EXPECT_EQ(sim.QL7Sim_LitMemoireSortie(262144, lu.data(), 1), 0);
  EXPECT_EQ(sim.QL7Sim_LitMemoireSortie(18, lu.data(), 3), 3);
  EXPECT_EQ(lu[1], 1234);
  EXPECT_EQ(lu[2], 0);
}

// Writes a table for output `sortie` where the driver puts it (output 2 at the top).
class SortiesSimulateur : public SimulateurQL7Test {
 protected:
  void ChargeTable(int sortie, const std::vector<std::uint16_t>& table,
                   std::uint64_t comptePeriode) {
    const int n = static_cast<int>(table.size());
    const int debut = sortie == 1 ? 0 : ql7::kTailleMemoireSortie - n;
    EcritMulti(sortie == 1 ? ql7::reg::SA1Skip : ql7::reg::SA2Skip, 5, comptePeriode);
    EcritMulti(sortie == 1 ? ql7::reg::SA1NbPts : ql7::reg::SA2NbPts, 3,
               static_cast<std::uint64_t>(n));
    EcritMulti(ql7::reg::SADebutRam, 3, static_cast<std::uint64_t>(debut));
    EcritMulti(ql7::reg::SAFinRam, 3, static_cast<std::uint64_t>(debut + n - 1));
    Ecrit(ql7::reg::SAActive, 1);
    std::vector<std::uint16_t> copie = table;
    for (int i = 0; i < n; i += 256) sim.EcrireFifo(copie.data() + i, std::min(256, n - i));
    Ecrit(ql7::reg::SAActive, 0);
  }
  double VoltsSortie(int sortie, int code) const {
    return (code - cal.Offset_SA[sortie - 1]) / static_cast<double>(cal.Ampli_SA[sortie - 1]);
  }
};

TEST_F(SortiesSimulateur, EachOutputPlaysItsTableAtItsPeriodThroughTheLoopback) {
  sim.QL7Sim_FixeModeTemps(1);
  for (int sortie : {1, 2}) {
    std::vector<std::uint16_t> table(250);
    for (int i = 0; i < 250; ++i)
      table[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(sortie * 1000 + 8 * i);
    ChargeTable(sortie, table, 19);  // 20 × 200 ns = 4 µs per sample
    EXPECT_DOUBLE_EQ(sim.QL7Sim_TensionSortie(sortie), 0.0);
    const double depart = sim.QL7Sim_Temps();
    Ecrit(ql7::reg::Controle, Lit(ql7::reg::Controle) | (sortie == 1 ? 2 : 4));
    // Samples 0, 1, 249, then the table again (repeated playing).
    for (int echantillon : {0, 1, 249, 250, 251}) {
      sim.QL7Sim_AvanceTemps(depart + echantillon * 4e-6 + 1e-6 - sim.QL7Sim_Temps());
      const double attendu =
          VoltsSortie(sortie, table[static_cast<std::size_t>(echantillon % 250)]);
      EXPECT_NEAR(sim.QL7Sim_TensionSortie(sortie), attendu, 1e-4) << sortie << " " << echantillon;
      EXPECT_NEAR(sim.QL7Sim_TensionEntree(sortie - 1), attendu, 1e-4)
          << "loopback to EA" << sortie - 1;
    }
  }
  Ecrit(ql7::reg::Controle, 0);
  EXPECT_DOUBLE_EQ(sim.QL7Sim_TensionSortie(1), 0.0);
  EXPECT_DOUBLE_EQ(sim.QL7Sim_TensionEntree(1), 0.0);
}

TEST_F(SortiesSimulateur, AOneShotOutputHoldsItsLastSample) {
  sim.QL7Sim_FixeModeTemps(1);
  ChargeTable(2, {100, 2000, 3000, 4000, 500, 3500}, 0);
  Ecrit(ql7::reg::SAMonocoup, 2);
  Ecrit(ql7::reg::Controle, 4);
  sim.QL7Sim_AvanceTemps(1e-3);
  EXPECT_NEAR(sim.QL7Sim_TensionSortie(2), VoltsSortie(2, 3500), 1e-4);
}

TEST_F(SortiesSimulateur, DcTableOnOutput1IsAcquiredBackOnEA0) {
  const double volts = 2.5;
  const auto code =
      static_cast<std::uint16_t>(std::lround(cal.Ampli_SA[0] * volts + cal.Offset_SA[0]));
  ChargeTable(1, std::vector<std::uint16_t>(250, code), 19);
  Ecrit(ql7::reg::Controle, 2);
  Programme(0x01, 4 /* ±5 V */, 999, 300);
  Demarre();
  const auto trame = LitTrame(300);
  ASSERT_EQ(trame.size(), 300u);
  for (std::uint16_t mot : trame) EXPECT_NEAR(Volts(0, 1, mot >> 4), volts, 2 * 10.0 / 4096);
  EXPECT_NE(Lit(ql7::reg::Controle) & 2, 0) << "the acquisition left the output running";
}

TEST_F(SortiesSimulateur, SteppedTableOnOutput1IsAcquiredBackCodeForCode) {
  // Seven levels, each held for ten input samples (800 ticks of output, 80 of input), read on
  // the ±10 V calibre. Every code read is the nearest code of the block's input law to the
  // output's voltage (code − offset) / gain of a level, or of the middle of an edge between
  // two levels; the levels come back in the table's order.
  const std::vector<std::uint16_t> table = {300, 3900, 1200, 2047, 2900, 700, 3500};
  ChargeTable(1, table, 49);
  Ecrit(ql7::reg::Controle, 2);
  const auto sortie = [&](std::uint16_t code) {
    const double volts = (code - cal.Offset_SA[0]) / static_cast<double>(cal.Ampli_SA[0]);
    return std::min(std::max(volts, -10.0), 10.0);
  };
  const auto code = [&](double volts) {
    const double a = cal.Ampli_EA[0];
    const double b = cal.Offset_EA[0];
    const double c = std::min(std::max((volts - b) / a, -1.0), 4096.0);
    return static_cast<int>(std::min(std::max(std::nearbyint(c), 0.0), 4095.0));
  };
  const std::size_t n = table.size();
  std::vector<int> niveaux(n);
  std::vector<int> aretes(n);
  for (std::size_t k = 0; k < n; ++k) {
    niveaux[k] = code(sortie(table[k]));
    aretes[k] = code((sortie(table[(k + n - 1) % n]) + sortie(table[k])) / 2.0);
  }
  Programme(0x01, 0 /* ±10 V */, 9, 300);
  Demarre();
  const auto trame = LitTrame(300);
  ASSERT_EQ(trame.size(), 300u);
  std::vector<std::size_t> suite;  // the levels read, one entry per run
  for (std::uint16_t mot : trame) {
    const int lu = mot >> 4;
    const auto niveau = std::find(niveaux.begin(), niveaux.end(), lu);
    if (niveau == niveaux.end()) {
      EXPECT_NE(std::find(aretes.begin(), aretes.end(), lu), aretes.end()) << lu;
      continue;
    }
    const auto k = static_cast<std::size_t>(niveau - niveaux.begin());
    if (suite.empty() || suite.back() != k) suite.push_back(k);
  }
  ASSERT_GE(suite.size(), 2 * n);
  for (std::size_t i = 1; i < suite.size(); ++i) EXPECT_EQ(suite[i], (suite[i - 1] + 1) % n) << i;
}

// ---- Circuits between an output and an input -------------------------------------------------

struct CasCircuit {
  const char* nom;
  int genre;
  double r;
  double valeur;
};
std::ostream& operator<<(std::ostream& os, const CasCircuit& c) { return os << c.nom; }

class CircuitSimule : public SortiesSimulateur,
                      public ::testing::WithParamInterface<CasCircuit> {
 protected:
  // The circuit's response at a frequency, from the table of the simulated circuits.
  static std::complex<double> Reponse(const CasCircuit& c, double f) {
    return ql7sim::TransfertCircuitSimule(c.genre, f, c.r, c.valeur);
  }
  // The sines of inputs 0 and 1 fitted over whole periods, read at `n` instants `pas` apart from
  // `debut`, as complex amplitudes: a·cos + b·sin gives a − jb.
  std::array<std::complex<double>, 2> Phaseurs(double f, double debut, double pas, int n) {
    double cc = 0, ss = 0, cs = 0;
    std::array<double, 2> xc{}, xs{};
    for (int i = 0; i < n; ++i) {
      sim.QL7Sim_AvanceTemps(debut + i * pas - sim.QL7Sim_Temps());
      const double w = 2.0 * std::numbers::pi * f * (i * pas);
      cc += std::cos(w) * std::cos(w);
      ss += std::sin(w) * std::sin(w);
      cs += std::cos(w) * std::sin(w);
      for (int e = 0; e < 2; ++e) {
        const double x = sim.QL7Sim_TensionEntree(e);
        xc[static_cast<std::size_t>(e)] += x * std::cos(w);
        xs[static_cast<std::size_t>(e)] += x * std::sin(w);
      }
    }
    const double det = cc * ss - cs * cs;
    std::array<std::complex<double>, 2> p;
    for (std::size_t e = 0; e < 2; ++e) {
      const double a = (xc[e] * ss - xs[e] * cs) / det;
      const double b = (xs[e] * cc - xc[e] * cs) / det;
      p[e] = {a, -b};
    }
    return p;
  }
  // A 2 V sine of 250 samples a period at 4 µs a sample (1 kHz) on output 1; its codes.
  std::vector<std::uint16_t> SinusSortie1() {
    std::vector<std::uint16_t> table(250);
    for (int i = 0; i < 250; ++i) {
      table[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(std::lround(
          cal.Ampli_SA[0] * 2.0 * std::sin(2.0 * std::numbers::pi * i / 250.0) +
          cal.Offset_SA[0]));
    }
    ChargeTable(1, table, 19);
    return table;
  }
};

TEST_P(CircuitSimule, SteadySineMatchesTheAnalyticResponseAtThePlayedFrequency) {
  const CasCircuit& c = GetParam();
  sim.QL7Sim_FixeModeTemps(1);
  ASSERT_EQ(sim.QL7Sim_FixeCircuit(1, c.genre, 1, c.r, c.valeur), 1);
  SinusSortie1();
  const double depart = sim.QL7Sim_Temps();
  Ecrit(ql7::reg::Controle, 2);
  const double f = sim.QL7Sim_FrequenceSortieCircuit(1);
  EXPECT_NEAR(f, 1.0 / (250 * 4e-6), 1e-9);
  // Well past the transient (the slowest circuit has tau = 1 ms), two periods read ten times
  // an output sample, in the middle of each tenth: EA0 reads the output's held samples, and the
  // circuit is driven by the same held samples, so the ratio of their fundamentals is the
  // circuit's response alone, with no lag of the output stage between them (which a circuit
  // driven by a smoothed output showed: half a sample, 6 mrad here).
  constexpr double kPas = 4e-6 / 10;
  const auto [u, y] = Phaseurs(f, depart + 0.05 + kPas / 2, kPas, 5000);
  const std::complex<double> h = Reponse(c, f);
  EXPECT_NEAR(std::abs(y / u), std::abs(h), 1e-3 * std::abs(h));
  EXPECT_NEAR(std::arg(y / u), std::arg(h), 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Circuits, CircuitSimule,
    ::testing::Values(CasCircuit{"lowpass_fc_1kHz", QL7SIM_CIRCUIT_PASSE_BAS, 1000.0, 1.0 / (2e3 * std::numbers::pi) / 1000.0},
                      CasCircuit{"lowpass_fc_10kHz", QL7SIM_CIRCUIT_PASSE_BAS, 100.0, 1.0 / (2e4 * std::numbers::pi) / 100.0},
                      CasCircuit{"highpass_fc_1kHz", QL7SIM_CIRCUIT_PASSE_HAUT, 1000.0, 1.0 / (2e3 * std::numbers::pi) / 1000.0},
                      CasCircuit{"bench_resistor", QL7SIM_CIRCUIT_BANC_R, 100.0, 100.0},
                      CasCircuit{"bench_capacitor", QL7SIM_CIRCUIT_BANC_C, 100.0, 1e-6},
                      CasCircuit{"bench_inductor", QL7SIM_CIRCUIT_BANC_L, 100.0, 10e-3}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST_F(CircuitSimule, AStepChargesAndTheStopDischargesWithTheTimeConstant) {
  // A DC table: the low-pass follows 1 − e^(−t/τ) from the start, the high-pass e^(−t/τ); once
  // the output stops both decay from where they were.
  const double volts = 2.0, r = 1000.0, cap = 1e-7, tau = r * cap;
  sim.QL7Sim_FixeModeTemps(1);
  ASSERT_EQ(sim.QL7Sim_FixeCircuit(1, QL7SIM_CIRCUIT_PASSE_BAS, 1, r, cap), 1);
  ASSERT_EQ(sim.QL7Sim_FixeCircuit(2, QL7SIM_CIRCUIT_PASSE_HAUT, 1, r, cap), 1);
  const auto code =
      static_cast<std::uint16_t>(std::lround(cal.Ampli_SA[0] * volts + cal.Offset_SA[0]));
  ChargeTable(1, std::vector<std::uint16_t>(250, code), 19);
  const double u = VoltsSortie(1, code);
  const double depart = sim.QL7Sim_Temps();
  Ecrit(ql7::reg::Controle, 2);
  for (double t : {0.0, 0.3 * tau, tau, 3 * tau}) {
    sim.QL7Sim_AvanceTemps(depart + t - sim.QL7Sim_Temps());
    const double ecoule = sim.QL7Sim_Temps() - depart;
    EXPECT_NEAR(sim.QL7Sim_TensionEntree(1), u * (1 - std::exp(-ecoule / tau)), 1e-9) << t;
    EXPECT_NEAR(sim.QL7Sim_TensionEntree(2), u * std::exp(-ecoule / tau), 1e-9) << t;
  }
  const double arret = sim.QL7Sim_Temps();
  const double v = u * (1 - std::exp(-(arret - depart) / tau));
  Ecrit(ql7::reg::Controle, 0);
  sim.QL7Sim_AvanceTemps(2 * tau);
  const double apres = std::exp(-(sim.QL7Sim_Temps() - arret) / tau);
  EXPECT_NEAR(sim.QL7Sim_TensionEntree(1), v * apres, 1e-9);
  EXPECT_NEAR(sim.QL7Sim_TensionEntree(2), -v * apres, 1e-9) << "u − v with u back at 0 V";
  EXPECT_DOUBLE_EQ(sim.QL7Sim_FrequenceSortieCircuit(1), 0.0);
}

TEST_F(CircuitSimule, AnOutputStartedAgainDrivesItsCircuitsWithItsNewTableOnly) {
  // Two divider benches on output 1; it plays a long table, stops, then a shorter one of other
  // values: both benches and the played frequency follow the new table alone, its repeat
  // included (nothing of the longer table is left past its end).
  sim.QL7Sim_FixeModeTemps(1);
  ASSERT_EQ(sim.QL7Sim_FixeCircuit(1, QL7SIM_CIRCUIT_BANC_R, 1, 100.0, 300.0), 1);
  ASSERT_EQ(sim.QL7Sim_FixeCircuit(2, QL7SIM_CIRCUIT_BANC_R, 1, 100.0, 100.0), 1);
  std::vector<std::uint16_t> longue(1000);
  for (int i = 0; i < 1000; ++i) longue[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(3000 + i);
  ChargeTable(1, longue, 19);
  Ecrit(ql7::reg::Controle, 2);
  sim.QL7Sim_AvanceTemps(1e-3);
  EXPECT_NEAR(sim.QL7Sim_FrequenceSortieCircuit(1), 1.0 / (1000 * 4e-6), 1e-9);
  Ecrit(ql7::reg::Controle, 0);
  const std::vector<std::uint16_t> courte = SinusSortie1();
  const double depart = sim.QL7Sim_Temps();
  Ecrit(ql7::reg::Controle, 2);
  EXPECT_NEAR(sim.QL7Sim_FrequenceSortieCircuit(1), 1.0 / (250 * 4e-6), 1e-9);
  for (int echantillon : {0, 1, 249, 250, 251, 499, 500, 999, 1000}) {
    sim.QL7Sim_AvanceTemps(depart + echantillon * 4e-6 + 1e-6 - sim.QL7Sim_Temps());
    const double u = VoltsSortie(1, courte[static_cast<std::size_t>(echantillon % 250)]);
    EXPECT_NEAR(sim.QL7Sim_TensionEntree(1), u * 100.0 / 400.0, 1e-4) << echantillon;
    EXPECT_NEAR(sim.QL7Sim_TensionEntree(2), u * 100.0 / 200.0, 1e-4) << echantillon;
  }
}

TEST_F(CircuitSimule, RefusedSettingsLeaveTheInputAndNoneGivesItsSignalBack) {
  EXPECT_EQ(sim.QL7Sim_FixeCircuit(8, QL7SIM_CIRCUIT_PASSE_BAS, 1, 1e3, 1e-6), 0);
  EXPECT_EQ(sim.QL7Sim_FixeCircuit(2, 6, 1, 1e3, 1e-6), 0);
  EXPECT_EQ(sim.QL7Sim_FixeCircuit(2, QL7SIM_CIRCUIT_PASSE_BAS, 3, 1e3, 1e-6), 0);
  EXPECT_EQ(sim.QL7Sim_FixeCircuit(2, QL7SIM_CIRCUIT_PASSE_BAS, 1, 0.0, 1e-6), 0);
  EXPECT_EQ(sim.QL7Sim_FixeCircuit(2, QL7SIM_CIRCUIT_BANC_C, 1, 1e3, std::nan("")), 0);
  sim.QL7Sim_FixeModeTemps(1);
  sim.QL7Sim_AvanceTemps(1.0 / 800);  // a quarter period of EA2's 200 Hz sine: its 1 V peak
  EXPECT_NEAR(sim.QL7Sim_TensionEntree(2), 1.0, 1e-9);
  ASSERT_EQ(sim.QL7Sim_FixeCircuit(2, QL7SIM_CIRCUIT_BANC_R, 1, 1e3, 0.0), 1);
  EXPECT_DOUBLE_EQ(sim.QL7Sim_TensionEntree(2), 0.0) << "output 1 is stopped";
  ASSERT_EQ(sim.QL7Sim_FixeCircuit(2, QL7SIM_SANS_CIRCUIT, 1, 0, 0), 1);
  EXPECT_NEAR(sim.QL7Sim_TensionEntree(2), 1.0, 1e-9);
}

TEST_F(CircuitSimule, TheEnvironmentWiresACircuitFromOutput1ToEA1) {
  // "banc-R 100 300": a quarter of output 1 reaches EA1; EA0 stays its loopback.
  setenv("PELMORAX_QL7SIM_CIRCUIT", "banc-R 100 300", 1);
  sim.QL7Sim_Reinitialise();
  unsetenv("PELMORAX_QL7SIM_CIRCUIT");
  sim.QL7Sim_FixeModeTemps(1);
  SinusSortie1();
  Ecrit(ql7::reg::Controle, 2);
  sim.QL7Sim_AvanceTemps(0.25e-3);  // a quarter period: the peak
  const double u = sim.QL7Sim_TensionEntree(0);
  EXPECT_GT(u, 1.9);
  EXPECT_NEAR(sim.QL7Sim_TensionEntree(1), u * 100.0 / 400.0, 1e-9);
  // Without the variable the defaults come back.
  sim.QL7Sim_Reinitialise();
  sim.QL7Sim_FixeModeTemps(1);
  sim.QL7Sim_AvanceTemps(0.25e-3);
  EXPECT_DOUBLE_EQ(sim.QL7Sim_TensionEntree(1), 0.0) << "EA1: the loopback of the stopped output 2";
  setenv("PELMORAX_QL7SIM_CIRCUIT", "passe-tout 1 2", 1);
  sim.QL7Sim_Reinitialise();
  unsetenv("PELMORAX_QL7SIM_CIRCUIT");
  sim.QL7Sim_FixeModeTemps(1);
  SinusSortie1();
  Ecrit(ql7::reg::Controle, 2);
  sim.QL7Sim_AvanceTemps(0.25e-3);
  EXPECT_DOUBLE_EQ(sim.QL7Sim_TensionEntree(1), 0.0) << "an unknown kind wires nothing";
}

// A value that wires nothing says so on the standard error, in one line that names the kinds and
// what their values are, once for a given text; a value that wires its circuit says nothing.
TEST_F(CircuitSimule, AValueThatWiresNothingSaysSoOnTheStandardError) {
  const auto ligne = [&](const char* texte) {
    setenv("PELMORAX_QL7SIM_CIRCUIT", texte, 1);
    ::testing::internal::CaptureStderr();
    sim.QL7Sim_Reinitialise();
    sim.QL7Sim_Reinitialise();  // the same text again: already said
    const std::string dit = ::testing::internal::GetCapturedStderr();
    unsetenv("PELMORAX_QL7SIM_CIRCUIT");
    return dit;
  };
  for (const char* faux : {"passe_bas 1000 1e-7", "passe-bas 1000", "passe-bas -1000 1e-7",
                           "banc-C 1000 0", "passe-bas 1000 1e-7 x"}) {
    SCOPED_TRACE(faux);
    const std::string dit = ligne(faux);
    EXPECT_EQ(std::count(dit.begin(), dit.end(), '\n'), 1) << dit;
    EXPECT_NE(dit.find(std::string("PELMORAX_QL7SIM_CIRCUIT=\"") + faux + "\""), std::string::npos) << dit;
    EXPECT_NE(dit.find("\"<kind> <R> <value>\""), std::string::npos) << dit;
    for (const char* genre : {"passe-bas (value C in farads above 0)", "passe-haut (value C in farads above 0)",
                              "banc-R (value R' in ohms, 0 or above)", "banc-C (value C in farads above 0)",
                              "banc-L (value L in henries above 0)"})
      EXPECT_NE(dit.find(genre), std::string::npos) << genre << " in " << dit;
  }
  EXPECT_EQ(ligne("banc-R 100 300"), "");
  EXPECT_EQ(ligne("banc-R 100 0"), "") << "R' = 0 is a bench too";
}

// ---- Acquisition ---------------------------------------------------------------------------

struct CasEntrelacement {
  int masque;
  int diff;
  std::vector<int> ordre;
};
std::ostream& operator<<(std::ostream& os, const CasEntrelacement& c) {
  return os << "mask " << c.masque << " differential " << c.diff;
}

class Entrelacement : public SimulateurQL7Test,
                      public ::testing::WithParamInterface<CasEntrelacement> {};

TEST_P(Entrelacement, FifoHoldsOneSamplePerInputInTheDocumentedOrder) {
  const CasEntrelacement& cas = GetParam();
  // A distinct DC level on every input.
  const auto niveau = [](int entree) { return -7.0 + 1.9 * entree; };
  for (int e = 0; e < 8; ++e) sim.QL7Sim_FixeSignal(e, QL7SIM_CONTINU, 0, 0, 0, niveau(e));
  Programme(cas.masque, 0, 99, 5, 0, 0, 0, cas.diff);
  Demarre();
  const auto valeurs = LitTrame(1000);
  ASSERT_EQ(valeurs.size(), 5 * cas.ordre.size());
  for (std::size_t i = 0; i < valeurs.size(); ++i) {
    const int entree = cas.ordre[i % cas.ordre.size()];
    const bool diff = entree < 4 && (cas.diff & (1 << entree)) != 0;
    const double volts = diff ? niveau(entree) - niveau(entree + 4) : niveau(entree);
    EXPECT_EQ(valeurs[i] & 0xF, 0) << "code × 16";
    EXPECT_NEAR(valeurs[i] >> 4, CodeAttendu(entree, 0, diff, volts), 1.0)
        << "value " << i << " input " << entree;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Combinaisons, Entrelacement,
    ::testing::Values(CasEntrelacement{0x01, 0, {0}}, CasEntrelacement{0x0F, 0, {0, 1, 2, 3}},
                      CasEntrelacement{0x11, 0, {0, 4}}, CasEntrelacement{0x32, 0, {4, 1, 5}},
                      CasEntrelacement{0xF0, 0, {4, 5, 6, 7}},
                      CasEntrelacement{0xFF, 0, {0, 1, 2, 3, 4, 5, 6, 7}},
                      CasEntrelacement{0x84, 0, {2, 7}}, CasEntrelacement{0xA5, 0, {0, 5, 2, 7}},
                      CasEntrelacement{0xC3, 0, {0, 1, 6, 7}},
                      CasEntrelacement{0x1E, 0, {4, 1, 2, 3}},
                      CasEntrelacement{0x99, 0, {0, 3, 4, 7}}, CasEntrelacement{0x01, 0x01, {0}},
                      CasEntrelacement{0x0C, 0x0C, {2, 3}},
                      CasEntrelacement{0x26, 0x02, {1, 2, 5}}));

TEST_F(SimulateurQL7Test, CalibreCodesSetTheInputRange) {
  // Input 2 at 0.15 V, input 3 at 2 V: calibre codes at bits 6..8 and 9..11.
  sim.QL7Sim_FixeSignal(2, QL7SIM_CONTINU, 0, 0, 0, 0.15);
  sim.QL7Sim_FixeSignal(3, QL7SIM_CONTINU, 0, 0, 0, 2.0);
  const std::array<std::pair<int, int>, 4> codesIndex = {{{0, 0}, {4, 1}, {5, 2}, {2, 3}}};
  for (const auto& [code, k] : codesIndex) {
    Programme(0x0C, static_cast<std::uint32_t>((code << 6) | (code << 9)), 99, 1);
    Demarre();
    const auto v = LitTrame(2);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_NEAR(v[0] >> 4, CodeAttendu(2, k, false, 0.15), 1.0) << k;
    EXPECT_NEAR(v[1] >> 4, CodeAttendu(3, k, false, 2.0), 1.0) << k;
    Ecrit(ql7::reg::Controle, 0);
  }
  // Beyond the ±1 V calibre, 2 V saturates the converter.
  Programme(0x08, 5u << 9, 99, 1);
  Demarre();
  EXPECT_EQ(LitTrame(1).at(0) >> 4, 4095);
}

TEST_F(SimulateurQL7Test, FrameOfPointsPerInputComesInWholeBlocksThenTheRemainder) {
  Programme(0x01, 0, 99, 1025);
  Demarre();
  std::array<std::uint16_t, 256> tampon{};
  std::vector<int> lectures;
  for (int i = 0; i < 7; ++i) lectures.push_back(sim.LireFifo(tampon.data()));
  EXPECT_EQ(lectures, (std::vector<int>{256, 256, 256, 256, 1, 0, 0}));
}

TEST_F(SimulateurQL7Test, TransferBlockSizeIsLimitedToTheBuffer) {
  EXPECT_EQ(sim.TailleTransfertFifo(100), 100);
  EXPECT_EQ(sim.TailleTransfertFifo(1000), 256);
  EXPECT_EQ(sim.TailleTransfertFifo(0), 1);
  Programme(0x03, 0, 99, 100);
  sim.TailleTransfertFifo(30);
  Demarre();
  std::array<std::uint16_t, 256> tampon{};
  EXPECT_EQ(sim.LireFifo(tampon.data()), 30);
}

struct CasPeriode {
  std::uint64_t compte;
  double periode;
};
std::ostream& operator<<(std::ostream& os, const CasPeriode& c) {
  return os << "count " << c.compte;
}

class PeriodeEchantillonnage : public SimulateurQL7Test,
                               public ::testing::WithParamInterface<CasPeriode> {};

TEST_P(PeriodeEchantillonnage, SamplesFollowTheSignalAtThePeriodOfTheCount) {
  const CasPeriode cas = GetParam();
  sim.QL7Sim_FixeSignal(2, QL7SIM_SINUS, 4.0, 1000.0, 0.3, 0.5);
  sim.QL7Sim_AvanceTemps(0.01234);
  const double t0 = sim.QL7Sim_Temps();
  Programme(0x04, 0, cas.compte, 400);
  Demarre();
  const auto valeurs = LitTrame(400);
  ASSERT_EQ(valeurs.size(), 400u);
  for (std::size_t i = 0; i < valeurs.size(); ++i) {
    const double t = t0 + static_cast<double>(i) * cas.periode;
    const double volts = 0.5 + 4.0 * std::sin(2 * std::numbers::pi * 1000.0 * t + 0.3);
    EXPECT_NEAR(valeurs[i] >> 4, CodeAttendu(2, 0, false, volts), 1.0) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Comptes, PeriodeEchantillonnage,
                         ::testing::Values(CasPeriode{0, 1e-7}, CasPeriode{19, 2e-6},
                                           CasPeriode{99, 1e-5}, CasPeriode{999, 1e-4}));

TEST_F(SimulateurQL7Test, OnDemandTimeJumpsToTheMomentTheNextBlockIsComplete) {
  Programme(0x01, 0, 9999, 600);  // 1 ms per point
  Demarre();
  std::array<std::uint16_t, 256> tampon{};
  EXPECT_EQ(sim.LireFifo(tampon.data()), 256);
  EXPECT_NEAR(sim.QL7Sim_Temps(), 0.255, 1e-12);
  EXPECT_EQ(sim.LireFifo(tampon.data()), 256);
  EXPECT_NEAR(sim.QL7Sim_Temps(), 0.511, 1e-12);
  EXPECT_EQ(sim.LireFifo(tampon.data()), 88);
  EXPECT_NEAR(sim.QL7Sim_Temps(), 0.599, 1e-12);
}

TEST_F(SimulateurQL7Test, ManualTimeDeliversOnlyTheSamplesDue) {
  sim.QL7Sim_FixeModeTemps(1);
  Programme(0x01, 0, 999, 1000);  // 100 µs per point
  Demarre();
  std::array<std::uint16_t, 256> tampon{};
  EXPECT_EQ(sim.LireFifo(tampon.data()), 0);
  sim.QL7Sim_AvanceTemps(0.0254);
  EXPECT_EQ(sim.QL7Sim_ValeursEnFifo(), 255);
  EXPECT_EQ(sim.LireFifo(tampon.data()), 0);
  sim.QL7Sim_AvanceTemps(0.0001);
  EXPECT_EQ(sim.LireFifo(tampon.data()), 256);
  EXPECT_EQ(sim.LireFifo(tampon.data()), 0);
  EXPECT_NEAR(sim.QL7Sim_Temps(), 0.0255, 1e-12);
  // A stopped acquisition gives what it holds, whole block or not.
  sim.QL7Sim_AvanceTemps(0.001);
  Ecrit(ql7::reg::Controle, 0);
  EXPECT_EQ(sim.LireFifo(tampon.data()), 10);
}

TEST_F(SimulateurQL7Test, ContinuousAcquisitionGoesOnPastTheFrameUntilStopped) {
  Programme(0x01, 0, 99, 16);
  Demarre(ql7::controle::Continue);
  std::array<std::uint16_t, 256> tampon{};
  for (int i = 0; i < 10; ++i) ASSERT_EQ(sim.LireFifo(tampon.data()), 256) << i;
  Ecrit(ql7::reg::Controle, ql7::controle::Continue);
  EXPECT_EQ(sim.LireFifo(tampon.data()), 0);
}

// A DC voltage on EA3 a fraction of a code above a code, acquired at 2 µs a sample: without a
// circuit the converter gives the nearest code at every instant; while a circuit is wired (on
// another input) it dithers within one code, reproducibly, with a mean that is the voltage.
class TramageConvertisseur : public SimulateurQL7Test,
                             public ::testing::WithParamInterface<double> {
 protected:
  std::vector<int> Trame(std::size_t nombre) {
    Ecrit(ql7::reg::Controle, 0);  // the previous frame's acquisition stopped
    Programme(0x08, 0, 19, static_cast<int>(nombre));
    Demarre();
    std::vector<int> codes;
    for (const std::uint16_t mot : LitTrame(nombre)) codes.push_back(mot >> 4);
    return codes;
  }
  static std::size_t Differents(const std::vector<int>& codes, int code) {
    return static_cast<std::size_t>(
        std::count_if(codes.begin(), codes.end(), [&](int c) { return c != code; }));
  }
};

TEST_P(TramageConvertisseur, OnlyAWiredCircuitDithersTheConvertersAndTheDitherIsReproducible) {
  const double fraction = GetParam();
  const int k = 2500;
  const double volts = Volts(3, 0, k) + fraction * static_cast<double>(cal.Ampli_EA[4 * 3]);
  const double exact = CodeAttendu(3, 0, false, volts);
  const auto plus_proche = static_cast<int>(std::lround(exact));
  const std::size_t n = 2000;
  sim.QL7Sim_FixeSignal(3, QL7SIM_CONTINU, 0, 0, 0, volts);
  const std::vector<int> sans = Trame(n);
  ASSERT_EQ(sans.size(), n);
  EXPECT_EQ(Differents(sans, plus_proche), 0u) << "no circuit: the nearest code every time";

  ASSERT_EQ(sim.QL7Sim_FixeCircuit(1, QL7SIM_CIRCUIT_BANC_R, 1, 100.0, 100.0), 1);
  const std::vector<int> avec = Trame(n);
  ASSERT_EQ(avec.size(), n);
  double somme = 0;
  for (const int c : avec) {
    EXPECT_LE(std::abs(c - plus_proche), 1) << c;
    somme += c;
  }
  EXPECT_GT(Differents(avec, plus_proche), n / 10) << "the dither moves codes";
  // A dither within ±1 code leaves the mean code at the voltage (the sample mean is within a
  // few hundredths of a code of it over 2000 samples).
  EXPECT_NEAR(somme / static_cast<double>(n), exact, 0.05);

  // The same instants of a fresh start give the same codes.
  sim.QL7Sim_Reinitialise();
  sim.QL7Sim_FixeSignal(3, QL7SIM_CONTINU, 0, 0, 0, volts);
  EXPECT_EQ(Trame(n), sans);
  ASSERT_EQ(sim.QL7Sim_FixeCircuit(1, QL7SIM_CIRCUIT_BANC_R, 1, 100.0, 100.0), 1);
  EXPECT_EQ(Trame(n), avec);
  // Without the circuit again, the plain nearest codes.
  ASSERT_EQ(sim.QL7Sim_FixeCircuit(1, QL7SIM_SANS_CIRCUIT, 1, 0, 0), 1);
  EXPECT_EQ(Differents(Trame(n), plus_proche), 0u);
}

INSTANTIATE_TEST_SUITE_P(Fractions, TramageConvertisseur, ::testing::Values(0.3, 0.75, -0.2));

TEST_F(SimulateurQL7Test, DirectMeasurementGivesEachInputsCodeInTwoRegisters) {
  sim.QL7Sim_FixeSignal(3, QL7SIM_CONTINU, 0, 0, 0, 3.3);
  sim.QL7Sim_FixeSignal(1, QL7SIM_CONTINU, 0, 0, 0, 2.0);
  sim.QL7Sim_FixeSignal(5, QL7SIM_CONTINU, 0, 0, 0, 0.5);
  EcritMulti(ql7::reg::CalEA, 3, 4u << 9);  // input 3 on ±5 V
  Ecrit(ql7::reg::ModeDiff, 0x02);          // channel 1 differential
  Ecrit(ql7::reg::Controle, ql7::controle::MesureDirecte);
  Ecrit(ql7::reg::Controle, ql7::controle::MesureDirecte | ql7::controle::Acquisition);
  const auto code = [&](int entree) {
    const int lo = Lit(0x53 + 2 * entree);
    const int hi = Lit(0x54 + 2 * entree);
    EXPECT_EQ(lo & 0x0F, 0);
    return ((hi * 16) & 0xFFF) | (lo / 16);
  };
  EXPECT_NEAR(code(3), CodeAttendu(3, 1, false, 3.3), 1.0);
  EXPECT_NEAR(code(1), CodeAttendu(1, 0, true, 1.5), 1.0);
  EXPECT_NEAR(code(5), CodeAttendu(5, 0, false, 0.5), 1.0);
  // Direct measurement starts no frame.
  std::array<std::uint16_t, 256> tampon{};
  EXPECT_EQ(sim.LireFifo(tampon.data()), 0);
  EXPECT_EQ(sim.QL7Sim_ValeursEnFifo(), 0);
}

struct CasSeuil {
  bool montant;
  double seuilVolts;
  int pretrig;  // points before the trigger instant
};
std::ostream& operator<<(std::ostream& os, const CasSeuil& c) {
  return os << (c.montant ? "rising " : "falling ") << c.seuilVolts << " V, pretrigger "
            << c.pretrig;
}

class DeclenchementSeuil : public SimulateurQL7Test,
                           public ::testing::WithParamInterface<CasSeuil> {};

TEST_P(DeclenchementSeuil, FramePutsTheCrossingAfterThePretriggerPoints) {
  const CasSeuil cas = GetParam();
  sim.QL7Sim_FixeSignal(2, QL7SIM_SINUS, 5.0, 1000.0, 0.0, 0.0);
  const int seuil = static_cast<int>(std::lround(CodeAttendu(2, 0, false, cas.seuilVolts)));
  const int decl =
      ql7::declenchement::Seuil | (cas.montant ? ql7::declenchement::Sens : 0) | (2 << 4);
  Programme(0x05, 0, 99, 300, decl, seuil, cas.pretrig + 3);
  Demarre();
  const auto valeurs = LitTrame(600);
  ASSERT_EQ(valeurs.size(), 600u);
  const auto codeEA2 = [&](int point) {
    return valeurs[static_cast<std::size_t>(2 * point + 1)] >> 4;
  };
  const int pre = (Lit(0x6B) | (Lit(0x6C) << 8));
  const int post = (Lit(0x6D) | (Lit(0x6E) << 8));
  EXPECT_EQ(post, valeurs[static_cast<std::size_t>(2 * cas.pretrig + 1)]);
  if (cas.pretrig > 0) {
    EXPECT_EQ(pre, valeurs[static_cast<std::size_t>(2 * cas.pretrig - 1)]);
  }
  if (cas.montant) {
    EXPECT_LT(pre >> 4, seuil);
    EXPECT_GE(codeEA2(cas.pretrig), seuil);
  } else {
    EXPECT_GT(pre >> 4, seuil);
    EXPECT_LE(codeEA2(cas.pretrig), seuil);
  }
  // The points before it are consecutive samples of the sine, 10 µs apart.
  for (int p = 1; p < 300; ++p) {
    const double pente = 2 * std::numbers::pi * 1000.0 * 5.0 * 1e-5 / (20.0 / 4096);
    EXPECT_LE(std::abs(codeEA2(p) - codeEA2(p - 1)), pente + 2) << p;
  }
}

INSTANTIATE_TEST_SUITE_P(Sens, DeclenchementSeuil,
                         ::testing::Values(CasSeuil{true, 0.0, 50}, CasSeuil{true, 2.5, 0},
                                           CasSeuil{false, -1.0, 100}, CasSeuil{false, 4.0, 299}));

TEST_F(SimulateurQL7Test, ExternalTriggerReportsTheDelayOfTheFirstSampleAfterTheStep) {
  sim.QL7Sim_FixeSignal(2, QL7SIM_SINUS, 5.0, 1000.0, 0.0, 0.0);
  sim.QL7Sim_FixeDeclenchementExterne(1.0e-3 + 1e-8);  // 80001 periods of 12.5 ns after arming
  Programme(0x04, 0, 99, 50, ql7::declenchement::Externe, 0, 10 + 3);
  const double t0 = sim.QL7Sim_Temps();
  Demarre();
  const auto valeurs = LitTrame(50);
  ASSERT_EQ(valeurs.size(), 50u);
  // Armed after 10 points; the step comes 80001 ticks later; the next instant is 101 points
  // after arming, 799 ticks after the step. The frame starts 10 points before it.
  const int retard = Lit(0x6F) | (Lit(0x70) << 8) | (Lit(0x71) << 16) | (Lit(0x72) << 24);
  EXPECT_EQ(retard, 101 * 800 - 80001);
  for (int p : {0, 10, 49}) {
    const double t = t0 + (101 + p) * 1e-5;
    EXPECT_NEAR(valeurs[static_cast<std::size_t>(p)] >> 4,
                CodeAttendu(2, 0, false, 5.0 * std::sin(2 * std::numbers::pi * 1000.0 * t)), 1.0)
        << p;
  }
}

TEST_F(SimulateurQL7Test, WithoutTriggerNothingComesAndTimeStillMovesOn) {
  sim.QL7Sim_FixeSignal(2, QL7SIM_CONTINU, 0, 0, 0, 1.0);
  const int seuil = static_cast<int>(std::lround(CodeAttendu(2, 0, false, 3.0)));
  Programme(0x04, 0, 0, 100, ql7::declenchement::Seuil | ql7::declenchement::Sens | (2 << 4), seuil,
            3);
  Demarre();
  std::array<std::uint16_t, 256> tampon{};
  EXPECT_EQ(sim.LireFifo(tampon.data()), 0);
  EXPECT_GT(sim.QL7Sim_Temps(), 0.0);
  EXPECT_EQ(Lit(0x6D), 0);
  sim.QL7Sim_FixeDeclenchementExterne(-1);
  Ecrit(ql7::reg::Controle, 0);
  Programme(0x04, 0, 0, 100, ql7::declenchement::Externe);
  Demarre();
  EXPECT_EQ(sim.LireFifo(tampon.data()), 0);
}

TEST_F(SimulateurQL7Test, ResetStopsAcquisitionAndOutputsButKeepsTheOutputMemory) {
  EcritMulti(ql7::reg::SAFinRam, 3, 9);
  Ecrit(ql7::reg::SAActive, 1);
  std::vector<std::uint16_t> mots(10, 3000);
  sim.EcrireFifo(mots.data(), 10);
  Ecrit(ql7::reg::SAActive, 0);
  EcritMulti(ql7::reg::SA1NbPts, 3, 10);
  Ecrit(ql7::reg::Controle, 2);
  EXPECT_NE(sim.QL7Sim_TensionSortie(1), 0.0);
  Programme(0x01, 0, 99, 1000);
  Demarre();
  sim.Reset();
  EXPECT_EQ(Lit(ql7::reg::Controle), 0);
  EXPECT_EQ(sim.QL7Sim_TensionSortie(1), 0.0);
  std::array<std::uint16_t, 256> tampon{};
  EXPECT_EQ(sim.LireFifo(tampon.data()), 0);
  std::uint16_t mot = 0;
  sim.QL7Sim_LitMemoireSortie(5, &mot, 1);
  EXPECT_EQ(mot, 3000);
}

struct CasRemiseAZero {
  bool externe;       // external trigger (delay in 6F..72), else threshold (samples in 6B..6E)
  bool reinitialise;  // back to the freshly loaded state, else the library's Reset
};
std::ostream& operator<<(std::ostream& os, const CasRemiseAZero& c) {
  return os << (c.externe ? "external" : "threshold")
            << (c.reinitialise ? ", re-initialised" : ", reset");
}

class ResultatsDeclenchement : public SimulateurQL7Test,
                               public ::testing::WithParamInterface<CasRemiseAZero> {};

TEST_P(ResultatsDeclenchement, ResetForgetsTheResultsOfTheLastTrigger) {
  const CasRemiseAZero cas = GetParam();
  const int premier = cas.externe ? ql7::reg::DTrigExt : ql7::reg::DataPreTrig;
  const int dernier = cas.externe ? ql7::reg::DTrigExt + 3 : ql7::reg::DataPostTrig + 1;
  const auto resultats = [&] {
    std::vector<int> octets;
    for (int a = premier; a <= dernier; ++a) octets.push_back(Lit(a));
    return octets;
  };
  sim.QL7Sim_FixeSignal(2, QL7SIM_SINUS, 5.0, 1000.0, 0.0, 0.0);
  if (cas.externe) {
    sim.QL7Sim_FixeDeclenchementExterne(1.0e-3 + 1e-8);
    Programme(0x04, 0, 99, 50, ql7::declenchement::Externe, 0, 3);
  } else {
    const int seuil = static_cast<int>(std::lround(CodeAttendu(2, 0, false, 1.0)));
    Programme(0x04, 0, 99, 50, ql7::declenchement::Seuil | ql7::declenchement::Sens | (2 << 4),
              seuil, 13);
  }
  Demarre();
  ASSERT_EQ(LitTrame(50).size(), 50u);
  Ecrit(ql7::reg::Controle, 0);
  ASSERT_NE(resultats(), std::vector<int>(resultats().size(), 0)) << "still readable once stopped";

  if (cas.reinitialise) {
    sim.QL7Sim_Reinitialise();
  } else {
    sim.Reset();
  }
  EXPECT_EQ(resultats(), std::vector<int>(resultats().size(), 0));
}

INSTANTIATE_TEST_SUITE_P(Remises, ResultatsDeclenchement,
                         ::testing::Values(CasRemiseAZero{false, false},
                                           CasRemiseAZero{false, true}, CasRemiseAZero{true, false},
                                           CasRemiseAZero{true, true}));

TEST_F(SimulateurQL7Test, NoiseIsBoundedAndReproducible) {
  sim.QL7Sim_FixeSignal(6, QL7SIM_BRUIT, 0.5, 0, 0, 1.0);
  sim.QL7Sim_FixeModeTemps(1);
  std::vector<double> premiers;
  for (int i = 0; i < 50; ++i) {
    const double v = sim.QL7Sim_TensionEntree(6);
    EXPECT_GE(v, 0.5);
    EXPECT_LE(v, 1.5);
    premiers.push_back(v);
    sim.QL7Sim_AvanceTemps(1e-6);
  }
  EXPECT_NE(premiers[0], premiers[1]);
  sim.QL7Sim_Reinitialise();
  sim.QL7Sim_FixeSignal(6, QL7SIM_BRUIT, 0.5, 0, 0, 1.0);
  EXPECT_EQ(sim.QL7Sim_TensionEntree(6), premiers[0]);
}

// ---- Values computed when read -----------------------------------------------------------

struct CasChangement {
  const char* nom;
  bool calibre;  // the input's calibre changes (±10 V to ±5 V), else its signal (1 V to 3 V)
};
std::ostream& operator<<(std::ostream& os, const CasChangement& c) { return os << c.nom; }

class ChangementPendantAcquisition : public SimulateurQL7Test,
                                     public ::testing::WithParamInterface<CasChangement> {};

// The values of the instants due before a change are those of the unit as it was then, even
// when they are read after it.
TEST_P(ChangementPendantAcquisition, ValuesDueBeforeTheChangeKeepTheStateOfTheirInstant) {
  const CasChangement cas = GetParam();
  sim.QL7Sim_FixeModeTemps(1);
  sim.QL7Sim_FixeSignal(2, QL7SIM_CONTINU, 0, 0, 0, 1.0);
  Programme(0x04, 0, 9, 400);  // EA2 on ±10 V, 1 µs a point
  Demarre();
  sim.QL7Sim_AvanceTemps(100.5e-6);  // instants 0 to 100 are due
  if (cas.calibre) {
    EcritMulti(ql7::reg::CalEA, 3, 4u << 6);  // input 2 on ±5 V
  } else {
    sim.QL7Sim_FixeSignal(2, QL7SIM_CONTINU, 0, 0, 0, 3.0);
  }
  sim.QL7Sim_AvanceTemps(1e-3);
  const auto valeurs = LitTrame(400);
  ASSERT_EQ(valeurs.size(), 400u);
  const double avant = CodeAttendu(2, 0, false, 1.0);
  const double apres = cas.calibre ? CodeAttendu(2, 1, false, 1.0) : CodeAttendu(2, 0, false, 3.0);
  ASSERT_GT(std::abs(apres - avant), 10.0);
  for (std::size_t i = 0; i < valeurs.size(); ++i)
    EXPECT_NEAR(valeurs[i] >> 4, i <= 100 ? avant : apres, 1.0) << i;
}

INSTANTIATE_TEST_SUITE_P(Changements, ChangementPendantAcquisition,
                         ::testing::Values(CasChangement{"signal", false},
                                           CasChangement{"calibre", true}));

// ---- Real time -------------------------------------------------------------------------------

TEST_F(SimulateurQL7Test, RealTimeGivesABlockOnlyOnceItsSamplesAreDue) {
  sim.QL7Sim_FixeModeTemps(2);
  Programme(0x04, 0, 999999, 1000);  // 100 ms a point: a block of 256 points takes 25.6 s
  Demarre();
  std::array<std::uint16_t, 256> tampon{};
  EXPECT_EQ(sim.LireFifo(tampon.data()), 0);
  // Time follows the clock: on demand, the read would have moved it to 25.5 s.
  const double t = sim.QL7Sim_Temps();
  EXPECT_LT(t, 10.0);
  EXPECT_GE(sim.QL7Sim_Temps(), t);
  sim.QL7Sim_FixeModeTemps(0);
  EXPECT_EQ(sim.LireFifo(tampon.data()), 256);
  EXPECT_GT(sim.QL7Sim_Temps(), 25.0);
}

// ---- Trigger search --------------------------------------------------------------------------

// A search over instants that cannot cross still arms: the first instant beyond the threshold
// after it triggers.
TEST_F(SimulateurQL7Test, ASearchThatFindsNoCrossingKeepsItsArming) {
  sim.QL7Sim_FixeSignal(2, QL7SIM_CONTINU, 0, 0, 0, -1.0);
  const int seuil = static_cast<int>(std::lround(CodeAttendu(2, 0, false, 0.0)));
  Programme(0x04, 0, 0, 100, ql7::declenchement::Seuil | ql7::declenchement::Sens | (2 << 4), seuil, 3);
  Demarre();
  std::array<std::uint16_t, 256> tampon{};
  EXPECT_EQ(sim.LireFifo(tampon.data()), 0);
  // The read examines the instant at which it comes, then a search a million more, of 100 ns.
  EXPECT_NEAR(sim.QL7Sim_Temps(), 1000000 * 1e-7, 1e-12);
  sim.QL7Sim_FixeSignal(2, QL7SIM_CONTINU, 0, 0, 0, 1.0);
  const auto valeurs = LitTrame(100);
  ASSERT_EQ(valeurs.size(), 100u);
  EXPECT_EQ(Lit(ql7::reg::DataPostTrig) | (Lit(ql7::reg::DataPostTrig + 1) << 8), valeurs[0]);
  EXPECT_NEAR(valeurs[0] >> 4, CodeAttendu(2, 0, false, 1.0), 1.0);
  // The frame starts at the next instant examined and holds 100 of them.
  EXPECT_NEAR(sim.QL7Sim_Temps(), (1000001 + 99) * 1e-7, 1e-12);
}

}  // namespace

namespace {

// The devices' README, where the simulated circuits are described, says what each one is and
// that the impedance panel's resistance must be the bench's R: with another one every impedance
// reads in the ratio of the two (a bench read through R = 1000 Ω with the panel's 100 Ω gives a
// tenth).
TEST(SimulateurQL7Circuits, TheReadmeSaysTheImpedancePanelTakesTheBenchsResistance) {
  QFile fichier(testing_support::CheminSources("/devices/README.md"));
  ASSERT_TRUE(fichier.open(QIODevice::ReadOnly | QIODevice::Text));
  QString ligne;
  for (const QString& l : QString::fromUtf8(fichier.readAll()).split(QLatin1Char('\n')))
    if (l.contains(QStringLiteral("PELMORAX_QL7SIM_CIRCUIT"))) ligne = l;
  ASSERT_FALSE(ligne.isEmpty()) << "the README does not name PELMORAX_QL7SIM_CIRCUIT";
  for (const char* genre : {"passe-bas", "passe-haut", "banc-R", "banc-C", "banc-L"})
    EXPECT_TRUE(ligne.contains(QStringLiteral("`%1`").arg(QString::fromLatin1(genre)))) << genre;
  EXPECT_TRUE(ligne.contains(QStringLiteral("set the panel's R to the bench's R"))) << ligne.toStdString();
  EXPECT_TRUE(ligne.contains(QStringLiteral("prints one line on the standard error"))) << ligne.toStdString();
  // Its example holds: |Z| of 1 µF at 100 Hz, and the tenth of it that the panel's 100 Ω gives.
  const double z = 1.0 / (2 * std::numbers::pi * 100 * 1e-6);
  EXPECT_TRUE(ligne.contains(QStringLiteral("1,%1 Ω").arg(QString::number(z - 1000, 'f', 1)))) << z;
  EXPECT_TRUE(ligne.contains(QStringLiteral("%1 Ω").arg(QString::number(z * 100 / 1000, 'f', 1)))) << z / 10;
}

}  // namespace
