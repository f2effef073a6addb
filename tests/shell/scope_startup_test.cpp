// The start-up sequence with the program's own scope window over the simulated QL7, as the
// program runs it: when the message loop starts, the scope is in the time sweep, its mode and
// acquisition buttons can be used, and its screen shows the grid.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <memory>
#include <vector>
#include <set>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "devices/unit/acquisition_unit.h"
#include "foundation/catalogue.h"
#include "foundation/language_file.h"
#include "generator/generator_window.h"
#include "platform/settings_store.h"
#include "scope/cursors/gl_converters.h"
#include "scope/display/gl_scene.h"
#include "scope/display/window_gl_screen.h"
#include "scope/screen/gl_view.h"
#include "platform/numerics.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/window/scope_instrument_windows.h"
#include "shell/bar_button.h"
#include "shell/dialogs_window.h"
#include "shell/bar_look.h"
#include "shell/message_window.h"
#include "shell/control_bar.h"
#include "shell/preferences_dialog.h"
#include "shell/startup.h"
#include "shell/unit_factory.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/build_folders.h"
#include "tests/support/fake_time.h"
#include "tests/support/ql7_simulator_library.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/scope_generator_windows.h"
#include "tests/support/simulated_microphones_guard.h"

namespace {

// The bar's screen drawing: classic (the screen's image on its panel), or OpenGL (the scene
// rendered in its own window over the panel, read back from the view).
class DemarrageOscillo : public ::testing::TestWithParam<bool> {
 protected:
  shell_testing::EtatShellGuard etat;
  testing_support::FakeTimeGuard temps;
  // No microphone: the simulated QL7 is the only unit that answers, so no choice is asked.
  testing_support::MicrophonesSimulesGuard micros{{}};
  QTemporaryDir dossier;
  TFabriqueCentralesPilotes fabrique;
  std::unique_ptr<platform::SettingsStore> reglages;
  std::unique_ptr<testing_support::FenetresOscilloGBF> fenetres;
  TParametresDemarrage parametres;

  void SetUp() override {
    if (GetParam() && !testing_support::OpenGLDisponible()) {
      GTEST_SKIP() << "no OpenGL without an X display (run under xvfb-run -a)";
    }
    ASSERT_TRUE(dossier.isValid());
    reglages = std::make_unique<platform::SettingsStore>(dossier.filePath(QStringLiteral("settings.ini")));
    fenetres = std::make_unique<testing_support::FenetresOscilloGBF>(*reglages);
    QDir(dossier.path()).mkdir(QStringLiteral("bin"));
    parametres.cheminExecutable = dossier.filePath(QStringLiteral("bin/pelmorax"));
    parametres.cheminVerrou = dossier.filePath(QStringLiteral("pelmorax.lock"));
    parametres.dossiers = {testing_support::CheminConstruction("/bin"), QStringLiteral("/nonexistent/lib")};
    parametres.reglages = reglages.get();
    parametres.fabrique = &fabrique;
    parametres.fenetres = fenetres.get();
  }

  // Runs the start-up; pendantLaBoucle sees the program when its loop starts.
  void Demarre(const std::function<void(TPelmorax&, TFicheOscillo_QL7_001&)>& pendantLaBoucle) {
    reglages->openKey(QStringLiteral("Software\\Pelmorax"), true);
    reglages->writeBool(QStringLiteral("Affichage OPENGL"), GetParam());
    reglages->writeBool(QStringLiteral("StyleOGLTeste"), true);
    reglages->closeKey();
    bool vu = false;
    parametres.boucle = [&] {
      vu = true;
      TPelmorax* barre = Programme().BarrePelmorax;
      TFicheOscillo_QL7_001* f = fenetres->Oscilloscope();
      EXPECT_NE(barre, nullptr);
      EXPECT_NE(f, nullptr);
      if (barre != nullptr && f != nullptr) pendantLaBoucle(*barre, *f);
      return 0;
    };
    EXPECT_EQ(ExecutePelmorax(static_cast<QApplication&>(testing_support::qtApp()), parametres), 0);
    EXPECT_TRUE(vu);
  }
};

// The pixels of the image in a colour.
int PixelsDeCouleur(const QImage& image, QRgb couleur) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == (couleur & 0xFFFFFF)) ++n;
  return n;
}

// The OpenGL screen's view after the given lists, rendered without the swap and read back.
QImage VueGL(TSceneGLOscillo& s, const std::function<void()>& listes) {
  s.activeVueEcran();
  s.parametreVueOGLEcran();
  s.regardeEcran();
  listes();
  glFinish();
  QImage image;
  s.TXqOpenGL1->VueDansBMP(image);
  return image.convertToFormat(QImage::Format_RGB32);
}

