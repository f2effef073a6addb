// The transfer to the outside data-processing program: the file written (new file, page added,
// never a file of an earlier run replaced), the choice while the program runs, its closing and
// the 5 s wait on the fake clock, the order in which its executable is looked for, and a
// stand-in program under the expected executable name started along PATH.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <csignal>
#include <xcb/xcb.h>

#include "foundation/catalogue.h"
#include "foundation/catalogue_annex.h"
#include "foundation/text_template.h"
#include "measurements/files/data_processing_transfer.h"
#include "measurements/window/temporary_files.h"
#include "platform/settings_store.h"
#include "platform/windows1252.h"
#include "shell/dialogs_window.h"
#include "tests/support/build_folders.h"
#include "tests/support/fake_time.h"
#include "tests/support/private_x_server.h"
#include "tests/support/qt_test_app.h"

namespace data_processing_transfer_test {

// A sweep record of two series of 20 samples.
TDonnees BalayageRegressi(const QString& premierNom = QStringLiteral("EA1")) {
  TDonnees d;
  d.heureAcq = 45292.5;
  d.nomCentraleDo = QStringLiteral("SIMULATION QL7");
  d.typeCentraleDo = 4;
  d.modeGeneral = 0;
  d.nbVM = d.nbVD = 2;
  d.dtDo = 0.001;
  // Twenty samples 0.001 apart span 0.02, the same figure as the duration below and as the end of
  // the span that the fixture puts in its context, so the whole record falls inside the span by
  // default.
  d.nbPtsDo = {20, 0};
  d.dureeTotaleDo = 0.02;
  d.VM.resize(2);
  for (int i = 0; i < 2; ++i) {
    TVoieMesuree& v = d.VM[static_cast<std::size_t>(i)];
    v.sEnteteVMX = i == 0 ? premierNom : QStringLiteral("EA2");
    v.calVM = 10;
    v.posVD = i;
    // Sample j of series i is i + j / 10, so the first series runs from 0.0 to 1.9 and the second
    // from 1.0 to 2.9; the two columns differ on every row, and swapping them would show.
    for (int j = 0; j < 20; ++j) v.tvA[0].push_back(static_cast<float>(i + j / 10.0));
    d.VD.push_back(i);
  }
  return d;
}

// A record of the impedance mode with a single series, Z1, of two points at 100 and 200. It gives
// the signature "Z|Z1", against "BALAYAGEXY|EA1EA2" for the sweep record.
TDonnees ImpedanceRegressi() {
  TDonnees d;
  d.heureAcq = 45292.5;
  d.typeCentraleDo = 4;
  d.modeGeneral = 4;
  d.nbCDZ = 1;
  d.CDZ = {0};
  d.CMZ.resize(1);
  d.CMZ[0].sEnteteCMZ = QStringLiteral("Z1");
  d.CMZ[0].nbVZ = 2;
  d.CMZ[0].VZ.resize(2);
  d.CMZ[0].VZ[0].fr2 = 100;
  d.CMZ[0].VZ[1].fr2 = 200;
  return d;
}

// The bytes expected on disk: each line goes to Windows-1252 and ends with CR LF, the last one
// too. Two results can therefore be joined with + to describe a file followed by an added page.
QByteArray Octets(const QStringList& lignes) {
  QByteArray o;
  for (const QString& l : lignes) o += platform::toWindows1252(l) + "\r\n";
  return o;
}

// A file that cannot be opened reads as empty, like a file without content. The last test relies
// on this to poll for a file that may not exist yet; a test that cares about existence has to
// check it separately.
QByteArray Contenu(const QString& chemin) {
  QFile f(chemin);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The window, the user and a system in which Regressi runs or not.
class HoteRegressiFactice : public THoteTransfertRegressi {
 public:
  bool serieSelectionnee = true;
  // Changes during a test: Lance sets it when a start leaves a process, and ProcessusEnCours
  // clears it once the end set by a close request is due.
  bool regressiEnCours = false;
  // The window asked to close ends the process after this many ms (never when negative).
  std::int64_t finApresMs = 0;
  // When false, a close request fails and sets no end, so finApresMs has no effect and the process
  // runs on.
  bool fenetreTrouvee = true;
  int resultatChoix = kResultatChoixRegressiOK;
  bool choixNouveauFichier = false, choixNouvellePage = false;
  QStringList programmesQuiDemarrent;  // the programs that start
  std::optional<QString> programmeChoisi;  // the user's pick, or cancelled
  bool regressiDemarre = true;  // a start leaves a running process

  // Calls are counted even when they fail. sabliers is a balance instead, plus one for on and
  // minus one for off, so 0 after a transfer means that each hourglass shown was taken away again.
  int choix = 0, fermetures = 0, desactivations = 0, recherches = 0, sabliers = 0;
  QStringList informations, erreurs;
  struct TLancement {
    QString programme, fichier, dossier;
    bool maximise;
  };
  std::vector<TLancement> lancements;

  bool VerifieSerieSelectionnee() override { return serieSelectionnee; }
  void Information(const QString& t) override { informations << t; }
  void Erreur(const QString& t) override { erreurs << t; }
  // Both flags must come in false, so that an answer left from an earlier question cannot pass for
  // a new one. They are written whatever the result is, so a test of cancelling depends on the
  // caller looking at the result first.
  int ChoixNouveauFichierOuPage(bool& nouveauFichier, bool& nouvellePage) override {
    ++choix;
    EXPECT_FALSE(nouveauFichier);
    EXPECT_FALSE(nouvellePage);
    nouveauFichier = choixNouveauFichier;
    nouvellePage = choixNouvellePage;
    return resultatChoix;
  }
  bool ProcessusEnCours(const QString& nom) override {
    // The process has no timer of its own: its end is applied when somebody asks. With a close
    // request at time t and 600 ms to end, a question at t + 599 still finds it running and one at
    // t + 600 does not. The deadline is then dropped, since otherwise it would also end the next
    // process that Lance starts.
    if (finProcessusMs_ && platform::time().tickCountMs() >= *finProcessusMs_) {
      regressiEnCours = false;
      finProcessusMs_.reset();
    }
    return regressiEnCours && nom == kExecutableRegressi;
  }
  QString CheminProcessus(const QString& nom) override {
    // Asks through ProcessusEnCours, so an end that is due counts here too. The file name is in
    // capitals, unlike the stored path of the fixture, which lets a test tell that a path came
    // from the running process.
    return ProcessusEnCours(nom) ? QStringLiteral("/opt/regressi/REGRESSI.EXE") : QString();
  }
  bool FermeFenetreRegressi() override {
    ++fermetures;
    if (!fenetreTrouvee || !regressiEnCours) return false;
    // With 0 the process is gone at the next question, without the clock moving. With a negative
    // value no deadline is set, yet the request still succeeds: the window was found but the
    // program stays.
    if (finApresMs >= 0) finProcessusMs_ = platform::time().tickCountMs() + finApresMs;
    return true;
  }
  bool Lance(const QString& programme, const QString& fichier, const QString& dossier, bool maximise) override {
    // Noted before the outcome is known, so failed starts are in the list as well; the test of the
    // search order reads its whole sequence of attempts from it.
    lancements.push_back({programme, fichier, dossier, maximise});
    const bool demarre = programmesQuiDemarrent.contains(programme);
    // Success and a running process are separate: with regressiDemarre false the start returns
    // true, but later questions find nothing running.
    if (demarre && regressiDemarre) regressiEnCours = true;
    return demarre;
  }
  bool CherchePrograme(QString& chemin) override {
    ++recherches;
    // On a cancelled pick the caller's path is left as it was.
    if (!programmeChoisi) return false;
    chemin = *programmeChoisi;
    return true;
  }
  void DesactiveBouton() override { ++desactivations; }
  void Sablier(bool actif) override { sabliers += actif ? 1 : -1; }

 private:
  std::optional<std::int64_t> finProcessusMs_;
};

// Runs transfers against a temporary Documents folder, a settings file of its own, the fake clock
// and the fake host. Members are built in the order of their declaration, and later ones are
// initialised from earlier ones (the deletion list from the folder, the transfer from the state,
// paths, list, settings and host), so that order must be kept.
class TransfertRegressi : public testing::Test {
 protected:
  void SetUp() override {
    testing_support::qtApp();
    InitialiseTextesUI();
    // The base of the file name comes from the catalogue, so the texts have to be initialised
    // first.
    etat.nfRegBase = TextesUI[435];
    etat.dossierDocuments = documents.path();
    contexte.tFin = 0.02L;
    contexte.locale = QLocale(QLocale::French, QLocale::France);
    contexte.titreEtVersion = QStringLiteral("Pelmorax - Version 1.2.3.4");
    chemins.cheminREGRESSI = QStringLiteral("/opt/regressi/regressi.exe");
    // By default the stored path is the one program that starts, so a plain transfer succeeds at
    // its first attempt.
    hote.programmesQuiDemarrent << chemins.cheminREGRESSI;
  }
  void Transfere(const TDonnees& d) { transfert.TransfertRegressiFichier(d, contexte); }
  QString Fichier(int n) const {
    // Builds the expected name without reading the transfer's state, so a wrong number in that
    // state cannot hide itself.
    return QDir(documents.path()).filePath(QStringLiteral("Acquisition PELMORAX-%1.rw3").arg(n));
  }
  QStringList FichiersRw3() const {
    // Sorted by name as text, not by number: "-10.rw3" comes before "-2.rw3". The last entry is
    // the newest file only while the numbers have one digit.
    return QDir(documents.path()).entryList({QStringLiteral("*.rw3")}, QDir::Files, QDir::Name);
  }
  // The file as Regressi or the user saves it: a later date.
  static void Modifie(const QString& chemin) {
    // The file must be open for its time to be set. A failed ASSERT here leaves this helper alone,
    // not the test that called it.
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Two minutes ahead, so the date differs from the one noted at the transfer even when both
    // happen within the same second.
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(120), QFileDevice::FileModificationTime));
  }

