// The measurement window's sub-modes and general modes, its tool bar (places, faces, help) and
// what the command buttons do (default names, chosen paths, checks, image files).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "foundation/catalogue.h"
#include "foundation/text_template.h"
#include "measurements/graph/graph_area.h"
#include "measurements/render/bitmap_resampling.h"
#include "measurements/window/face_sheet.h"
#include "measurements/window/general_modes.h"
#include "measurements/window/sub_modes.h"
#include "measurements/window/tool_bar.h"
#include "measurements/window/tool_bar_commands.h"
#include "measurements/window/window_tools.h"
#include "tests/support/build_folders.h"
#include "tests/support/fake_time.h"
#include "tests/support/general_modes_base.h"
#include "tests/support/graph_area_base.h"
#include "tests/support/qt_printers.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/side_window_base.h"
#include "tests/support/sub_modes_base.h"
#include "tests/support/tool_bar_commands_base.h"

namespace {

// ---- Records ------------------------------------------------------------------------------

// A sweep record of n series of which `dessinees` are drawn (in that order).
TDonnees EnregistrementModes(int n, const std::vector<int>& dessinees) {
  // The two lists must stay inverse to each other: VD gives the series at a rank, and posVD gives
  // the rank of a series. With n = 6 and dessinees {2, 5}, VD becomes {2, 5}, VM[2].posVD is 0,
  // VM[5].posVD is 1 and the other four stay at -1.
  TDonnees dm;
  dm.modeGeneral = 0;
  dm.nbVM = n;
  dm.VM.resize(static_cast<std::size_t>(n));
  // Every series starts as not drawn, which -1 stands for; the loop below then overwrites the
  // entries of the drawn ones.
  for (auto& v : dm.VM) v.posVD = -1;
  for (std::size_t k = 0; k < dessinees.size(); ++k) {
    dm.VD.push_back(dessinees[k]);
    // The index is not checked, so each value in dessinees must lie between 0 and n - 1.
    dm.VM[static_cast<std::size_t>(dessinees[k])].posVD = static_cast<int>(k);
  }
  dm.nbVD = static_cast<int>(dessinees.size());
  dm.BalXYDispoDo = n > 0;
  return dm;
}

// ---- Fakes ----------------------------------------------------------------------------------

// A side window whose hide handler runs unless its bloqueHide is set, as the real ones do.
class FenetreLateraleFactice : public testing_support::FenetreLateraleVide {
 public:
  // The window keeps a reference to the sub-modes and calls back into them when it is hidden, so
  // the TSousModes object has to outlive it.
  FenetreLateraleFactice(TSousModes& modes, int sousMode, QSize taille)
      : modes_(modes), sousMode_(sousMode), taille_(taille) {}
  bool visible() const override { return visible_; }
  // visible_ drops before the handler runs, so whatever the handler asks of this window already
  // finds it hidden. masquages counts every hide while gestionnaires counts those that ran the
  // handler, which lets a test tell a blocked hide from a hide by the user.
  void cacher() override {
    visible_ = false;
    ++masquages;
    if (!bloqueHide) {
      ++gestionnaires;
      modes_.FenetreLateraleCachee(sousMode_);
    }
  }
  QSize taille() const override { return taille_; }
  // The place is stored as given, without any clamping, so a test sees exactly what the sub-modes
  // computed.
  void montrer(QPoint p) override {
    visible_ = true;
    position = p;
  }
  void setCaption(const QString& c) override { caption = c; }
  void prepare() override { ++preparations; }

  QPoint position;
  QString caption;
  int masquages = 0, gestionnaires = 0, preparations = 0;

 private:
  TSousModes& modes_;
  int sousMode_;
  QSize taille_;
  bool visible_ = false;
};

// The window around the sub-modes: a table at a given place on a 1280-pixel screen.
class HoteSousModesFactice : public testing_support::HoteSousModesVide {
 public:
  QRect rectangleTableau() const override { return tableau; }
  int largeurEcran() const override { return 1280; }
  // The bottom edge at 984 is the limit the placement cases count from: a window 300 pixels high
  // can start at 684 at the lowest.
  QRect zoneTravail() const override { return {0, 0, 1280, 984}; }
  QRect rectangleApercu() const override { return apercu; }
  QRect rectangleOutils() const override { return outils; }
  void Dessine() override { ++dessins; }
  QRect tableau{100, 200, 300, 400};
  // A default QRect is empty, which stands for no preview and, in the next field, for no tool bar
  // to keep clear of.
  QRect apercu;
  QRect outils;
  int dessins = 0;
};

// Sub-modes with their record, host and three side windows. The member order matters: modes takes
// references to dm and hote, and the windows take a reference to modes, so each is built after
// what it refers to and destroyed before it.
struct BancSousModes {
  explicit BancSousModes(TDonnees donnees = EnregistrementModes(2, {0, 1})) : dm(std::move(donnees)) {
    modes.statutImprimante = kImprimanteUtilisable;
    // The body runs once all members exist, so the window pointers are valid here. Sub-modes are
    // numbered from meMesures = 1 while the array starts at 0, hence k - 1; meTableau has no side
    // window.
    for (int k = meMesures; k <= meImpression; ++k)
      modes.setFenetre(k, fenetres[static_cast<std::size_t>(k - 1)].get());
  }
  FenetreLateraleFactice& fenetre(int k) { return *fenetres[static_cast<std::size_t>(k - 1)]; }

  TDonnees dm;
  HoteSousModesFactice hote;
  TSousModes modes{dm, hote};
  // The bench owns the windows and hands plain pointers to modes. A test that swaps in a window of
  // its own has to put the bench's one back before its own goes away.
  std::array<std::unique_ptr<FenetreLateraleFactice>, 3> fenetres{
      std::make_unique<FenetreLateraleFactice>(modes, meMesures, QSize(250, 300)),
      std::make_unique<FenetreLateraleFactice>(modes, meImage, QSize(400, 500)),
      std::make_unique<FenetreLateraleFactice>(modes, meImpression, QSize(450, 520))};
};

// The neighbours of a general-mode switch, recording what is asked of them.
class HoteModesFactice : public testing_support::HoteModesGenerauxVide {
 public:
  // Calls are stored as text with their argument, so a test can count one exact form: a call with
  // True is not counted among those with False.
  void MAJTableau(bool option) override { appels.push_back(option ? "MAJTableau(True)" : "MAJTableau(False)"); }
  void MAJCurseursExp(int option) override { appels.push_back("MAJCurseursExp(" + std::to_string(option) + ")"); }
  void setModesBodeExp(const std::array<bool, 4>& m) override { modesBode = m; }
  void setBodeTypeEchExp(int f, int g) override { typeEch = {f, g}; }
  void setModesZExp(const std::array<bool, 5>& m) override { modesZ = m; }
  void montreBoutons(const TEtatBoutonsModes& e) override { boutons = e; }
  // Stands for the window's own resize. With a zone attached, the current sub-mode is copied into
  // it first, because the zone lays itself out by its own modeExpGeneral. A test that sets zone
  // must set sousModes too, as that pointer is used without a check.
  void redimensionnementEcran() override {
    if (zone != nullptr) {
      zone->modeExpGeneral = sousModes->modeExpGeneral;
      zone->redimensionnementEcran({700, 500});
    }
  }
  void Dessine() override { appels.push_back("Dessine"); }
  long compte(const std::string& appel) const { return std::count(appels.begin(), appels.end(), appel); }

  std::vector<std::string> appels;
  std::array<bool, 4> modesBode{};
  std::array<bool, 5> modesZ{};
  // The start value of -1 in both places differs from the scale choices the tests expect, so a
  // call that never came cannot pass for a right one.
  std::pair<int, int> typeEch{-1, -1};
  TEtatBoutonsModes boutons;
  TZoneGraphe* zone = nullptr;
  TSousModes* sousModes = nullptr;
};

// The dialogs and neighbours of the commands: the dialog answers from a script.
class HoteCommandesFactice : public testing_support::HoteCommandesVide {
 public:
  // One scripted answer of the file dialog. When ok is false the name and the filter index are
  // ignored, as after a cancel.
  struct Reponse {
    bool ok;
    QString nom;
    int indexFiltre = 1;
  };
  void normaliseFenetresDessus() override { journal.push_back("normalise"); }
  void restaureFenetresDessus() override { journal.push_back("restaure"); }
  // The dialog's data is copied before the answer is written into it, so dialogues holds what was
  // proposed to the user, not what was chosen. Answers are used up from the front; once the script
  // is empty, each further dialog counts as cancelled and d is left as it came.
  bool dialogueFichier(TDialogueFichier& d) override {
    journal.push_back("dialogue");
    dialogues.push_back(d);
    if (reponses.empty()) return false;
    const Reponse r = reponses.front();
    reponses.erase(reponses.begin());
    if (r.ok) {
      d.nomFichier = r.nom;
      d.indexFiltre = r.indexFiltre;
    }
    return r.ok;
  }
  // The answer is the same for all questions until the test changes remplacer; it starts as false,
  // so an overwrite is refused by default.
  bool questionOuiNon(const QString& texte, bool) override {
    journal.push_back("question");
    questions.push_back(texte);
    return remplacer;
  }
  void information(const QString& t) override {
    journal.push_back("information");
    informations.push_back(t);
  }
  void erreur(const QString& t) override {
    journal.push_back("erreur");
    erreurs.push_back(t);
  }
  void aide(int sujet) override { sujets.push_back(sujet); }
  // The separator is appended to the path, so one string comparison checks both. These writers
  // create no file on disk: a test that needs the file to exist afterwards has to create it
  // itself.
  void EnregistrerTXT(const QString& chemin, QChar sep) override { ecrits.push_back(chemin + sep); }
  void EnregistrerREGRESSI(const QString& chemin) override { ecrits.push_back(chemin); }
  void EnregistrerFichierPm(const QString& chemin) override { ecrits.push_back(chemin); }
  // The prefix keeps a read apart from a write of the same path, since both go into ecrits.
  void LectureFichierPm(const QString& chemin) override { ecrits.push_back(QStringLiteral("lu ") + chemin); }
  void sablier(bool actif) override { journal.push_back(actif ? "sablier" : "fin sablier"); }
  void TransfertFenraPro() override { ecrits.push_back(QStringLiteral("Fenra")); }
  // The start of the time interval to save. At 0 it lies inside the bench's record of 0.01, so
  // saves pass the interval check unless a test moves it.
  float t0() const override { return debut; }
  void dessineApercuImpGlobal() override { ++apercusImpression; }
  void dessineApercuEnrGlobal() override { ++apercusImage; }
  QImage DessineBMEIEnrOsc() override { return image; }
  TFormatImage formatImage() const override { return format; }
  QString titreImage() const override { return QStringLiteral("Oscillogramme n°1"); }
  int tauxCompression() const override { return taux; }
  bool monochrome() const override { return mono; }
  void finModale(int r) override { resultat = r; }

