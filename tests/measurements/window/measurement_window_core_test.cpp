// The measurement window's core decisions: size and place, number text, Fenra button, closing
// result, Regressi registration, temporary files and the deferred resize.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QMouseEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <stdexcept>
#include <string>

#include "foundation/catalogue.h"
#include "measurements/render/preview_flags.h"
#include "measurements/window/deferred_resize.h"
#include "measurements/window/measurement_instrument_windows.h"
#include "measurements/window/number_text.h"
#include "measurements/window/temporary_files.h"
#include "measurements/window/window_options.h"
#include "measurements/window/window_placement.h"
#include "shell/broadcast.h"
#include "shell/control_bar.h"
#include "shell/message_window.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/fake_time.h"
#include "tests/support/qt_test_app.h"

namespace {

struct CasPlacement {
  const char* nom;
  QSize ecran;
  QRect zone;
  QRect attendu;
};

class PlacementFenetre : public testing::TestWithParam<CasPlacement> {};

TEST_P(PlacementFenetre, FourFifthsAtLeastTheBaseKeptInTheWorkArea) {
  const CasPlacement& c = GetParam();
  const TPlacementFenetreMesures p = PlacementFenetreMesures(c.ecran, c.zone);
  EXPECT_EQ(p.fenetre, c.attendu);
  EXPECT_FLOAT_EQ(p.codimH, c.attendu.width() / 1020.0f);
  EXPECT_FLOAT_EQ(p.codimV, c.attendu.height() / 750.0f);
  EXPECT_TRUE(c.zone.contains(p.fenetre)) << c.nom;
}

INSTANTIATE_TEST_SUITE_P(
    Ecrans, PlacementFenetre,
    testing::Values(
        CasPlacement{"sxga", {1280, 1024}, {0, 0, 1280, 1024}, {128, 102, 1024, 819}},
        CasPlacement{"xga_at_the_minimum", {1024, 768}, {0, 0, 1024, 768}, {2, 9, 1020, 750}},
        CasPlacement{"taskbar_on_top", {1920, 1080}, {0, 40, 1920, 1040}, {192, 88, 1536, 864}},
        // Smaller than the base layout: kept inside the work area.
        CasPlacement{"small_screen", {800, 600}, {0, 0, 800, 560}, {0, 0, 800, 560}},
        CasPlacement{"taskbar_on_the_left", {1024, 768}, {100, 0, 924, 768}, {100, 9, 924, 750}}),
    [](const testing::TestParamInfo<CasPlacement>& info) { return std::string(info.param.nom); });

TEST(PlacementFenetreMesures, CodimOfSxgaScreen) {
  EXPECT_NEAR(PlacementFenetreMesures({1280, 1024}, {0, 0, 1280, 1024}).codimH, 1.0039f, 1e-4);
  EXPECT_FLOAT_EQ(PlacementFenetreMesures({1024, 768}, {0, 0, 1024, 768}).codimH, 1.0f);
}

TEST(ReelVersTexte, SixDigitsWithTheCallersSeparator) {
  const QLocale avant;
  struct Cas {
    float x;
    const char* texte;
  };
  const Cas cas[] = {{123456.7f, "123457"}, {1234567.0f, "1.23457E06"}, {0.0001f, "0.0001"},
                     {0.00001234f, "1.234E-05"}, {-0.5f, "-0.5"}, {0.0f, "0"}};
  for (const Cas& c : cas) {
    EXPECT_EQ(reelVersTexte(c.x, QLatin1Char('.')), QString::fromLatin1(c.texte)) << c.texte;
    EXPECT_EQ(reelVersTexte(c.x, QLatin1Char(',')), QString::fromLatin1(c.texte).replace(QLatin1Char('.'), QLatin1Char(',')));
  }
  EXPECT_EQ(QLocale().name(), avant.name());
  EXPECT_EQ(QLocale().decimalPoint(), avant.decimalPoint());
}

TEST(FenetreMesuresOptions, FenraVersionFromTheMinimalOneOn) {
  EXPECT_FALSE(FenraUtilisable(QStringLiteral("00004.00000.00000.00139")));
  EXPECT_TRUE(FenraUtilisable(QStringLiteral("00004.00000.00000.00140")));
  EXPECT_TRUE(FenraUtilisable(QStringLiteral("00004.00001.00000.00000")));
  EXPECT_FALSE(FenraUtilisable(QStringLiteral("00003.00099.00099.00999")));
}

TEST(FenetreMesuresOptions, ClosingResultFollowsTheSeriesLeft) {
  TDonnees dm;
  EXPECT_EQ(ResultatFermeture(dm), kResultatVide);
  dm.nbCourbesBode = 1;
  EXPECT_EQ(ResultatFermeture(dm), kResultatSeries);
  dm = TDonnees{};
  dm.nbVMS = 2;
  EXPECT_EQ(ResultatFermeture(dm), kResultatSeries);
}

TEST(FenetreMesuresOptions, RegressiListScannedBeforeWriting) {
  QTemporaryDir dossier;
  const QString moi = QStringLiteral("/opt/pelmorax/pelmorax");
  const QString autre = QStringLiteral("/opt/autre/acquisition");
  struct Cas {
    const char* nom;
    QStringList places;  // values "0".. set beforehand
    int attendu;
  };
  const Cas cas[] = {{"already_in_a_later_slot", {autre, QString(), moi.toUpper()}, -1},
                     {"first_slot", {moi}, -1},
                     {"first_empty_slot", {autre, QString(), autre}, 1},
                     {"all_taken", {autre, autre, autre, autre, autre, autre}, -1}};
  int n = 0;
  for (const Cas& c : cas) {
    platform::SettingsStore store(dossier.filePath(QStringLiteral("reg%1.ini").arg(n++)));
    ASSERT_TRUE(store.openKey(QStringLiteral("Software\\Regressi\\Acquisition"), true));
    for (int i = 0; i < c.places.size(); ++i) store.writeString(QString::number(i), c.places[i]);
    store.closeKey();
    EXPECT_EQ(EnregistreDansRegressi(store, moi), c.attendu) << c.nom;
    ASSERT_TRUE(store.openKey(QStringLiteral("Software\\Regressi\\Acquisition"), false));
    int presences = 0;
    for (int i = 0; i < 6; ++i)
      presences += store.readString(QString::number(i)).value_or(QString()).compare(moi, Qt::CaseInsensitive) == 0;
    // Once in the list, never twice; not at all when every slot holds another program.
    EXPECT_EQ(presences, std::string(c.nom) == "all_taken" ? 0 : 1) << c.nom;
    store.closeKey();
  }
  // A missing key is not created.
  platform::SettingsStore vide(dossier.filePath(QStringLiteral("vide.ini")));
  EXPECT_EQ(EnregistreDansRegressi(vide, moi), -1);
  EXPECT_FALSE(vide.keyExists(QStringLiteral("Software\\Regressi\\Acquisition")));
}

// Temporary files with dates written as ISO text, and a deletion that fails for chosen files.
class FichiersTemporaires : public testing::Test {
 protected:
  QString Cree(const QString& nom) {
    const QString chemin = dossier.filePath(nom);
    QFile f(chemin);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    return chemin;
  }
  TFichiersTemporairesRegressi Liste() {
    return TFichiersTemporairesRegressi(
        dossier.path(), [](const QDateTime& d) { return d.toString(Qt::ISODateWithMs).toLower(); },
        [this](const QString& f) { return !bloques.contains(f) && QFile::remove(f); });
  }
  QTemporaryDir dossier;
  QStringList bloques;
};

TEST_F(FichiersTemporaires, LockedFileRecordedChangedFileLeftAndRetriedNextRun) {
  const QString verrouille = Cree(QStringLiteral("a.rw3")), modifie = Cree(QStringLiteral("b.rw3")),
                libre = Cree(QStringLiteral("c.rw3"));
  bloques << verrouille;
  TFichiersTemporairesRegressi liste = Liste();
  liste.Ajoute(verrouille);
  liste.AjouteEntree(modifie, QStringLiteral("2001-01-01t00:00:00.000"));
  liste.Ajoute(libre);
  const QStringList gardees = liste.Nettoie();
  const QString entree = verrouille + QStringLiteral("||") + liste.TexteDate(QFileInfo(verrouille).lastModified());
  EXPECT_EQ(gardees, QStringList{entree});
  EXPECT_TRUE(QFile::exists(verrouille));
  EXPECT_TRUE(QFile::exists(modifie));
  EXPECT_FALSE(QFile::exists(libre));
  QFile f(liste.cheminListe());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), (entree + QStringLiteral("\r\n")).toLatin1());
  f.close();

  // The next run reads the list back and tries again; with no failure the list file goes.
  bloques.clear();
  TFichiersTemporairesRegressi suivante = Liste();
  suivante.LitListe();
  EXPECT_EQ(suivante.aSupprimer(), QStringList{entree});
  EXPECT_TRUE(suivante.Nettoie().isEmpty());
  EXPECT_FALSE(QFile::exists(verrouille));
  EXPECT_FALSE(QFile::exists(liste.cheminListe()));
}