// The grid's pixels that the OpenGL screen shows: the frame of the scene as it stands is
// compared with the empty screen with and without its grid. A pixel counts where the grid
// changes the empty screen and the frame shows the grid's colour there.
int PixelsDeGrilleGL(TFicheOscillo_QL7_001& f) {
  TSceneGLOscillo* s = SceneGLFenetre(f);
  if (s == nullptr) return -1;
  const QImage trame = VueGL(*s, [&] { s->callDessin(f.DM1.modeGeneral); });
  trame.save(testing_support::CheminConstruction("/startup_scope_screen_opengl.png"));
  const auto fond = [&] {
    glCallList(static_cast<GLuint>(f.EcranO->GLLFondEcranBalXY));
    glCallList(static_cast<GLuint>(f.EcranO->GLLCadre));
  };
  const QImage sansGrille = VueGL(*s, fond);
  const QImage avecGrille = VueGL(*s, [&] {
    fond();
    glCallList(static_cast<GLuint>(f.EcranO->GLLQuadBalXY));
  });
  if (trame.size() != sansGrille.size() || trame.size() != avecGrille.size()) return -1;
  int n = 0;
  for (int y = 0; y < trame.height(); ++y)
    for (int x = 0; x < trame.width(); ++x)
      n += avecGrille.pixel(x, y) != sansGrille.pixel(x, y) && trame.pixel(x, y) == avecGrille.pixel(x, y);
  return n;
}

TEST_P(DemarrageOscillo, ModeAndAcquisitionButtonsAreEnabledAndTheScreenHasItsGrid) {
  Demarre([](TPelmorax& barre, TFicheOscillo_QL7_001& f) {
    ASSERT_NE(barre.QL7, nullptr);
    EXPECT_EQ(barre.QL7->typeCentrale, 4);
    EXPECT_TRUE(f.isEnabled());
    EXPECT_TRUE(f.isVisible());
    // The time sweep, its button pressed.
    EXPECT_EQ(f.DM1.modeGeneral, 0);
    EXPECT_TRUE(f.SBBalayage->Down());
    // Every general mode can be chosen; the analysers as the unit offers them.
    for (TSpeedButtonWidget* b : {f.SBBalayage, f.SBXY, f.SBSpectre}) EXPECT_TRUE(b->isEnabled());
    EXPECT_EQ(f.SBBode->isEnabled(), barre.QL7->BodeZPossible);
    EXPECT_EQ(f.SBZ->isEnabled(), barre.QL7->BodeZPossible);
    // Continuous acquisition chosen: its button enabled and down; the single shot is offered
    // exactly when continuous acquisition is off.
    EXPECT_TRUE(f.ModePermanent);
    EXPECT_TRUE(f.SBModePermanent->isEnabled());
    EXPECT_TRUE(f.SBModePermanent->Down());
    EXPECT_EQ(f.SBMonocoup->isEnabled(), !f.ModePermanent);
    // The time-base buttons within the unit's reach.
    EXPECT_TRUE(f.SBBals1[0]->isEnabled());
    // At least the ten horizontal lines of the grid, dotted or not, across the screen.
    const int minimum = 10 * (f.EcranO->x2eO_ - f.EcranO->x1eO_) / 4;
    if (GetParam()) {
      // The OpenGL screen renders the sweep's background with its grid.
      ASSERT_TRUE(f.barre().registre.modeGL) << "the OpenGL option fell back to GDI";
      ASSERT_NE(SceneGLFenetre(f), nullptr);
      EXPECT_TRUE(f.ficheEcran->isVisible());
      EXPECT_GT(PixelsDeGrilleGL(f), minimum);
      return;
    }
    // The screen, as its panel shows it, has the sweep's background with its grid.
    const QImage ecran = f.pEcran2->grab().toImage();
    ASSERT_FALSE(ecran.isNull());
    ecran.save(testing_support::CheminConstruction("/startup_scope_screen_classic.png"));
    ASSERT_NE(f.rafraichissementO, nullptr);
    const platform::TColor c = f.rafraichissementO->affichage.pdOX.couleur(kClDBQuad);
    const QRgb grille = qRgb(platform::RedOf(c), platform::GreenOf(c), platform::BlueOf(c));
    EXPECT_GT(PixelsDeCouleur(ecran, grille), minimum);
  });
}

// The start-up ends by switching the acquisition timer on: 200 ms later the continuous
// acquisition that the start-up settings chose runs, until the user stops it.
// The bar's requests that the acquisition loop serves once it has left go back to the bar: the
// mosaic turned on and off, the quit question asked in the dialogs window. The bar's own font
// follows the scope's vertical scale.
TEST_P(DemarrageOscillo, TheLoopServesTheBarsRequestsThroughTheBar) {
  if (GetParam()) GTEST_SKIP() << "the screen's drawing plays no part";
  Demarre([](TPelmorax& barre, TFicheOscillo_QL7_001& f) {
    ASSERT_NE(f.acquisitionX, nullptr);
    EXPECT_EQ(barre.font().pixelSize(),
              platform::Round32(std::abs(barre.SBpleinEcran->font().pixelSize()) * static_cast<long double>(f.coDimV)));
    if (FicheDialoguesX() != nullptr) FicheDialoguesX()->hide();
    f.acquisitionX->appliqueCode(TCodeSortie::Mosaique, TBoucle::BalayagePermanent);
    EXPECT_TRUE(barre.modeMosaique);
    // Centred in the work area's part under the bar.
    const int sousLaBarre = barre.frameGeometry().bottom() + 1;
    const int hauteurLibre = barre.screen()->availableGeometry().bottom() + 1 - sousLaBarre;
    EXPECT_EQ(f.pos(), QPoint(1, sousLaBarre + (hauteurLibre - f.height()) / 2));
    f.acquisitionX->appliqueCode(TCodeSortie::Mosaique, TBoucle::BalayagePermanent);
    EXPECT_FALSE(barre.modeMosaique);
    ASSERT_NE(FicheDialoguesX(), nullptr);
    for (const bool oui : {false, true}) {
      int mode = 0;
      shell_testing::DesQuePossible([&] {
        mode = FicheDialoguesX()->modeDLG;
        (oui ? FicheDialoguesX()->BOui : FicheDialoguesX()->BNon)->click();
      });
      EXPECT_EQ(f.acquisitionX->confirmeQuitter(), oui);
      EXPECT_EQ(mode, 9);
    }
  });
}