  std::vector<Reponse> reponses;
  std::vector<TDialogueFichier> dialogues;
  std::vector<QString> questions, informations, erreurs, ecrits;
  std::vector<int> sujets;
  std::vector<std::string> journal;
  bool remplacer = false;
  float debut = 0;
  int apercusImpression = 0, apercusImage = 0, resultat = 0, taux = 50;
  bool mono = false;
  TFormatImage format = TFormatImage::JPEG;
  QImage image;
};

// Commands on top of the sub-mode bench. dm is a reference to the record inside sous, so commands
// and sub-modes work on the same data, and sous has to be declared before both dm and commandes.
struct BancCommandes {
  BancCommandes() {
    InitialiseTextesUI();
    dm.dureeTotaleDo = 0.01;
    // Saving starts in the temporary folder, so no test proposes or writes files in the user's own
    // folders.
    commandes.dossierEnregistrements = dossier.path();
  }
  QTemporaryDir dossier;
  testing_support::FakeTimeGuard temps;
  BancSousModes sous;
  TDonnees& dm = sous.dm;
  HoteCommandesFactice hote;
  TCommandesOutils commandes{dm, sous.modes, hote};
};

// A test image with a gradient, so that compression has something to do.
QImage ImageDegradee() {
  QImage image(120, 80, QImage::Format_RGB888);
  // The factors keep red and green within a byte without wrapping: the largest values are 2 * 119
  // = 238 and 3 * 79 = 237. The product reaches 9401 and does need the modulo, which also gives
  // the blue channel abrupt jumps.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(2 * x, 3 * y, (x * y) % 256));
  return image;
}

// Gives a path in the build folder rather than in a temporary one, so the picture is still there
// to look at after the run. mkpath also succeeds when the folder exists.
QString SortieOutils(const char* nom) {
  QDir().mkpath(testing_support::CheminConstruction("/test-output"));
  return testing_support::CheminConstruction("/test-output/") + QString::fromLatin1(nom);
}

// ---- Abscissa and gridded series ------------------------------------------------------------

struct CasIdxVoies {
  // The name becomes part of the test's name, so it may hold letters, digits and underscores and
  // has to be unique in the list. The indices before the call come first, then those expected
  // after it, in the same order.
  const char* nom;
  int n;
  std::vector<int> dessinees;
  int voieAbs, quadXY, quadBal;
  int attenduAbs, attenduXY, attenduBal;
};

class MAJidxVoiesCas : public testing::TestWithParam<CasIdxVoies> {};

TEST_P(MAJidxVoiesCas, AbscissaAndGriddedSeriesFollowTheDrawnSeries) {
  const CasIdxVoies& c = GetParam();
  TDonnees dm = EnregistrementModes(c.n, c.dessinees);
  dm.VoieAbsDo = c.voieAbs;
  dm.voieQuadrilleeXY = c.quadXY;
  dm.voieQuadrilleeBal = c.quadBal;
  // All three indices are corrected in one call, since the gridded XY series depends on the
  // abscissa chosen: it has to differ from it.
  MAJidxVoies(dm);
  EXPECT_EQ(dm.VoieAbsDo, c.attenduAbs);
  EXPECT_EQ(dm.voieQuadrilleeXY, c.attenduXY);
  EXPECT_EQ(dm.voieQuadrilleeBal, c.attenduBal);
}

// A drawn abscissa is kept, and its XY gridded series is kept too unless it is not drawn or is the
// abscissa itself. An abscissa that is not drawn resets both to the first two drawn series: with
// {1, 3, 4}, abscissa 0 and gridded 4 give 1 and 3, although 4 is drawn. With one drawn series
// among several, that one is the abscissa and the first other series is gridded. The sweep index
// falls back to the first drawn series.
INSTANTIATE_TEST_SUITE_P(
    Series, MAJidxVoiesCas,
    testing::Values(CasIdxVoies{"one_series_keeps_no_abscissa", 1, {0}, -1, 3, 2, -1, 0, 0},
                    CasIdxVoies{"gridded_on_the_abscissa_moves_to_the_other", 6, {2, 5}, 2, 2, 2, 2, 5, 2},
                    CasIdxVoies{"abscissa_second_gridded_first", 6, {2, 5}, 5, 5, 5, 5, 2, 5},
                    CasIdxVoies{"valid_gridded_series_stays", 6, {1, 3, 4}, 1, 4, 3, 1, 4, 3},
                    CasIdxVoies{"abscissa_not_drawn_takes_the_first_two", 6, {1, 3, 4}, 0, 4, 1, 1, 3, 1},
                    CasIdxVoies{"gridded_sweep_series_not_drawn", 4, {2, 3}, 2, 3, 0, 2, 3, 2},
                    CasIdxVoies{"gridded_sweep_series_out_of_range", 4, {1, 3}, 1, 3, 9, 1, 3, 1},
                    CasIdxVoies{"one_drawn_series_zero", 3, {0}, 2, 2, 0, 0, 1, 0},
                    CasIdxVoies{"one_drawn_series_two", 3, {2}, 0, 0, 2, 2, 0, 2},
                    CasIdxVoies{"none_drawn", 3, {}, 1, 2, 1, 0, 1, 0}),
    [](const testing::TestParamInfo<CasIdxVoies>& info) { return std::string(info.param.nom); });

// One series is drawn in both records, so what enables the XY button is the number of series
// recorded, not the number drawn. The three other modes stay disabled because the record holds no
// data for them.
TEST(ModesGeneraux, XYNeedsTwoSweepSeries) {
  for (int n : {1, 2}) {
    const TEtatBoutonsModes e = EtatBoutonsModes(EnregistrementModes(n, {0}));
    EXPECT_TRUE(e.actif[0]);
    EXPECT_EQ(e.actif[1], n > 1) << n;
    EXPECT_FALSE(e.actif[2] || e.actif[3] || e.actif[4]);
  }
}

// The same correction for spectra, which have their own list: CDS holds the drawn ones and posVD
// their rank. Series 0 is not drawn, so the index moves to 2, the first entry of CDS. With CDS
// empty it goes back to 0 instead of keeping a series that is gone.
TEST(ModesGeneraux, SpectrumGriddedSeriesFollowsTheDrawnSpectra) {
  TDonnees dm;
  dm.modeGeneral = 2;
  dm.nbVMS = 3;
  dm.VMS.resize(3);
  dm.VMS[0].posVD = -1;
  dm.VMS[1].posVD = -1;
  dm.VMS[2].posVD = 0;
  dm.CDS = {2};
  dm.nbCDS = 1;
  dm.voieQuadrilleeSpectre_X = 0;  // not drawn
  MAJidxVoies(dm);
  EXPECT_EQ(dm.voieQuadrilleeSpectre_X, 2);
  dm.nbCDS = 0;
  dm.CDS.clear();
  dm.VMS[2].posVD = -1;
  MAJidxVoies(dm);
  EXPECT_EQ(dm.voieQuadrilleeSpectre_X, 0);
}

// ---- General-mode switch --------------------------------------------------------------------

TEST(ModesGeneraux, TableLaidOutAgainOnlyAcrossFamilies) {
  // Sweep and XY share one table family, and so does -1, the value for no mode yet. A change from
  // -1 to 1 therefore keeps the layout, while 1 to 2 or 2 to 3 does not. The loops compare all
  // thirty pairs against this rule.
  const auto famille = [](int m) { return m <= 1 ? 0 : m; };
  for (int a = -1; a <= 4; ++a)
    for (int m = 0; m <= 4; ++m) EXPECT_EQ(ChangeFamilleTableau(a, m), famille(a) != famille(m)) << a << " -> " << m;

  testing_support::FakeTimeGuard temps;
  InitialiseTextesUI();
  BancSousModes banc(EnregistrementModes(3, {0, 1, 2}));
  HoteModesFactice hote;
  TModesGeneraux modes(banc.dm, banc.modes, hote);
  modes.setModeGeneral(1, 2);  // sweep to XY
  // Within one family the table is updated through a single call with True and no call with False.
  // The second argument of setModeGeneral comes out as the argument of MAJCurseursExp, and aMg
  // keeps the mode that was left, here 0.
  EXPECT_EQ(hote.compte("MAJTableau(False)"), 0);
  EXPECT_EQ(hote.compte("MAJTableau(True)"), 1);
  EXPECT_EQ(hote.compte("MAJCurseursExp(2)"), 1);
  EXPECT_EQ(modes.aMg, 0);
  modes.setModeGeneral(2, 2);  // XY to spectrum
  EXPECT_EQ(hote.compte("MAJTableau(False)"), 1);
  EXPECT_EQ(banc.dm.modeGeneral, 2);
  EXPECT_EQ(hote.boutons.modeEnfonce, 2);
}

TEST(ModesGeneraux, SweepTableGraphStartsFortyPixelsDown) {
  testing_support::FakeTimeGuard temps;
  InitialiseTextesUI();
  struct Cas {
    int mg, sousMode, posYO;
  };
  // Of the four cases, sweep with the table sub-mode alone moves the graph down. The others change
  // one condition at a time: XY, sweep with measures, and spectrum.
  for (const Cas c : {Cas{0, meTableau, 40}, Cas{1, meTableau, 0}, Cas{0, meMesures, 0}, Cas{2, meTableau, 0}}) {
    BancSousModes banc(EnregistrementModes(2, {0, 1}));
    // The record starts in another mode than the one asked for, so that the call is a real switch
    // and not a repeat of the current mode.
    banc.dm.modeGeneral = c.mg == 0 ? 1 : 0;
    TEcranOscillo ecran;
    testing_support::HoteZoneGrapheVide hoteZone;
    TZoneGraphe zone(ecran, banc.dm, hoteZone);
    HoteModesFactice hote;
    hote.zone = &zone;
    hote.sousModes = &banc.modes;
    // The sub-mode is set directly rather than through setModeExp, so that no side window opens
    // and the layout depends on this value alone.
    banc.modes.modeExpGeneral = c.sousMode;
    TModesGeneraux modes(banc.dm, banc.modes, hote);
    // The effect is reached in steps: the switch calls the host's redimensionnementEcran, the fake
    // passes the sub-mode and a size to the zone, and the zone writes posYO into ecran.
    modes.setModeGeneral(c.mg, 0);
    EXPECT_EQ(ecran.posYO, c.posYO) << c.mg << " " << c.sousMode;
    EXPECT_EQ(banc.modes.modeExpGeneral, c.sousMode);  // the sub-mode is kept
  }
}

TEST(ModesGeneraux, ModeButtonsBlockedAndViewButtons) {
  testing_support::FakeTimeGuard temps;
  InitialiseTextesUI();
  BancSousModes banc;
  banc.dm.ModesBode = {true, false, true, false};
  banc.dm.typeEchBodeZFreq = 1;
  HoteModesFactice hote;
  TModesGeneraux modes(banc.dm, banc.modes, hote);
  // While the block is raised a click must leave the record alone. The same click is repeated with
  // the block lowered, which shows that the flag was what stopped it.
  modes.bloqueCBModeGeneralChange = true;
  modes.CBModeGeneralChange(SBModeXY, true);
  EXPECT_EQ(banc.dm.modeGeneral, 0);
  modes.bloqueCBModeGeneralChange = false;
  modes.CBModeGeneralChange(SBModeXY, true);
  EXPECT_EQ(banc.dm.modeGeneral, 1);

  modes.CBModeGeneralChange(SBBodePhase, true);
  // A view button switches its own entry on and passes the other three as the record has them. The
  // record is copied after the call with entry 1 forced on, so the check holds whether or not the
  // call has already updated the record.
  std::array<bool, 4> attendu = banc.dm.ModesBode;
  attendu[1] = true;
  EXPECT_EQ(hote.modesBode, attendu);
  EXPECT_TRUE(DrapeauxApercu().redessinerApercu);
  // DrapeauxApercu() gives flags shared by the whole process, so they are put back to their
  // defaults before the next step and again at the end; a flag left raised would reach other
  // tests.
  DrapeauxApercu() = {};
  modes.CBModeGeneralChange(SBH, true);
  // Both scale settings are sent together, frequency first. A gain button changes the second and
  // passes the record's frequency scale, 1 here; a frequency button changes the first and passes
  // the record's gain scale.
  EXPECT_EQ(hote.typeEch, std::make_pair(1, 0));
  modes.CBModeGeneralChange(SBFreqLin, true);
  EXPECT_EQ(hote.typeEch, std::make_pair(0, banc.dm.typeEchBodeGain));
  modes.CBModeGeneralChange(SBZNyquist, true);
  EXPECT_TRUE(hote.modesZ[4]);
  EXPECT_EQ(hote.modesZ[2], banc.dm.ModesZ[2]);
  DrapeauxApercu() = {};
}

TEST(ModesGeneraux, OpeningListsTheBodeSeriesAddedSinceAndSetsTheMarks) {
  testing_support::FakeTimeGuard temps;
  InitialiseTextesUI();
  BancSousModes banc(EnregistrementModes(2, {0, 1}));
  TDonnees& dm = banc.dm;
  dm.BodeDispoDo = true;
  dm.CMB.resize(3);
  for (int k = 0; k < 3; ++k) dm.CMB[static_cast<std::size_t>(k)].sEnteteCMB = QStringLiteral("H%1").arg(k);
  dm.nbCourbesBode = 3;
  dm.CDB = {0, 2};
  dm.nbCDB = 2;
  // The mark is the last index of CDB already in the legend list. With CDB {0, 2} and the mark at
  // 0, just entry 1 is new, and it points to curve 2, so the one legend added is H2 and H0 is not
  // listed twice.
  dm.dernCDBMAJ = 0;
  HoteModesFactice hote;
  TModesGeneraux modes(dm, banc.modes, hote);
  // The entry listed earlier is ticked but inactive. Opening has to make it active again as well
  // as append the new one.
  modes.CLBEnrLegendesBode = {{QStringLiteral("H0"), true, false}};
  banc.modes.modeExpGeneral = meMesures;
  modes.PrepareExploitation();
  ASSERT_EQ(modes.CLBEnrLegendesBode.size(), 2u);
  EXPECT_TRUE(modes.CLBEnrLegendesBode[0].actif);
  EXPECT_EQ(modes.CLBEnrLegendesBode[1].texte, dm.CMB[2].sEnteteCMB);
  EXPECT_TRUE(modes.CLBEnrLegendesBode[1].coche && modes.CLBEnrLegendesBode[1].actif);
  // After opening, each mark equals its count less one: 1 for the two drawn Bode curves, 1 for the
  // two sweep series and 2 for the three Bode curves. The next opening then has nothing to add.
  EXPECT_EQ(dm.dernCDBMAJ, dm.nbCDB - 1);
  EXPECT_EQ(dm.dernVMMAJ, dm.nbVM - 1);
  EXPECT_EQ(dm.dernCMBMAJ, dm.nbCourbesBode - 1);
  EXPECT_TRUE(modes.enregistrerX);
  EXPECT_EQ(banc.modes.modeExpGeneral, meTableau);

  // A mark below 0 empties the list first.
  std::vector<TElementListe> liste{{QStringLiteral("old"), true, true}};
  CompleteListeLegendes(liste, -1, {QStringLiteral("a")});
  ASSERT_EQ(liste.size(), 1u);
  EXPECT_EQ(liste[0].texte, QStringLiteral("a"));
}

TEST(ModesGeneraux, PanelsFollowEachOtherAndHoldTheirButtons) {
  // The second button size is the first at the scale of 1.25: 26 * 1.25 = 32.5, cut to 32. The
  // spacing is 3 in both.
  for (const auto& [L, E, codim] : {std::tuple{26, 3, 1.0f}, std::tuple{32, 3, 1.25f}}) {
    const TDispositionOutils d = DispositionPanneauxOutils(L, E, codim, 60, 14);
    // QRect::right() is left + width - 1, so the edge is computed here as the first column after
    // the rectangle; the gaps below then come out as whole multiples of E.
    const auto droite = [](const QRect& r) { return r.left() + r.width(); };
    // PBXY and PBBode are both measured from the right edge of PBMode, at one group of spacing E
    // and at three, so they take the same room and neither is placed after the other.
    EXPECT_EQ(d.PBMode.left(), droite(d.PBGeneraux) + 3 * E);
    EXPECT_EQ(d.PBBode.left(), droite(d.PBMode) + 3 * E);
    EXPECT_EQ(d.PBXY.left(), droite(d.PBMode) + E);
    EXPECT_EQ(d.PBXY.width(), droite(d.CBVoieAbscisse) + 4);
    // Each panel holds its buttons, in order, one or two spacings from its right edge.
    const std::array<std::pair<TPanneauOutils, QRect>, 4> panneaux{{{TPanneauOutils::PBGeneraux, d.PBGeneraux},
                                                                    {TPanneauOutils::PBMode, d.PBMode},
                                                                    {TPanneauOutils::PBBode, d.PBBode},
                                                                    {TPanneauOutils::PBZ, d.PBZ}}};
    for (const auto& [panneau, rect] : panneaux) {
      // Starting from 0 makes the first button subject to the same rule as the others: at least E
      // from the panel's left edge. The walk relies on TBoutonOutil listing each panel's buttons
      // from left to right.
      int droiteAvant = 0;
      for (int k = 0; k < kNombreBoutonsOutils; ++k) {
        const auto b = static_cast<TBoutonOutil>(k);
        if (DescriptionBouton(b).panneau != panneau) continue;
        const QRect p = PlaceBouton(b, L, E);
        EXPECT_GE(p.left(), droiteAvant + E) << DescriptionBouton(b).nom;
        EXPECT_EQ(p.height() + 2 * E, rect.height());
        droiteAvant = droite(p);
      }
      EXPECT_LE(droiteAvant + E, rect.width()) << static_cast<int>(panneau);
      EXPECT_GE(droiteAvant + 2 * E, rect.width()) << static_cast<int>(panneau);
    }
  }
}

// ---- Sub-modes ------------------------------------------------------------------------------

TEST(SousModes, MeasuresWhileTheImageWindowShowsHidesItWithoutGoingBackToTheTable) {
  testing_support::FakeTimeGuard temps;
  InitialiseTextesUI();
  BancSousModes banc;
  banc.modes.setModeExp(meImage);
  ASSERT_TRUE(banc.fenetre(meImage).visible());
  EXPECT_EQ(banc.fenetre(meImage).preparations, 1);
  EXPECT_FALSE(banc.modes.panneauxDefilementVisibles);

  // The window is 250 pixels wide, so beside a table at 1200 it would reach 1450. It is moved back
  // to 1280 - 250 = 1030, and its height is centred on the table: 200 + (400 - 300) / 2 = 250.
  banc.hote.tableau = QRect(1200, 200, 300, 400);  // far right: the window is pulled in
  banc.modes.setModeExp(meMesures);
  EXPECT_EQ(banc.modes.modeExpGeneral, meMesures);
  EXPECT_FALSE(banc.fenetre(meImage).visible());
  // The image window is hidden with its handler blocked. If the handler ran, it would treat the
  // hide as the user closing the window and go back to the table in the middle of the switch to
  // measures.
  EXPECT_EQ(banc.fenetre(meImage).gestionnaires, 0);
  EXPECT_FALSE(banc.fenetre(meImage).bloqueHide);  // restored after the hide
  FenetreLateraleFactice& mesures = banc.fenetre(meMesures);
  ASSERT_TRUE(mesures.visible());
  EXPECT_EQ(mesures.caption, TextesUI[470]);
  EXPECT_EQ(mesures.position.x(), 1280 - mesures.taille().width());
  EXPECT_EQ(mesures.position.y(), 200 + (400 - mesures.taille().height()) / 2);
  EXPECT_EQ(banc.modes.bouton91, meMesures);
}

TEST(SousModes, ClosingASideWindowReleasesItsButtonAndReturnsToTheTable) {
  testing_support::FakeTimeGuard temps;
  InitialiseTextesUI();
  BancSousModes banc;
  banc.modes.setModeExp(meImage);
  // The count is taken after the sub-mode has opened, so the later comparison sees the redraws
  // caused by the closing and not those of the opening.
  const int dessins = banc.hote.dessins;
  // The fake's bloqueHide is down at this point, so the handler runs and leads back into the
  // sub-modes, as when the user closes the window.
  banc.fenetre(meImage).cacher();  // the user closes it
  EXPECT_EQ(banc.modes.modeExpGeneral, meTableau);
  EXPECT_EQ(banc.modes.bouton91, 0);
  EXPECT_EQ(banc.modes.Caption, TextesUI[469]);
  EXPECT_GT(banc.hote.dessins, dessins);
  // Sub-mode 0 hides any side window left, running its handler.
  banc.modes.setModeExp(meMesures);
  // Going back to the table hides the window with its handler running, unlike a switch from one
  // side window to another, where it is blocked.
  banc.modes.setModeExp(meTableau);
  EXPECT_FALSE(banc.fenetre(meMesures).visible());
  EXPECT_EQ(banc.fenetre(meMesures).gestionnaires, 1);
  EXPECT_EQ(banc.modes.EditMessageA, FormateTexte(TextesUI[141], {2}));
}

TEST(SousModes, OnlyThePreviewOfTheSubModeMayDraw) {
  testing_support::FakeTimeGuard temps;
  InitialiseTextesUI();
  for (int m = meTableau; m <= meImpression; ++m) {
    // A new bench for each sub-mode keeps the flags from depending on the sub-mode tried before.
    BancSousModes banc;
    banc.modes.setModeExp(m);
    // Each oscillogram preview is unblocked by its own sub-mode and blocked in the three others,
    // while the two flags ending in Gr stay raised throughout. The record is in sweep mode, so the
    // abscissa choice is expected to be inactive in all four passes.
    EXPECT_EQ(banc.modes.bloqueDessineApercuEnrOsc, m != meImage) << m;
    EXPECT_EQ(banc.modes.bloqueDessineApercuImpOsc, m != meImpression) << m;
    EXPECT_TRUE(banc.modes.bloqueDessineApercuEnrGr && banc.modes.bloqueDessineApercuImpGr);
    EXPECT_EQ(banc.modes.CBVoieAbscisseActif, banc.dm.modeGeneral == 1);
  }
}

TEST(SousModes, InformationEditCentredInItsPanel) {
  // The two sizes make a different limit bind. At 32 pixels high and scale 1 the limit is 18, as
  // 32 - 4 leaves room for more; at 16 pixels high and scale 1.5 it is 16 - 4 = 12, well below 18
  // * 1.5 = 27.
  for (const auto& [taille, codim] : {std::pair{QSize(300, 32), 1.0f}, std::pair{QSize(300, 16), 1.5f}}) {
    const TDispositionInfo d = DispositionPanneauInfo(taille, 3, codim);
    EXPECT_LE(d.EditMessageA.height(), taille.height() - 4);
    EXPECT_LE(d.EditMessageA.height(), static_cast<int>(18 * codim));
    EXPECT_EQ(d.EditMessageA.left(), 3);
    EXPECT_EQ(d.EditMessageA.left() + d.EditMessageA.width(), taille.width() - 3);
    // The margins above and below may differ by one pixel, when the height left over is odd.
    EXPECT_LE(std::abs(d.EditMessageA.top() - (taille.height() - d.EditMessageA.top() - d.EditMessageA.height())), 1);
    // The product comes before the integer division: a height of 18 gives 36 / 3 = 12, whereas 2 /
    // 3 taken first would be 0.
    EXPECT_EQ(d.hauteurPolice, d.EditMessageA.height() * 2 / 3);
  }
}

// A table, a window size and the top left corner expected for that window. The name is used as the
// test's name, so it must be unique and hold no spaces.
struct CasPlaceLaterale {
  const char* nom;
  QRect tableau;
  QSize fenetre;
  QPoint attendu;
};
class PlaceLaterale : public testing::TestWithParam<CasPlaceLaterale> {};

TEST_P(PlaceLaterale, BesideTheTableInsideTheScreen) {
  const CasPlaceLaterale& c = GetParam();
  EXPECT_EQ(PlaceFenetreLaterale(c.tableau, c.fenetre, 1280, {0, 0, 1280, 984}), c.attendu);
}

// The window takes the table's left edge and is centred on its height, then is pulled inside the
// work area. For the table at 800, 800 + 50 = 850 would end at 1150, so the top moves up to 984 -
// 300 = 684. A window of 1200 cannot fit; centring gives -400 and the result is 0, so its top
// stays in sight and its bottom runs out.
INSTANTIATE_TEST_SUITE_P(
    Tables, PlaceLaterale,
    testing::Values(CasPlaceLaterale{"centred_on_the_table", {100, 200, 300, 400}, {250, 300}, {100, 250}},
                    CasPlaceLaterale{"pulled_left", {1100, 200, 300, 400}, {250, 300}, {1030, 250}},
                    CasPlaceLaterale{"pulled_above_the_work_area_bottom", {100, 800, 300, 400}, {250, 300}, {100, 684}},
                    CasPlaceLaterale{"taller_than_the_work_area", {100, 0, 300, 400}, {250, 1200}, {100, 0}}),
    [](const testing::TestParamInfo<CasPlaceLaterale>& info) { return std::string(info.param.nom); });

// A desktop panel down the screen's right side: the window's frame stays left of it, as it stays
// above one along the bottom.
TEST(PlaceLateraleZone, TheFrameStaysInsideAWorkAreaNarrowerThanTheScreen) {
  const QRect zone(0, 0, 1216, 984);  // a panel of 64 pixels on the right of a 1280-pixel screen
  // The right limit comes from the work area, not from the screen: 1216 - 250 = 966, where the
  // screen alone would give 1030. The second table is far enough left for its place to stay
  // unchanged.
  EXPECT_EQ(PlaceFenetreLaterale({1100, 200, 300, 400}, {250, 300}, 1280, zone), QPoint(966, 250));
  EXPECT_EQ(PlaceFenetreLaterale({100, 200, 300, 400}, {250, 300}, 1280, zone), QPoint(100, 250));
  // A work area that starts right of a panel on the left.
  EXPECT_EQ(PlaceFenetreLaterale({10, 200, 300, 400}, {250, 300}, 1280, QRect(48, 0, 1232, 984)), QPoint(48, 250));
}

// ---- Commands -------------------------------------------------------------------------------

TEST(CommandesOutils, DefaultNamesCountSavesRefusalsAndCancels) {
  BancCommandes b;
  // This file is really created because the commands look on disk to decide whether to ask before
  // replacing.
  const QString existant = b.dossier.filePath(QStringLiteral("exists.rw3"));
  QFile f(existant);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  using R = HoteCommandesFactice::Reponse;
  // The four answers are a save, a choice of the existing file that is then refused, a cancel and
  // a second save. The refusal comes from remplacer, which is still false.
  b.hote.reponses = {R{true, b.dossier.filePath(QStringLiteral("a.rw3"))}, R{true, existant}, R{false, {}},
                     R{true, b.dossier.filePath(QStringLiteral("b.rw3"))}};
  for (int k = 0; k < 4; ++k) b.commandes.SBEnregistrerRW3Click(SBEnregistrerRW3);
  ASSERT_EQ(b.hote.dialogues.size(), 4u);
  // The number is the last word of the proposed name, so the text before it can change without
  // touching these checks.
  const auto numero = [&](std::size_t k) { return b.hote.dialogues[k].nomFichier.section(QLatin1Char(' '), -1); };
  EXPECT_EQ(numero(0), QStringLiteral("001"));
  EXPECT_EQ(numero(1), QStringLiteral("002"));  // refused overwrite: the next proposal repeats it
  EXPECT_EQ(numero(2), QStringLiteral("002"));  // cancelled: the next one skips it
  EXPECT_EQ(numero(3), QStringLiteral("003"));
  EXPECT_TRUE(b.hote.dialogues[0].nomFichier.startsWith(b.dossier.path() + QStringLiteral("/Pelmorax ")));
  ASSERT_EQ(b.hote.questions.size(), 1u);
  EXPECT_EQ(b.hote.questions[0], FormateTexte(TextesUI[463], {existant}));
  EXPECT_EQ(b.hote.ecrits, (std::vector<QString>{b.dossier.filePath(QStringLiteral("a.rw3")),
                                                 b.dossier.filePath(QStringLiteral("b.rw3"))}));
  EXPECT_EQ(b.hote.dialogues[0].filtre, TextesUI[461]);

  // The windows that stay on top are lowered around each command's dialogs and messages.
  EXPECT_EQ(std::count(b.hote.journal.begin(), b.hote.journal.end(), "normalise"), 4);
  const auto question = std::find(b.hote.journal.begin(), b.hote.journal.end(), "question");
  // The slice below takes two entries before the question and one after it, since its end is
  // excluded. Both checks are fatal because the iterators would otherwise leave the journal.
  ASSERT_GE(question - b.hote.journal.begin(), 2);
  ASSERT_LT(question + 1, b.hote.journal.end());
  const std::vector<std::string> refus(question - 2, question + 2);  // the refused overwrite
  EXPECT_EQ(refus, (std::vector<std::string>{"normalise", "dialogue", "question", "restaure"}));

  // Three digits are the least width and not a limit: after 999 the number grows to four digits
  // instead of wrapping or being cut.
  b.commandes.numAcqDef = 999;
  b.hote.reponses = {R{false, {}}};
  b.commandes.SBEnregistrerRW3Click(SBEnregistrerRW3);
  EXPECT_TRUE(b.hote.dialogues.back().nomFichier.endsWith(QStringLiteral("Pelmorax 1000")));
}

TEST(CommandesOutils, TextSaveNameAndSeparatorByFilter) {
  BancCommandes b;
  // The folder's name has a dot on purpose: shortening the file name must leave the path before it
  // untouched.
  const QString dossierPoints = b.dossier.filePath(QStringLiteral("data.v2"));
  ASSERT_TRUE(QDir().mkpath(dossierPoints));
  using R = HoteCommandesFactice::Reponse;
  // The chosen filter, not the typed extension, decides the format. Filter 2 gives .csv with a
  // semicolon and filter 1 gives .txt with a tab, though both answers end in .csv. The name is cut
  // at its first dot, so mesure.b.csv becomes mesure.
  b.hote.reponses = {R{true, dossierPoints + QStringLiteral("/mesure.b.csv"), 2},
                     R{true, dossierPoints + QStringLiteral("/mesure.b.csv"), 1}};
  b.commandes.SBEnregistrerRW3Click(SBEnregistrerTXT);
  b.commandes.SBEnregistrerRW3Click(SBEnregistrerTXT);
  ASSERT_EQ(b.hote.ecrits.size(), 2u);
  EXPECT_EQ(b.hote.ecrits[0], dossierPoints + QStringLiteral("/mesure.csv;"));
  EXPECT_EQ(b.hote.ecrits[1], dossierPoints + QStringLiteral("/mesure.txt\t"));
  EXPECT_EQ(b.commandes.dossierEnregistrements, dossierPoints);
  EXPECT_EQ(b.hote.dialogues[0].filtre, TextesUI[464]);
}

// The open dialog starts in the saving folder (the Documents folder at first), then where the
// user last saved or opened, proposing the file last opened.
TEST(CommandesOutils, TheOpenDialogStartsWhereTheLastSaveWent) {
  BancCommandes b;
  const QString ailleurs = b.dossier.filePath(QStringLiteral("ailleurs"));
  ASSERT_TRUE(QDir().mkpath(ailleurs));
  using R = HoteCommandesFactice::Reponse;
  // In order: an open that is cancelled, a text save into another folder, an open that names a
  // file which does not exist, and an open that is cancelled. The last dialog shows that a chosen
  // name is remembered even when there was no file to read.
  b.hote.reponses = {R{false, {}}, R{true, ailleurs + QStringLiteral("/essai.txt")},
                     R{true, b.dossier.filePath(QStringLiteral("absent.PMR"))}, R{false, {}}};
  b.commandes.SBEnregistrerRW3Click(SBOuvrirPm);
  b.commandes.SBEnregistrerRW3Click(SBEnregistrerTXT);
  b.commandes.SBEnregistrerRW3Click(SBOuvrirPm);
  b.commandes.SBEnregistrerRW3Click(SBOuvrirPm);
  ASSERT_EQ(b.hote.dialogues.size(), 4u);
  EXPECT_EQ(QFileInfo(b.hote.dialogues[0].nomFichier).absolutePath(), b.dossier.path());
  // The text save moved the folder, and the open dialog follows it: both share one folder rather
  // than each keeping its own.
  EXPECT_EQ(QFileInfo(b.hote.dialogues[2].nomFichier).absolutePath(), ailleurs);
  EXPECT_EQ(b.hote.dialogues[3].nomFichier, b.dossier.filePath(QStringLiteral("absent.PMR")));
}

TEST(CommandesOutils, TimeIntervalCheckOnlyInSweepAndXY) {
  for (int mg = 0; mg <= 4; ++mg) {
    BancCommandes b;
    b.dm.modeGeneral = mg;
    // The start of 1.0 lies far beyond the record's length of 0.01. In the modes where the check
    // applies, each of the two saves is refused before its dialog opens; in the others both
    // dialogs open and are cancelled, as the script is empty.
    b.hote.debut = 1.0f;  // after the record's end: an empty interval
    b.commandes.SBEnregistrerRW3Click(SBEnregistrerTXT);
    b.commandes.SBEnregistrerRW3Click(SBEnregistrerRW3);
    const bool refuse = mg <= 1;
    EXPECT_EQ(b.hote.dialogues.size(), refuse ? 0u : 2u) << mg;
    EXPECT_EQ(b.hote.informations.size(), refuse ? 2u : 0u) << mg;
    // The message also needs the windows that stay on top lowered first and raised afterwards,
    // even though no file dialog follows.
    if (refuse)
      EXPECT_EQ(std::vector<std::string>(b.hote.journal.begin(), b.hote.journal.begin() + 3),
                (std::vector<std::string>{"normalise", "information", "restaure"}));
    if (refuse && !b.hote.informations.empty())
      EXPECT_EQ(b.hote.informations[0], FormateTexte(TextesUI[460], {QStringLiteral("\r\n")}));
  }
}

TEST(CommandesOutils, HelpTopicBySubMode) {
  BancCommandes b;
  const std::array<int, 4> sujets{4000, 4008, 4009, 4010};
  for (int m = meTableau; m <= meImpression; ++m) {
    b.sous.modes.setModeExp(m);
    // The topic is checked twice: through the button, which has to read the current sub-mode, and
    // directly through SujetAideSousMode.
    b.commandes.SBEnregistrerRW3Click(SBAideExploitation);
    EXPECT_EQ(b.hote.sujets.back(), sujets[static_cast<std::size_t>(m)]);
    EXPECT_EQ(SujetAideSousMode(m), sujets[static_cast<std::size_t>(m)]);
  }
}

TEST(CommandesOutils, PrintWithoutAPrinterChangesNothing) {
  BancCommandes b;
  // Any status other than kImprimanteUtilisable means no printing. Starting from the measures
  // sub-mode shows that the refusal also leaves the side window already open in place.
  b.sous.modes.statutImprimante = 1;
  b.sous.modes.setModeExp(meMesures);
  const QString caption = b.sous.fenetre(meMesures).caption;
  b.commandes.SBEnregistrerRW3Click(SBImprimer);
  EXPECT_EQ(b.sous.modes.modeExpGeneral, meMesures);
  EXPECT_NE(b.sous.modes.bouton91, meImpression);
  EXPECT_TRUE(b.sous.fenetre(meMesures).visible());
  EXPECT_FALSE(b.sous.fenetre(meImpression).visible());
  EXPECT_EQ(b.hote.apercusImpression, 0);
  // With a printer it goes to printing and back.
  b.sous.modes.statutImprimante = kImprimanteUtilisable;
  // The first click hides the measures window, opens printing and draws the preview once; the next
  // click on the same button leaves printing for the table.
  b.commandes.SBEnregistrerRW3Click(SBImprimer);
  EXPECT_EQ(b.sous.modes.bouton91, meImpression);
  EXPECT_EQ(b.hote.apercusImpression, 1);
  EXPECT_FALSE(b.sous.fenetre(meMesures).visible());
  b.commandes.SBEnregistrerRW3Click(SBImprimer);
  EXPECT_EQ(b.sous.modes.modeExpGeneral, meTableau);
  (void)caption;
}

TEST(CommandesOutils, MeasuresAndImageButtonsToggleTheirSubMode) {
  BancCommandes b;
  for (const auto& [bouton, mode] : {std::pair{SBMesuresEcran, meMesures}, std::pair{SBenregistrerImage, meImage}}) {
    b.commandes.SBEnregistrerRW3Click(bouton);
    EXPECT_EQ(b.sous.modes.modeExpGeneral, mode);
    EXPECT_EQ(b.sous.modes.bouton91, mode);
    b.commandes.SBEnregistrerRW3Click(bouton);
    EXPECT_EQ(b.sous.modes.modeExpGeneral, meTableau);
    EXPECT_EQ(b.sous.modes.bouton91, 0);
  }
  // Four clicks give a single image preview: opening the image sub-mode draws it, while closing it
  // and both measures clicks do not.
  EXPECT_EQ(b.hote.apercusImage, 1);
  DrapeauxApercu() = {};
}

TEST(CommandesOutils, CloseSetsTheListingMarksAndEndsWithOne) {
  BancCommandes b;
  // The counts differ from each other and from their starting marks, so a mark taken from the
  // wrong list is likely to show: the expected values are 1, 1, 2 and 3.
  b.dm.nbVMS = 2;
  b.dm.nbCDZ = 3;
  b.dm.nbCourbesZ = 4;
  b.sous.modes.setModeExp(meMesures);
  // Closing leaves the measures sub-mode, moves the marks to the last entries so that the next
  // opening lists just what was added since, asks for any preview under way to be abandoned, and
  // ends the dialog with 1.
  b.commandes.SBEnregistrerRW3Click(SBFermerGestion);
  EXPECT_EQ(b.hote.resultat, 1);
  EXPECT_EQ(b.sous.modes.modeExpGeneral, meTableau);
  EXPECT_EQ(b.dm.dernVMMAJ, b.dm.nbVM - 1);
  EXPECT_EQ(b.dm.dernVMSMAJ, b.dm.nbVMS - 1);
  EXPECT_EQ(b.dm.dernCDZMAJ, b.dm.nbCDZ - 1);
  EXPECT_EQ(b.dm.dernCMZMAJ, b.dm.nbCourbesZ - 1);
  EXPECT_TRUE(DrapeauxApercu().abandonApercu);
  DrapeauxApercu() = {};
}

TEST(CommandesOutils, MeasurementFilesOpenedOnlyWhenTheyExistHourglassForNewFiles) {
  BancCommandes b;
  using R = HoteCommandesFactice::Reponse;
  const QString nouveau = b.dossier.filePath(QStringLiteral("essai.b.pmr"));
  const QString ecrit = b.dossier.filePath(QStringLiteral("essai.PMR"));
  // The first answer is for the save and the other two for the opens. The typed name essai.b.pmr
  // is cut at its first dot and given the extension .PMR, so what is written is essai.PMR.
  b.hote.reponses = {R{true, nouveau}, R{true, b.dossier.filePath(QStringLiteral("gone.PMR"))}, R{true, ecrit}};
  b.commandes.SBEnregistrerRW3Click(SBEnregistrerPm);
  ASSERT_EQ(b.hote.ecrits, std::vector<QString>{ecrit});
  EXPECT_EQ(b.hote.dialogues[0].filtre, TextesUI[808]);
  // The count compares whole strings, so the entry "fin sablier" that ends the wait is not counted
  // with the one that starts it.
  EXPECT_EQ(std::count(b.hote.journal.begin(), b.hote.journal.end(), "sablier"), 1);
  // The fake writer left nothing on disk, so the file is created here; the temporary QFile closes
  // it at the end of the statement. Without it, the second open would find nothing to read and the
  // later save would ask no question.
  QFile(ecrit).open(QIODevice::WriteOnly);        // the writer's file
  b.commandes.SBEnregistrerRW3Click(SBOuvrirPm);  // a path that no longer exists: nothing read
  EXPECT_EQ(b.hote.ecrits.size(), 1u);
  // The path is kept as the last one chosen although nothing was read from it.
  EXPECT_EQ(b.commandes.nomfichierPm, b.dossier.filePath(QStringLiteral("gone.PMR")));
  b.commandes.SBEnregistrerRW3Click(SBOuvrirPm);
  EXPECT_EQ(b.hote.ecrits.back(), QStringLiteral("lu ") + ecrit);
  EXPECT_TRUE(b.hote.dialogues.back().ouverture);
  // Saving over the existing file (after Yes) shows no hourglass.
  b.hote.remplacer = true;
  b.hote.reponses = {R{true, ecrit}};
  const auto sabliers = std::count(b.hote.journal.begin(), b.hote.journal.end(), "sablier");
  b.commandes.SBEnregistrerRW3Click(SBEnregistrerPm);
  EXPECT_EQ(b.hote.ecrits.back(), ecrit);
  EXPECT_EQ(std::count(b.hote.journal.begin(), b.hote.journal.end(), "sablier"), sabliers);
}

TEST(CommandesOutils, TransfersGoStraightToTheirNeighbour) {
  BancCommandes b;
  // A start this late would make a save in sweep mode be refused, so the empty list of messages
  // proves that the transfer skips the check.
  b.hote.debut = 1e9f;  // no check applies to the transfers
  b.commandes.SBEnregistrerRW3Click(SBTransfertFENRAPRO);
  EXPECT_EQ(b.hote.ecrits, std::vector<QString>{QStringLiteral("Fenra")});
  EXPECT_TRUE(b.hote.informations.empty());
}

// ---- Image files ----------------------------------------------------------------------------

TEST(ImageOscillogramme, JpegQualityFromTheCompressionRate) {
  // The application object has to exist before the image files are handled, as Qt loads its image
  // format plugins through it.
  testing_support::qtApp();
  QTemporaryDir dossier;
  const QImage image = ImageDegradee();
  // The rate runs against Qt's quality: 1 gives 100, 50 gives 51 and 100 gives 1. The rates from 1
  // to 100 therefore never reach quality 0.
  for (int taux : {1, 50, 100}) {
    EXPECT_EQ(QualiteJPEG(taux), 101 - taux);
    const QString nous = dossier.filePath(QStringLiteral("n%1.jpg").arg(taux));
    const QString reference = dossier.filePath(QStringLiteral("r%1.jpg").arg(taux));
    ASSERT_TRUE(EcritImage(image, nous, TFormatImage::JPEG, taux, false).isEmpty());
    // The reference is written by Qt's own encoder from the same image, so equal bytes prove that
    // the quality passed is right and that nothing else about the writing differs.
    QImageWriter w(reference, "jpeg");
    w.setQuality(101 - taux);
    ASSERT_TRUE(w.write(image));
    QFile a(nous), r(reference);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && r.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), r.readAll()) << taux;
  }
  EXPECT_LT(QFileInfo(dossier.filePath(QStringLiteral("n100.jpg"))).size(),
            QFileInfo(dossier.filePath(QStringLiteral("n1.jpg"))).size());
}