// A window whose drawing can be made to throw.
struct HoteRedim : THoteRedimensionnement {
  void Redisposition(int) override { ++redispositions; }
  void MAJCurseursExp(int) override {}
  void MAJExtremitesGradBode() override {}
  void afficheMesures() override {}
  void Dessine() override {
    ++dessins;
    if (echoue) throw std::runtime_error("drawing failed");
  }
  int redispositions = 0, dessins = 0;
  bool echoue = false;
};

TEST(RedimensionnementDiffere, TenResizesGiveOneRedrawAfterTheLast) {
  testing_support::qtApp();
  testing_support::FakeTimeGuard temps;
  HoteRedim hote;
  TDrapeauxApercu drapeaux;
  TRedimensionnementDiffere r(hote, drapeaux);
  r.initialisationGM = false;
  for (int i = 0; i < 10; ++i) {
    r.FormResize();
    EXPECT_FALSE(r.panneaux.tousVisibles());
    temps.clock.advanceMs(20);
    r.minuterie().Verifie();
  }
  EXPECT_EQ(hote.redispositions, 0);
  temps.clock.advanceMs(TRedimensionnementDiffere::kDelaiMs - 20 - 1);
  r.minuterie().Verifie();
  EXPECT_EQ(hote.redispositions, 0);
  temps.clock.advanceMs(1);
  r.minuterie().Verifie();
  EXPECT_EQ(hote.redispositions, 1);
  EXPECT_EQ(hote.dessins, 1);
  EXPECT_TRUE(r.panneaux.tousVisibles());
  temps.clock.advanceMs(1000);
  r.minuterie().Verifie();
  EXPECT_EQ(hote.dessins, 1);
}