  // Declared first, so the fake clock is in place before the other members are built and is
  // removed after they are destroyed.
  testing_support::FakeTimeGuard horloge;
  QTemporaryDir documents;
  QTemporaryDir dossierReglages;
  platform::SettingsStore registre{QDir(dossierReglages.path()).filePath(QStringLiteral("settings.ini"))};
  TFichiersTemporairesRegressi aSupprimer{documents.path()};
  TEtatTransfertRegressi etat;
  QString cheminBarre;  // the program that the bar keeps
  TCheminsRegressi chemins{cheminBarre, {}, {}};
  TContexteRegressi contexte;
  HoteRegressiFactice hote;
  TTransfertRegressi transfert{etat, chemins, aSupprimer, registre, hote};
};

TEST_F(TransfertRegressi, TheFirstTransferWritesANumberedFileInDocumentsAndStartsRegressiWithIt) {
  // A Documents folder that does not exist yet is made.
  ASSERT_TRUE(QDir(documents.path()).removeRecursively());
  // The same record is used for the transfer and for the expected bytes. Since those come from
  // FichierRegressi too, the comparison covers the encoding, the line ends and the completeness of
  // the file, not the wording of its text.
  const TDonnees d = BalayageRegressi();
  Transfere(d);
  ASSERT_EQ(FichiersRw3(), QStringList{QStringLiteral("Acquisition PELMORAX-1.rw3")});
  EXPECT_EQ(Contenu(Fichier(1)), Octets(FichierRegressi(d, contexte)));
  ASSERT_EQ(hote.lancements.size(), 1u);
  EXPECT_EQ(hote.lancements[0].programme, chemins.cheminREGRESSI);
  EXPECT_EQ(hote.lancements[0].fichier, Fichier(1));
  EXPECT_EQ(hote.lancements[0].dossier, documents.path());
  EXPECT_TRUE(hote.lancements[0].maximise);
  // Listed for deletion with its date, and remembered as the file of the next page.
  ASSERT_EQ(aSupprimer.aSupprimer().size(), 1);
  EXPECT_TRUE(aSupprimer.aSupprimer()[0].startsWith(Fichier(1) + QStringLiteral("||")));
  EXPECT_EQ(etat.nfRegAC_, Fichier(1));
  EXPECT_EQ(etat.EnteteGrandeursREG, QStringLiteral("BALAYAGEXY|EA1EA2"));
  EXPECT_EQ(etat.AncEnteteGrandeursREG, etat.EnteteGrandeursREG);
  // The capitals show that this path was read from the running process, not copied from the path
  // used to start it.
  EXPECT_EQ(chemins.Regressi_EXE, QStringLiteral("/opt/regressi/REGRESSI.EXE"));
  EXPECT_EQ(hote.sabliers, 0);
  EXPECT_EQ(hote.fermetures, 0);
}