TEST(ImageOscillogramme, MonochromeJpegHasOneComponent) {
  testing_support::qtApp();
  QTemporaryDir dossier;
  for (const bool mono : {true, false}) {
    const QString chemin = dossier.filePath(mono ? QStringLiteral("m.jpg") : QStringLiteral("c.jpg"));
    ASSERT_TRUE(EcritImage(ImageDegradee(), chemin, TFormatImage::JPEG, 50, mono).isEmpty());
    QImageReader lecteur(chemin);
    const QImage relue = lecteur.read();
    ASSERT_FALSE(relue.isNull());
    // Both properties are compared with mono, so the colour file is checked as well: it must come
    // back neither in the grey format nor with grey pixels throughout.
    EXPECT_EQ(relue.format() == QImage::Format_Grayscale8, mono);
    EXPECT_EQ(relue.isGrayscale(), mono);
    // The JPEG header's component count (SOF0: marker, length, precision, height, width, count).
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray octets = f.readAll();
    const qsizetype sof = octets.indexOf(QByteArray("\xFF\xC0", 2));
    ASSERT_GE(sof, 0);
    // The offset counts from the marker: 2 bytes of marker, 2 of length, 1 of precision, 2 of
    // height and 2 of width make 9, and the next byte is the number of components.
    EXPECT_EQ(static_cast<int>(octets[sof + 9]), mono ? 1 : 3);
  }
}