TEST(RedimensionnementDiffere, NothingDuringCreation) {
  testing_support::qtApp();
  testing_support::FakeTimeGuard temps;
  HoteRedim hote;
  TDrapeauxApercu drapeaux;
  TRedimensionnementDiffere r(hote, drapeaux);
  r.FormResize();
  EXPECT_FALSE(r.minuterie().Actif());
  r.ModeRedimGM = 1;
  r.TimerRedimGMTimer();
  EXPECT_EQ(hote.redispositions, 0);
}

TEST(RedimensionnementDiffere, PanelsComeBackWhenDrawingThrows) {
  testing_support::qtApp();
  testing_support::FakeTimeGuard temps;
  HoteRedim hote;
  hote.echoue = true;
  TDrapeauxApercu drapeaux;
  TRedimensionnementDiffere r(hote, drapeaux);
  r.initialisationGM = false;
  r.FormResize();
  EXPECT_TRUE(r.bloqueRedimPEcran);
  EXPECT_THROW(r.TimerRedimGMTimer(), std::runtime_error);
  EXPECT_TRUE(r.panneaux.tousVisibles());
  EXPECT_FALSE(r.bloqueRedimPEcran);
  // Through the timer, the failure is reported and the panels are back as well.
  r.FormResize();
  temps.clock.advanceMs(TRedimensionnementDiffere::kDelaiMs);
  r.minuterie().Verifie();
  EXPECT_EQ(hote.dessins, 2);
  EXPECT_TRUE(r.panneaux.tousVisibles());
}

// The tick in a preview sub-mode: a preview running then (its reduction lets the tick through)
// is asked to start over and keeps no stop of the resize's own, but a stop that came from
// elsewhere (the window closed, the sub-mode left) stays for it; with no preview running, the
// resize's stop is lifted and the graph drawn.
TEST(RedimensionnementDiffere, TickRestartsARunningPreviewAndKeepsAnAbandonFromElsewhere) {
  struct Cas {
    const char* nom;
    bool fenetre;          // the window resized (its stop set), else the graph panel
    bool enCours;          // a preview running at the tick
    bool abandonAilleurs;  // a stop set after the resize by something else
    bool abandonApres;
  };
  for (const Cas& c : {Cas{"graph panel, preview running", false, true, false, false},
                       Cas{"window, preview running", true, true, false, false},
                       Cas{"graph panel, preview running, abandoned", false, true, true, true},
                       Cas{"window, no preview running", true, false, false, false}}) {
    SCOPED_TRACE(c.nom);
    testing_support::qtApp();
    testing_support::FakeTimeGuard temps;
    HoteRedim hote;
    TDrapeauxApercu drapeaux;
    TRedimensionnementDiffere r(hote, drapeaux);
    r.initialisationGM = false;
    r.modeExpGeneral = 2;
    if (c.fenetre) r.FormResize();
    else r.PEcranResize();
    drapeaux.apercuEnCours = c.enCours;
    if (c.abandonAilleurs) drapeaux.abandonApercu = true;
    temps.clock.advanceMs(TRedimensionnementDiffere::kDelaiMs);
    r.minuterie().Verifie();
    EXPECT_EQ(hote.dessins, 1);
    EXPECT_EQ(drapeaux.abandonApercu, c.abandonApres);
    if (c.enCours) EXPECT_TRUE(drapeaux.redessinerApercu);
    EXPECT_TRUE(r.panneaux.tousVisibles());
  }
}