// The windows tiled, then built again for the unit as a unit change builds them: the mosaic is
// over (the new windows come as they were, the mosaic button up), and the scope keeps the size
// it had before the tiling, then and when the program ends tiled.
TEST_P(DemarrageOscillo, TheScopeKeepsItsSizeFromBeforeTheTilingAndNewWindowsEndTheMosaic) {
  if (GetParam()) GTEST_SKIP() << "the screen's drawing plays no part";
  const QString cle = QStringLiteral("Software\\Pelmorax\\SIMULATION QL7\\Oscilloscope");
  const QString taille = QStringLiteral("Taille de l'oscilloscope");
  ASSERT_TRUE(reglages->openKey(cle, true));
  reglages->writeInteger(taille, 80);
  reglages->closeKey();
  Demarre([this](TPelmorax& barre, TFicheOscillo_QL7_001& f) {
    ASSERT_NE(f.acquisitionX, nullptr);
    if (FicheDialoguesX() != nullptr) FicheDialoguesX()->hide();
    EXPECT_EQ(f.reglages.optionTailleOscilloscopeXX, 80);
    f.acquisitionX->appliqueCode(TCodeSortie::Mosaique, TBoucle::BalayagePermanent);
    ASSERT_TRUE(barre.modeMosaique);
    EXPECT_NE(f.reglages.optionTailleOscilloscopeXX, 80) << "the tiling kept the scope's size";
    barre.LibFichesPourCentrales();
    barre.prepareFichesPourCentrales();
    TFicheOscillo_QL7_001* nouvelle = fenetres->Oscilloscope();
    ASSERT_NE(nouvelle, nullptr);
    EXPECT_FALSE(barre.modeMosaique);
    EXPECT_FALSE(barre.SBTMosaique->isChecked());
    EXPECT_EQ(nouvelle->reglages.optionTailleOscilloscopeXX, 80);
    // Tiled again until the end.
    ASSERT_NE(nouvelle->acquisitionX, nullptr);
    nouvelle->acquisitionX->appliqueCode(TCodeSortie::Mosaique, TBoucle::BalayagePermanent);
    EXPECT_TRUE(barre.modeMosaique);
  });
  ASSERT_TRUE(reglages->openKey(cle, false));
  EXPECT_EQ(reglages->readInteger(taille), 80);
  reglages->closeKey();
}

// The bar's capture button pressed while the continuous sweep runs: the capture page comes up
// during the sweep (in the fast sweep once the frame under way is complete, in the slow sweep
// at once), and the sweep goes on taking frames after the page has closed.
TEST_P(DemarrageOscillo, TheBarsCaptureDuringTheSweepShowsItsPageAndTheSweepGoesOn) {
  if (GetParam()) GTEST_SKIP() << "the screen's drawing plays no part";
  struct Cas {
    const char* base;  // caption of the time-base button
    int modeBalayage;  // 1 fast (the whole frame drawn at its end), 0 slow
  };
  // Ten divisions of 1 ms are far below the unit's persistence time (0.15 s), ten of 50 ms
  // far above it.
  for (const Cas& c : {Cas{"1 ms", 1}, Cas{"50 ms", 0}}) {
    SCOPED_TRACE(c.base);
    Demarre([&](TPelmorax& barre, TFicheOscillo_QL7_001& f) {
      ASSERT_NE(f.acquisitionX, nullptr);
      ASSERT_NE(FicheDialoguesX(), nullptr);
      // The advice page of a first start put away: the dialogs window shows the capture page
      // only.
      FicheDialoguesX()->hide();
      TSpeedButtonWidget* base = nullptr;
      for (TSpeedButtonWidget* b : f.SBBals1)
        if (b != nullptr && b->isEnabled() && b->Caption.simplified() == QLatin1String(c.base)) base = b;
      ASSERT_NE(base, nullptr);
      base->Click();
      ASSERT_EQ(f.baseTemps.modeBalayage, c.modeBalayage);
      const TMoteurAcquisition& moteur = f.acquisitionX->moteur;

      // What the page saw of the loop while it was shown; a page that never comes leaves 0.
      struct Vu {
        int page = 0;
        bool enAcquisition = false;
        int trames = -1;
      };
      auto vu = std::make_shared<Vu>();
      int tramesApresPage = -1;
      bool enCoursALaFin = false;
      temps.clock.after(1000, [&, vu] {
        shell_testing::DesQuePossible([&f, &moteur, vu] {
          TFicheDialoguesX* d = FicheDialoguesX();
          vu->page = d != nullptr && d->isVisible() ? d->modeDLG : 0;
          vu->enAcquisition = f.aec && moteur.aec;
          vu->trames = moteur.nbTramesAcq;
          if (d != nullptr) d->reject();
        });
        barre.SBTCaptureEcran->click();
        // Frames taken after the page has gone, then the sweep stopped.
        temps.clock.after(2000, [&] {
          tramesApresPage = moteur.nbTramesAcq;
          enCoursALaFin = f.aec && f.ModePermanent;
          f.SBModePermanent->setDown(false);
          f.Changements(f.SBModePermanent);
        });
      });
      temps.clock.advanceMs(200);
      f.TimerAcquisitionX.Verifie();
      // A page that did not come within the loop would answer here, after the loop.
      QCoreApplication::processEvents();
      EXPECT_EQ(vu->page, 1) << "no capture page while the sweep ran";
      EXPECT_TRUE(vu->enAcquisition) << "the page came after the loop had ended";
      EXPECT_TRUE(enCoursALaFin) << "the sweep did not go on after the page";
      EXPECT_GT(tramesApresPage, vu->trames) << "no frame was taken after the page";
      EXPECT_FALSE(f.aec);
    });
  }
}

