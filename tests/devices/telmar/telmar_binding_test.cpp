// Binding the Telmar library, construction constants, presence and release.
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <type_traits>

#include "devices/ql7/library_load_error.h"
#include "tests/devices/telmar/telmar_driver_fixture.h"
#include "tests/support/build_folders.h"
#include "tests/support/qt_printers.h"

namespace telmar_driver_testing {
namespace {

// Checks what building the driver does, with and without a usable library. The plain tests hand a
// path to this helper, which returns the text of the load exception, or a marker text when
// construction succeeds; a null QString selects the constructor that takes no file name. The
// fixture tests plug a simulated board first and build the driver afterwards, because construction
// already reads the board's type and lights its LEDs. The fixture keeps the driver in `unite` and
// frees it at teardown, so a test that frees it itself must clear that pointer.
QString MessageDeConstruction(const QString& fichier) {
  try {
    TTORVATELMAR* unite = fichier.isNull() ? new TTORVATELMAR(0) : new TTORVATELMAR(fichier, 0);
    unite->free(true);
  } catch (const EChargementBibliotheque& e) {
    return e.message();
  }
  return QStringLiteral("<construit>");
}

TEST(TelmarBinding, MissingFileNamesIt) {
  EXPECT_EQ(MessageDeConstruction(QStringLiteral("/nulle/part/Telmar.so")),
            QStringLiteral("Erreur DLL /nulle/part/Telmar.so inexistante"));
}

TEST(TelmarBinding, NoFileNameGivesTheMissingFileMessageWithAnEmptyName) {
  // The two spaces are intended: the empty name stands between them.
  EXPECT_EQ(MessageDeConstruction(QString()), QStringLiteral("Erreur DLL  inexistante"));
}

// The file exists, so the missing-file check lets it through and the failure has to come from the
// load itself, which has its own message.
TEST(TelmarBinding, FileThatIsNoLibraryIsRefusedByTheLoader) {
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  const QString chemin = dossier.filePath(QStringLiteral("libtelmar.so"));
  QFile fichier(chemin);
  ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
  fichier.write("pas une bibliotheque");
  // Closing flushes the buffered text, so the loader meets a file with content that is not a
  // library, rather than an empty one.
  fichier.close();
  EXPECT_EQ(MessageDeConstruction(chemin),
            QStringLiteral("Erreur de Chargement de la DLL \r") + chemin);
}

TEST(TelmarBinding, MissingExportIsTheFirstInBindingOrder) {
  const QString chemin =
      testing_support::CheminConstruction("/bin/telmar_fixtures/incomplete/libtelmar.so");
  // The stand-in lacks CommandeLed and CalibreTe; CalibreTe is bound first.
  EXPECT_EQ(MessageDeConstruction(chemin),
            QStringLiteral("Erreur de Chargement de la fonction CalibreTe \r dans la DLL \r") +
                chemin);
}

using TelmarConstruction = TelmarDriverTest;

TEST_F(TelmarConstruction, BindsEveryExportAndSetsTheUnitConstants) {
  brancheCarte();
  TTORVATELMAR& u = construit();
  EXPECT_TRUE(u.DLL_Chargee);
  EXPECT_NE(u.HandleDLL, 0);
  // A missing export makes construction throw, so two pointers are enough as a spot check here.
  EXPECT_NE(u.fonctions.DonneVersionD2XXDll, nullptr);
  EXPECT_NE(u.fonctions.TransfereEchantillonSortie, nullptr);
  EXPECT_TRUE(u.CentraleInstallee);
  EXPECT_EQ(u.TypeCentraleTelmar, QStringLiteral("TELMAR"));
  EXPECT_EQ(u.typeCentrale, 3);
  EXPECT_EQ(u.nomCentrale, QStringLiteral("TORVA TELMAR"));
  EXPECT_EQ(u.VersionPmMax, 2);
  EXPECT_DOUBLE_EQ(u.tRemanence, 0.15);
  EXPECT_EQ(u.nbEAU, 4);
  EXPECT_EQ(u.nbCalEA, 4);
  // Codes run from 0 to 4095; on the ±30 V calibre one code is 60 / 4096, about 14.6 mV.
  EXPECT_EQ(u.ResoCAN, 4096);
  EXPECT_DOUBLE_EQ(u.TeCAN, 1e-7);
  // Largest calibre first, in volts, with -1 filling the unused places. The other tests rely on
  // this order: index 0 is ±30 V and index 3 is ±1 V, the reverse of the slots in the board's
  // parameter block.
  EXPECT_EQ(u.calibresDispo, (std::array<int, 8>{30, 15, 10, 1, -1, -1, -1, -1}));
  EXPECT_EQ(u.nbMaxDeSensibs, 9);
  // Asserted rather than expected, because the next check indexes the list.
  ASSERT_EQ(u.sSensibsNorm.size(), 9u);
  EXPECT_EQ(u.sSensibsNorm[4], QStringLiteral("500 mV"));
  EXPECT_EQ(u.NbPtsFifo, 180);
  EXPECT_EQ(u.nbPts0XMax, 4000);
  EXPECT_EQ(u.taRAMAcqMax, 16000);
  EXPECT_FLOAT_EQ(u.FreqMaxGBF, 200000.0f);
  EXPECT_FLOAT_EQ(u.tAttenteMaxDecl, 0.25f);
  EXPECT_EQ(u.GBCanauxCaption, (std::vector<QString>{"V1", "V2", "V3", "V4"}));
  EXPECT_EQ(u.twCals_.size(), 4u);
  EXPECT_EQ(u.capteurs_TELMAR_Actives, std::vector<bool>(4, false));
  EXPECT_EQ(u.VoiesX[2].cap.sGrandeur.texte(), QStringLiteral("u[2M]"));
  ASSERT_NE(u.uSalve[2], nullptr);
  ASSERT_NE(u.UBodeZ, nullptr);
}

// The warnings written to the log while it lives.
class AvertissementsDuJournal {
 public:
  // The previous handler is kept so that it can be put back. The list outlives each instance, so
  // it is emptied here or warnings from an earlier instance would be counted.
  AvertissementsDuJournal() : avant_(qInstallMessageHandler(&Note)) { lignes().clear(); }
  ~AvertissementsDuJournal() { qInstallMessageHandler(avant_); }
  // Static because a Qt message handler is a plain function pointer and cannot carry an object to
  // write into.
  static QStringList& lignes() {
    static QStringList l;
    return l;
  }