TEST(FenetreMesuresVie, CreatedHiddenAfterTheBarAndFreedWithItsOptionsWritten) {
  testing_support::qtApp();
  QTemporaryDir dossier;
  platform::SettingsStore reglages(dossier.filePath(QStringLiteral("reglages.ini")));
  ASSERT_TRUE(reglages.openKey(QStringLiteral("Software\\Pelmorax"), true));
  reglages.writeInteger(QStringLiteral("Nombre d'utilisations"), 41);
  reglages.writeInteger(QStringLiteral("Option transfert vers Excel"), 7);
  reglages.closeKey();
  {
    TFenetresMesures fenetres(reglages, dossier.path(), QStringLiteral("/opt/pelmorax/pelmorax"));
    EXPECT_EQ(fenetres.Mesures(), nullptr);
    fenetres.CreeFenetresSecondaires();
    TFicheOscillo_QL7_GestionMesures* fenetre = fenetres.Mesures();
    ASSERT_NE(fenetre, nullptr);
    EXPECT_FALSE(fenetre->isVisible());
    EXPECT_EQ(fenetre->objectName(), QStringLiteral("FicheOscillo_QL7_GestionMesures"));
    EXPECT_EQ(fenetre->nbUtilisations, 42);
    EXPECT_EQ(fenetre->optionTransfertEXCEL, 7);
    EXPECT_EQ(fenetre->DM2.VoieAbsDo, -1);
    const QRect zone = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(fenetre->geometry(), PlacementFenetreMesures(QGuiApplication::primaryScreen()->geometry().size(), zone).fenetre);
    EXPECT_EQ(fenetre->zone.TBZoomExp.Position, 100);
    // The floating measurements and image-saving windows come later, after the printer.
    EXPECT_EQ(fenetre->FenetreMesuresEcran(), nullptr);
    EXPECT_EQ(fenetre->fenetreImage, nullptr);
    fenetres.CreeFenetresMesuresEtImage();
    ASSERT_NE(fenetre->FenetreMesuresEcran(), nullptr);
    ASSERT_NE(fenetre->fenetreImage, nullptr);
    EXPECT_EQ(fenetre->FenetreMesuresEcran()->parent(), fenetre);
    EXPECT_EQ(fenetre->fenetreImage->parent(), fenetre);
    TFicheOscillo_QL7_enregistrerI* image = fenetre->fenetreImage;
    fenetres.CreeFenetresMesuresEtImage();
    EXPECT_EQ(fenetre->fenetreImage, image);
    fenetres.LibereFenetresSecondaires();
    EXPECT_EQ(fenetres.Mesures(), nullptr);
  }
  ASSERT_TRUE(reglages.openKey(QStringLiteral("Software\\Pelmorax"), false));
  EXPECT_EQ(reglages.readInteger(QStringLiteral("Nombre d'utilisations")), 42);
  EXPECT_EQ(reglages.readInteger(QStringLiteral("Option transfert vers Excel")), 7);
  EXPECT_EQ(reglages.readInteger(QStringLiteral("Option transfert vers Regressi")), 0);
}