TEST_P(DemarrageOscillo, TheStartUpStartsTheContinuousAcquisition) {
  Demarre([this](TPelmorax&, TFicheOscillo_QL7_001& f) {
    ASSERT_NE(f.QL7, nullptr);
    EXPECT_TRUE(f.ModePermanent);
    EXPECT_TRUE(f.TimerAcquisitionX.Actif());
    EXPECT_FALSE(f.aec);
    bool enCours = false;
    bool declenchee = false;
    temps.clock.after(1000, [&] {
      enCours = f.aec && f.ModePermanent;
      declenchee = f.QL7->acqPeriodiqueEnCours;
      f.SBModePermanent->setDown(false);
      f.Changements(f.SBModePermanent);
    });
    temps.clock.advanceMs(200);
    f.TimerAcquisitionX.Verifie();
    EXPECT_TRUE(enCours) << "no continuous acquisition ran after the start-up";
    EXPECT_TRUE(declenchee) << "the unit was not acquiring";
    EXPECT_FALSE(f.aec);
    EXPECT_FALSE(f.ModePermanent);
    EXPECT_FALSE(f.TimerAcquisitionX.Actif());
  });
}

// Generator output 1, which the start-up switches on, emits in the sweep whatever starts the
// sweep first: the start timer's tick, or a request that starts the loop itself (the sweep
// button pressed as soon as the window shows, before that tick has come).
TEST_P(DemarrageOscillo, AnOutputShownOnEmitsWhicheverStartsTheSweepFirst) {
  if (GetParam()) GTEST_SKIP() << "the screen's drawing plays no part";
  struct Cas {
    const char* nom;
    bool requeteAvantLeTop;  // the sweep button pressed before the start timer's tick
  };
  for (const Cas& c : {Cas{"start tick first", false}, Cas{"request before the start tick", true}}) {
    SCOPED_TRACE(c.nom);
    Demarre([&](TPelmorax&, TFicheOscillo_QL7_001& f) {
      ASSERT_NE(f.QL7, nullptr);
      testing_support::SimulateurQL7 sim;
      ASSERT_TRUE(sim.Charge()) << sim.erreur;
      TFicheGBF_QL7* gbf = fenetres->GBF(1);
      ASSERT_NE(gbf, nullptr);
      ASSERT_TRUE(gbf->SBtMarcheArret->Down()) << "output 1 is not shown on after the start-up";
      ASSERT_NE(f.QL7->uPer[1], nullptr);
      const double amplitude = static_cast<double>(f.QL7->uPer[1]->Ampl);
      const double periode = static_cast<double>(f.QL7->uPer[1]->per);
      ASSERT_GT(amplitude, 0.0);
      ASSERT_GT(periode, 0.0);
      ASSERT_TRUE(f.TimerAcquisitionX.Actif());

      bool enCours = false;
      bool montreeEnMarche = false;
      double crete = 0.0;
      temps.clock.after(1000, [&] {
        enCours = f.aec && f.ModePermanent;
        montreeEnMarche = gbf->SBtMarcheArret->Down();
        // The output's voltage over one period of its signal.
        for (int k = 0; k < 40; ++k) {
          crete = std::max(crete, std::abs(sim.QL7Sim_TensionSortie(1)));
          sim.QL7Sim_AvanceTemps(periode / 40.0);
        }
        f.SBModePermanent->setDown(false);
        f.Changements(f.SBModePermanent);
      });
      if (c.requeteAvantLeTop) {
        ASSERT_NE(f.SBBalayage, nullptr);
        f.Changements(f.SBBalayage);
      } else {
        temps.clock.advanceMs(200);
        f.TimerAcquisitionX.Verifie();
      }
      EXPECT_TRUE(enCours) << "no continuous acquisition ran";
      EXPECT_TRUE(montreeEnMarche);
      EXPECT_GT(crete, 0.9 * amplitude) << "output 1 is shown on but does not emit";
      EXPECT_FALSE(f.aec);
      EXPECT_FALSE(f.TimerAcquisitionX.Actif()) << "a start tick is still due under the sweep";
    });
  }
}

// The XY abscissa row of the mode panel in the time sweep: its title and one button a channel
// of the unit, greyed (the abscissa is chosen in XY only).
TEST_P(DemarrageOscillo, InTheSweepTheAbscissaRowShowsItsChannelsGreyed) {
  Demarre([](TPelmorax&, TFicheOscillo_QL7_001& f) {
    ASSERT_EQ(f.DM1.modeGeneral, mgBalayage);
    ASSERT_NE(f.QL7, nullptr);
    EXPECT_TRUE(f.LAbscisse->isVisibleTo(&f));
    for (int c = 0; c < 4; ++c) {
      SCOPED_TRACE(c);
      const TSpeedButtonWidget* b = f.SBVoiesAbs_[static_cast<std::size_t>(c)];
      EXPECT_EQ(b->isVisibleTo(&f), c < f.QL7->nbCanauxUt);
      EXPECT_FALSE(b->isEnabled());
    }
  });
}