TEST(ImageOscillogramme, SaveErrorsAreReportedForBothFormats) {
  testing_support::qtApp();
  for (const auto format : {TFormatImage::Bitmap, TFormatImage::JPEG}) {
    BancCommandes b;
    b.hote.format = format;
    b.hote.image = ImageDegradee();
    using R = HoteCommandesFactice::Reponse;
    // The first path lies in a folder that does not exist, so the write must fail; the second is
    // writable. The same pair is tried for both formats, as each could report its failure
    // differently.
    b.hote.reponses = {R{true, b.dossier.filePath(QStringLiteral("missing/dir/osc.x"))},
                       R{true, b.dossier.filePath(QStringLiteral("osc.x"))}};
    b.commandes.EnregistrerImage();
    EXPECT_EQ(b.hote.erreurs.size(), 1u);
    // A failed save does not use up the picture number. It goes from 1 to 2 with the first image
    // really written, and stays at 2 when the overwrite below is refused.
    EXPECT_EQ(b.commandes.numOscillogrammeDefaut, 1);
    b.commandes.EnregistrerImage();
    EXPECT_EQ(b.hote.erreurs.size(), 1u);
    EXPECT_EQ(b.commandes.numOscillogrammeDefaut, 2);
    // The chosen name keeps its dot: only a picture extension would go.
    const QString ecrit =
        b.dossier.filePath(format == TFormatImage::Bitmap ? QStringLiteral("osc.x.bmp") : QStringLiteral("osc.x.jpg"));
    // Reading the file back proves that a picture was written under the expected name; if it were
    // missing, the image would be null and its size would not match.
    const QImage relue(ecrit);
    EXPECT_EQ(relue.size(), b.hote.image.size());
    EXPECT_EQ(b.hote.dialogues[0].nomFichier, b.dossier.path() + QStringLiteral("/Oscillogramme n°1"));
    // An existing file needs a Yes, asked with the file name only.
    b.hote.reponses = {R{true, ecrit}};
    b.commandes.EnregistrerImage();
    ASSERT_EQ(b.hote.questions.size(), 1u);
    EXPECT_EQ(b.hote.questions[0], FormateTexte(TextesUI[463], {QFileInfo(ecrit).fileName()}));
    EXPECT_EQ(b.commandes.numOscillogrammeDefaut, 2);
  }
}