 private:
  // Messages of other levels are dropped, and none is passed on to the previous handler while this
  // one is installed.
  static void Note(QtMsgType type, const QMessageLogContext&, const QString& texte) {
    if (type == QtWarningMsg) lignes().append(texte);
  }
  QtMessageHandler avant_;
};

TEST_F(TelmarConstruction, BindsTheSampleReadAndTheBlankBoardProgrammingWithTheTablesArguments) {
  // The sample read: the count asked and the array; the programming: one text, no result.
  EXPECT_TRUE((std::is_same_v<decltype(TFonctionsTelmar::LitDonneeNumerique),
                              std::int32_t (*)(std::int32_t, std::int32_t*)>));
  // The inner parentheses keep the commas of the template arguments from splitting the macro's
  // argument.
  EXPECT_TRUE((std::is_same_v<decltype(TFonctionsTelmar::ProgrammeFTDIVierge),
                              void (*)(const char16_t*)>));
  brancheCarte();
  TTORVATELMAR& u = construit();
  ASSERT_NE(u.fonctions.ProgrammeFTDIVierge, nullptr);
  // No blank chip beside the board: the library writes the failure to the log.
  AvertissementsDuJournal journal;
  u.fonctions.ProgrammeFTDIVierge(u"B");
  // Compares the whole list, so a second warning would fail the test as well as a missing one.
  EXPECT_EQ(AvertissementsDuJournal::lignes(),
            QStringList{QStringLiteral("Impossible d'accéder à la carte")});
}

TEST_F(TelmarConstruction, LeavesV1ActiveWithTheTriggerAndA100MsSweep) {
  brancheCarte();
  TTORVATELMAR& u = construit();
  EXPECT_TRUE(u.VoiesX[0].active);
  for (std::size_t v = 1; v < 4; ++v) EXPECT_FALSE(u.VoiesX[v].active) << v;
  EXPECT_EQ(carte->led(0), LED_ROUGE);
  for (std::size_t v = 0; v < 4; ++v) EXPECT_FLOAT_EQ(u.VoiesX[v].calibreR, 30.0f) << v;
  EXPECT_EQ(u.voieSynchro, 0);
  EXPECT_NEAR(u.dureeTotale0X, 0.1, 1e-12);
  EXPECT_NEAR(u.dt0X, 1e-4, 1e-15);
  // 0.1 s in steps of 0.1 ms makes 1000 intervals, hence 1001 points with both ends.
  EXPECT_EQ(u.nbPtsAffX, 1001);
  EXPECT_EQ(u.idxPretrig, 0);
}

TEST_F(TelmarConstruction, VardoBoardIsInstalledButNotCountedAsConnected) {
  brancheCarte(ModeleCarte::TelmarVardo);
  TTORVATELMAR& u = construit();
  EXPECT_TRUE(u.CentraleInstallee);
  EXPECT_EQ(u.TypeCentraleTelmar, QStringLiteral("TELMAR-B"));
  EXPECT_TRUE(u.Presente());
  // Presence and being counted are separate answers: this model is present, yet left out of the
  // count.
  EXPECT_FALSE(u.CompteeConnectee());
}

TEST_F(TelmarConstruction, PlainBoardIsCountedAsConnected) {
  brancheCarte();
  EXPECT_TRUE(construit().CompteeConnectee());
  EXPECT_EQ(unite->numeroSerie, QStringLiteral("TM000001"));
  // Recorded as present from the start, so that the first presence check after a stop does not
  // take it for a board plugged in again.
  EXPECT_TRUE(unite->CentralePresente);
}

TEST_F(TelmarConstruction, WithoutABoardTheDriverStaysUsableAndAbsent) {
  TTORVATELMAR& u = construit();
  // Stays true with no board plugged in, so it cannot serve as a presence test; Presente does
  // that.
  EXPECT_TRUE(u.CentraleInstallee);
  EXPECT_FALSE(u.CentralePresente);
  EXPECT_FALSE(u.Presente());
  EXPECT_FALSE(u.CompteeConnectee());
}

TEST_F(TelmarConstruction, FreeResetsTheOutputsAndTurnsEveryLedBlue) {
  brancheCarte();
  // V3 is switched on so that its LED is red beforehand; otherwise finding it blue after the
  // release would prove nothing.
  construit().activeVoieA(2, false);
  ASSERT_EQ(carte->led(2), LED_ROUGE);
  // The board also records the commands sent during construction, so only those after this mark
  // are counted.
  const auto avant = carte->questions().size();
  unite->free(false);
  // Without this, TearDown would free the same driver a second time.
  unite = nullptr;
  for (int v = 0; v < 4; ++v) EXPECT_EQ(carte->led(v), LED_BLEU) << v;
  const auto& q = carte->questions();
  int resets = 0;
  for (std::size_t i = avant; i < q.size(); ++i) resets += q[i].starts_with("dR") ? 1 : 0;
  EXPECT_EQ(resets, 2);
}

}  // namespace
}  // namespace telmar_driver_testing