// The texts of a language file, by catalogue position (an independent reading of the file).
QMap<int, QString> TextesDuFichier(const QString& chemin) {
  QFile fichier(chemin);
  QMap<int, QString> textes;
  if (!fichier.open(QIODevice::ReadOnly)) return textes;
  QTextStream flot(&fichier);
  flot.readLine();
  flot.readLine();
  for (int i = 0; !flot.atEnd(); ++i) {
    const QString ligne = flot.readLine();
    textes[PositionLigneValeur(i)] = ligne.mid(ligne.indexOf(QLatin1Char('=')) + 1);
  }
  return textes;
}

// A French language file of the built-in texts, so that the program starts in French with the
// English file beside it.
void EcritFichierFrancais(const QString& chemin) {
  InitialiseTextesUI();
  QFile fichier(chemin);
  ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
  QTextStream flot(&fichier);
  flot.setEncoding(QStringConverter::Utf8);
  flot.setGenerateByteOrderMark(true);
  flot << kIdentifiantFichierLangue << "\r\nLanguage=Francais\r\n";
  for (int i = 0; i < kNombreLignesValeur; ++i) flot << i << '=' << TextesUI[PositionLigneValeur(i)] << "\r\n";
}

// English chosen in the preferences and applied: the catalogue is the English file's, and the
// buttons of the bar, of the scope and of both generators are drawn again with its texts; the
// windows are shown and enabled as they were.
TEST_P(DemarrageOscillo, ALanguageChosenInThePreferencesRedrawsTheButtonsOfEveryWindow) {
  if (GetParam()) GTEST_SKIP() << "the screen's drawing plays no part";
  const QString anglais = dossier.filePath(QStringLiteral("bin/pelmorax.ENG"));
  ASSERT_TRUE(QFile::copy(testing_support::CheminSources("/lang/pelmorax.ENG"), anglais));
  EcritFichierFrancais(dossier.filePath(QStringLiteral("bin/pelmorax.FRA")));
  const QMap<int, QString> textesAnglais = TextesDuFichier(anglais);
  ASSERT_EQ(textesAnglais.value(113), QStringLiteral("Continuous mode"));
  reglages->openKey(QStringLiteral("Software\\Pelmorax"), true);
  reglages->writeString(QStringLiteral("Langue"), QStringLiteral("FRA"));
  reglages->closeKey();
  Demarre([&](TPelmorax& barre, TFicheOscillo_QL7_001& f) {
    ASSERT_EQ(Programme().CodeLangue, QStringLiteral("FRA"));
    ASSERT_EQ(TextesUI[113], QStringLiteral("Mode permanent"));
    const int idxAnglais = Programme().ExtensionsLangues.indexOf(QStringLiteral("ENG"));
    ASSERT_GE(idxAnglais, 0);
    TFicheGBF_QL7* gbf[2] = {fenetres->GBF(1), fenetres->GBF(2)};
    ASSERT_NE(gbf[0], nullptr);
    ASSERT_NE(gbf[1], nullptr);
    fenetres->MontreGBF(1);
    fenetres->MontreGBF(2);
    const auto* boutonQuitter = dynamic_cast<TBoutonBarre*>(barre.SBTQuitter);
    ASSERT_NE(boutonQuitter, nullptr);
    const QImage quitter = boutonQuitter->ImageDeFace(0);
    const QImage permanent = f.SBModePermanent->Glyph;
    const QImage marche[2] = {gbf[0]->SBtMarcheArret->Glyph, gbf[1]->SBtMarcheArret->Glyph};
    TFicheDialoguesX* d = FicheDialoguesX();
    ASSERT_NE(d, nullptr);
    shell_testing::DesQuePossible([&] {
      d->preferences->CbBxLangues->setCurrentIndex(idxAnglais);
      d->preferences->BAppliquerOptions->click();
    });
    fenetres->OptionsOscillo();
    EXPECT_EQ(Programme().CodeLangue, QStringLiteral("ENG"));
    EXPECT_EQ(Programme().IdxLangue, idxAnglais);
    for (const int i : {113, 212, 651}) EXPECT_EQ(TextesUI[i], textesAnglais.value(i)) << i;
    // The bar's buttons.
    EXPECT_EQ(barre.SBTQuitter->text(), textesAnglais.value(651));
    EXPECT_NE(boutonQuitter->ImageDeFace(0), quitter);
    // The scope's.
    EXPECT_EQ(f.SBModePermanent->Caption, textesAnglais.value(113));
    EXPECT_NE(f.SBModePermanent->Glyph, permanent);
    // Both generators'.
    for (int n = 0; n < 2; ++n) {
      SCOPED_TRACE(n + 1);
      EXPECT_TRUE(gbf[n]->SBtMarcheArret->Caption.startsWith(textesAnglais.value(212)));
      EXPECT_NE(gbf[n]->SBtMarcheArret->Glyph, marche[n]);
      EXPECT_TRUE(gbf[n]->isVisible());
      EXPECT_TRUE(gbf[n]->isEnabled());
    }
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.isEnabled());
  });
}