// Only a picture extension typed with the name goes: a title with a dot keeps its number, and the
// next title's image does not ask to replace the first.
TEST(ImageOscillogramme, TheChosenNameLosesOnlyAPictureExtension) {
  testing_support::qtApp();
  // The first two names would both become "Oscillogram no" if they were cut at the dot, and the
  // second would then ask to replace the first. photo.JPEG shows that the extension is recognised
  // in capitals and replaced by that of the chosen format, even a different one. Text and
  // measurement saves behave otherwise: they cut the name at its first dot.
  const struct {
    const char* choisi;
    TFormatImage format;
    const char* ecrit;
  } cas[] = {{"Oscillogram no. 1", TFormatImage::Bitmap, "Oscillogram no. 1.bmp"},
             {"Oscillogram no. 2", TFormatImage::Bitmap, "Oscillogram no. 2.bmp"},
             {"Oscillogramme n°3.jpg", TFormatImage::JPEG, "Oscillogramme n°3.jpg"},
             {"photo.JPEG", TFormatImage::Bitmap, "photo.bmp"},
             {"filtre 1.5 kHz", TFormatImage::JPEG, "filtre 1.5 kHz.jpg"}};
  // One bench serves all the cases, so the files stay in the same folder and any clash between two
  // names would raise a question.
  BancCommandes b;
  b.hote.image = ImageDegradee();
  for (const auto& c : cas) {
    SCOPED_TRACE(c.choisi);
    // The names hold a degree sign in UTF-8, so they are converted with fromUtf8; reading them as
    // Latin-1 would give another file name.
    b.hote.format = c.format;
    b.hote.reponses = {HoteCommandesFactice::Reponse{true, b.dossier.filePath(QString::fromUtf8(c.choisi))}};
    b.commandes.EnregistrerImage();
    EXPECT_TRUE(QFileInfo::exists(b.dossier.filePath(QString::fromUtf8(c.ecrit))));
  }
  EXPECT_TRUE(b.hote.questions.empty()) << "a file was to be replaced";
  EXPECT_TRUE(b.hote.erreurs.empty());
}