// The Regressi program is the control bar's: where every user controls the options it comes from
// the settings and goes back to them, empty while it holds the marker of a failed search; where
// the administrators do, the options file holds it and the settings' value is neither read nor
// written. The transfers' files are named in the Documents folder.
TEST(FenetreMesuresVie, TheBarsRegressiPathKeptInTheSettingsWhenTheUserControlsTheOptions) {
  testing_support::qtApp();
  if (TextesUI[435].isEmpty()) InitialiseTextesUI();
  struct TCas {
    int controleOptions;
    QString fichierOptions, lu, pendant, ecrit;
  };
  const QString autre = QStringLiteral("/srv/r/regressi.exe");
  const TCas cas[] = {
      {1, {}, QStringLiteral("/opt/r/regressi.exe"), QStringLiteral("/opt/r/regressi.exe"), QStringLiteral("/opt/r/regressi.exe")},
      {1, {}, QStringLiteral("/opt/r/regressi.exe"), kCheminRegressiEchec, QString()},
      {1, autre, QString(), QStringLiteral("/home/u/regressi.exe"), QStringLiteral("/home/u/regressi.exe")},
      {0, autre, autre, QStringLiteral("/home/u/regressi.exe"), QStringLiteral("/opt/r/regressi.exe")},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.controleOptions);
    QTemporaryDir dossier;
    platform::SettingsStore reglages(dossier.filePath(QStringLiteral("reglages.ini")));
    ASSERT_TRUE(reglages.openKey(QStringLiteral("Software\\Pelmorax"), true));
    reglages.writeString(QStringLiteral("Chemin de REGRESSI"), QStringLiteral("/opt/r/regressi.exe"));
    reglages.closeKey();
    TReglagesBarre barre;
    barre.options.optionControleOptions = c.controleOptions;
    barre.options.cheminREGRESSI = c.fichierOptions;
    if (c.lu.isEmpty()) {
      ASSERT_TRUE(reglages.openKey(QStringLiteral("Software\\Pelmorax"), true));
      reglages.writeString(QStringLiteral("Chemin de REGRESSI"), QString());
      reglages.closeKey();
    }
    {
      TFicheOscillo_QL7_GestionMesures fenetre(reglages, dossier.path(), QStringLiteral("/opt/p/p"), nullptr, {}, &barre);
      EXPECT_EQ(barre.options.cheminREGRESSI, c.lu);
      EXPECT_EQ(fenetre.cheminsRegressi.cheminREGRESSI, c.lu);
      EXPECT_EQ(fenetre.etatRegressi.dossierDocuments, dossier.path());
      EXPECT_EQ(fenetre.etatRegressi.nfRegBase, TextesUI[435]);
      // The path a transfer sets is the bar's.
      fenetre.cheminsRegressi.cheminREGRESSI = c.pendant;
      EXPECT_EQ(barre.options.cheminREGRESSI, c.pendant);
    }
    ASSERT_TRUE(reglages.openKey(QStringLiteral("Software\\Pelmorax"), false));
    EXPECT_EQ(reglages.readString(QStringLiteral("Chemin de REGRESSI")), c.ecrit) << c.pendant.toStdString();
    reglages.closeKey();
  }
}