// The burst sketch of a generator window shows the burst length in words: a language chosen in
// the preferences writes it in the new language at once, as drawing the sketch afresh would.
TEST_P(DemarrageOscillo, ALanguageChosenInThePreferencesRewritesTheBurstSketch) {
  if (GetParam()) GTEST_SKIP() << "the screen's drawing plays no part";
  const QString anglais = dossier.filePath(QStringLiteral("bin/pelmorax.ENG"));
  ASSERT_TRUE(QFile::copy(testing_support::CheminSources("/lang/pelmorax.ENG"), anglais));
  EcritFichierFrancais(dossier.filePath(QStringLiteral("bin/pelmorax.FRA")));
  reglages->openKey(QStringLiteral("Software\\Pelmorax"), true);
  reglages->writeString(QStringLiteral("Langue"), QStringLiteral("FRA"));
  reglages->closeKey();
  Demarre([&](TPelmorax&, TFicheOscillo_QL7_001&) {
    TFicheGBF_QL7* gbf = fenetres->GBF(1);
    ASSERT_NE(gbf, nullptr);
    fenetres->MontreGBF(1);
    gbf->setModeEmission(TCentrale::kEmissionSalves, false);
    QApplication::processEvents();
    const QImage francaise = gbf->IReglageSalve->Picture.copy();
    ASSERT_FALSE(francaise.isNull());
    TFicheDialoguesX* d = FicheDialoguesX();
    ASSERT_NE(d, nullptr);
    shell_testing::DesQuePossible([&] {
      d->preferences->CbBxLangues->setCurrentIndex(Programme().ExtensionsLangues.indexOf(QStringLiteral("ENG")));
      d->preferences->BAppliquerOptions->click();
    });
    fenetres->OptionsOscillo();
    ASSERT_EQ(Programme().CodeLangue, QStringLiteral("ENG"));
    const QImage montree = gbf->IReglageSalve->Picture.copy();
    EXPECT_NE(montree, francaise) << "the sketch still reads the burst length in French";
    gbf->RedessineReglageSalve();
    EXPECT_EQ(montree, gbf->IReglageSalve->Picture) << "the sketch shown is not the one drawn in English";
  });
}

// At the end of the start-up the generator windows whose bar button the start-up settings
// pressed (an output switched on) are shown, the others stay hidden.
TEST_P(DemarrageOscillo, TheStartUpShowsTheGeneratorWindowsOfThePressedButtons) {
  Demarre([this](TPelmorax& barre, TFicheOscillo_QL7_001&) {
    ASSERT_NE(barre.QL7, nullptr);
    ASSERT_EQ(barre.QL7->nbSA, 2);
    ASSERT_TRUE(barre.SBVoirGBF1->isChecked() || barre.SBVoirGBF2->isChecked())
        << "the start-up settings switch no output on";
    ASSERT_FALSE(barre.SBVoirGBF1->isChecked() && barre.SBVoirGBF2->isChecked())
        << "the start-up settings switch both outputs on: nothing tells a shown window from a pressed button";
    for (int n = 1; n <= 2; ++n) {
      SCOPED_TRACE(n);
      ASSERT_NE(fenetres->GBF(n), nullptr);
      EXPECT_EQ(fenetres->GBF(n)->isVisible(), (n == 1 ? barre.SBVoirGBF1 : barre.SBVoirGBF2)->isChecked());
    }
  });
}

// A unit change lays the bar out for the new unit's generator outputs, checks the new unit's
// sensors and brings up the generator windows whose outputs its start-up settings switch on: from
// the simulated QL7 (two outputs) to the K4 (one) and back.
TEST_P(DemarrageOscillo, AUnitChangeLaysTheBarOutForTheNewOutputsChecksTheNewUnitsSensorsAndBringsTheirWindowsUp) {
  Demarre([this](TPelmorax& barre, TFicheOscillo_QL7_001&) {
    ASSERT_GE(barre.detection.IndexDuType(2), 0) << "no K4 entry";
    const int typeAvant = barre.typeCentraleActive;
    for (const int type : {2, typeAvant}) {
      SCOPED_TRACE(type);
      QTimer::singleShot(0, [] {
        if (TFicheMessageNonConnexion* m = Programme().FicheMessageNonConnexion) m->BOK->click();
      });
      // The change as the bar's timer runs it.
      barre.MPTypeNouvelleCentrale = type;
      barre.TimerChangementCentraleTimer();
      ASSERT_EQ(barre.typeCentraleActive, type);
      ASSERT_NE(barre.QL7, nullptr);
      const int nbSA = std::min(barre.QL7->nbSA, 2);
      EXPECT_EQ(barre.PVisibiliteGBF1->isVisible(), nbSA >= 1);
      EXPECT_EQ(barre.PVisibiliteGBF2->isVisible(), nbSA >= 2);
      const TDispositionBarre d = DispositionBarre(static_cast<int>(barre.SBCentrales.size()), nbSA);
      EXPECT_EQ(barre.PanneauOutils->geometry(), d.POutils);
      EXPECT_EQ(barre.width(), d.POutils.right() + 1 + 5);
      for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        TFicheGBF_QL7* g = fenetres->GBF(n);
        EXPECT_EQ(g != nullptr, n <= nbSA);
        if (g == nullptr) continue;
        EXPECT_EQ(g->isVisible(), (n == 1 ? barre.SBVoirGBF1 : barre.SBVoirGBF2)->isChecked());
      }
      // The QL7's start-up settings switch output 1 on: its new window comes up.
      if (type == typeAvant) EXPECT_TRUE(fenetres->GBF(1)->isVisible()) << "generator window 1 did not come up";
      // The sensor check of the new unit leaves its sensor memory cleared for the first poll.
      if (barre.QL7->CentraleInstallee) {
        ASSERT_GE(barre.QL7->ACapteurs.size(), 4u);
        for (int i = 0; i < std::clamp(barre.QL7->nbCanauxUt, 0, 4); ++i) EXPECT_EQ(barre.QL7->ACapteurs[i], -1) << i;
      }
    }
  });
}

