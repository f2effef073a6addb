// The scope window's side of the shell's instrument windows creates the generator windows of
// the simulated QL7: the first created since the bar reset its count is output 1, the second
// output 2; they are created disabled, take the scope screen's colours for their icons, and
// write their values when they are freed.
#include "generator/generator_window.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/window/scope_generator_link.h"
#include "scope/window/scope_instrument_windows.h"
#include "shell/program_state.h"
#include "tests/scope/window/scope_window_fixture.h"

namespace {

using testing_support::FenetreOscilloTest;

class FenetresGBF : public FenetreOscilloTest {};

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

}  // namespace