TEST_F(TransfertRegressi, AFileOfAnEarlierRunIsNeverReplaced) {
  // The transfer's state is new and knows nothing of these two files, so their numbers can be
  // found taken only by looking in the folder. The first free number is then 3.
  for (int n : {1, 2}) {
    QFile f(Fichier(n));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("earlier run");
  }
  Transfere(BalayageRegressi());
  EXPECT_EQ(Contenu(Fichier(1)), QByteArray("earlier run"));
  EXPECT_EQ(Contenu(Fichier(2)), QByteArray("earlier run"));
  EXPECT_EQ(etat.nfRegAC_, Fichier(3));
  EXPECT_TRUE(QFileInfo(Fichier(3)).isFile());
}

TEST_F(TransfertRegressi, WithRegressiRunningTheSameDataAppendsAPageAndARenamedSeriesMakesANewFile) {
  etat.optionTransfertREGRESSI = 1;
  // The first transfer finds nothing running and closes nothing. The second finds the program it
  // started, asks it to close, waits for the end 600 ms later and starts it again, hence one
  // closing and two starts.
  hote.finApresMs = 600;
  const TDonnees d = BalayageRegressi();
  Transfere(d);
  // A page is added only to the file of a running Regressi; without this the next transfer would
  // write a second file and the checks below would say little about the cause.
  ASSERT_TRUE(hote.regressiEnCours);
  Transfere(d);
  EXPECT_EQ(FichiersRw3().size(), 1);
  EXPECT_EQ(Contenu(Fichier(1)), Octets(FichierRegressi(d, contexte)) + Octets(PageRegressi(d, contexte)));
  EXPECT_EQ(hote.fermetures, 1);
  EXPECT_EQ(hote.choix, 0);
  ASSERT_EQ(hote.lancements.size(), 2u);
  EXPECT_EQ(hote.lancements[1].fichier, Fichier(1));
  // The entry for deletion keeps the file's first date; the page's date is the state's.
  EXPECT_EQ(aSupprimer.aSupprimer().size(), 1);
  EXPECT_EQ(etat.dateRegAC_, aSupprimer.TexteDate(QFileInfo(Fichier(1)).lastModified()));

  // Renaming the first series changes the signature from "BALAYAGEXY|EA1EA2" to
  // "BALAYAGEXY|EntréeEA2", so the data no longer fit the file in use, although option 1 and the
  // running program are unchanged.
  Transfere(BalayageRegressi(QStringLiteral("Entrée")));
  EXPECT_EQ(FichiersRw3().size(), 2);
  EXPECT_EQ(etat.nfRegAC_, Fichier(2));
  EXPECT_EQ(hote.lancements.back().fichier, Fichier(2));
}

