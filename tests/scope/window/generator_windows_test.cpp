// The scope window's side of the shell's instrument windows creates the generator windows of
// the simulated QL7: the first created since the bar reset its count is output 1, the second
// output 2; they are created disabled, take the scope screen's colours for their icons, and
// write their values when they are freed. The loop serves the windows' parameter and mode
// requests on the window of their output, and an output switched on or off asks the real scope
// what its acquisition state needs.
#include <string>

#include "generator/generator_window.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/window/scope_generator_link.h"
#include "scope/window/scope_instrument_windows.h"
#include "shell/program_state.h"
#include "tests/scope/window/scope_window_fixture.h"

namespace {

using testing_support::FenetreOscilloTest;

class FenetresGBF : public FenetreOscilloTest {
 protected:
  // The scope window and the two generator windows of the simulated QL7, as the bar builds them.
  TFicheOscillo_QL7_001& CreeLesFenetres() {
    CreeQL7();
    fenetres_ = std::make_unique<TFenetresOscillo>(*store);
    EXPECT_TRUE(fenetres_->CreeOscilloscope(unite));
    Programme().NombreFichesGBF = 0;
    for (int n = 1; n <= 2; ++n) {
      EXPECT_TRUE(fenetres_->CreeGBF(n, unite));
      ++Programme().NombreFichesGBF;
    }
    fenetres_->ActiveFenetres(true);
    return *fenetres_->Oscilloscope();
  }
  void TearDown() override {
    fenetres_.reset();  // the windows go before their unit
    Programme().NombreFichesGBF = 0;
    FenetreOscilloTest::TearDown();
  }
  // A mark over the whole screen picture, which a redraw of the screen covers.
  static void MarqueEcran(TFicheOscillo_QL7_001& f) { f.iEcran->Picture.fill(kMarque); }
  static bool EcranRedessine(const TFicheOscillo_QL7_001& f) {
    const QImage& i = f.iEcran->Picture;
    return !i.isNull() && i.pixel(i.width() / 2, i.height() / 2) != kMarque;
  }
  static constexpr QRgb kMarque = 0xFFFF00FF;
  std::unique_ptr<TFenetresOscillo> fenetres_;
};

TEST_F(FenetresGBF, TheBarsCountNumbersTheWindowsOfAUnit) {
  CreeQL7();
  TFenetresOscillo fenetres(*store);
  ASSERT_TRUE(fenetres.CreeOscilloscope(unite));
  for (int tour = 0; tour < 2; ++tour) {  // a unit change builds them again
    Programme().NombreFichesGBF = 0;  // what the bar does before it creates them
    for (int n = 1; n <= 2; ++n) {
      ASSERT_TRUE(fenetres.CreeGBF(n, unite));
      ++Programme().NombreFichesGBF;
      ASSERT_TRUE(fenetres.GBFExiste(n));
      EXPECT_EQ(fenetres.GBF(n)->numGBF, n);
      EXPECT_FALSE(fenetres.GBF(n)->isEnabled());
      EXPECT_EQ(n == 1 ? FicheGBF_QL7 : FicheGBF_QL7_2, fenetres.GBF(n));
    }
    EXPECT_EQ(fenetres.GBF(1)->lien.clEcranO, fenetres.Oscilloscope()->look.couleurs.clEcranO);
    EXPECT_EQ(fenetres.GBF(1)->lien.clCourbe0, fenetres.Oscilloscope()->clsV[0]);
    fenetres.ActiveFenetres(true);
    EXPECT_TRUE(fenetres.GBF(1)->isEnabled());
    EXPECT_TRUE(fenetres.GBF(2)->isEnabled());
    fenetres.LibereGBF(1);
    fenetres.LibereGBF(2);
    EXPECT_FALSE(fenetres.GBFExiste(1));
    EXPECT_EQ(FicheGBF_QL7, nullptr);
    EXPECT_EQ(FicheGBF_QL7_2, nullptr);
  }
  // The unit is installed: each window wrote its values under its own key.
  EXPECT_TRUE(store->keyExists(CleGBF(unite->nomCentrale, 1)));
  EXPECT_TRUE(store->keyExists(CleGBF(unite->nomCentrale, 2)));
  Programme().NombreFichesGBF = 0;
}

// What the generator windows read of the scope and hand to its loop.
TEST_F(FenetresGBF, TheLinkReadsTheLoopAndHandsItTheRequests) {
  TFicheOscillo_QL7_001& f = Cree();
  ASSERT_NE(f.acquisitionX, nullptr);
  auto& moteur = f.acquisitionX->moteur;
  TProtocoleSortie& p = moteur.protocole;
  THoteGBFOscillo hote(f);
  struct Etat { bool aec, permanent; int balayage; };
  for (const Etat e : {Etat{false, false, 0}, Etat{true, true, 1}, Etat{true, false, 0}}) {
    moteur.aec = e.aec;
    moteur.ModePermanent = e.permanent;
    moteur.modeBalayage = e.balayage;
    EXPECT_EQ(hote.aec(), e.aec);
    EXPECT_EQ(hote.ModePermanent(), e.permanent);
    EXPECT_EQ(hote.modeBalayage(), e.balayage);
  }
  moteur.aec = false;
  moteur.ModePermanent = false;
  // An exit code: the output and its mode with it, and the loop leaves.
  for (const int code : {55, 56, 23, 42}) {
    p.EffaceCodes();
    p.sortieBoucleX = false;
    hote.demandeSortie(code, 2, 3);
    EXPECT_EQ(p.typeSortieMP, code);
    EXPECT_TRUE(p.sortieBoucleX);
    EXPECT_EQ(p.MPGBF, 2);
    EXPECT_EQ(p.MPModeGBF, 3);
  }
  // The fast sweep's flags: the frame goes on.
  for (const bool marche : {true, false}) {
    p.EffaceCodes();
    p.RAZDrapeauxEFDT();
    p.sortieBoucleX = false;
    hote.demandeFinDeTrame(marche, 1);
    EXPECT_EQ(p.Drapeau(TDrapeauEFDT::MiseEnRouteGBF), marche);
    EXPECT_EQ(p.Drapeau(TDrapeauEFDT::ArretGBF), !marche);
    EXPECT_EQ(p.typeSortieMP, 0);
    EXPECT_FALSE(p.sortieBoucleX);
    EXPECT_EQ(p.MPGBF, 1);
  }
  p.RAZDrapeauxEFDT();
  // A request while the unit waits for its trigger flips the frame.
  const int trame = moteur.DM1.trame;
  hote.inverseTrame();
  EXPECT_EQ(moteur.DM1.trame, 1 - trame);
  hote.inverseTrame();
  EXPECT_EQ(moteur.DM1.trame, trame);
  // The trigger follows what the unit offers.
  f.synchroActivee = !unite->synchroDisponible();
  hote.activeSynchro();
  EXPECT_EQ(f.synchroActivee, unite->synchroDisponible());
}

// Code 23 sends the outputs again and memorises the settings of window MPGBF; code 42 gives that
// window the requested mode; both clear the screen. The other window is left as it was.
TEST_F(FenetresGBF, TheLoopServesParameterAndModeRequestsOnTheWindowOfTheirOutput) {
  TFicheOscillo_QL7_001& f = CreeLesFenetres();
  TProtocoleSortie& p = f.acquisitionX->moteur.protocole;
  f.dessinNormalEcran(true);
  for (int n = 1; n <= 2; ++n) {
    TFicheGBF_QL7& g = *fenetres_->GBF(n);
    TFicheGBF_QL7& autre = *fenetres_->GBF(3 - n);
    const int avant = g.nbReglagesMemorisesGBF, avantAutre = autre.nbReglagesMemorisesGBF;
    const int modeAutre = unite->modeEmissionPm[3 - n];
    unite->uPer[n]->freq = 1234 * n;
    p.MPGBF = n;
    MarqueEcran(f);
    f.acquisitionX->appliqueCode(23, TBoucle::BalayagePermanent);
    EXPECT_EQ(g.nbReglagesMemorisesGBF, avant + 1) << n;
    EXPECT_FLOAT_EQ(g.reglagesGBF[0].R_Freq, 1234.0f * n);
    EXPECT_TRUE(EcranRedessine(f)) << n;
    p.MPModeGBF = TCentrale::kEmissionImpulsions;
    MarqueEcran(f);
    f.acquisitionX->appliqueCode(42, TBoucle::BalayagePermanent);
    EXPECT_EQ(unite->modeEmissionPm[n], TCentrale::kEmissionImpulsions) << n;
    EXPECT_EQ(g.reglagesGBF[0].R_ModeEmission, TCentrale::kEmissionImpulsions) << n;
    EXPECT_TRUE(g.PanelImpulsions->isVisibleTo(&g)) << n;
    EXPECT_TRUE(EcranRedessine(f)) << n;
    EXPECT_EQ(autre.nbReglagesMemorisesGBF, avantAutre) << n;
    EXPECT_EQ(unite->modeEmissionPm[3 - n], modeAutre) << n;
  }
}

// Switching output 1 on and off on the real scope: at once when it is idle; otherwise the
// request that the acquisition state needs, the output's mode left to the loop.
TEST_F(FenetresGBF, SwitchingAnOutputAsksTheRealScopeWhatItsAcquisitionStateNeeds) {
  TFicheOscillo_QL7_001& f = CreeLesFenetres();
  TFicheGBF_QL7& g = *fenetres_->GBF(1);
  auto& moteur = f.acquisitionX->moteur;
  TProtocoleSortie& p = moteur.protocole;
  const auto bascule = [&g](bool marche) {
    g.SBtMarcheArret->setDown(marche);
    g.SBtMarcheArretClick(g.SBtMarcheArret);
  };
  // Idle: the output's mode at once, and the screen cleared.
  f.dessinNormalEcran(true);
  for (const bool marche : {true, false}) {
    p.EffaceCodes();
    MarqueEcran(f);
    bascule(marche);
    EXPECT_EQ(unite->modeEmissionPm[1], marche ? TCentrale::kEmissionPeriodique : TCentrale::kEmissionArret);
    EXPECT_EQ(unite->emissionUtilisateur[1], marche) << marche;
    EXPECT_EQ(p.typeSortieMP, 0);
    EXPECT_TRUE(EcranRedessine(f)) << marche;
  }
  struct EtatAcquisitionGBF {
    const char* nom;
    bool attente;
    int balayage, modeGeneral;
    bool sortie, finDeTrame, trame;  // what is asked: an exit code, an end-of-frame flag
  };
  const EtatAcquisitionGBF etats[] = {
      {"waiting for the trigger", true, 0, 0, true, false, true},
      {"slow sweep", false, 0, 0, true, false, false},
      {"fast sweep", false, 1, 0, false, true, false},
      {"slow XY", false, 0, 1, true, false, false},
      {"spectrum", false, 0, 2, true, false, false},
      {"fast spectrum", false, 1, 2, true, false, false},
      {"Bode", false, 0, 3, false, false, false},
      {"impedance", false, 1, 4, false, false, false},
  };
  for (const EtatAcquisitionGBF& e : etats) {
    for (const bool marche : {true, false}) {
      moteur.aec = true;
      moteur.ModePermanent = true;
      moteur.modeBalayage = e.balayage;
      unite->attenteDeclenchement = e.attente;
      f.DM1.modeGeneral = e.modeGeneral;
      p.EffaceCodes();
      p.RAZDrapeauxEFDT();
      p.sortieBoucleX = false;
      p.MPGBF = 0;
      const int trame = moteur.DM1.trame;
      const int mode = unite->modeEmissionPm[1];
      bascule(marche);
      const std::string cas = std::string(e.nom) + (marche ? " on" : " off");
      EXPECT_EQ(unite->SAactive[1], marche) << cas;
      EXPECT_EQ(unite->emissionUtilisateur[1], marche) << cas;
      EXPECT_EQ(p.typeSortieMP, e.sortie ? (marche ? 55 : 56) : 0) << cas;
      EXPECT_EQ(p.sortieBoucleX, e.sortie) << cas;
      EXPECT_EQ(p.Drapeau(TDrapeauEFDT::MiseEnRouteGBF), e.finDeTrame && marche) << cas;
      EXPECT_EQ(p.Drapeau(TDrapeauEFDT::ArretGBF), e.finDeTrame && !marche) << cas;
      EXPECT_EQ(p.MPGBF, e.sortie || e.finDeTrame ? 1 : 0) << cas;
      EXPECT_EQ(moteur.DM1.trame, e.trame ? 1 - trame : trame) << cas;
      EXPECT_EQ(unite->modeEmissionPm[1], mode) << cas;
    }
  }
  moteur.aec = false;
  moteur.ModePermanent = false;
  unite->attenteDeclenchement = false;
  f.DM1.modeGeneral = 0;
  p.EffaceCodes();
  p.RAZDrapeauxEFDT();
}

}  // namespace
