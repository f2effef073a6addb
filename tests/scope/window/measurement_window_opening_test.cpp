/*
 * Runs Gestion on a bench made of a host that stands for the scope's windows and controls and of a
 * measurement window that records its calls. The host keeps switches and visibility as plain
 * fields and logs the ordered actions as strings, so a test can compare both the final state and
 * the sequence. A test sets the state first, runs gestion(), and may look at the host from a
 * callback while the window is shown. The cases cover a normal close, an emptied window, an
 * exception and the preparation before showing.
 */
#include "scope/window/measurement_window_opening.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/scope/acquisition/recording_measurement_window.h"
#include "tests/support/qt_printers.h"

namespace {

// The scope's windows and controls as Gestion leaves them, with the order of what it did.
class THoteEnregistreur : public THoteGestionMesures {
 public:
  int sa = 0;
  bool g1 = false, g2 = false;  // generator windows shown
  bool barreEtOscilloVisibles = true;
  bool timerCapteurs = true;
  // AModepermanent is the saved mode that restaureModePermanent copies back into ModePermanent; a
  // test sets it before calling gestion().
  bool ModePermanent = false, AModepermanent = false;
  bool SBGererMesures = true, AGererMesures = true, SBAjouterCourbes = true;
  // Holds just the calls that append to it: the sensor timer, the generator windows and the button
  // states change fields without leaving an entry, so they are checked through those fields.
  QStringList appels;

  void activeTimerCapteurs(bool actif) override { timerCapteurs = actif; }
  void barreEnHautAGauche() override { appels << "barreEnHautAGauche"; }
  int nbSA() override { return sa; }
  bool generateurVisible(int n) override { return n == 1 ? g1 : g2; }
  void montreGenerateur(int n, bool visible) override { (n == 1 ? g1 : g2) = visible; }
  void cacheBarreEtOscillo(bool cache) override {
    barreEtOscilloVisibles = !cache;
    appels << (cache ? "cache" : "montre");
  }
  void premierPlan() override { appels << "premierPlan"; }
  void activeSBGererMesures(bool actif) override { SBGererMesures = actif; }
  // Leaves SBGererMesures alone; that button changes through activeSBGererMesures, so a test of
  // the emptied case must check both paths.
  void mesuresVidees() override {
    AGererMesures = false;
    SBAjouterCourbes = false;
  }
  void prepareCBAjouterCourbes() override { appels << "prepareCBAjouterCourbes"; }
  void MAJEmission(int contexte) override { appels << QStringLiteral("MAJEmission(%1)").arg(contexte); }
  bool restaureModePermanent() override {
    ModePermanent = AModepermanent;
    return ModePermanent;
  }
};

// The sweeps and the four flags start true and trame starts at 1, so a value that gestion() clears
// or copies differs from where it began.
struct TBanc {
  TDonnees DM1;
  TEcranOscillo EcranO;
  TDrapeauxMemorisation drapeaux{true, true, true, true};
  bool transfertFenraFait = true;
  TFenetreMesuresEnregistreuse fenetre;
  THoteEnregistreur hote;