TEST_F(TransfertRegressi, TheWaitForRegressiToEndLastsAtMostFiveSecondsOnTheClock) {
  struct TCas {
    const char* nom;
    std::int64_t finApresMs;
    bool fenetreTrouvee;
    std::int64_t attenteMs;
    bool relance;
  };
  // The process ends 600 ms after the request but the wait is 750 ms, because the end is noticed
  // at the first look after a sleep. In the other two rows nothing ends the process, so the wait
  // runs to its limit of 5000 ms.
  const TCas cas[] = {{"ends after 600 ms", 600, true, 750, true},
                      {"never ends", -1, true, 5000, false},
                      {"no window found", 600, false, 5000, false}};
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.nom);
    // Assigned in place: the transfer keeps working with this same object, while its counters,
    // lists and pending end return to their initial values.
    hote = HoteRegressiFactice{};
    hote.programmesQuiDemarrent << chemins.cheminREGRESSI;
    hote.regressiEnCours = true;
    hote.finApresMs = c.finApresMs;
    hote.fenetreTrouvee = c.fenetreTrouvee;
    // The clock, the pump count and the folder carry over from one row to the next, so each is
    // compared with its value before the transfer.
    const std::int64_t dormi = horloge.clock.sleptMs();
    const int pompes = horloge.clock.pumpCalls();
    const int fichiers = static_cast<int>(FichiersRw3().size());
    Transfere(BalayageRegressi());
    EXPECT_EQ(horloge.clock.sleptMs() - dormi, c.attenteMs);
    // Events run after every sleep of the wait.
    EXPECT_GE(horloge.clock.pumpCalls() - pompes, static_cast<int>(c.attenteMs / kAttenteFinRegressiMs));
    // The file is written all the same; Regressi is started only once it has ended.
    EXPECT_EQ(FichiersRw3().size(), fichiers + 1);
    EXPECT_EQ(hote.lancements.size(), c.relance ? 1u : 0u);
    // The signature is remembered even when the program did not end and was not started again.
    EXPECT_EQ(etat.AncEnteteGrandeursREG, etat.EnteteGrandeursREG);
  }
}

TEST_F(TransfertRegressi, OptionThreeAsksOnlyWhileTheFileIsAsThisProgramLeftIt) {
  etat.optionTransfertREGRESSI = 3;
  // The process is gone as soon as it is looked for after a close request, so no waiting enters
  // into this test.
  hote.finApresMs = 0;
  const TDonnees d = BalayageRegressi();
  Transfere(d);
  const QByteArray premier = Contenu(Fichier(1));

  // Cancelled: nothing written, Regressi neither closed nor started.
  hote.resultatChoix = 2;
  Transfere(d);
  EXPECT_EQ(hote.choix, 1);
  EXPECT_EQ(Contenu(Fichier(1)), premier);
  EXPECT_EQ(FichiersRw3().size(), 1);
  // The question comes before the closing, so a cancelled transfer leaves the running program
  // alone.
  EXPECT_EQ(hote.fermetures, 0);
  EXPECT_EQ(hote.lancements.size(), 1u);

  // OK with the page chosen: one page added.
  hote.resultatChoix = kResultatChoixRegressiOK;
  hote.choixNouvellePage = true;
  Transfere(d);
  EXPECT_EQ(hote.choix, 2);
  EXPECT_EQ(Contenu(Fichier(1)), premier + Octets(PageRegressi(d, contexte)));

  // Saved since by the user: a new file, without a question.
  Modifie(Fichier(1));
  Transfere(d);
  // Still 2: the later date on the file is enough to rule out adding a page, so there is nothing
  // to ask.
  EXPECT_EQ(hote.choix, 2);
  EXPECT_EQ(FichiersRw3().size(), 2);
  EXPECT_EQ(etat.nfRegAC_, Fichier(2));
}

TEST_F(TransfertRegressi, OptionThreeWithTheNewFileChosenOrNothingCheckedWritesANewFile) {
  etat.optionTransfertREGRESSI = 3;
  const TDonnees d = BalayageRegressi();
  Transfere(d);
  // The first transfer left the program running, and each one here closes it and starts it again,
  // so the question can be asked on both rounds. With neither flag set, OK counts as a new file.
  for (bool nouveauFichier : {true, false}) {
    hote.choixNouveauFichier = nouveauFichier;
    hote.choixNouvellePage = false;
    const int avant = static_cast<int>(FichiersRw3().size());
    Transfere(d);
    EXPECT_EQ(FichiersRw3().size(), avant + 1);
  }
}

TEST_F(TransfertRegressi, WithoutARunningRegressiEveryOptionWritesANewFile) {
  // Starts succeed but leave no process, so every transfer finds nothing running. Two transfers
  // for each of four options make 8 files, although the data are the same each time.
  hote.regressiDemarre = false;
  const TDonnees d = BalayageRegressi();
  int attendu = 0;
  for (int option : {0, 1, 3, 7}) {
    SCOPED_TRACE(option);
    etat.optionTransfertREGRESSI = option;
    Transfere(d);
    Transfere(d);
    attendu += 2;
    EXPECT_EQ(FichiersRw3().size(), attendu);
  }
  EXPECT_EQ(hote.choix, 0);
  EXPECT_EQ(hote.fermetures, 0);
}