// What the QL7's scope shows of the settings a user turns: EA2 on, the time base and EA0's
// sensitivity pressed (their captions).
struct TReglagesTournes {
  bool ea2 = false;
  QString base, sensEA0;
  bool operator==(const TReglagesTournes& o) const { return ea2 == o.ea2 && base == o.base && sensEA0 == o.sensEA0; }
};

void PrintTo(const TReglagesTournes& r, std::ostream* os) {
  *os << "EA2 " << (r.ea2 ? "on" : "off") << ", " << r.base.toStdString() << ", EA0 at " << r.sensEA0.toStdString();
}

TReglagesTournes ReglagesMontres(const TFicheOscillo_QL7_001& f) {
  TReglagesTournes r;
  r.ea2 = f.SBVoiesActives[2]->Down();
  for (const TSpeedButtonWidget* b : f.SBBals1)
    if (b->isVisible() && b->Down()) r.base = b->Caption.simplified();
  for (const TSpeedButtonWidget* b : f.sbSens[0])
    if (b->isVisible() && b->Down()) r.sensEA0 = b->Caption.simplified();
  return r;
}

// Clicks as the user gives them: EA2 on, 100 ms a division, EA0 at 500 mV a division; the
// continuous mode that the start-up settings switch on is stopped first (no loop runs here).
void TourneLesReglages(TFicheOscillo_QL7_001& f) {
  const auto clic = [&f](TSpeedButtonWidget* b, bool enfonce = true) {
    b->setDown(enfonce);
    f.Changements(b);
  };
  if (f.SBModePermanent->Down()) clic(f.SBModePermanent, false);
  clic(f.SBVoiesActives[2]);
  for (TSpeedButtonWidget* b : f.SBBals1)
    if (b->Caption.simplified() == QStringLiteral("100 ms")) clic(b);
  for (TSpeedButtonWidget* b : f.sbSens[0])
    if (b->Caption.simplified() == QStringLiteral("500 mV")) clic(b);
}

// A unit change and back, as the bar's timer runs it, confirmed; the new scope window.
TFicheOscillo_QL7_001& AllerRetour(TPelmorax& barre, testing_support::FenetresOscilloGBF& fenetres, int autre) {
  const int type = barre.typeCentraleActive;
  for (const int t : {autre, type}) {
    QTimer::singleShot(0, [] {
      if (TFicheMessageNonConnexion* m = Programme().FicheMessageNonConnexion) m->BOK->click();
    });
    barre.MPTypeNouvelleCentrale = t;
    barre.TimerChangementCentraleTimer();
    EXPECT_EQ(barre.typeCentraleActive, t);
  }
  return *fenetres.Oscilloscope();
}

// The QL7 left for the K4 and taken again: its windows are built anew with its start-up settings,
// so the channels, time base and sensitivity turned before are gone, while the preferences the
// scope keeps for its unit type stay (the RMS value rows); once the preferences made
// the present settings the start-up ones ("start-up configuration" ticked), the QL7 comes back
// with them.
TEST_P(DemarrageOscillo, AUnitChangeBackGivesTheStartUpSettingsWhichThePreferencesCanMakeThePresentOnes) {
  if (GetParam()) GTEST_SKIP() << "the screen's drawing plays no part";
  Demarre([this](TPelmorax& barre, TFicheOscillo_QL7_001& depart) {
    ASSERT_GE(barre.detection.IndexDuType(2), 0) << "no K4 entry";
    const TReglagesTournes auDemarrage = ReglagesMontres(depart);
    TourneLesReglages(depart);
    const TReglagesTournes tournes = ReglagesMontres(depart);
    ASSERT_EQ(tournes, (TReglagesTournes{true, QStringLiteral("100 ms"), QStringLiteral("500 mV")}));
    ASSERT_FALSE(tournes == auDemarrage);
    // A preference the scope keeps for its unit type: the RMS value rows.
    TFicheDialoguesX* d = FicheDialoguesX();
    ASSERT_NE(d, nullptr);
    ASSERT_FALSE(depart.reglages.optionAffichageV_Eff);
    shell_testing::DesQuePossible([&] {
      d->preferences->CBV_Eff->setChecked(true);
      d->preferences->BAppliquerOptions->click();
    });
    fenetres->OptionsOscillo();
    ASSERT_TRUE(depart.reglages.optionAffichageV_Eff);

    TFicheOscillo_QL7_001& retour = AllerRetour(barre, *fenetres, 2);
    EXPECT_EQ(ReglagesMontres(retour), auDemarrage);
    EXPECT_TRUE(retour.reglages.optionAffichageV_Eff) << "the RMS value rows are not kept";

    TourneLesReglages(retour);
    ASSERT_EQ(ReglagesMontres(retour), tournes);
    shell_testing::DesQuePossible([&] {
      d->preferences->CBConfigurationDemarrage->setChecked(true);
      d->preferences->BAppliquerOptions->click();
    });
    fenetres->OptionsOscillo();
    TFicheOscillo_QL7_001& gardes = AllerRetour(barre, *fenetres, 2);
    EXPECT_EQ(ReglagesMontres(gardes), tournes);
  });
}