// The spectrum mode button's help under the control bar: a right click opens the topic of the
// bar's multi-spectrum option at that moment, the several spectra's or the single one's.
TEST(FenetreMesuresVie, TheSpectrumModeButtonsHelpFollowsTheBarsOption) {
  testing_support::qtApp();
  shell_testing::EtatShellGuard etat;
  QTemporaryDir dossier;
  platform::SettingsStore reglages(dossier.filePath(QStringLiteral("reglages.ini")));
  shell_testing::FabriqueFactice fabrique;
  shell_testing::FenetresEnregistrees fenetresBarre;
  TFicheMessageNonConnexion message;
  Programme().DossierProgramme = dossier.path();
  Programme().FicheMessageNonConnexion = &message;
  fabrique.Declare(1, false);
  TPelmorax barre(TContexteBarre{reglages, fabrique,
                                 {dossier.filePath(QStringLiteral("a")), dossier.filePath(QStringLiteral("b"))},
                                 fenetresBarre, QString(), nullptr});
  barre.FichierAideCHM = QStringLiteral("aide.chm");
  std::vector<int> sujets;
  barre.ouvreAide = [&](const QString&, int sujet) { sujets.push_back(sujet); };
  TFenetresMesures fenetres(reglages, dossier.path(), QStringLiteral("/opt/pelmorax/pelmorax"));
  fenetres.CreeFenetresSecondaires();
  TFicheOscillo_QL7_GestionMesures* fenetre = fenetres.Mesures();
  ASSERT_NE(fenetre, nullptr);
  ASSERT_NE(fenetre->outils, nullptr);
  QWidget* bouton = fenetre->outils->barre->bouton(SBModeSpectre);
  for (const int option : {1, 0, 1}) {
    barre.options.optionModeSpectre2 = option;
    QMouseEvent relache(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::RightButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(bouton, &relache);
  }
  EXPECT_EQ(sujets, (std::vector<int>{4024, 4023, 4024}));
  fenetres.LibereFenetresSecondaires();
}

// The measurement window has its own instance of the programs' messaging component: a program
// of the desktop that lists its peers sees it, under the executable's file name, once the window
// is made; and no longer once it is freed.
TEST(FenetreMesuresVie, ItsOwnInstanceOnTheProgramsBusIsListedUnderTheExecutablesName) {
  testing_support::qtApp();
  QTemporaryDir dossier;
  const QString bus = dossier.filePath(QStringLiteral("bus"));
  platform::SettingsStore reglages(dossier.filePath(QStringLiteral("reglages.ini")));
  TBroadCast pair(nullptr, bus);
  pair.setNomApplication(QStringLiteral("Un autre programme"));
  pair.Loaded();
  const QString executable = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  const auto attends = [&](bool liste) {
    QElapsedTimer t;
    t.start();
    while (pair.ListeNomApplication().contains(executable) != liste && t.elapsed() < 10000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return pair.ListeNomApplication().contains(executable) == liste;
  };
  {
    TFenetresMesures fenetres(reglages, dossier.path(), QStringLiteral("/opt/pelmorax/pelmorax"));
    fenetres.dossierBus = bus;
    fenetres.CreeFenetresSecondaires();
    ASSERT_NE(fenetres.Mesures(), nullptr);
    EXPECT_TRUE(attends(true)) << pair.ListeClient().toStdString();
    EXPECT_EQ(pair.ListeNomApplication().count(executable), 1);
  }
  EXPECT_TRUE(attends(false)) << "still listed after the window went: " << pair.ListeClient().toStdString();
}

// The scope reaches the window through its link while the window exists; its modal showing
// ends when the user closes it (result from the series left) or when the scope closes it with a
// result.
TEST(FenetreMesuresVie, LinkedForTheScopeAndShownModallyUntilClosed) {
  testing_support::qtApp();
  QTemporaryDir dossier;
  platform::SettingsStore reglages(dossier.filePath(QStringLiteral("reglages.ini")));
  TFenetresMesures fenetres(reglages, dossier.path(), QStringLiteral("/opt/pelmorax/pelmorax"));
  EXPECT_EQ(FenetreMesures(), nullptr);
  fenetres.CreeFenetresSecondaires();
  TLienFenetreMesures* lien = FenetreMesures();
  ASSERT_NE(lien, nullptr);
  TFicheOscillo_QL7_GestionMesures& fenetre = *fenetres.Mesures();
  EXPECT_EQ(&lien->DM2(), &fenetre.DM2);
  EXPECT_EQ(&lien->ecranOExp(), &fenetre.ecranOExp);
  EXPECT_NE(&lien->ecranEnrI(), &lien->ecranImpAp());
  EXPECT_FALSE(fenetre.testAttribute(Qt::WA_QuitOnClose));
  // The flags that stop the previews, raised by the closing of a print-options or image-saving
  // window, are cleared for the scope's mode switch.
  DrapeauxApercu().redessinerApercu = DrapeauxApercu().abandonApercu = true;
  lien->RAZArretApercus();
  EXPECT_FALSE(DrapeauxApercu().redessinerApercu);
  EXPECT_FALSE(DrapeauxApercu().abandonApercu);
  struct Cas {
    const char* nom;
    int nbVM;
    bool parLOscillo;
    int attendu;
  };
  for (const Cas& c : {Cas{"closed empty", 0, false, TLienFenetreMesures::kResultatVide},
                       Cas{"closed with series", 2, false, TLienFenetreMesures::kResultatSeries},
                       Cas{"closed by the scope", 0, true, TLienFenetreMesures::kResultatSeries}}) {
    fenetre.DM2.nbVM = c.nbVM;
    bool visiblePendant = false;
    QTimer::singleShot(0, &fenetre, [&] {
      visiblePendant = lien->visible();
      if (c.parLOscillo) lien->fermeAvecResultat(TLienFenetreMesures::kResultatSeries);
      else fenetre.close();
    });
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(lien->montreModal(), c.attendu);
    EXPECT_TRUE(visiblePendant);
    EXPECT_FALSE(fenetre.isVisible());
  }
  fenetres.LibereFenetresSecondaires();
  EXPECT_EQ(FenetreMesures(), nullptr);
}

}  // namespace