TEST_F(TransfertRegressi, TheImpedanceModeAlwaysWritesANewFile) {
  // With a sweep record this option adds a page on the second transfer, as tested above; here the
  // second file holds the full text, header included, not a page.
  etat.optionTransfertREGRESSI = 1;
  const TDonnees d = ImpedanceRegressi();
  Transfere(d);
  Transfere(d);
  EXPECT_EQ(FichiersRw3().size(), 2);
  EXPECT_EQ(Contenu(Fichier(2)), Octets(FichierRegressi(d, contexte)));
}

TEST_F(TransfertRegressi, ASweepWithoutSampleInTheSpanWritesNothing) {
  Transfere(BalayageRegressi());
  const QString signature = etat.EnteteGrandeursREG;
  // The last sample is at 19 × 0.001 = 0.019, so a start of 0.025 leaves none in the span. The
  // refusal must come before the state changes: the signature stays that of the first transfer,
  // without "Autre".
  contexte.t0 = 0.025f;
  Transfere(BalayageRegressi(QStringLiteral("Autre")));
  ASSERT_EQ(hote.informations.size(), 1);
  EXPECT_FALSE(hote.informations[0].isEmpty());
  EXPECT_EQ(FichiersRw3().size(), 1);
  EXPECT_EQ(etat.EnteteGrandeursREG, signature);
  EXPECT_EQ(hote.lancements.size(), 1u);
}

TEST_F(TransfertRegressi, ExistingRegressiSettingsAreSetAndMissingOnesAreNotCreated) {
  // Opening with true creates the key; the reopening after the transfer uses false, so it succeeds
  // only if the key is still there. The Format key is left out on purpose and must still be absent
  // at the end.
  ASSERT_TRUE(registre.openKey(QStringLiteral("Software\\Regressi\\Sauvegarde"), true));
  registre.writeString(QStringLiteral("Arecuperer"), QStringLiteral("1"));
  registre.closeKey();
  Transfere(BalayageRegressi());
  ASSERT_TRUE(registre.openKey(QStringLiteral("Software\\Regressi\\Sauvegarde"), false));
  EXPECT_EQ(registre.readString(QStringLiteral("Arecuperer")), QStringLiteral("0"));
  registre.closeKey();
  EXPECT_FALSE(registre.keyExists(QStringLiteral("Software\\Regressi\\Format")));
}

// The programs started, in order, for the paths known and the ones that start.
TEST_F(TransfertRegressi, RegressiIsLookedForAlongTheStoredTheStandardAndTheSearchPathsThenAsked) {
  const QString stocke = QStringLiteral("/opt/regressi/regressi.exe");
  const QString officiel = QStringLiteral("/usr/lib/evariste/regressi/regressi.exe");
  const QString choisi = QStringLiteral("/home/u/regressi.exe");
  struct TCas {
    const char* nom;
    QString cheminREGRESSI, cheminOfficiel;
    QStringList demarrent;
    std::optional<QString> choix;
    QStringList essais;
    QString cheminApres;
    int message;  // catalogue entry shown, 0 for none
  };
  // The attempts go in the order stored path, standard path, bare program name, user's pick, and
  // stop at the first that starts. A start by the standard path or by the pick replaces the stored
  // path; a start by the bare name leaves it. Cancelling also leaves it, while a pick that fails
  // stores kCheminRegressiEchec.
  const TCas cas[] = {
      {"stored", stocke, officiel, {stocke}, {}, {stocke}, stocke, 0},
      {"standard", {}, officiel, {officiel}, {}, {officiel}, officiel, 0},
      {"standard after stored", stocke, officiel, {officiel}, {}, {stocke, officiel}, officiel, 0},
      {"search path", stocke, officiel, {kNomProgrammeRegressi}, {}, {stocke, officiel, kNomProgrammeRegressi}, stocke, 0},
      {"picked", {}, {}, {choisi}, choisi, {kNomProgrammeRegressi, choisi}, choisi, 0},
      {"cancelled", {}, {}, {}, std::nullopt, {kNomProgrammeRegressi}, {}, 513},
      {"picked fails", {}, {}, {}, choisi, {kNomProgrammeRegressi, choisi}, kCheminRegressiEchec, 512},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.nom);
    hote = HoteRegressiFactice{};
    hote.programmesQuiDemarrent = c.demarrent;
    hote.programmeChoisi = c.choix;
    hote.regressiDemarre = false;
    // The paths are not part of the host and would keep what the previous row stored, so each row
    // sets all three.
    chemins.cheminREGRESSI = c.cheminREGRESSI;
    chemins.cheminOfficielRegressi = c.cheminOfficiel;
    chemins.Regressi_EXE.clear();
    const int avant = static_cast<int>(FichiersRw3().size());
    Transfere(BalayageRegressi());
    QStringList essais;
    for (const auto& l : hote.lancements) essais << l.programme;
    EXPECT_EQ(essais, c.essais);
    EXPECT_EQ(chemins.cheminREGRESSI, c.cheminApres);
    // The file is written in every case.
    EXPECT_EQ(FichiersRw3().size(), avant + 1);
    if (c.message == 0) {
      EXPECT_TRUE(hote.informations.isEmpty());
    } else {
      ASSERT_EQ(hote.informations.size(), 1);
      EXPECT_TRUE(hote.informations[0].contains(QStringLiteral("\r\n")));
      EXPECT_FALSE(hote.informations[0].contains(QStringLiteral("%")));
      // The message, then where the file written stays.
      const QString ecrit = QDir(documents.path()).filePath(FichiersRw3().constLast());
      // The expected text swaps "%:0s" for "%0:s" before filling it in, the form that takes the
      // argument; a text without the first form is unchanged. The check above that no percent sign
      // remains covers the same point from the other side.
      EXPECT_EQ(hote.informations[0],
                FormateTexte(QString(TextesUI[c.message]).replace(QStringLiteral("%:0s"), QStringLiteral("%0:s")),
                             {QStringLiteral("\r\n")}) +
                    QStringLiteral("\r\n") +
                    FormateTexte(TexteAnnexe(TAnnexe::FichierTransfertLaisse), {QDir::toNativeSeparators(ecrit)}));
    }
    // The button is disabled after a pick that fails to start, but not after a cancelled one,
    // which the user can try again.
    EXPECT_EQ(hote.desactivations, c.message == 512 ? 1 : 0);
    EXPECT_EQ(hote.sabliers, 0);
  }
}

