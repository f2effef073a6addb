// The QL7 driver's creation, library binding, wrappers and calibration, against the simulator
// library and two stand-ins for the maker's library, all loaded at run time by path.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "devices/ql7/ql7_driver.h"
#include "devices/ql7/ql7_registers.h"
#include "tests/devices/ql7/ql7_unit_fixture.h"
#include "tests/support/build_folders.h"
#include "tests/support/case_printers.h"
#include "tests/support/ql7_simulator_library.h"

namespace {

using testing_support::CheminSimulateurQL7;
using testing_support::SimulateurQL7;

// The variant is chosen by folder while the file keeps the name libql7.so, because the driver
// derives the unit type from the file name.
QString CheminFixture(const char* nom) {
  return testing_support::CheminConstruction("/bin/ql7_fixtures/%1/libql7.so")
      .arg(QString::fromLatin1(nom));
}

// Whether the library file at `chemin` is loaded in the process now.
bool EstChargee(const QString& chemin) {
  // RTLD_NOLOAD never loads the library, but on success it takes a reference to it. The dlclose
  // below gives that reference back; otherwise the check itself would keep the library in memory.
  void* handle = dlopen(QFile::encodeName(chemin).constData(), RTLD_NOW | RTLD_NOLOAD);
  if (handle != nullptr) dlclose(handle);
  return handle != nullptr;
}

// A unit object, freed with free(true) unless the test frees it itself.
using Unite = testing_support::UniteQL7;

// The simulator opened here and the one a unit opens by the same path are a single instance in the
// process. Tests can therefore steer the unit through `sim` and read its journal, but state also
// survives from one test to the next unless it is reset.
class PiloteQL7Test : public ::testing::Test {
 protected:
  void SetUp() override {
    // The functions called next are bound by this load, so a failure has to stop the setup here.
    ASSERT_TRUE(sim.Charge()) << sim.erreur;
    // Clears what earlier tests left in the shared instance before the reference calibration is
    // read.
    sim.QL7Sim_Reinitialise();
    sim.RecupereCalibration(&bloc);
  }
  Unite Simulateur() { return Unite(new TQL7(CheminSimulateurQL7(), 0)); }
  // A private copy of the simulator (a distinct file, so a distinct library instance).
  QString CopieSimulateur(const QString& dossier) {
    // The name must be exactly this one: the driver recognises the simulator by its file name,
    // case included.
    const QString copie = dossier + QStringLiteral("/libql7sim.so");
    // An ASSERT can't be used in a function that returns a value, so a failed copy is recorded and
    // the test goes on.
    EXPECT_TRUE(QFile::copy(CheminSimulateurQL7(), copie));
    return copie;
  }

