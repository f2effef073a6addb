// The scope window acquiring from the simulated QL7 (its library loaded as the program loads
// it), on the fake clock.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "devices/ql7/ql7_driver.h"
#include "devices/unit/acquisition_unit.h"
#include "foundation/colours.h"
#include "platform/canvas/canvas.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/acquisition/window_screen_refresh.h"
#include "shell/message_window.h"
#include "shell/program_state.h"
#include "tests/scope/window/scope_window_fixture.h"
#include "tests/support/build_folders.h"
#include "tests/support/ql7_simulator_library.h"

namespace {

class AcquisitionFenetre : public testing_support::FenetreOscilloTest {
 protected:
  TFicheOscillo_QL7_001& Prepare(double frequence) {
    EXPECT_TRUE(sim.Charge()) << sim.erreur;
    TFicheOscillo_QL7_001& f = Cree();
    sim.QL7Sim_FixeSignal(0, QL7SIM_SINUS, 2.0, frequence, 0.0, 0.0);
    sim.QL7Sim_FixeSignal(1, QL7SIM_CONTINU, 0.0, 0.0, 0.0, 1.5);
    // The screen at a readable size (the window's layout sizes it in the program).
    f.iEcran->resize(720, 540);
    f.EcranO->dimensionnementOX(720, 540, f.reglages.idxNbDivEcran, f.reglages.idxNbDivEcran);
    f.EcranO->redimensionnementO(720, 540);
    f.activationCanalX(0, true);
    f.activationCanalX(1, true);
    // Free run: the frames do not start on the same phase, so the trace moves.
    f.changeTypeDecl(0);
    unite->setModeDeclenchement(0, false);
    // 1 ms/div, a 10 ms frame, through the window's time base: the window's trigger type and
    // the engine apply the window's time base (duration, points, sweep speed) to the unit.
    f.setBalayageX(9);
    f.ModePermanent = false;
    return f;
  }
  // The pixels that differ between two screens.
  static int Differences(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
      for (int x = 0; x < std::min(a.width(), b.width()); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
  }
  // The pixels of a channel's trace: its colour, or that colour lightened as the painter
  // lightens a tall column (up to 80 %).
  static int PixelsDuCanal(const QImage& image, platform::TColor couleur) {
    std::set<QRgb> teintes;
    for (int p = 0; p <= 80; ++p) {
      const platform::TColor c = EclaircitCouleur(couleur, static_cast<float>(p));
      teintes.insert(qRgb(RougeDe(c), VertDe(c), BleuDe(c)));
    }
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += teintes.count(image.pixel(x, y) | 0xFF000000u) > 0;
    return n;
  }
  testing_support::SimulateurQL7 sim;
};

TEST_F(AcquisitionFenetre, UnMonocoupDonneUneTrameDuSignalSimuleEtSArrete) {
  TFicheOscillo_QL7_001& f = Prepare(200.0);
  f.acquisition();
  EXPECT_FALSE(f.aec);
  EXPECT_FALSE(f.ModePermanent);
  ASSERT_GE(f.DM1.VM.size(), 2u);
  const auto t = static_cast<std::size_t>(f.DM1.trameADess);
  // Two periods of a 2 V sine on channel 0, 1.5 V on channel 1 (within the converter's step).
  EXPECT_NEAR(f.DM1.VM[0].max, 2.0, 0.05);
  EXPECT_NEAR(f.DM1.VM[0].min, -2.0, 0.05);
  EXPECT_NEAR(f.DM1.VM[1].tvA[t][500], 1.5, 0.02);
  EXPECT_EQ(f.DM1.nbPtsTrame1[t], f.DM1.nbPtsDo[t]);
  EXPECT_TRUE(f.TimerPresenceQL7X.Actif());
  EXPECT_FALSE(f.iEcran->Picture.isNull());
}

TEST_F(AcquisitionFenetre, LeBalayagePermanentFaitDefilerLesTraces) {
  TFicheOscillo_QL7_001& f = Prepare(123.0);
  QImage premier, second;
  int trames = 0;
  temps.clock.after(100, [&] { premier = f.iEcran->Picture.copy(); trames = f.acquisitionX->moteur.nbTramesAcq; });
  temps.clock.after(1100, [&] { second = f.iEcran->Picture.copy(); });
  temps.clock.after(1200, [&] {
    f.SBModePermanent->setDown(false);
    f.Changements(f.SBModePermanent);
  });
  f.SBModePermanent->setDown(true);
  f.Changements(f.SBModePermanent);
  EXPECT_FALSE(f.aec);
  EXPECT_FALSE(f.ModePermanent);
  ASSERT_FALSE(premier.isNull());
  ASSERT_FALSE(second.isNull());
  EXPECT_GT(trames, 0);
  EXPECT_GT(f.acquisitionX->moteur.nbTramesAcq, trames);
  EXPECT_GT(Differences(premier, second), 100) << "the sine moved between the two screens";
  const QString dossierImages = testing_support::CheminConstruction("/screenshots");
  QDir().mkpath(dossierImages);
  premier.save(dossierImages + QStringLiteral("/scope_continuous_1.png"));
  second.save(dossierImages + QStringLiteral("/scope_continuous_2.png"));
}

// The single-shot button, as a user clicks it while the scope is stopped: one frame of the
// signal, continuous mode not offered meanwhile and offered again after, the button released.
TEST_F(AcquisitionFenetre, LeBoutonMonocoupDonneUneTrameEtSArrete) {
  TFicheOscillo_QL7_001& f = Prepare(200.0);
  f.SBMonocoup->setEnabled(true);
  f.SBModePermanent->setEnabled(true);
  bool permanentOffert = true;
  bool utilisateur = false;
  temps.clock.after(1, [&] {
    permanentOffert = f.SBModePermanent->isEnabled();
    utilisateur = unite->acquisitionUtilisateur;
  });
  f.DM1.nbPtsTrame1 = {0, 0};
  f.SBMonocoup->Click();
  EXPECT_FALSE(permanentOffert);
  EXPECT_TRUE(utilisateur);
  EXPECT_FALSE(f.aec);
  EXPECT_FALSE(f.ModePermanent);
  const auto t = static_cast<std::size_t>(f.DM1.trameADess);
  EXPECT_EQ(f.DM1.nbPtsTrame1[t], f.DM1.nbPtsDo[t]);
  ASSERT_GE(f.DM1.VM.size(), 1u);
  EXPECT_NEAR(f.DM1.VM[0].max, 2.0, 0.05);
  EXPECT_TRUE(f.SBModePermanent->isEnabled());
  EXPECT_FALSE(unite->acquisitionUtilisateur);
  EXPECT_FALSE(f.SBMonocoup->Down());
}

// A single shot that waits for a trigger that never comes (rising through 0 V on a channel at
// 1.5 V) repeats its frame until the user clicks the button again, which stops it.
TEST_F(AcquisitionFenetre, LeBoutonMonocoupArreteLeMonocoupQuiAttend) {
  TFicheOscillo_QL7_001& f = Prepare(200.0);
  f.changeCanalSynchro(1);
  f.changeTypeDecl(1);
  f.SBMonocoup->setEnabled(true);
  bool enAttente = false;
  temps.clock.after(1200, [&] {
    enAttente = f.aec && unite->attenteDeclenchement;
    f.SBMonocoup->Click();
  });
  f.SBMonocoup->Click();
  EXPECT_TRUE(enAttente);
  EXPECT_FALSE(f.aec);
  EXPECT_FALSE(unite->acqPeriodiqueEnCours);
  EXPECT_TRUE(f.SBModePermanent->isEnabled());
  EXPECT_FALSE(f.SBMonocoup->Down());
}

// A fast frame shows the acquisition timing of the frame before it on the screen (three lines of
// white text above the last division), once an acquisition has given one: not on the first
// frame, on the second with the first one's times.
TEST_F(AcquisitionFenetre, AFastFrameShowsTheTimingOfTheFrameBefore) {
  TFicheOscillo_QL7_001& f = Prepare(200.0);
  ASSERT_FALSE(unite->tAcqRecup1 > 0) << "no acquisition yet";
  f.acquisition();
  ASSERT_GT(unite->tAcqRecup1, 0);
  const QImage premier = f.iEcran->Picture.convertToFormat(QImage::Format_RGB32);
  // The texts of the first frame's timing, as the display writes them on a black screen.
  QImage textes(premier.size(), QImage::Format_RGB32);
  textes.fill(Qt::black);
  {
    platform::TCanvas toile(&textes);
    f.rafraichissementO->affichage.ecritParametresTechniques(toile, *unite);
  }
  f.acquisition();
  const QImage second = f.iEcran->Picture.convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(second.size(), textes.size());
  // The light pixels of the letters (the black halo around them makes them the same on any
  // screen).
  int ecrits = 0, auPremier = 0, auSecond = 0;
  for (int y = 0; y < textes.height(); ++y)
    for (int x = 0; x < textes.width(); ++x) {
      const QRgb lettre = textes.pixel(x, y);
      if (qGray(lettre) < 180) continue;
      ++ecrits;
      auPremier += premier.pixel(x, y) == lettre;
      auSecond += second.pixel(x, y) == lettre;
    }
  ASSERT_GT(ecrits, 50) << "no text to show";
  EXPECT_LE(auPremier, ecrits / 10) << "the first frame has no timing to show";
  EXPECT_GE(auSecond, ecrits * 9 / 10) << "the texts are not on the screen";
}

// In full screen the scale labels give each channel's present sensitivity over its vernier: after
// a single shot, a sensitivity and a vernier chosen with the scope stopped are in the labels of
// the screen drawn next, as a display told them writes them.
TEST_F(AcquisitionFenetre, TheFullScreenLabelsGiveThePresentSensitivityOverItsVernier) {
  TFicheOscillo_QL7_001& f = Prepare(200.0);
  f.SBMonocoup->setEnabled(true);
  f.SBMonocoup->Click();
  ASSERT_FALSE(f.aec);
  f.changeModePE(true);
  ASSERT_TRUE(f.modePE);
  const int nouvelle = f.idxSensibX[0] == 0 ? 1 : 0;
  f.changeSensibiliteX(0, nouvelle);
  f.decalSens_[0] = 2.0f;
  f.decalSensActif[0] = true;
  f.changeDecalBal(0, 150);  // a factor of (350 - 150) / 100
  f.dessinNormalEcran(true);
  ASSERT_NE(f.rafraichissementO, nullptr);
  const TAffichageOscillo& vue = f.rafraichissementO->affichage;
  ASSERT_FALSE(vue.etat.CnxActifsBalXY.empty());
  TAffichageOscillo attendu = vue;
  attendu.etat.sensibilites.assign(4, 0.0f);
  for (std::size_t c = 0; c < 4; ++c)
    attendu.etat.sensibilites[c] = unite->SensibsUt[c][static_cast<std::size_t>(f.idxSensibX[c])];
  ASSERT_FLOAT_EQ(attendu.etat.sensibilites[0], unite->SensibsUt[0][static_cast<std::size_t>(nouvelle)]);
  attendu.etat.coDecalSens = {2.0f, 1.0f, 1.0f, 1.0f};
  const QSize taille = f.rafraichissementO->ecranGDI.iEcran.size();
  ASSERT_FALSE(taille.isEmpty());
  const auto labels = [&](TAffichageOscillo a) {
    QImage image(taille, QImage::Format_RGB32);
    image.fill(Qt::black);
    platform::TCanvas toile(&image);
    a.dessineEchelles(toile);
    return image;
  };
  TAffichageOscillo sansVernier = attendu;
  sansVernier.etat.coDecalSens.assign(4, 1.0f);
  const QImage voulus = labels(attendu);
  ASSERT_NE(voulus, labels(sansVernier)) << "channel 0's label is not drawn";
  EXPECT_EQ(labels(vue), voulus) << "the labels do not give " << attendu.etat.sensibilites[0] / 2 << " V for channel 0";
  f.changeModePE(false);
}

// A fast XY single shot that waits for a trigger that never comes ends its frame at each waiting
// time-out with no new figure to show. In full screen the scale labels of the present settings
// are then written on the screen shown; docked the screen is left as it stands. The screen that
// the refresh holds is wiped first, so that the labels seen are the ones the frame's end writes.
class AcquisitionFenetreEnAttente : public AcquisitionFenetre, public ::testing::WithParamInterface<bool> {};

TEST_P(AcquisitionFenetreEnAttente, AFrameEndingBeforeItsTriggerWritesTheScalesOnTheFullScreen) {
  const bool pleinEcran = GetParam();
  TFicheOscillo_QL7_001& f = Prepare(200.0);
  f.setModeGeneral(mgXY, false);
  ASSERT_EQ(f.DM1.modeGeneral, mgXY);
  f.changeCanalSynchro(1);
  f.changeTypeDecl(1);
  if (pleinEcran) f.changeModePE(true);
  ASSERT_EQ(f.modePE, pleinEcran);
  f.dessinNormalEcran(true);
  ASSERT_NE(f.rafraichissementO, nullptr);
  TEcranGDI& ecran = f.rafraichissementO->ecranGDI;
  f.SBMonocoup->setEnabled(true);
  QImage efface, montreAvant, montre;
  int trames = -1;
  bool enAttente = false, rapide = false;
  temps.clock.after(100, [&] {
    ecran.iEcran.fill(Qt::black);
    efface = ecran.iEcran.copy();
    montreAvant = f.iEcran->Picture.copy();
    trames = f.acquisitionX->moteur.nbTramesAcq;
    rapide = f.acquisitionX->moteur.modeBalayage == 1;
  });
  temps.clock.after(1500, [&] {
    enAttente = f.aec && unite->attenteDeclenchement;
    montre = f.iEcran->Picture.copy();
    f.SBMonocoup->Click();
  });
  f.SBMonocoup->Click();
  ASSERT_TRUE(rapide) << "the XY frame is not the fast one";
  ASSERT_TRUE(enAttente);
  ASSERT_FALSE(efface.isNull());
  EXPECT_EQ(f.acquisitionX->moteur.nbTramesAcq, trames) << "no frame came";
  if (pleinEcran) {
    // The labels as the display writes them on that screen.
    QImage attendu = efface.copy();
    {
      platform::TCanvas toile(&attendu);
      f.rafraichissementO->affichage.dessineEchelles(toile);
    }
    ASSERT_NE(attendu, efface) << "no label to write";
    // Written at each time-out, the labels' smoothed edges build up: the screen shows them on
    // exactly the pixels the display writes, and nothing else.
    const QImage vu = montre.convertToFormat(QImage::Format_RGB32);
    const QImage ecrit = attendu.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(vu.size(), ecrit.size());
    int ailleurs = 0, labels = 0;
    for (int y = 0; y < ecrit.height(); ++y)
      for (int x = 0; x < ecrit.width(); ++x) {
        const bool aEcrire = qGray(ecrit.pixel(x, y)) > 0;
        labels += aEcrire;
        ailleurs += aEcrire != (qGray(vu.pixel(x, y)) > 0);
      }
    EXPECT_GT(labels, 100);
    EXPECT_EQ(ailleurs, 0);
  } else {
    EXPECT_EQ(montre, montreAvant);
  }
}

INSTANTIATE_TEST_SUITE_P(PleinEcranOuNon, AcquisitionFenetreEnAttente, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "FullScreen" : "Docked"; });

// A channel switched on while the scope is stopped is drawn in its own colour at the next
// frame, like the channels that were on before, also when the records keep their size.
TEST_F(AcquisitionFenetre, UneVoieActiveeALArretEstTraceeDansSaCouleur) {
  TFicheOscillo_QL7_001& f = Prepare(200.0);
  sim.QL7Sim_FixeSignal(2, QL7SIM_SINUS, 1.0, 200.0, 0.0, 0.0);
  f.acquisition();
  ASSERT_EQ(f.DM1.nbVM, 2);
  f.activationCanalX(2, true);
  ASSERT_EQ(f.nbCnxActifsBalXY, 3);
  f.acquisition();
  ASSERT_EQ(f.DM1.nbVM, 3);
  const TParamDessinOsc& p = f.rafraichissementO->affichage.pdOX;
  ASSERT_EQ(p.clsDBXY.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_EQ(p.clsDBXY[i], f.clsV[static_cast<std::size_t>(f.CnxActifsBalXY[i])]) << "slot " << i;
  // The sine of channel 2 spans the screen in its colour (two periods, two divisions high).
  const QImage ecran = f.iEcran->Picture.copy();
  EXPECT_GT(PixelsDuCanal(ecran, f.clsV[2]), 400);
  // Channel 1 (a constant) keeps its own colour too: a line across the screen.
  EXPECT_GT(PixelsDuCanal(ecran, f.clsV[1]), 400);
}

// A stopped scope costs nothing per frame: over ten idle seconds, with the window system
// checking the timers every 10 ms as the program's timers do, no acquisition starts, nothing
// pumps, sleeps or draws, and the timers left on tick at most twice a second.
TEST_F(AcquisitionFenetre, UnOscilloscopeArreteNeTravaillePasATouteTrame) {
  TFicheOscillo_QL7_001& f = Prepare(123.0);
  temps.clock.after(300, [&] {
    f.SBModePermanent->setDown(false);
    f.Changements(f.SBModePermanent);
  });
  f.SBModePermanent->setDown(true);
  f.Changements(f.SBModePermanent);
  ASSERT_FALSE(f.aec);
  ASSERT_FALSE(f.ModePermanent);
  const int trames = f.acquisitionX->moteur.nbTramesAcq;
  ASSERT_GT(trames, 0);
  const qint64 image = f.iEcran->Picture.cacheKey();
  const int pompes = temps.clock.pumpCalls();
  const int sommeils = temps.clock.sleepCalls();
  TMinuterieSeam* const minuteries[] = {&f.TimerAcquisitionX, &f.TimerPresenceQL7X, &f.TimerCapteurs, &f.TimerAB};
  for (int k = 0; k < 1000; ++k) {
    temps.clock.advanceMs(10);
    for (TMinuterieSeam* m : minuteries) m->Verifie();
  }
  EXPECT_FALSE(f.aec);
  EXPECT_EQ(f.acquisitionX->moteur.nbTramesAcq, trames);
  EXPECT_FALSE(unite->acqPeriodiqueEnCours);
  EXPECT_EQ(f.iEcran->Picture.cacheKey(), image) << "the screen was drawn again";
  EXPECT_EQ(temps.clock.pumpCalls(), pompes);
  EXPECT_EQ(temps.clock.sleepCalls(), sommeils);
  EXPECT_FALSE(f.TimerAcquisitionX.Actif());
  EXPECT_FALSE(f.TimerAB.Actif());
  EXPECT_TRUE(f.TimerPresenceQL7X.Actif());
  for (TMinuterieSeam* m : minuteries)
    if (m->Actif()) {
      EXPECT_GE(m->Intervalle(), 500);
    }
}

// The program closing during a continuous sweep (the window system's quit, seen by the
// window's acquisition): the loop leaves at once and the window stays usable.
TEST_F(AcquisitionFenetre, LaFermetureDuProgrammePendantLeBalayageQuitteLaBoucle) {
  TFicheOscillo_QL7_001& f = Prepare(123.0);
  int trames = -1;
  temps.clock.after(400, [&] {
    trames = f.acquisitionX->moteur.nbTramesAcq;
    f.acquisitionX->fermetureProgramme();
  });
  f.SBModePermanent->setDown(true);
  f.Changements(f.SBModePermanent);
  EXPECT_GT(trames, 0);
  EXPECT_FALSE(f.aec);
  EXPECT_FALSE(f.ModePermanent);
  EXPECT_LE(f.acquisitionX->moteur.nbTramesAcq, trames + 1);
  EXPECT_FALSE(unite->acqPeriodiqueEnCours);
  EXPECT_FALSE(f.TimerAcquisitionX.Actif());
}


// The unit unplugged during a continuous sweep: the frame times out, the unit does not answer,
// every control but quit is disabled and the message window shows message 2; plugged back, the
// watchdog's next tick closes the message and enables the controls again, and the start timer
// restarts the sweep 200 ms later.
TEST_F(AcquisitionFenetre, UniteDebrancheePendantLeBalayagePuisRebranchee) {
  TFicheOscillo_QL7_001& f = Prepare(123.0);
  struct MessageDuProgramme {
    TFicheMessageNonConnexion fenetre;
    TFicheMessageNonConnexion* ancienne = Programme().FicheMessageNonConnexion;
    MessageDuProgramme() { Programme().FicheMessageNonConnexion = &fenetre; }
    ~MessageDuProgramme() { Programme().FicheMessageNonConnexion = ancienne; }
  } message;
  TMoteurAcquisition& moteur = f.acquisitionX->moteur;
  int tramesAvantPerte = -1;
  temps.clock.after(300, [&] {
    tramesAvantPerte = moteur.nbTramesAcq;
    sim.QL7Sim_Branche(0);
  });
  f.SBModePermanent->setDown(true);
  f.Changements(f.SBModePermanent);
  ASSERT_GT(tramesAvantPerte, 0);
  EXPECT_FALSE(f.aec);
  EXPECT_TRUE(CodeDePresence(moteur.protocole.typeSortieMP));
  EXPECT_TRUE(message.fenetre.isVisible());
  EXPECT_EQ(message.fenetre.optionEnCours, mncCentraleDebranchee);
  EXPECT_FALSE(f.SBModePermanent->isEnabled()) << "only quit stays available";
  EXPECT_FALSE(f.SBBalayage->isEnabled());
  EXPECT_TRUE(f.TimerPresenceQL7X.Actif());
  EXPECT_FALSE(f.TimerAcquisitionX.Actif());
  const int tramesApresPerte = moteur.nbTramesAcq;

  // Still unplugged: the message stays, nothing starts.
  temps.clock.advanceMs(500);
  f.TimerPresenceQL7X.Verifie();
  EXPECT_TRUE(message.fenetre.isVisible());
  EXPECT_FALSE(f.TimerAcquisitionX.Actif());

  // Plugged back: the next tick of the watchdog.
  sim.QL7Sim_Branche(1);
  temps.clock.advanceMs(500);
  f.TimerPresenceQL7X.Verifie();
  EXPECT_FALSE(message.fenetre.isVisible());
  EXPECT_TRUE(f.SBBalayage->isEnabled());
  EXPECT_TRUE(f.SBModePermanent->isEnabled()) << "the running sweep can be stopped";
  EXPECT_FALSE(f.SBMonocoup->isEnabled()) << "continuous mode is still on";
  EXPECT_FALSE(f.TimerPresenceQL7X.Actif());
  ASSERT_TRUE(f.TimerAcquisitionX.Actif());
  temps.clock.advanceMs(199);
  f.TimerAcquisitionX.Verifie();
  EXPECT_FALSE(f.aec);
  EXPECT_EQ(moteur.nbTramesAcq, tramesApresPerte) << "nothing before 200 ms";
  int tramesRelance = -1;
  temps.clock.after(300, [&] {
    tramesRelance = moteur.nbTramesAcq;
    f.SBModePermanent->setDown(false);
    f.Changements(f.SBModePermanent);
  });
  temps.clock.advanceMs(1);
  f.TimerAcquisitionX.Verifie();
  EXPECT_GT(tramesRelance, tramesApresPerte) << "the sweep ran again";
  EXPECT_EQ(unite->SAx, 3);
  EXPECT_FALSE(f.aec);
  EXPECT_FALSE(f.ModePermanent);
  EXPECT_EQ(moteur.protocole.typeSortieMP, TCodeSortie::Aucun);
}


// The trigger LED shows its state at once: square 0 of the strip becomes the state's square,
// and the four states look different.
TEST_F(AcquisitionFenetre, LaLEDMontreChaqueEtatDansSonCarre) {
  TFicheOscillo_QL7_001& f = Prepare(123.0);
  ASSERT_FALSE(f.ILedTrig->Picture.isNull());
  const int w = f.ILedTrig->Picture.height();
  const QPoint centre(w / 2, w / 2);
  std::map<int, QRgb> couleurs;
  for (const int etat : {2, 1, 3, 0}) {
    f.acquisitionX->moteur.AllumeLEDTrig(etat);
    const QImage& bande = f.ILedTrig->Picture;
    EXPECT_EQ(bande.pixel(centre), bande.pixel(centre + QPoint((etat + 1) * w, 0))) << etat;
    couleurs[etat] = bande.pixel(centre);
  }
  EXPECT_EQ(std::set<QRgb>({couleurs[0], couleurs[1], couleurs[2], couleurs[3]}).size(), 4u);
  // Red for the wait, green once triggered, yellow for the automatic frame.
  EXPECT_GT(qRed(couleurs[2]), 2 * qGreen(couleurs[2]));
  EXPECT_GT(qGreen(couleurs[1]), 2 * qRed(couleurs[1]));
  EXPECT_GT(qRed(couleurs[3]), 2 * qBlue(couleurs[3]));
  EXPECT_GT(qGreen(couleurs[3]), 2 * qBlue(couleurs[3]));
}


// The sound card's stream interrupted during a continuous sweep (a unit whose FIFO answers -50):
// continuous mode and every channel are switched off through the front panel, so that the user
// sees the stopped state, and the loop ends.
TEST_F(AcquisitionFenetre, UnFluxInterrompuArreteLePermanentEtLesVoies) {
  class QL7Interrompu : public TQL7 {
   public:
    using TQL7::TQL7;
    bool interrompu = false;
    int LireFifo(TPtrFifoQL7 tampon) override { return interrompu ? -50 : TQL7::LireFifo(tampon); }
  };
  auto* u = new QL7Interrompu(testing_support::CheminSimulateurQL7Fenetre(), 0);
  unite = u;
  champCentrale = unite;
  PublieReferenceCentraleActive(&champCentrale);
  TFicheOscillo_QL7_001& f = Prepare(123.0);
  int trames = -1;
  temps.clock.after(300, [&] {
    trames = f.acquisitionX->moteur.nbTramesAcq;
    u->interrompu = true;
  });
  f.SBModePermanent->setDown(true);
  f.Changements(f.SBModePermanent);
  EXPECT_GT(trames, 0);
  EXPECT_FALSE(f.aec);
  EXPECT_FALSE(f.ModePermanent);
  EXPECT_FALSE(f.SBModePermanent->Down());
  for (int c = 0; c < 4; ++c) {
    if (f.SBVoiesActives[static_cast<std::size_t>(c)] == nullptr) continue;
    EXPECT_FALSE(f.SBVoiesActives[static_cast<std::size_t>(c)]->Down()) << c;
  }
  EXPECT_EQ(f.nbCnxActifsBalXY, 0);
  EXPECT_LE(f.acquisitionX->moteur.nbTramesAcq, trames + 1);
}

}  // namespace