TEST_F(TransfertRegressi, AfterAFailedSearchTheNextTransferShowsItsTextAndWritesNothing) {
  chemins.cheminREGRESSI.clear();
  // Nothing can start, so the pick fails and the first transfer stores the failure mark in place
  // of a path. That mark is what stops the second transfer before it writes a file or tries a
  // program.
  hote.programmesQuiDemarrent.clear();
  hote.programmeChoisi = QStringLiteral("/home/u/broken.exe");
  Transfere(BalayageRegressi());
  ASSERT_EQ(chemins.cheminREGRESSI, kCheminRegressiEchec);
  const int fichiers = static_cast<int>(FichiersRw3().size());
  const std::size_t lancements = hote.lancements.size();
  // Drops the message of the first transfer, so the count of one below belongs to the second.
  hote.informations.clear();
  Transfere(BalayageRegressi());
  ASSERT_EQ(hote.informations.size(), 1);
  EXPECT_EQ(hote.informations[0], FormateTexte(TextesUI[511], {QStringLiteral("\r\n")}));
  EXPECT_EQ(FichiersRw3().size(), fichiers);
  EXPECT_EQ(hote.lancements.size(), lancements);
}

TEST_F(TransfertRegressi, NoSelectedSeriesDoesNothing) {
  hote.serieSelectionnee = false;
  Transfere(BalayageRegressi());
  EXPECT_TRUE(FichiersRw3().isEmpty());
  EXPECT_TRUE(hote.lancements.empty());
  // The selection is checked before the signature is worked out, so the state is left untouched.
  EXPECT_TRUE(etat.EnteteGrandeursREG.isEmpty());
}

// The choice of the window's side goes through the program's dialogs window: both choices
// unchecked and OK disabled until one is clicked; its result and the choice checked come back.
TEST(FenetreRegressi, TheChoiceIsAskedInTheDialogsWindow) {
  testing_support::qtApp();
  InitialiseTextesUI();
  TFicheDialoguesX::TServices services;
  services.zoneTravail = [] { return QRect(0, 0, 1024, 768); };
  TFicheDialoguesX fiche(services);
  // A previous use left the first choice checked.
  fiche.choixTransfert[2]->button(0)->setChecked(true);
  // The accessor gives access to the program's shared pointer to this window. The window here is
  // local, so the pointer has to be cleared at the end of the test or it would outlive what it
  // points to.
  FicheDialoguesX() = &fiche;
  THoteFenetreRegressi hote(nullptr, [] { return true; }, [] {});
  struct TCas {
    int clic;  // the choice clicked, -1 for none
    bool ok;
    int resultat;
    bool nouveauFichier, nouvellePage;
  };
  // Button 1 stands for the new page and button 0 for the new file. The last row closes the window
  // with result 2 without a click, and both flags must come back false.
  const TCas cas[] = {{1, true, kResultatChoixRegressiOK, false, true},
                      {0, true, kResultatChoixRegressiOK, true, false},
                      {-1, false, 2, false, false}};
  for (const TCas& c : cas) {
    bool okDesactive = false, aucunCoche = false;
    int mode = 0;
    // Queued before the call because the call does not return until the window is closed: the
    // event loop of the open window runs this function, which plays the user. It captures locals
    // by reference, so it has to run before the end of this turn.
    QTimer::singleShot(0, &fiche, [&] {
      // The state is read before any click, since choosing a button is what enables OK and would
      // hide a window opened with an old choice still checked.
      mode = fiche.modeDLG;
      okDesactive = !fiche.BOKTransfert[2]->isEnabled();
      aucunCoche = fiche.choixTransfert[2]->checkedButton() == nullptr;
      if (c.clic >= 0) fiche.choixTransfert[2]->button(c.clic)->click();
      if (c.ok)
        fiche.BOKTransfert[2]->click();
      else
        fiche.done(2);
    });
    bool nouveauFichier = false, nouvellePage = false;
    EXPECT_EQ(hote.ChoixNouveauFichierOuPage(nouveauFichier, nouvellePage), c.resultat);
    EXPECT_TRUE(okDesactive);
    EXPECT_TRUE(aucunCoche);
    EXPECT_EQ(nouveauFichier, c.nouveauFichier);
    EXPECT_EQ(nouvellePage, c.nouvellePage);
    EXPECT_EQ(mode, 4);
  }
  FicheDialoguesX() = nullptr;
}