  SimulateurQL7 sim;
  // The calibration as the library gives it, in flat tables with four calibres per row: element 4
  // × row + calibre.
  TCalibrageQL7 bloc{};
};

// ---- Creation ------------------------------------------------------------------------------

TEST_F(PiloteQL7Test, MissingLibraryGivesAnUninstalledUnitWithoutException) {
  QTemporaryDir dossier;
  // Declared before the creation so that the unit outlives the ASSERT_NO_THROW statement.
  Unite unite;
  ASSERT_NO_THROW(unite.reset(new TQL7(dossier.filePath(QStringLiteral("libql7sim.so")), 0)));
  EXPECT_FALSE(unite->CentraleInstallee);
  EXPECT_FALSE(unite->CentralePresente);
  EXPECT_EQ(unite->HandleDLL, 0);
  EXPECT_FALSE(unite->Presente());
  // Every wrapper does nothing.
  TFifoQL7 fifo{};
  // With CentraleInstallee false the wrappers return quietly. An installed unit whose handle is 0
  // raises an exception instead, as BibliothequeDecharge checks.
  EXPECT_EQ(unite->LireFifo(&fifo), 0);
  EXPECT_EQ(unite->GetRegistre(0x24), 0);
  EXPECT_EQ(unite->TailleTransfertFifo(256), 0);
  EXPECT_NO_THROW(unite->SetRegistre(0x24, 1));
  EXPECT_NO_THROW(unite->Reset());
  unite->RecupereCalibration();
  EXPECT_EQ(unite->numeroSerie, QStringLiteral("QL7Absente"));
  // -1 stands for a unit that doesn't answer; a unit that answers gives 1.
  EXPECT_EQ(unite->presentePendantAcq(), -1);
}

struct CasNom {
  const char* chemin;
  int type;
  const char* nomDLL;  // nullptr: the path itself
  const char* nomCentrale;
};

void PrintTo(const CasNom& c, std::ostream* os) {
  testing_support::PrintFields(os, "chemin", c.chemin, "type", c.type, "nomDLL", c.nomDLL,
                               "nomCentrale", c.nomCentrale);
}

// Needs no simulator: the paths don't exist, and the constructor sets type and names even when the
// load fails.
class NomsDeBibliotheque : public ::testing::TestWithParam<CasNom> {};

TEST_P(NomsDeBibliotheque, FileNameChoosesTheUnitTypeCaseSensitively) {
  const CasNom cas = GetParam();
  const QString chemin = QString::fromLatin1(cas.chemin);
  Unite unite(new TQL7(chemin, 0));
  EXPECT_EQ(unite->typeCentrale, cas.type);
  // A recognised path is kept whole. For any other name in the table below, the driver falls back
  // to the bare libql7.so.
  EXPECT_EQ(unite->FNomDLL, cas.nomDLL != nullptr ? QString::fromLatin1(cas.nomDLL) : chemin);
  EXPECT_EQ(unite->nomCentrale, QString::fromLatin1(cas.nomCentrale));
  EXPECT_FALSE(unite->CentraleInstallee);
}

// One differing letter case is enough to lose the match: LIBQL7SIM.SO gives type 1 and the default
// name, not the simulator's type 4.
INSTANTIATE_TEST_SUITE_P(
    Chemins, NomsDeBibliotheque,
    ::testing::Values(CasNom{"/absent/libql7sim.so", 4, nullptr, "SIMULATION QL7"},
                      CasNom{"/absent/libql7.so", 1, nullptr, "TORVA QL7"},
                      CasNom{"/absent/LIBQL7SIM.SO", 1, "libql7.so", "TORVA QL7"},
                      CasNom{"/absent/libQL7.so", 1, "libql7.so", "TORVA QL7"},
                      CasNom{"/absent/QL7SIM.DLL", 1, "libql7.so", "TORVA QL7"},
                      CasNom{"", 1, "libql7.so", "TORVA QL7"}));

TEST_F(PiloteQL7Test, CreationWithoutLibraryPathIsCreationWithAnEmptyPath) {
  Unite unite(new TQL7(0));
  EXPECT_EQ(unite->typeCentrale, 1);
  EXPECT_EQ(unite->FNomDLL, QStringLiteral("libql7.so"));
}

TEST_F(PiloteQL7Test, SimulatorIsBoundDetectedAndCalibrated) {
  Unite unite = Simulateur();
  EXPECT_TRUE(unite->CentraleInstallee);
  EXPECT_TRUE(unite->CentralePresente);
  EXPECT_NE(unite->HandleDLL, 0);
  EXPECT_EQ(unite->numeroSerie, QStringLiteral("QLSIMUL"));
  EXPECT_NE(unite->QL7_AfficheInfos, nullptr);
  EXPECT_EQ(unite->presentePendantAcq(), 1);
}

// Channel 2 at calibre 3 reads gain 4 × 2 + 3 = 11, which goes to inputs 2 and 6 alike.
TEST_F(PiloteQL7Test, MAJCalibrageSharesTheGainOfAChannelBetweenItsTwoInputs) {
  Unite unite = Simulateur();
  for (std::size_t c = 0; c < 4; ++c) {
    for (std::size_t k = 0; k < 4; ++k) {
      const float gain = bloc.Ampli_EA[4 * c + k];
      const float offsetDiff = bloc.Offset_EADiff[4 * c + k];
      // The float is widened to double without rounding, so the stored value must match exactly.
      EXPECT_EQ(unite->a1[c][k], gain) << c << k;
      EXPECT_EQ(unite->a1[c + 4][k], unite->a1[c][k]) << c << k;
      EXPECT_EQ(unite->b1diff[c][k], offsetDiff);
      // The differential offsets exist per channel and are stored on the lower input; the upper
      // one stays at 0.
      EXPECT_EQ(unite->b1diff[c + 4][k], 0.0) << "inputs 4..7 keep their differential offset";
    }
  }
  for (std::size_t i = 0; i < 8; ++i) {
    for (std::size_t k = 0; k < 4; ++k) {
      // Single-ended offsets have one row per input, up to index 4 × 7 + 3 = 31, unlike the gains
      // with one row per channel.
      const float offset = bloc.Offset_EA[4 * i + k];
      EXPECT_EQ(unite->b1[i][k], offset);
    }
  }
  for (std::size_t s = 0; s < 2; ++s) {
    const float gain = bloc.Ampli_SA[s];
    const float offset = bloc.Offset_SA[s];
    EXPECT_EQ(unite->a1S[s], gain);
    EXPECT_EQ(unite->b1S[s], offset);
  }
}

TEST_F(PiloteQL7Test, ALibraryLackingAFunctionRaisesItsExactName) {
  try {
    // A plain local object, as the constructor is expected to throw and then leaves nothing to
    // free. A file that is missing altogether doesn't raise; one that loads but lacks a function
    // does.
    TQL7 unite(CheminFixture("sans_lirefifo"), 0);
    FAIL() << "no exception";
  } catch (const EChargementBibliotheque& e) {
    EXPECT_EQ(e.message(), QStringLiteral("Erreur lors du chargement de LireFifo"));
  }
}

TEST_F(PiloteQL7Test, AHalfBoundLibraryIsNeverUsedAndEveryRetryRaisesAgain) {
  QTemporaryDir dossier;
  const QString chemin = dossier.filePath(QStringLiteral("libql7.so"));
  // Created while the file is still missing, so the constructor succeeds. The incomplete library
  // is put at that path afterwards, and the next load attempt meets it.
  Unite unite(new TQL7(chemin, 0));
  ASSERT_TRUE(QFile::copy(CheminFixture("sans_lirefifo"), chemin));
  // The second pass shows that the first failure left nothing behind that would make the library
  // look loaded.
  for (int essai = 0; essai < 2; ++essai) {
    try {
      unite->Presente();
      FAIL() << "no exception";
    } catch (const EChargementBibliotheque& e) {
      EXPECT_EQ(e.message(), QStringLiteral("Erreur lors du chargement de LireFifo"));
    }
    EXPECT_FALSE(unite->CentraleInstallee);
    EXPECT_EQ(unite->HandleDLL, 0);
    // The pointers bound before the missing function was met must be cleared too, or a wrapper
    // could call into a closed library.
    EXPECT_EQ(unite->QL7_Reset, nullptr);
  }
  // Once the binding has failed, the wrappers are back to doing nothing, as for a missing library.
  EXPECT_NO_THROW(unite->SetRegistre(0, 0));
}

TEST_F(PiloteQL7Test, PresenteRetriesALibraryThatFailedToLoad) {
  // Declared before the unit, so it is destroyed after it: the library is released before its
  // folder is removed.
  QTemporaryDir dossier;
  const QString chemin = dossier.filePath(QStringLiteral("libql7sim.so"));
  Unite unite(new TQL7(chemin, 0));
  ASSERT_FALSE(unite->CentraleInstallee);
  // The copy lands at the very path the unit was created with, so Presente can load it on its next
  // attempt.
  CopieSimulateur(dossier.path());
  EXPECT_TRUE(unite->Presente());
  EXPECT_TRUE(unite->CentraleInstallee);
  unite->RecupereCalibration();
  EXPECT_EQ(unite->numeroSerie, QStringLiteral("QLSIMUL"));
}

TEST_F(PiloteQL7Test, SimulatorKeepsReadingItsCalibrationWhenNoUnitAnswers) {
  // Disconnected before the creation: the library still loads, which separates an installed unit
  // from a present one.
  sim.QL7Sim_Branche(0);
  Unite unite = Simulateur();
  EXPECT_TRUE(unite->CentraleInstallee);
  EXPECT_FALSE(unite->CentralePresente);
  EXPECT_EQ(unite->a1[1][0], 0.0) << "nothing read at creation without a unit";
  // For the simulator the calibration is read even when no unit answers, and the serial number
  // comes with it.
  unite->RecupereCalibration();
  EXPECT_EQ(unite->numeroSerie, QStringLiteral("QLSIMUL"));
  // Fills the gain and offset tables from the calibration just read. Gain 4 is channel 1 at
  // calibre 0, which input 5 shares with input 1.
  unite->MAJCalibrage();
  const float gain = bloc.Ampli_EA[4];
  EXPECT_EQ(unite->a1[5][0], gain);
}

TEST_F(PiloteQL7Test, AbsentRealUnitIsNotAskedForItsCalibration) {
  Unite unite(new TQL7(CheminFixture("absente"), 0));
  EXPECT_TRUE(unite->CentraleInstallee);
  EXPECT_FALSE(unite->Presente());
  EXPECT_EQ(unite->QL7_AfficheInfos, nullptr) << "bound only for the simulator";
  unite->RecupereCalibration();
  EXPECT_EQ(unite->numeroSerie, QStringLiteral("QL7Absente"));
  // Opening the same path again gives the instance the unit uses, so the counter read below
  // includes the unit's own calls.
  platform::SharedLibrary fixture;
  ASSERT_TRUE(fixture.open(CheminFixture("absente")));
  int (*appels)() = nullptr;
  ASSERT_TRUE(fixture.bind(appels, "FixtureAppelsRecupereCalibration"));
  // Neither the creation, nor Presente, nor RecupereCalibration may have reached the library's
  // calibration function while the unit is absent.
  EXPECT_EQ(appels(), 0);
  for (const auto& ligne : unite->a1) {
    for (double gain : ligne) EXPECT_EQ(gain, 0.0);
  }
  // Present is false: nothing is read from the FIFO, even though the library would give data.
  TFifoQL7 fifo{};
  EXPECT_EQ(unite->LireFifo(&fifo), 0);
}

TEST_F(PiloteQL7Test, AfficheInfosOnlyForTheSerialQLSIMUL) {
  Unite unite = Simulateur();
  unite->AfficheInfos();
  EXPECT_EQ(sim.QL7Sim_NombreAffichagesInfos(), 1);
  // The serial must match exactly: a trailing space, lower case, the absent unit's text and an
  // empty text each leave the count at 1.
  for (const char* serie : {"QLSIMUL ", "qlsimul", "QL7Absente", ""}) {
    unite->numeroSerie = QString::fromLatin1(serie);
    unite->AfficheInfos();
  }
  EXPECT_EQ(sim.QL7Sim_NombreAffichagesInfos(), 1);
}

// ---- Wrappers ------------------------------------------------------------------------------

TEST_F(PiloteQL7Test, WrappersPassTheirArgumentsToTheLibrary) {
  Unite unite = Simulateur();
  // Drops the entries made during the creation, so that the positions in the journal start with
  // the calls below.
  sim.QL7Sim_EffaceJournal();
  unite->SetRegistre(ql7::reg::ModeDiff, 5);
  EXPECT_EQ(unite->GetRegistre(ql7::reg::ModeDiff), 5);
  // Both ways of reading a register return the value just written.
  EXPECT_EQ(unite->registre1(ql7::reg::ModeDiff), 5);
  EXPECT_EQ(unite->TailleTransfertFifo(128), 128);
  unite->ViderFifo();
  unite->Reset();
  const auto journal = sim.Journal();
  // One entry each for the write, the transfer size, the emptying and the reset; the two register
  // reads leave none.
  ASSERT_EQ(journal.size(), 4u);
  EXPECT_EQ(journal[0].type, QL7SIM_ECRITURE_REGISTRE);
  EXPECT_EQ(journal[0].adresse, ql7::reg::ModeDiff);
  EXPECT_EQ(journal[0].valeur, 5);
  EXPECT_EQ(journal[1].type, QL7SIM_TAILLE_TRANSFERT);
  EXPECT_EQ(journal[2].type, QL7SIM_VIDAGE_FIFO);
  EXPECT_EQ(journal[3].type, QL7SIM_RESET);
  // The reset has put the register back from 5 to 0.
  EXPECT_EQ(unite->GetRegistre(ql7::reg::ModeDiff), 0);
}

TEST_F(PiloteQL7Test, EcrireFifoNeverSendsMoreThanTheBufferHolds) {
  Unite unite = Simulateur();
  // These register writes come before the journal is cleared, so it then holds nothing but FIFO
  // writes.
  unite->SetRegistre(ql7::reg::SAFinRam, 0xFF);
  unite->SetRegistre(ql7::reg::SAFinRam + 1, 0x03);
  unite->SetRegistre(ql7::reg::SAActive, 1);
  TFifoQL7 fifo{};
  fifo.fill(77);
  sim.QL7Sim_EffaceJournal();
  unite->EcrireFifo(&fifo, 88);
  // Cut to the 256 values of the buffer; passing 300 on would read past its end. The negative
  // count and the null buffer that follow make no call at all, hence two entries for four calls.
  unite->EcrireFifo(&fifo, 300);
  unite->EcrireFifo(&fifo, -5);
  unite->EcrireFifo(nullptr, 10);
  const auto journal = sim.Journal();
  ASSERT_EQ(journal.size(), 2u);
  EXPECT_EQ(journal[0].valeur, 88);
  EXPECT_EQ(journal[1].valeur, 256);
  // The second write starts where the first one ended, after 88 values.
  EXPECT_EQ(journal[1].adresse, 88);
}

TEST_F(PiloteQL7Test, LireFifoReadsTheUnitsFifoWhileTheUnitAnswers) {
  Unite unite = Simulateur();
  unite->SetRegistre(ql7::reg::VoiesAA, 0x04);
  unite->SetRegistre(ql7::reg::Skip, 99);
  // This is the high byte of the point count: 2 × 256 = 512.
  unite->SetRegistre(ql7::reg::NbPts + 1, 2);  // 512 points
  unite->TailleTransfertFifo(256);
  unite->ViderFifo();
  // Started last, once the transfer size is set and the FIFO is empty, so the block read next
  // belongs to this acquisition.
  unite->SetRegistre(ql7::reg::Controle, 1);
  TFifoQL7 fifo{};
  EXPECT_EQ(unite->LireFifo(&fifo), 256);
  sim.QL7Sim_Branche(0);
  // Disconnected after 256 of the 512 points, the unit gives 0 rather than the next block.
  EXPECT_EQ(unite->LireFifo(&fifo), 0);
  EXPECT_EQ(unite->presentePendantAcq(), -1);
}

// The parameter picks the wrapper to call in the switch below.
class BibliothequeDecharge : public PiloteQL7Test, public ::testing::WithParamInterface<int> {};

TEST_P(BibliothequeDecharge, WrapperOfAnInstalledUnitWithoutLibraryRaisesNotLoaded) {
  Unite unite = Simulateur();
  // Puts the unit in a state of its own: still marked installed, but with no library handle. The
  // wrappers must then raise instead of calling or staying silent.
  unite->HandleDLL = 0;
  TFifoQL7 fifo{};
  try {
    switch (GetParam()) {
      case 0: unite->Reset(); break;
      case 1: unite->GetRegistre(0); break;
      case 2: unite->SetRegistre(0, 0); break;
      case 3: unite->EcrireFifo(&fifo, 1); break;
      case 4: unite->ViderFifo(); break;
      case 5: unite->TailleTransfertFifo(256); break;
      case 6: unite->LireFifo(&fifo); break;
      default: break;
    }
    FAIL() << "no exception";
  } catch (const EChargementBibliotheque& e) {
    EXPECT_EQ(e.message(), CheminSimulateurQL7() + QStringLiteral(" n'est pas chargé"));
  }
  // Makes the handle nonzero again before the unit is destroyed: its deleter calls free(true),
  // which resets the unit, and Reset raises while the handle is 0.
  unite->HandleDLL = 1;
}

// The upper bound is excluded, so the values are 0 to 6, one per case of the switch. A new case
// needs a higher bound here, since a number without a case ends in FAIL.
INSTANTIATE_TEST_SUITE_P(Enveloppes, BibliothequeDecharge, ::testing::Range(0, 7));

// ---- Destruction ---------------------------------------------------------------------------

TEST_F(PiloteQL7Test, FreeFalseKeepsTheLibraryLoadedAndLeavesTheUnitAlone) {
  QTemporaryDir dossier;
  const QString copie = CopieSimulateur(dossier.path());
  (new TQL7(copie, 0))->free(false);
  // Also a precondition for the rest: had the library been unloaded, opening it again would start
  // a fresh instance with an empty journal, and the search for a reset would prove nothing.
  EXPECT_TRUE(EstChargee(copie));
  SimulateurQL7 instance;
  ASSERT_TRUE(instance.bibliotheque.open(copie));
  // Binds just the two functions that Journal() relies on, in the copy's instance rather than in
  // the fixture's.
  ASSERT_TRUE(instance.bibliotheque.bind(instance.QL7Sim_TailleJournal, "QL7Sim_TailleJournal"));
  ASSERT_TRUE(instance.bibliotheque.bind(instance.QL7Sim_Journal, "QL7Sim_Journal"));
  for (const QL7SimEvenement& e : instance.Journal()) EXPECT_NE(e.type, QL7SIM_RESET);
}

TEST_F(PiloteQL7Test, FreeTrueResetsTheUnitAndUnloadsTheLibrary) {
  (new TQL7(CheminSimulateurQL7(), 0))->free(true);
  // The journal is still readable after the unit has gone, because the fixture keeps its own hold
  // on the library.
  ASSERT_FALSE(sim.Journal().empty());
  EXPECT_EQ(sim.Journal().back().type, QL7SIM_RESET);

  QTemporaryDir dossier;
  // The unloading has to be checked on a copy: the fixture's simulator remains loaded through
  // `sim`, whatever the unit does.
  const QString copie = CopieSimulateur(dossier.path());
  // A raw pointer, because the test calls free itself; a Unite would free the object a second
  // time.
  auto* unite = new TQL7(copie, 0);
  EXPECT_TRUE(EstChargee(copie));
  unite->free(true);
  EXPECT_FALSE(EstChargee(copie));
}

// ---- Calibration memo and conversion ---------------------------------------------------------

TEST_F(PiloteQL7Test, CalibrationMemoCopiesAndRestoresEveryInputAndCalibre) {
  Unite unite = Simulateur();
  TMemoCalibrage memo;
  // Gives the memo its shape, 8 inputs by 6 calibres, with the correction flags false. The unit
  // has four calibres, so columns 4 and 5 stay unused.
  unite->prepareTMemoCalibrage(memo);
  ASSERT_EQ(memo.a1m.size(), 8u);
  ASSERT_EQ(memo.b1diffmCorr.size(), 8u);
  EXPECT_EQ(memo.a1m[7].size(), 6u);
  EXPECT_EQ(memo.b1mCorr[3], std::vector<bool>(6, false));
  // Set before the copy to show that MemoriseCalibrage writes values and not flags.
  memo.a1mCorr[2][1] = true;
  unite->MemoriseCalibrage(memo);
  // The memo holds floats while the unit's tables hold doubles, so the comparison goes through the
  // same rounding.
  EXPECT_EQ(memo.a1m[6][3], static_cast<float>(unite->a1[6][3]));
  EXPECT_EQ(memo.b1diffm[1][2], static_cast<float>(unite->b1diff[1][2]));
  EXPECT_EQ(memo.a1m[0][4], 0.0f) << "only the unit's calibres";
  EXPECT_TRUE(memo.a1mCorr[2][1]) << "flags untouched";
  // Copies, not references: the tables are overwritten next and the old values are needed for the
  // comparison.
  const auto a1 = unite->a1;
  const auto b1 = unite->b1;
  // Overwrites the values with a recognisable number but keeps each row's length, so what is read
  // afterwards must come from the memo.
  for (auto& ligne : unite->a1) ligne.assign(ligne.size(), 9.0);
  for (auto& ligne : unite->b1) ligne.assign(ligne.size(), 9.0);
  unite->RestitueCalibrage(memo);
  for (std::size_t i = 0; i < 8; ++i) {
    for (std::size_t k = 0; k < 4; ++k) {
      // The restored value is the original rounded to float, as it went through the memo.
      EXPECT_EQ(unite->a1[i][k], static_cast<float>(a1[i][k]));
      EXPECT_EQ(unite->b1[i][k], static_cast<float>(b1[i][k]));
    }
  }
  // A memo that was never prepared is copied as far as it goes: not at all.
  TMemoCalibrage vide;
  EXPECT_NO_THROW(unite->MemoriseCalibrage(vide));
  EXPECT_NO_THROW(unite->RestitueCalibrage(vide));
}

struct CasSansCalibrage {
  int voie;
  int calibre;
  bool diff;
  float volts;
};

void PrintTo(const CasSansCalibrage& c, std::ostream* os) {
  testing_support::PrintFields(os, "voie", c.voie, "calibre", c.calibre, "diff", c.diff,
                               "volts", c.volts);
}

class ValUxSansCalibrage : public ::testing::TestWithParam<CasSansCalibrage> {};

TEST_P(ValUxSansCalibrage, ZeroGainGivesTheMidScaleCode) {
  const CasSansCalibrage cas = GetParam();
  Unite unite(new TQL7(QStringLiteral("/absent/libql7sim.so"), 0));
  // Without a library the gains stay 0; the case is meaningless otherwise.
  ASSERT_EQ(unite->a1[static_cast<std::size_t>(cas.voie)][static_cast<std::size_t>(cas.calibre)],
            0.0);
  unite->VoiesX[static_cast<std::size_t>(cas.voie)].idxCalibreEA = cas.calibre;
  // Inputs 0 to 7 map to channels 0 to 3 by their remainder, so input 6 belongs to channel 2.
  unite->canauxDiff[static_cast<std::size_t>(cas.voie % 4)] = cas.diff;
  // Inverting the law would divide by the zero gain and give an infinity, or a NaN for 0 V,
  // neither of which converts to an integer. The middle code 2048 is returned instead.
  EXPECT_EQ(unite->ValUx(cas.voie, cas.volts), 2048);
  EXPECT_EQ(unite->Ux(cas.voie, 4095), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Cas, ValUxSansCalibrage,
                         ::testing::Values(CasSansCalibrage{0, 0, false, 1.0f},
                                           CasSansCalibrage{0, 0, false, 0.0f},
                                           CasSansCalibrage{2, 3, false, -0.1f},
                                           CasSansCalibrage{1, 1, true, 2.5f},
                                           CasSansCalibrage{6, 2, false, -9.0f},
                                           CasSansCalibrage{3, 0, false, 1e30f}));

TEST_F(PiloteQL7Test, UxAndValUxUseTheCalibrationOfTheCurrentCalibre) {
  Unite unite = Simulateur();
  unite->VoiesX[2].idxCalibreEA = 2;  // ±1 V
  EXPECT_LE(unite->Ux(2, 4095), 1.0);
  EXPECT_GE(unite->Ux(2, 0), -1.0);
  // Here channel and input have the same number, so gain and offset share the index 4 × 2 + 2 =
  // 10.
  const float gain = bloc.Ampli_EA[4 * 2 + 2];
  const float offset = bloc.Offset_EA[4 * 2 + 2];
  EXPECT_DOUBLE_EQ(unite->Ux(2, 1234), 1234 * static_cast<double>(gain) + offset);
  // The voltage passes through float and may fall just below the exact one. The result must still
  // be 1234, where plain truncation could give 1233.
  EXPECT_EQ(unite->ValUx(2, static_cast<float>(unite->Ux(2, 1234))), 1234);
  EXPECT_EQ(unite->ValUx(2, 50.0f), 4095);
  EXPECT_EQ(unite->ValUx(2, -50.0f), 0);
  unite->canauxDiff[1] = true;
  const float offsetDiff = bloc.Offset_EADiff[4];
  // Input 1 is still at calibre 0, so the differential offset is element 4 × 1 + 0. The gain is
  // the same as in single-ended mode.
  EXPECT_DOUBLE_EQ(unite->Ux(1, 100), 100 * static_cast<double>(unite->a1[1][0]) + offsetDiff);
  // An input outside 0 to 7 gives the middle code, like an input without gain.
  EXPECT_EQ(unite->ValUx(9, 1.0f), 2048) << "no such input";
}

// ---- Fields set at creation ------------------------------------------------------------------

TEST_F(PiloteQL7Test, CreationSetsTheUnitsCapabilitiesAndTables) {
  Unite unite = Simulateur();
  EXPECT_EQ(unite->cGainX[0], 1);
  EXPECT_EQ(unite->cGainX[7], 2097152);
  // The table holds integers, so the 0.2 V calibre appears as 0, while -1 fills the places after
  // the four calibres.
  EXPECT_EQ(unite->calibresDispo, (std::array<int, 8>{10, 5, 1, 0, -1, -1, -1, -1}));
  EXPECT_EQ(unite->taRAMEmiMaxSA[1], 106071);
  EXPECT_EQ(unite->taRAMEmiMaxSA[2], 106072);
  EXPECT_EQ(unite->capteurs0, (std::array<int, 4>{-10000, -10000, -10000, -10000}));
  ASSERT_EQ(unite->SensibsUt.size(), 4u);
  ASSERT_EQ(unite->SensibsUt[3].size(), 10u);
  EXPECT_EQ(unite->SensibsUt[3][8], 0.01f);
  // The tenth place is a filler, 0 here and an empty text in the matching list of captions.
  EXPECT_EQ(unite->SensibsUt[3][9], 0.0f);
  EXPECT_EQ(unite->sSensibsUt[0][3], QStringLiteral("500 mV"));
  EXPECT_TRUE(unite->sSensibsNorm[9].isEmpty());
  EXPECT_EQ(unite->VoiesX[3].cap.sGrandeur.texte(), QStringLiteral("u[3M]"));
  EXPECT_EQ(unite->VoiesX[7].calsVoieR[3], 0.2f);
  EXPECT_EQ(unite->VoiesX[7].CalsVoie[5], -1);
  EXPECT_EQ(unite->sCalibres[3], QStringLiteral("-0,2V/+0,2V"));
  EXPECT_EQ(unite->GBCanauxCaption[2], QStringLiteral("Canal 2"));
  EXPECT_EQ(unite->sEntrees[7], QStringLiteral("EA7"));
  EXPECT_TRUE(unite->ITeHINT.startsWith(
      QStringLiteral("Intervalle de temps entre deux points de mesures: \n\rvous")));
  EXPECT_TRUE(unite->ITeHINT.endsWith(QStringLiteral("soit un multiple de 2µs")));
  ASSERT_NE(unite->uSalve[2], nullptr);
  EXPECT_EQ(unite->uSalve[2]->freq, 40000.0);
  EXPECT_NE(unite->UBodeZ, nullptr);
  EXPECT_EQ(unite->uContinue[1], 2.5f);
  EXPECT_EQ(unite->tAttenteMaxDecl, 0.5f);
  EXPECT_EQ(unite->NbPtsFifo, 256);
  EXPECT_EQ(unite->capteurs_TELMAR_Actives, std::vector<bool>(4, false));
}

TEST_F(PiloteQL7Test, CalibreTextsDependOnTheCreatingSoftware) {
  // Pairs of software number and expected count of texts: 0 and 1 get the four calibre texts, 2
  // gets an empty list.
  const std::array<std::pair<int, std::size_t>, 3> cas = {{{0, 4}, {1, 4}, {2, 0}}};
  for (const auto& [logiciel, nombre] : cas) {
    Unite unite(new TQL7(CheminSimulateurQL7(), logiciel));
    ASSERT_EQ(unite->twCals_.size(), nombre) << logiciel;
    // Keeps the index 3 away from the empty list of software 2.
    if (nombre > 0) {
      EXPECT_EQ(unite->twCals_[3], QStringLiteral(" +0.200 "));
    }
  }
}

TEST_F(PiloteQL7Test, DecodeRegistreDescribesTheControlRegister) {
  Unite unite = Simulateur();
  QStringList reg;
  // Starts with an old entry to show that decodeRegistre empties this list instead of leaving it
  // as it was.
  QStringList pr{QStringLiteral("ancien")};
  // 0x07 names three parts and 0x04 the last alone. " SA2" brings its own leading space, hence the
  // two spaces after the colon. 0x80 matches no name, so the text stops after "Marche: ".
  const std::array<std::pair<int, const char*>, 3> cas = {{{0x07, "024 - 7 Marche: Osc SA1 SA2"},
                                                           {0x04, "024 - 4 Marche:  SA2"},
                                                           {0x80, "024 - 128 Marche: "}}};
  for (const auto& [valeur, texte] : cas) {
    unite->SetRegistre(ql7::reg::Controle, static_cast<std::uint8_t>(valeur));
    unite->decodeRegistre(reg, pr);
    // The list holds one line after each pass, so a call replaces the former text and doesn't
    // append to it.
    EXPECT_EQ(reg, QStringList{QString::fromLatin1(texte)});
    EXPECT_TRUE(pr.isEmpty());
  }
}

}  // namespace