// The labels under the bar's show buttons follow the scope's colour set once the faces are
// painted: plain with sets 3, 4, 7, 9, 10 and 11, bold with the others.
TEST_P(DemarrageOscillo, TheBarsLabelsFollowTheScopesColourSet) {
  Demarre([](TPelmorax& barre, TFicheOscillo_QL7_001& f) {
    const std::set<int> maigres = {3, 4, 7, 9, 10, 11};
    for (int jeu = 0; jeu < 13; ++jeu) {
      f.reglages.idxJeuCl = jeu;
      barre.dessineTousSB();
      for (QLabel* l : {barre.LVoirOscillo, barre.LVoirGBF1, barre.LVoirGBF2})
        EXPECT_EQ(l->font().bold(), maigres.count(jeu) == 0) << jeu << " " << l->objectName().toStdString();
    }
  });
}

// With the mosaic on and both generator windows shown, a generator window that changes its
// emission mode (and so its size) has the windows tiled again at once: as the bar's tiling lays
// them out for the new mode, right of the scope, the first at the top, the second at the bottom.
TEST_P(DemarrageOscillo, AGeneratorsNewEmissionModeTilesTheMosaicAgain) {
  if (GetParam()) GTEST_SKIP() << "the screen's drawing plays no part";
  Demarre([this](TPelmorax& barre, TFicheOscillo_QL7_001&) {
    if (FicheDialoguesX() != nullptr) FicheDialoguesX()->hide();
    barre.SBVoirOscilloClick(barre.SBVoirGBF1);
    barre.SBVoirOscilloClick(barre.SBVoirGBF2);
    ASSERT_TRUE(fenetres->GBFVisible(1) && fenetres->GBFVisible(2));
    barre.Mosaique();
    ASSERT_TRUE(barre.modeMosaique);
    TFenetresMosaique& m = *fenetres->FenetresMosaique();
    const int hauteurZone = barre.screen()->availableGeometry().height();
    for (const int mode : {TCentrale::kEmissionSalves, TCentrale::kEmissionImpulsions}) {
      SCOPED_TRACE(mode);
      const int avant = m.OptionTaille(1);
      fenetres->GBF(1)->setModeEmission(mode, true);
      ASSERT_EQ(m.ModeEmission(1), mode);
      EXPECT_NE(m.OptionTaille(1), avant) << "window 1 kept the size option of its former mode";
      // Tiling once more changes nothing: the windows already stand as the tiling puts them.
      const auto disposition = [&] {
        std::vector<int> d;
        for (int w = 0; w <= 2; ++w)
          d.insert(d.end(), {m.Position(w).x(), m.Position(w).y(), m.Taille(w).width(), m.Taille(w).height(), m.OptionTaille(w)});
        return d;
      };
      const std::vector<int> apres = disposition();
      barre.MAJMosaique(fenetres->OscilloVisible(), true, true);
      EXPECT_EQ(disposition(), apres) << "the windows were not tiled for the new mode";
      EXPECT_EQ(m.Position(1).x(), m.Position(0).x() + m.Taille(0).width());
      EXPECT_EQ(m.Position(2), QPoint(m.Position(1).x(), hauteurZone - m.Taille(2).height()));
      // Under the bar, which stays in front: none of the windows lies beneath it.
      EXPECT_EQ(m.Position(1).y(), barre.frameGeometry().bottom() + 2);
      for (int w = 0; w <= 2; ++w)
        EXPECT_FALSE(QRect(m.Position(w), m.Taille(w)).intersects(barre.frameGeometry())) << w;
      EXPECT_TRUE(fenetres->GBFVisible(1) && fenetres->GBFVisible(2));
    }
  });
}

// The generator outputs sent again during the OpenGL slow sweep: the sweep's front goes back to
// t = 0 on the screen at once.
TEST_P(DemarrageOscillo, TheOutputsSentAgainPutTheSlowSweepsFrontBackAtTheStart) {
  if (!GetParam()) GTEST_SKIP() << "the front is a mark of the OpenGL screen";
  Demarre([](TPelmorax&, TFicheOscillo_QL7_001& f) {
    TSceneGLOscillo* s = SceneGLFenetre(f);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(f.acquisitionX, nullptr);
    ASSERT_EQ(f.DM1.modeGeneral, 0);
    f.baseTemps.modeBalayage = 0;
    const auto centre = [&] { return (s->frontBalX[0].y + s->frontBalX[2].y) / 2; };
    f.DM1.ptFront1 = std::max<std::int64_t>(f.DM1.nbPtsDo[0] / 2, 1);
    ASSERT_GT(f.DM1.dtDo, 0);
    s->MAJFront();
    const double auMilieu = centre();
    f.acquisitionX->effaceFrontGL();
    EXPECT_EQ(f.DM1.ptFront1, 0);
    EXPECT_NEAR(centre(), s->Convertisseurs().yGL(0), 1e-4);
    EXPECT_GT(std::abs(centre() - auMilieu), 1e-3) << "the front stayed where it was";
  });
}

INSTANTIATE_TEST_SUITE_P(Dessin, DemarrageOscillo, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "OpenGL" : "Classic");
                         });

}  // namespace