TEST(FenetreRegressi, IsKnownByItsClassAndTitle) {
  struct TCas {
    const char* classe;
    const char* titre;
    bool attendu;
  };
  // Class and title must both match, without regard to case, and the class may go on after
  // TFRegressiMain. The third and fifth rows each satisfy one condition, or none by class, and are
  // refused; in the fourth the class is too short.
  const TCas cas[] = {{"TFRegressiMain", "Regressi - mesures.rw3", true},
                      {"TFREGRESSIMAIN2", "REGRESSI", true},
                      {"TFRegressiMain", "Sans titre", false},
                      {"TFRegressi", "Regressi", false},
                      {"Notepad", "regressi.txt", false}};
  for (const TCas& c : cas)
    EXPECT_EQ(EstFenetreRegressi(QString::fromLatin1(c.classe), QString::fromLatin1(c.titre)), c.attendu)
        << c.classe << " / " << c.titre;
}

// A program's top-level window on an X display, with its class, title and close protocol.
xcb_window_t FenetreX(xcb_connection_t* c, const QByteArray& classes, const QByteArray& titre) {
  const xcb_screen_t* ecran = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const xcb_window_t f = xcb_generate_id(c);
  xcb_create_window(c, XCB_COPY_FROM_PARENT, f, ecran->root, 0, 0, 50, 50, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    ecran->root_visual, 0, nullptr);
  // Asks the server for the number of a name, creating it if needed (the 0). The reply is
  // allocated by xcb and belongs to the caller, so it is freed after the number is copied.
  const auto atome = [c](const char* nom) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(nom)), nom), nullptr);
    const xcb_atom_t a = r->atom;
    std::free(r);
    return a;
  };
  // WM_CLASS holds two strings, each ended by a zero byte: the instance, then the class. The
  // length is passed explicitly because the value contains zeros.
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, f, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                      static_cast<std::uint32_t>(classes.size()), classes.constData());
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, f, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                      static_cast<std::uint32_t>(titre.size()), titre.constData());
  const xcb_atom_t suppression = atome("WM_DELETE_WINDOW");
  // Announces that the window accepts a close request as a message. Without it there would be no
  // agreed way to ask, and nothing for FermeturesRecues to collect.
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, f, atome("WM_PROTOCOLS"), XCB_ATOM_ATOM, 32, 1, &suppression);
  xcb_map_window(c, f);
  // Requests wait in this connection's buffer; the search goes through another connection and
  // cannot find a window that has not been sent.
  xcb_flush(c);
  return f;
}

// The windows for which the program received a close request within a second.
std::vector<xcb_window_t> FermeturesRecues(xcb_connection_t* c) {
  std::vector<xcb_window_t> fenetres;
  const QDeadlineTimer limite(1000);
  // Runs for the whole second even after a first request, so that a request sent wrongly to a
  // second window is also seen.
  while (!limite.hasExpired()) {
    while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
      // The top bit marks an event sent by another client. A client message has code 33 and
      // arrives as 161 when sent that way; the mask brings it back to 33.
      if ((e->response_type & 0x7F) == XCB_CLIENT_MESSAGE)
        fenetres.push_back(reinterpret_cast<xcb_client_message_event_t*>(e)->window);
      std::free(e);
    }
    QThread::msleep(10);
  }
  return fenetres;
}

// One connection owns the windows and the other does the searching, as two programs would. Two of
// the three windows are decoys: one has a fitting title but another class, the other the class
// without the title.
TEST(FenetreRegressi, OnlyRegressisWindowIsAskedToClose) {
  testing_support::TServeurXPrive serveur;
  QString erreur;
  ASSERT_TRUE(serveur.Demarre(QSize(320, 240), &erreur)) << erreur.toStdString();
  const QByteArray affichage = serveur.Affichage().toLatin1();
  xcb_connection_t* regressi = xcb_connect(affichage.constData(), nullptr);
  xcb_connection_t* pelmorax = xcb_connect(affichage.constData(), nullptr);
  ASSERT_EQ(xcb_connection_has_error(regressi), 0);
  ASSERT_EQ(xcb_connection_has_error(pelmorax), 0);
  // The length is given because the text has a zero inside: 5 + 1 + 5 + 1 = 12 here, and 8 + 1 +
  // 14 + 1 = 24 for the two below. Without it the array would end at the first zero and lose the
  // class.
  FenetreX(regressi, QByteArray("xterm\0XTerm\0", 12), "regressi.txt");
  FenetreX(regressi, QByteArray("regressi\0TFRegressiMain\0", 24), "Sans titre");
  const xcb_window_t principale = FenetreX(regressi, QByteArray("regressi\0TFRegressiMain\0", 24), "Regressi - essai.rw3");
  EXPECT_TRUE(DemandeFermetureFenetreRegressi(pelmorax));
  EXPECT_EQ(FermeturesRecues(regressi), std::vector<xcb_window_t>{principale});
  xcb_destroy_window(regressi, principale);
  xcb_flush(regressi);
  // A round trip: the server has destroyed the window before the next search.
  std::free(xcb_get_input_focus_reply(regressi, xcb_get_input_focus(regressi), nullptr));
  EXPECT_FALSE(DemandeFermetureFenetreRegressi(pelmorax));
  // The decoys are still open, so this also shows that neither is asked to close when the real
  // window is missing.
  EXPECT_TRUE(FermeturesRecues(regressi).empty());
  xcb_disconnect(pelmorax);
  xcb_disconnect(regressi);
}