  TBanc() {
    DM1.CMB.resize(2);
    DM1.CMZ.resize(1);
    for (auto& s : DM1.CMB) s.memorisee = true;
    DM1.CMZ[0].memorisee = true;
    DM1.trame = 1;
  }
  // Gestion works on the bench's own members, which is why tests can read transfertFenraFait and
  // drapeaux back from the bench.
  int gestion() { return Gestion(fenetre, hote, {DM1, EcranO, drapeaux, transfertFenraFait}); }
};

// While the window is shown the scope, the bar and the generator windows are hidden and the
// sensor poll is off; afterwards everything is as before, the continuous mode restored.
TEST(GestionMesures, HidesTheOtherWindowsWhileShownAndRestoresThem) {
  struct Cas {
    int nbSA;
    bool g1, g2;
    bool permanent;
  };
  // The last case starts with generator window 1 hidden and 2 shown: it fails if closing simply
  // shows both windows instead of restoring what was visible.
  for (const Cas& c : {Cas{0, false, false, false}, Cas{1, true, false, true}, Cas{2, true, true, false},
                       Cas{2, false, true, true}}) {
    TBanc b;
    b.hote.sa = c.nbSA;
    b.hote.g1 = c.g1;
    b.hote.g2 = c.g2;
    b.hote.AModepermanent = c.permanent;
    b.fenetre.pendantModal = [&] {
      EXPECT_FALSE(b.hote.barreEtOscilloVisibles);
      EXPECT_FALSE(b.hote.g1);
      EXPECT_FALSE(b.hote.g2);
      EXPECT_FALSE(b.hote.timerCapteurs);
      EXPECT_FALSE(b.transfertFenraFait);
    };
    EXPECT_EQ(b.gestion(), TLienFenetreMesures::kResultatSeries);
    SCOPED_TRACE(c.nbSA);
    EXPECT_TRUE(b.hote.barreEtOscilloVisibles);
    EXPECT_EQ(b.hote.g1, c.g1);
    EXPECT_EQ(b.hote.g2, c.g2);
    EXPECT_EQ(b.hote.ModePermanent, c.permanent);
    // The sensor poll comes back only without the continuous mode (the loop restarts it).
    EXPECT_EQ(b.hote.timerCapteurs, !c.permanent);
    EXPECT_EQ(b.hote.appels, QStringList({"barreEnHautAGauche", "cache", "montre", "premierPlan",
                                          "prepareCBAjouterCourbes", "MAJEmission(13)"}));
  }
}

TEST(GestionMesures, AnEmptiedWindowTurnsOffTheMeasurementButtonsAndAppending) {
  struct Cas {
    const char* nom;
    int resultat;
    bool bodeStocke, zStocke;
  };
  // With result 20 and Bode kept, the CMB sweeps stay marked as stored while CMZ is cleared; with
  // result 1 nothing is cleared, whatever the window holds.
  for (const Cas& c : {Cas{"emptied", 20, false, false}, Cas{"emptied, Bode kept", 20, true, false},
                       Cas{"series left", 1, false, false}}) {
    TBanc b;
    b.fenetre.resultatModal = c.resultat;
    b.fenetre.dm2.BodeDispoDo = c.bodeStocke;
    b.fenetre.dm2.ZDispoDo = c.zStocke;
    b.gestion();
    SCOPED_TRACE(c.nom);
    const bool vide = c.resultat == 20;
    EXPECT_EQ(b.hote.SBGererMesures, !vide);
    EXPECT_EQ(b.hote.AGererMesures, !vide);
    EXPECT_EQ(b.hote.SBAjouterCourbes, !vide);
    for (bool a : {b.drapeaux.AjouterLesCourbesBALXY, b.drapeaux.AjouterLesCourbesSpec_,
                   b.drapeaux.AjouterLesCourbesBode, b.drapeaux.AjouterLesCourbesZ})
      EXPECT_EQ(a, !vide);
    // The scope's sweeps can be stored again once their family is gone from the window.
    for (const TSerieBode& s : b.DM1.CMB) EXPECT_EQ(s.memorisee, !vide || c.bodeStocke);
    EXPECT_EQ(b.DM1.CMZ[0].memorisee, !vide || c.zStocke);
    EXPECT_EQ(b.DM1.trameAMemo, 1);
    EXPECT_EQ(b.DM1.trameADess, 1);
  }
}

TEST(GestionMesures, AnExceptionStillBringsEveryWindowAndTheContinuousModeBack) {
  TBanc b;
  b.hote.sa = 2;
  b.hote.g1 = b.hote.g2 = true;
  // The saved and current modes are opposite, so the false found after the throw can come only
  // from restaureModePermanent, and with it the sensor poll must be on again.
  b.hote.AModepermanent = false;
  b.hote.ModePermanent = true;
  b.fenetre.leveException = true;
  EXPECT_THROW(b.gestion(), std::runtime_error);
  EXPECT_TRUE(b.hote.barreEtOscilloVisibles);
  EXPECT_TRUE(b.hote.g1);
  EXPECT_TRUE(b.hote.g2);
  EXPECT_TRUE(b.hote.appels.contains("premierPlan"));
  EXPECT_FALSE(b.hote.ModePermanent);
  EXPECT_TRUE(b.hote.timerCapteurs);
  // Nothing of a normal close ran.
  EXPECT_FALSE(b.hote.appels.contains("MAJEmission(13)"));
}

TEST(GestionMesures, PreparesTheWindowBeforeShowingIt) {
  struct Cas {
    int statut;
    bool tableFaite;
  };
  for (const Cas& c : {Cas{0, false}, Cas{1, true}}) {
    TBanc b;
    b.fenetre.statut = c.statut;
    b.fenetre.etat_.suspensionApercus = true;
    b.fenetre.etat_.MAJTableauFaite = c.tableFaite;
    b.fenetre.etat_.tFin = 3;
    b.fenetre.dm2.BalXYDispoDo = true;
    b.fenetre.dm2.dureeTotaleDo = 0.02;
    b.fenetre.dm2.modeGeneral = 2;
    b.EcranO.clEcranO = 0x0a0b0c;
    b.gestion();
    SCOPED_TRACE(c.statut);
    EXPECT_FALSE(b.fenetre.etat_.suspensionApercus);
    EXPECT_EQ(b.fenetre.ecranExp.clEcranO, 0x0a0b0cu);
    // With the table already made, tFin keeps its 3; otherwise it takes the total duration. The
    // expected value is read back from the field so that it carries the same rounding of 0.02.
    EXPECT_EQ(b.fenetre.etat_.tFin, c.tableFaite ? 3.0L : static_cast<long double>(b.fenetre.dm2.dureeTotaleDo));
    const bool imprimante = c.statut == 0;
    // Status 0 adds the printer reading at the front and turns activeSBImprimer(0) into
    // activeSBImprimer(1); the rest is identical in both cases. montreModal must stay last, since
    // the window has to be ready before it blocks.
    QStringList attendus;
    if (imprimante) attendus << "LectureParametresImprimante";
    attendus << "preparePDOExpX(-1,0,1)" << QStringLiteral("activeSBImprimer(%1)").arg(imprimante ? 1 : 0)
             << "prepareIncertitudesX" << "MAJTableau(1)" << "MAJidxVoies" << "PrepareExploitation"
             << "preparePDOEnrM(1,1)" << "preparePDOEnrNG(1,1)" << "setModeGeneral(2,0)" << "elargitDUnPixel"
             << "montreModal";
    EXPECT_EQ(b.fenetre.appels, attendus);
  }
}

}  // namespace