TEST(ImageOscillogramme, RefusedClipboardGivesItsMessage) {
  BancCommandes b;
  b.commandes.CopiePressePapiers();
  ASSERT_EQ(b.hote.informations.size(), 1u);
  EXPECT_EQ(b.hote.informations[0], FormateTexte(TextesUI[468], {QStringLiteral("\r\n")}));
}

// ---- Picture sheet and faces ----------------------------------------------------------------

TEST(FeuilleFaces, ShippedSheetIsOurDrawing) {
  testing_support::qtApp();
  const QImage dessin = DessineFeuilleFaces();
  // The fresh drawing is saved before any comparison, so it can be looked at when one of the
  // checks below fails.
  ASSERT_TRUE(dessin.save(SortieOutils("tool_bar_faces.png")));
  const QImage livree = FeuilleFacesLivree();
  ASSERT_FALSE(livree.isNull());
  // The size is given as numbers and then through the constants, so a change of the constants
  // cannot pass unseen: 4 faces of 64 pixels make 256, and 35 rows of 64 make 2240.
  EXPECT_EQ(livree.size(), QSize(256, 2240));
  EXPECT_EQ(livree.size(), QSize(4 * kCoteCellule, kLignesFeuille * kCoteCellule));
  // Rows picture different buttons: no two rows' up faces are the same.
  for (int a = 0; a < kLignesFeuille; ++a)
    for (int b = a + 1; b < kLignesFeuille; ++b)
      EXPECT_NE(livree.copy(0, 64 * a, 64, 64), livree.copy(0, 64 * b, 64, 64)) << a << " " << b;
  // Anti-aliasing may differ by a unit between builds of the drawing library.
  int ecartMax = 0;
  for (int y = 0; y < livree.height(); ++y)
    for (int x = 0; x < livree.width(); ++x) {
      // The difference is taken for each colour channel and the largest over the whole sheet is
      // kept, so one wrong pixel is enough to fail and small differences do not add up.
      const QRgb p = livree.pixel(x, y), q = dessin.pixel(x, y);
      ecartMax = std::max(
          {ecartMax, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
    }
  EXPECT_LE(ecartMax, 2);
}

TEST(FeuilleFaces, FacesAreBoxAveragedCellsWithTheTransparentKey) {
  testing_support::qtApp();
  // A sheet of uniform cells: every scaled face is its cell's colour.
  QImage feuille(kLargeurFeuille, kHauteurFeuille, QImage::Format_RGB888);
  // The four columns have clearly different colours, from (20, 200, 90) for the first to (170, 80,
  // 90) for the last, so a face taken from the wrong column or mixed with its neighbour cannot
  // match.
  const auto couleur = [](int i) { return qRgb(20 + 50 * i, 200 - 40 * i, 90); };
  for (int i = 0; i < 4; ++i) {
    for (int y = 0; y < feuille.height(); ++y)
      for (int x = 64 * i; x < 64 * (i + 1); ++x) feuille.setPixel(x, y, couleur(i));
  }
  for (int L : {18, 26, 40}) {
    // Each face gets a cell of L + 4 pixels in both directions. For L = 26 the strip is 120 by 30.
    // The row at 320 is the sixth of the sheet, though in this test sheet all rows look the same.
    const QImage g = GlyphQuatreFaces(feuille, 320, L);
    ASSERT_EQ(g.size(), QSize(4 * (L + 4), L + 4));
    for (int i = 0; i < 4; ++i) {
      const int x0 = i * (L + 4);
      // The face fills the columns from x0 + 2 to x0 + 1 + L and the rows from 1 to L; these two
      // checks take its opposite corners. What lies around it has the transparent colour, which
      // FaceTransparente turns into an alpha of 0 while the face itself stays opaque.
      EXPECT_EQ(g.pixel(x0 + 2, 1), couleur(i)) << L;
      EXPECT_EQ(g.pixel(x0 + 1 + L, L), couleur(i));
      EXPECT_EQ(g.pixel(x0, L + 3), kCouleurTransparente);
      const QImage face = FaceTransparente(g, i);
      EXPECT_EQ(qAlpha(face.pixel(0, L + 3)), 0);
      EXPECT_EQ(qAlpha(face.pixel(0, 0)), 0);
      EXPECT_EQ(qAlpha(face.pixel(2 + L / 2, 1 + L / 2)), 255);
    }
  }
  // With the real sheet, each face is the resampling of its cell.
  const QImage livree = FeuilleFacesLivree();
  const int L = 26;
  const QImage g = GlyphQuatreFaces(livree, DescriptionBouton(SBImprimer).haut, L);
  // The target's size decides the scale, so the image has to be created at L by L before the call.
  QImage attendu(L, L, QImage::Format_RGB888);
  TDrapeauxApercu sansArret;  // (not the window's flags, which another test may have left raised)
  redimensionneBitmap(livree.copy(64 * 2, DescriptionBouton(SBImprimer).haut, 64, 64), attendu, sansArret);
  // The third face is compared: column 2 * 64 = 128 in the sheet and column 2 * 30 + 2 = 62 in the
  // strip, past the border on its left and top.
  EXPECT_EQ(g.copy(2 * (L + 4) + 2, 1, L, L), attendu);
}

TEST(BarreOutils, ButtonsPlacedWithFacesHelpAndSignals) {
  testing_support::qtApp();
  testing_support::FakeTimeGuard temps;
  DrapeauxApercu() = {};
  // Both flags are raised beforehand so that the check after PrepareOutils can tell restoring from
  // clearing. With the flags at their defaults the two would look the same.
  DrapeauxApercu().redessinerApercu = true;
  DrapeauxApercu().abandonApercu = true;
  TBarreOutilsMesures barre;
  barre.PrepareOutils(26, 3);
  EXPECT_TRUE(DrapeauxApercu().redessinerApercu && DrapeauxApercu().abandonApercu);  // restored
  EXPECT_FALSE(barre.bloqueRedim);
  for (int k = 0; k < kNombreBoutonsOutils; ++k) {
    const auto b = static_cast<TBoutonOutil>(k);
    // A button's place is a number of button widths plus a number of spacings, both from its
    // description, and it is relative to its own panel rather than to the bar.
    EXPECT_EQ(barre.bouton(b)->geometry(),
              QRect(DescriptionBouton(b).nL * 26 + DescriptionBouton(b).nE * 3, 3, 26, 26));
    EXPECT_EQ(barre.bouton(b)->parentWidget(), barre.panneau(DescriptionBouton(b).panneau));
  }
  // 13 * 26 + 28 * 3 = 338 + 84 = 422 pixels.
  EXPECT_EQ(barre.panneau(TPanneauOutils::PBGeneraux)->width(), 13 * 26 + 28 * 3);
  // Calc: enabled without a suite too (its file is always written); its face row follows the
  // suites found.
  EXPECT_TRUE(barre.bouton(SBTransfertOOLOCalc)->isEnabled());
  EXPECT_NE(barre.bouton(SBTransfertOOLOCalc)->faceCourante(), faceInactive);
  // Preparing a second time must work on the buttons that exist already; the two added arguments
  // tell which suites were found.
  barre.PrepareOutils(26, 3, true, false);
  EXPECT_TRUE(barre.bouton(SBTransfertOOLOCalc)->isEnabled());
  // These are tops of rows in the face sheet, all multiples of 64: rows 4, 33 and 34. Row 34, the
  // last one, serves both when the two suites are present and when neither is.
  EXPECT_EQ(LigneBoutonCalc(true, false), 256);
  EXPECT_EQ(LigneBoutonCalc(false, true), 2112);
  EXPECT_EQ(LigneBoutonCalc(true, true), 2176);
  EXPECT_EQ(LigneBoutonCalc(false, false), 2176);

  barre.MontreSousMode(meImpression);
  EXPECT_EQ(barre.bouton(SBImprimer)->faceCourante(), faceEnfoncee);
  EXPECT_EQ(barre.bouton(SBMesuresEcran)->faceCourante(), faceHaut);
  barre.MontreSousMode(meTableau);
  EXPECT_FALSE(barre.bouton(SBImprimer)->isChecked() || barre.bouton(SBMesuresEcran)->isChecked());

  std::vector<int> commandes, aides;
  // The receivers run within the click or the sent event, so the lists can be checked at once,
  // without running an event loop.
  QObject::connect(&barre, &TBarreOutilsMesures::commande, [&](int b) { commandes.push_back(b); });
  QObject::connect(&barre, &TBarreOutilsMesures::aide, [&](int s) { aides.push_back(s); });
  barre.bouton(SBFermerGestion)->click();
  ASSERT_EQ(commandes.size(), 1u);
  EXPECT_EQ(commandes[0], static_cast<int>(SBFermerGestion));
  const auto clicDroit = [&](TBoutonOutil b) {
    // The release is sent without a press before it: help follows the release of the right button,
    // and the button must not take it for a command.
    QMouseEvent relache(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::RightButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(barre.bouton(b), &relache);
  };
  clicDroit(SBImprimer);
  clicDroit(SBModeZ);  // no help on the impedance mode button
  clicDroit(SBZReZ);
  // The spectrum button's help depends on an option that the bar asks for through this function at
  // the time of the click.
  barre.optionModeSpectre2 = [] { return 1; };
  clicDroit(SBModeSpectre);
  // Four right clicks give two topics, so the button of the real part of Z has no help either.
  ASSERT_EQ(aides.size(), 2u);
  // A help topic is the tag divided by 10000: 40100000 gives 4010, the same topic as the help
  // button gives in the printing sub-mode.
  EXPECT_EQ(aides[0], 40100000 / 10000);
  EXPECT_EQ(aides[1], TagModeSpectre(1) / 10000);
  EXPECT_EQ(TagModeSpectre(0), 40230000);
  EXPECT_EQ(commandes.size(), 1u);  // a right click is no command
  DrapeauxApercu() = {};
}

TEST(BarreOutils, ButtonsDriveTheModelsAndShowTheirState) {
  testing_support::qtApp();
  testing_support::FakeTimeGuard temps;
  InitialiseTextesUI();
  TDonnees dm = EnregistrementModes(2, {0, 1});
  HoteSousModesFactice hoteSousModes;
  HoteModesFactice hoteModes;
  HoteCommandesFactice hoteCommandes;
  QWidget fenetre;
  // The record and the three hosts are declared before the tools, which work on them by reference
  // and so must be destroyed first.
  TOutilsMesures outils(dm, hoteSousModes, hoteModes, hoteCommandes, &fenetre);
  outils.PrepareOutils(1.25f, false, false);
  // 26 * 1.25 = 32.5 is cut to 32, and the spacing stays at 3. The bar's height adds four spacings
  // to the button: 32 + 12 = 44.
  EXPECT_EQ(outils.larBtn, 32);
  EXPECT_EQ(outils.espaBtn, 3);
  EXPECT_EQ(outils.barre->height(), 32 + 4 * 3);
  outils.MontreEtat();
  TBarreOutilsMesures& barre = *outils.barre;
  EXPECT_TRUE(barre.bouton(SBModeBalayage)->isChecked());
  EXPECT_TRUE(barre.bouton(SBModeXY)->isEnabled());
  EXPECT_FALSE(barre.bouton(SBModeSpectre)->isEnabled());
  // isHidden is used because the window is never shown: isVisible would be false for every panel
  // and would prove nothing.
  EXPECT_TRUE(barre.panneau(TPanneauOutils::PBBode)->isHidden());

  // A click takes the whole path: the bar's signal reaches the commands, these change the
  // sub-mode, and the result comes back to the bar as pressed or released buttons.
  barre.bouton(SBMesuresEcran)->click();
  EXPECT_EQ(outils.sousModes.modeExpGeneral, meMesures);
  EXPECT_TRUE(barre.bouton(SBMesuresEcran)->isChecked());
  barre.bouton(SBenregistrerImage)->click();
  EXPECT_EQ(outils.sousModes.modeExpGeneral, meImage);
  // The button of the sub-mode that was left has to be released by the bar itself; otherwise two
  // sub-modes would look active at once.
  EXPECT_FALSE(barre.bouton(SBMesuresEcran)->isChecked());
  EXPECT_TRUE(barre.bouton(SBenregistrerImage)->isChecked());
  barre.bouton(SBenregistrerImage)->click();
  EXPECT_EQ(outils.sousModes.modeExpGeneral, meTableau);
  EXPECT_FALSE(barre.bouton(SBenregistrerImage)->isChecked());

  barre.bouton(SBModeXY)->click();
  EXPECT_EQ(dm.modeGeneral, 1);
  EXPECT_TRUE(barre.bouton(SBModeXY)->isChecked());
  EXPECT_FALSE(barre.bouton(SBModeBalayage)->isChecked());
  outils.modesGeneraux.bloqueCBModeGeneralChange = true;
  // Qt changes the checked state of a button on its own before the click is handled. When the
  // model refuses, the bar therefore has to set both buttons back to what the model says.
  barre.bouton(SBModeBalayage)->click();
  EXPECT_EQ(dm.modeGeneral, 1);
  EXPECT_TRUE(barre.bouton(SBModeXY)->isChecked());  // the refused click is undone

  // The window may take the view buttons into its own panels.
  QWidget pbBode(&fenetre), pbZ(&fenetre);
  barre.AccueillePanneaux(&pbBode, &pbZ);
  EXPECT_EQ(barre.bouton(SBBodeBlack)->parentWidget(), &pbBode);
  EXPECT_EQ(barre.bouton(SBFreqLogZ)->parentWidget(), &pbZ);
  outils.PrepareOutils(1.0f, false, false);
  // With the view buttons moved out, the bar ends after PBMode: 3 + 422 + 9 + 148 + 3 = 585
  // pixels.
  EXPECT_EQ(barre.width(), 3 + (13 * 26 + 28 * 3) + 3 * 3 + (5 * 26 + 6 * 3) + 3);  // up to PBMode and E
  DrapeauxApercu() = {};

  // A picture of the bar to look at: up, down and disabled faces.
  outils.PrepareOutils(1.0f, true, false);
  barre.bouton(SBMesuresEcran)->click();
  // grab draws the bar into an image even though the window is not on the screen.
  const QImage image = barre.grab().toImage();
  ASSERT_TRUE(image.save(SortieOutils("measurement_tool_bar.png")));
  // The button's geometry is relative to its panel, so the panel's position is added to find it in
  // the picture of the whole bar.
  const QRect imprimer =
      barre.bouton(SBImprimer)->geometry().translated(barre.panneau(TPanneauOutils::PBGeneraux)->pos());
  // The centre of the button is compared with a point just under it, in the spacing of 3 pixels
  // below the buttons. Equal colours would mean that no face was drawn.
  EXPECT_NE(image.pixel(imprimer.center()), image.pixel(imprimer.topLeft() + QPoint(0, imprimer.height() + 2)));
  DrapeauxApercu() = {};
}

// The image-saving window (as wide as the real one) where the place beside the table would cover
// the page's preview: it goes where it covers the least of it, inside the work area, beside the
// preview where there is room; the place beside the table stays where it covers none of it.
struct CasHorsApercu {
  // Places of the table, the preview and the tool bar, then what is expected of the window. The
  // two flags are separate: a small preview can leave room although the table's place has to be
  // given up.
  const char* nom;
  QRect tableau;
  QRect apercu;
  QRect outils;
  bool placeDuTableau;  // the place beside the table is kept
  bool aCote;           // room beside the preview: none of it covered
};
// The test library finds this function by its argument and prints the case's name; without it a
// failure would show the raw bytes of the structure.
void PrintTo(const CasHorsApercu& c, std::ostream* os) { *os << c.nom; }
class PlaceHorsDeLApercu : public testing::TestWithParam<CasHorsApercu> {};

TEST_P(PlaceHorsDeLApercu, TheImageWindowLeavesThePreviewInSight) {
  const CasHorsApercu& c = GetParam();
  BancSousModes banc;
  banc.hote.tableau = c.tableau;
  banc.hote.apercu = c.apercu;
  banc.hote.outils = c.outils;
  // At 1145 pixels wide on a screen of 1280, just 135 remain across. The window can hardly go to
  // the left or right of a preview, so the free room has to be found above or below it.
  const QSize taille(1145, 421);
  auto large = std::make_unique<FenetreLateraleFactice>(banc.modes, meImage, taille);
  // The sub-modes keep a plain pointer to this wider window, which replaces the bench's one of 400
  // by 500.
  banc.modes.setFenetre(meImage, large.get());
  banc.modes.setModeExp(meImage);
  ASSERT_TRUE(large->visible());
  const QRect zone(0, 0, 1280, 984);
  // The place without regard to the preview serves as the measure: the place really taken may not
  // cover more of the preview than this one does.
  const QPoint duTableau = PlaceFenetreLaterale(c.tableau, taille, 1280, zone);
  const QRect place(large->position, taille);
  EXPECT_TRUE(zone.contains(place));
  // Gives the covered area in pixels. An empty intersection is turned into 0 first, so its width
  // and height are never multiplied.
  const auto couvert = [&](const QRect& r) {
    const QRect i = r.intersected(c.apercu);
    return i.isEmpty() ? 0 : i.width() * i.height();
  };
  // An empty rectangle intersects nothing, so the cases without a tool bar pass here by
  // themselves.
  EXPECT_FALSE(place.intersects(c.outils)) << "over the tool bar";
  if (c.placeDuTableau) EXPECT_EQ(large->position, duTableau);
  if (c.aCote) EXPECT_EQ(couvert(place), 0);
  EXPECT_LE(couvert(place), couvert(QRect(duTableau, taille)));
  // Where the window had to move, covering as much as before is not enough: the area must have
  // become smaller.
  if (!c.placeDuTableau) EXPECT_LT(couvert(place), couvert(QRect(duTableau, taille)));
  // large is destroyed before banc, as it was declared later, so the bench's own window is put
  // back to keep the sub-modes from holding a pointer to a deleted one.
  banc.modes.setFenetre(meImage, &banc.fenetre(meImage));
}

// In the first two cases the table's place is (135, 339). The large sheet ends at 770 and leaves
// 214 pixels below, too few for 421, so part of it stays covered. The small one ends at 400 and
// leaves 584, so the window fits under it. In the last case the table's place starts at 540, below
// the sheet's end at 350, and is kept.
INSTANTIATE_TEST_SUITE_P(
    Apercus, PlaceHorsDeLApercu,
    testing::Values(
        // The measurement window on a 1280-pixel screen: the sheet under the window's place, the
        // tool bar above it (the room over the sheet is the tool bar's).
        CasHorsApercu{"sheet_too_large_for_room_beside_it", {1000, 150, 280, 800}, {30, 150, 825, 620},
                      {0, 40, 1280, 60}, false, false},
        // A small sheet at the top: the window goes under it.
        CasHorsApercu{"room_under_the_sheet", {1000, 150, 280, 800}, {30, 100, 600, 300}, {0, 40, 1280, 50}, false, true},
        // No preview: beside the table.
        CasHorsApercu{"no_preview", {1000, 150, 280, 800}, {}, {}, true, false},
        // The place beside the table already leaves the sheet free.
        CasHorsApercu{"table_place_clear", {1000, 600, 280, 300}, {30, 50, 600, 300}, {}, true, true}),
    [](const testing::TestParamInfo<CasHorsApercu>& info) { return std::string(info.param.nom); });

}  // namespace