TEST(SignatureRegressiTest, NamesTheModeAndTheSelectedSeriesInOrder) {
  TDonnees d = BalayageRegressi();
  // Reversing the selection reverses the names, so the same series chosen in another order give
  // another signature.
  d.VD = {1, 0};
  EXPECT_EQ(SignatureRegressi(d), QStringLiteral("BALAYAGEXY|EA2EA1"));
  EXPECT_EQ(SignatureRegressi(ImpedanceRegressi()), QStringLiteral("Z|Z1"));
  d.modeGeneral = 7;
  EXPECT_TRUE(SignatureRegressi(d).isEmpty());
}

// ---- The stand-in program ------------------------------------------------------------------

// The system's host with the user's side answered; a stand-in that another test runs at the
// same time is not taken for a running Regressi before the start.
class HoteSystemeTest : public THoteSystemeRegressi {
 public:
  bool ProcessusEnCours(const QString& nom) override { return demarre && THoteSystemeRegressi::ProcessusEnCours(nom); }
  bool Lance(const QString& programme, const QString& fichier, const QString& dossier, bool maximise) override {
    demarre = THoteSystemeRegressi::Lance(programme, fichier, dossier, maximise);
    return demarre;
  }
  bool demarre = false;
  bool VerifieSerieSelectionnee() override { return true; }
  void Information(const QString& t) override { informations << t; }
  // Errors go into the same list as messages, so a single check for an empty list covers both.
  void Erreur(const QString& t) override { informations << t; }
  int ChoixNouveauFichierOuPage(bool&, bool&) override { return 2; }
  // No pick is offered: if the program were not found along PATH, the transfer would end with a
  // message and the check for an empty list would fail.
  bool CherchePrograme(QString&) override { return false; }
  void DesactiveBouton() override {}
  void Sablier(bool) override {}
  QStringList informations;
};

TEST(ProgrammeRegressi, AStandInOnThePathIsStartedWithTheFileAndSeenRunning) {
  testing_support::qtApp();
  InitialiseTextesUI();
  QTemporaryDir documents, reglages, sortie;
  const QString enregistrement = QDir(sortie.path()).filePath(QStringLiteral("regressi.txt"));
  const QByteArray pathAvant = qgetenv("PATH");
  qputenv("PATH", testing_support::CheminConstruction("/bin/regressi_stand_in:").toUtf8() + pathAvant);
  qputenv("PELMORAX_REGRESSI_ENREGISTREMENT", QFile::encodeName(enregistrement));
  platform::SettingsStore registre(QDir(reglages.path()).filePath(QStringLiteral("s.ini")));
  TFichiersTemporairesRegressi aSupprimer(documents.path());
  TEtatTransfertRegressi etat;
  etat.nfRegBase = TextesUI[435];
  etat.dossierDocuments = documents.path();
  QString cheminBarre;
  // No stored or standard path is known, which leaves the search along PATH as the way to start
  // the program.
  TCheminsRegressi chemins{cheminBarre, {}, {}};
  HoteSystemeTest hote;
  TContexteRegressi contexte;
  contexte.tFin = 0.02L;
  TTransfertRegressi(etat, chemins, aSupprimer, registre, hote).TransfertRegressiFichier(BalayageRegressi(), contexte);
  qputenv("PATH", pathAvant);
  qunsetenv("PELMORAX_REGRESSI_ENREGISTREMENT");

  // What the stand-in wrote down, once it has.
  QStringList lignes;
  const QDeadlineTimer limite(30000);
  while (!limite.hasExpired()) {
    lignes = QString::fromUtf8(Contenu(enregistrement)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lignes.size() >= 3) break;
    QThread::msleep(20);
  }
  ASSERT_EQ(lignes.size(), 3) << lignes.join(QLatin1Char('|')).toStdString();
  // Skips the four characters before the number. Text that is not a number gives 0.
  const qint64 pid = lignes[2].mid(4).toLongLong();
  EXPECT_EQ(lignes[0], QStringLiteral("fichier ") + etat.nfRegAC_);
  // Compared in canonical form, with symbolic links resolved, because the temporary folder may be
  // reached through one.
  EXPECT_EQ(lignes[1], QStringLiteral("dossier ") + QDir(documents.path()).canonicalPath());
  EXPECT_TRUE(hote.informations.isEmpty());
  EXPECT_TRUE(hote.ProcessusEnCours(kExecutableRegressi));
  // Must stop the test on a bad number: kill with 0 would signal the test's own process group, and
  // with a negative value a whole group of processes.
  ASSERT_GT(pid, 0);
  ::kill(static_cast<pid_t>(pid), SIGTERM);
}

}  // namespace data_processing_transfer_test
