// What follows a setting in the real window over the simulated QL7: one set of pending values
// shared with the loop, the screen drawn again after the idle rows, the generator outputs sent
// again after the time base, the horizontal cursors on the grid channel, and the abscissa,
// legend and sound-card input rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "devices/unit/acquisition_unit.h"
#include "foundation/numbers.h"
#include "foundation/rounding.h"
#include "scope/acquisition/exit_protocol.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/cursors/coordinate_transforms.h"
#include "scope/display/floating_panels.h"
#include "scope/display/scope_display.h"
#include "scope/window/read_out_panel.h"
#include "shell/program_state.h"
#include "tests/scope/window/scope_window_fixture.h"
#include "tests/support/case_printers.h"

namespace {

using testing_support::FenetreOscilloTest;
using F = TFamilleControle;

// ---- Which rows memorise the settings --------------------------------------------------------

struct CasMemorise {
  const char* nom;
  F famille;
  bool enAcquisition;
  bool immediat;
  bool memorise;
};
void PrintTo(const CasMemorise& c, std::ostream* os) { *os << c.nom; }
class SuitesLigneMemorise : public ::testing::TestWithParam<CasMemorise> {};

TEST_P(SuitesLigneMemorise, EveryIdleRowButTheTrackBarsAndTwoAcquisitionRows) {
  const CasMemorise& c = GetParam();
  EXPECT_EQ(TFicheOscillo_QL7_001::MemoriseApresLigne(c.famille, c.enAcquisition, c.immediat),
            c.memorise);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, SuitesLigneMemorise,
    ::testing::Values(CasMemorise{"SensitivityIdle", F::sbSens, false, true, true},
                      CasMemorise{"FilterIdle", F::SBFiltre, false, true, true},
                      CasMemorise{"ChannelIdle", F::SBVoiesActives, false, true, true},
                      CasMemorise{"AudioInputIdle", F::SBChangerSourceAudio, false, true, true},
                      CasMemorise{"PositionBarIdle", F::TBPosition, false, true, false},
                      CasMemorise{"VernierBarIdle", F::TBdecal, false, true, false},
                      CasMemorise{"SensitivityAcquiring", F::sbSens, true, true, false},
                      CasMemorise{"PositionButtonAcquiring", F::bbPos1DH, true, false, true},
                      CasMemorise{"CentringAcquiring", F::bbPosCentrage, true, true, true},
                      CasMemorise{"VernierAtOnce", F::SBDecal, true, true, true},
                      CasMemorise{"VernierDeferred", F::SBDecal, true, false, false},
                      CasMemorise{"PositionBarAcquiring", F::TBPosition, true, true, false}),
    [](const auto& i) { return std::string(i.param.nom); });

struct CasCode {
  int code;
  F famille;
  int i;
};
void PrintTo(const CasCode& c, std::ostream* os) {
  testing_support::PrintFields(os, "code", c.code, "famille", c.famille, "i", c.i);
}
class SuitesLigneCode : public ::testing::TestWithParam<CasCode> {};

TEST_P(SuitesLigneCode, TheRowsOfTheAbscissaLegendAndAudioControlsAreFound) {
  const TIdentiteControle id = TFicheOscillo_QL7_001::IdentiteControleVoie(GetParam().code, 0, 9);
  EXPECT_EQ(id.famille, GetParam().famille);
  EXPECT_EQ(id.i, GetParam().i);
}

INSTANTIATE_TEST_SUITE_P(Cas, SuitesLigneCode,
                         ::testing::Values(CasCode{500, F::SBVoiesAbs_, 0},
                                           CasCode{503, F::SBVoiesAbs_, 3},
                                           CasCode{3202, F::iLegendes, 2},
                                           CasCode{7001, F::SBChangerSourceAudio, 1},
                                           CasCode{7100, F::SBChoixEntreesAudio, 0},
                                           CasCode{7107, F::SBChoixEntreesAudio, 7},
                                           CasCode{504, F::Aucune, 0}));

// ---- In the window -------------------------------------------------------------------------

class SuitesReglagesFenetre : public FenetreOscilloTest {
 protected:
  TFicheOscillo_QL7_001& Prete(TLienBarreOscillo l) {
    if (unite == nullptr) CreeQL7();
    fenetre = std::make_unique<TFicheOscillo_QL7_001>(unite, std::move(l));
    fenetre->RAZ();
    return *fenetre;
  }
  TFicheOscillo_QL7_001& Prete() { return Prete(Lien()); }
  static void EnregistrementRapide(TFicheOscillo_QL7_001& f) {
    f.aec = true;
    f.baseTemps.modeBalayage = 1;
    f.QL7->attenteDeclenchement = false;
    f.typeSortieMP = TCodeSortie::Aucun;
    f.sortieBoucleX = false;
  }
  static bool Ligne(TFicheOscillo_QL7_001& f, int code) {
    return f.ChangementsVoie(
        TFicheOscillo_QL7_001::IdentiteControleVoie(code, 0, f.QL7->nbMaxDeSensibs));
  }
};

TEST_F(SuitesReglagesFenetre, TheLoopReadsThePendingValuesTheRowWrote) {
  TFicheOscillo_QL7_001& f = Prete();
  TValeursEnAttente& moteur = f.acquisitionX->moteur.protocole;
  EXPECT_EQ(&f.ValeursEnAttente(), &moteur);
  EnregistrementRapide(f);
  f.sbSens[1][2]->setDown(true);
  ASSERT_TRUE(f.ChangementsVoie(f.IdentifieControle(f.sbSens[1][2])));
  ASSERT_TRUE(f.ChangeSensibiliteEFDT);
  EXPECT_EQ(moteur.MPVoie, 1);
  EXPECT_EQ(moteur.MPSensibilite, 2);
  // The end of the frame serves the flag from the engine's values.
  f.aec = false;
  ASSERT_TRUE(f.ServirDrapeauReglages(TDrapeauEFDT::ChangeSensibilite, f.acquisitionX->moteur.protocole));
  EXPECT_FLOAT_EQ(f.sensX[1], f.QL7->SensibsUt[1][2]);
  EXPECT_EQ(f.idxSensCAOsc[1], 2);
}

TEST_F(SuitesReglagesFenetre, IdleRowsDrawTheScreenAgain) {
  TFicheOscillo_QL7_001& f = Prete();
  f.SBModePermanent->setDown(false);
  const std::pair<const char*, TSpeedButtonWidget*> lignes[] = {
      {"sensitivity", f.sbSens[0][3]}, {"inversion", f.SBInversion[1]},
      {"filter", f.SBFiltre[0][2]},    {"position", f.bbPos1DH[0]},
      {"channel", f.SBVoiesActives[2]}, {"abscissa", f.SBVoiesAbs_[1]}};
  for (const auto& [nom, bouton] : lignes) {
    f.iEcran->Picture = QImage();
    bouton->setDown(true);
    ASSERT_TRUE(f.ChangementsVoie(f.IdentifieControle(bouton))) << nom;
    EXPECT_FALSE(f.iEcran->Picture.isNull()) << nom;
  }
  // A filter already in use changes nothing and draws nothing.
  f.iEcran->Picture = QImage();
  ASSERT_TRUE(f.ChangementsVoie(f.IdentifieControle(f.SBFiltre[0][2])));
  EXPECT_TRUE(f.iEcran->Picture.isNull());
}

TEST_F(SuitesReglagesFenetre, TheGeneratorOutputsAreSentAgainWithTheFirstGeneratorWindow) {
  bool gbf1 = false;
  TLienBarreOscillo l = Lien();
  l.GBFExiste = [&gbf1](int n) { return n == 1 && gbf1; };
  TFicheOscillo_QL7_001& f = Prete(l);
  // The re-send releases the single-shot button.
  f.SBMonocoup->setDown(true);
  f.setBalayageX(10);
  EXPECT_TRUE(f.SBMonocoup->Down());
  gbf1 = true;
  f.setBalayageX(11);
  EXPECT_FALSE(f.SBMonocoup->Down());
  EXPECT_FALSE(f.MAJEmissionEnCours);
  // Not while the program starts.
  f.SBMonocoup->setDown(true);
  Programme().DemarrageEnCours = true;
  f.setBalayageX(12);
  Programme().DemarrageEnCours = false;
  EXPECT_TRUE(f.SBMonocoup->Down());
  // The spectrum of a two-output unit needs the second window.
  ASSERT_EQ(f.QL7->nbSA, 2);
  f.DM1.modeGeneral = 2;
  f.RenvoiGenerateurs();
  EXPECT_TRUE(f.SBMonocoup->Down());
  f.DM1.modeGeneral = 0;
}

// The time base set again between two frames for a reason of its own (the screen's new size,
// an automatic level) keeps the last frame shown: its curve lists and its values in the legends'
// rows, which a new layout draws again before the next frame ends; so does a trigger type that
// the running loop serves. A time base the user chooses while idle leaves no frame to show.
struct CasBaseEntreTrames {
  const char* nom;
  std::function<void(TFicheOscillo_QL7_001&)> applique;
  bool trameGardee;    // the record still holds a frame to show (its value rows among others)
  bool listesGardees;  // the OpenGL curve lists already drawn stay shown
};

TEST_F(SuitesReglagesFenetre, TheTimeBaseSetAgainBetweenFramesKeepsTheLastFrameShown) {
  const CasBaseEntreTrames cas[] = {
      {"screen_size_code",
       [](TFicheOscillo_QL7_001& f) {
         f.acquisitionX->appliqueCode(TCodeSortie::TailleEcran, TBoucle::BalayagePermanent);
       },
       true, true},
      {"automatic_level", [](TFicheOscillo_QL7_001& f) { f.acquisitionX->setBalayageX(); }, true, true},
      {"trigger_type_served_by_the_loop",
       [](TFicheOscillo_QL7_001& f) {
         f.acquisitionX->moteur.aec = true;
         f.acquisitionX->changeTypeDecl(f.TypeDecl == 1 ? 2 : 1);
         f.acquisitionX->moteur.aec = false;
       },
       true, false},
      {"time_base_chosen", [](TFicheOscillo_QL7_001& f) { f.acquisitionX->setBalayageX(f.DM1.idxBalayageDo); },
       false, false},
  };
  TFicheOscillo_QL7_001& f = Prete();
  for (const CasBaseEntreTrames& c : cas) {
    SCOPED_TRACE(c.nom);
    f.DM1.modeGeneral = 0;
    f.DM1.BalXYDispoDo = true;
    f.baseTemps.GLLCFin = 7;
    f.DM1.nbPtsTrame1 = {100, 100};
    c.applique(f);
    // The time base was set again: the frame's points start anew.
    EXPECT_EQ(f.DM1.nbPtsTrame1[0], 0);
    EXPECT_EQ(f.DM1.nbPtsTrame1[1], 0);
    EXPECT_EQ(f.DM1.BalXYDispoDo, c.trameGardee);
    if (c.listesGardees) EXPECT_EQ(f.baseTemps.GLLCFin, 7);
  }
}

TEST_F(SuitesReglagesFenetre, TheHorizontalCursorsReadTheGridChannelAndFollowIt) {
  TFicheOscillo_QL7_001& f = Prete();
  ASSERT_NE(f.rafraichissementO, nullptr);
  TCurseursOscillo& cur = f.rafraichissementO->affichage.curseurs;
  const TEcranOscillo& e = *f.EcranO;
  // Both cursors on the middle row: they are set 8 pixels apart.
  const float milieu = static_cast<float>(e.mSupO + e.hauGO / 2);
  f.yCurHMax[0] = milieu;
  f.yCurHMin[0] = milieu;
  f.curseursVisibles = true;
  ASSERT_TRUE(Ligne(f, 1601));
  EXPECT_EQ(f.quadrillage.canalQuadrilleeBalPhys, 1);
  EXPECT_EQ(cur.canalQuadrilleeBalPhys, 1);
  EXPECT_FLOAT_EQ(cur.yCurHMin[0] - cur.yCurHMax[0], 8.0f);
  const TVoieMesuree& vm = f.DM1.VM[static_cast<std::size_t>(f.CnxDansVM[1])];
  EXPECT_NEAR(cur.UMaxOY, U1rOsc(cur.yCurHMax[0], vm, e), 1e-6);
  EXPECT_NEAR(cur.UMinOY, U1rOsc(cur.yCurHMin[0], vm, e), 1e-6);
  EXPECT_GT(cur.UMaxOY, cur.UMinOY);
  // Each value with the channel's uncertainty, their difference with twice it.
  const float u = f.incert[1];
  EXPECT_EQ(cur.sUMaxOY, FormateValeurIncertitude(f.quadrillage.uniteCursH, cur.UMaxOY, u));
  EXPECT_EQ(cur.sUMinOY, FormateValeurIncertitude(f.quadrillage.uniteCursH, cur.UMinOY, u));
  EXPECT_EQ(cur.sDeltaUOY, FormateValeurIncertitude(f.quadrillage.uniteCursH, cur.UMaxOY - cur.UMinOY, 2 * u));
  EXPECT_NE(cur.sDeltaUOY, FormateValeurIncertitude(f.quadrillage.uniteCursH, cur.UMaxOY - cur.UMinOY, u))
      << "the case tells the two uncertainties apart";
  // The grid channel moved one division up: the cursors keep their values, one division
  // higher on the screen.
  const double haut = cur.UMaxOY;
  const float yAvant = cur.yCurHMax[0];
  f.changePositionVert(1, -20);
  // (read again on whole pixel rows: within one pixel's worth of value)
  EXPECT_NEAR(cur.UMaxOY, haut, f.sensX[1] / e.ppdOv);
  EXPECT_NEAR(yAvant - cur.yCurHMax[0], e.ppdOv, 1.0f);
  // Another channel moving leaves them alone.
  const float yGrille = cur.yCurHMax[0];
  f.changePositionVert(0, 40);
  EXPECT_FLOAT_EQ(cur.yCurHMax[0], yGrille);
}

// The grid channel switched off: the grid falls back to the other channel, and the horizontal
// cursors, where they stand, read its scale at once (EA0 at 1 V a division, EA1 at 100 mV).
TEST_F(SuitesReglagesFenetre, TheHorizontalCursorsReadTheChannelTheGridFallsBackTo) {
  TFicheOscillo_QL7_001& f = Prete();
  ASSERT_NE(f.rafraichissementO, nullptr);
  TCurseursOscillo& cur = f.rafraichissementO->affichage.curseurs;
  const TEcranOscillo& e = *f.EcranO;
  const auto clic = [&f](TSpeedButtonWidget* b, bool bas) {
    b->setDown(bas);
    f.Changements(b);
  };
  ASSERT_EQ(f.DM1.modeGeneral, mgBalayage);
  clic(f.SBModePermanent, false);
  ASSERT_FALSE(f.ModePermanent);
  for (int c = 0; c < 2; ++c) clic(f.SBVoiesActives[static_cast<std::size_t>(c)], true);
  clic(f.sbSens[0][2], true);
  clic(f.sbSens[1][5], true);
  ASSERT_FLOAT_EQ(f.sensX[0], 1.0f);
  ASSERT_FLOAT_EQ(f.sensX[1], 0.1f);
  clic(f.SBCurseurs, true);
  ASSERT_TRUE(f.curseursVisibles);
  ASSERT_TRUE(Ligne(f, 1600));
  ASSERT_EQ(f.quadrillage.canalQuadrilleeBalPhys, 0);
  // The cursors two divisions above and below the middle row, read on EA0.
  const float milieu = static_cast<float>(e.mSupO + e.hauGO / 2);
  f.yCurHMax[0] = milieu - 2 * e.ppdOv;
  f.yCurHMin[0] = milieu + 2 * e.ppdOv;
  f.CurseursHorizontauxGrille();
  ASSERT_NEAR(cur.UMaxOY, 2.0, 0.02);
  ASSERT_NEAR(cur.UMinOY, -2.0, 0.02);

  clic(f.SBVoiesActives[0], false);
  ASSERT_FALSE(f.CAOsc[0]);
  EXPECT_EQ(f.quadrillage.canalQuadrilleeBalPhys, 1);
  EXPECT_EQ(cur.canalQuadrilleeBalPhys, 1);
  EXPECT_NEAR(cur.UMaxOY, 0.2, 0.002);
  EXPECT_NEAR(cur.UMinOY, -0.2, 0.002);
  EXPECT_NEAR(cur.DeltaUOY, 0.4, 0.004);
  const float u = f.incert[1];
  EXPECT_EQ(cur.sUMaxOY, FormateValeurIncertitude(f.quadrillage.uniteCursH, cur.UMaxOY, u));
  EXPECT_EQ(cur.sDeltaUOY, FormateValeurIncertitude(f.quadrillage.uniteCursH, cur.DeltaUOY, 2 * u));
}

// The time base doubled with the cursors left in place (GDI): the times they read double, and
// so do Δt and the time uncertainty; the read-out panel shows the new values.
TEST_F(SuitesReglagesFenetre, TheTimeCursorsReadTheNewTimeBase) {
  TFicheOscillo_QL7_001& f = Prete();
  ASSERT_NE(f.rafraichissementO, nullptr);
  const TCurseursOscillo& cur = f.rafraichissementO->affichage.curseurs;
  const TEcranOscillo& e = *f.EcranO;
  f.DM1.modeGeneral = 0;
  f.curseursVisibles = true;
  f.setBalayageX(9);  // 1 ms a division
  ASSERT_DOUBLE_EQ(f.DM1.balayageDo, 1e-3);
  f.xCurVMin[0] = static_cast<float>(e.mGauO + e.ppdOh);
  f.xCurVMax[0] = static_cast<float>(e.mGauO + 4 * e.ppdOh);
  f.MAJCurseurs(0);
  const long double delta = cur.DeltaTO;
  const float incertitude = cur.incertT, x = f.xCurVMin[0];
  ASSERT_GT(delta, 0);
  const QImage panneau = f.rafraichissementO->affichage.panneauX;
  f.setBalayageX(8);  // 2 ms a division
  ASSERT_DOUBLE_EQ(f.DM1.balayageDo, 2e-3);
  EXPECT_FLOAT_EQ(f.xCurVMin[0], x);
  EXPECT_NEAR(static_cast<double>(cur.DeltaTO), 2 * static_cast<double>(delta), 1e-9);
  EXPECT_NEAR(static_cast<double>(cur.t0O), f.Transformations().trOsc(f.xCurVMin[0]), 1e-9);
  // One pixel's worth of the new time base, rounded up to one digit.
  float pixel = std::max(1e-7f, static_cast<float>(2e-3 / e.ppdOh));
  ArrondiIncertitude(pixel);
  EXPECT_FLOAT_EQ(cur.incertT, pixel);
  EXPECT_GT(cur.incertT, incertitude);
  EXPECT_EQ(cur.sDeltaTO, FormateValeurIncertitude(QStringLiteral("s"), cur.DeltaTO, 2 * cur.incertT));
  EXPECT_NE(f.rafraichissementO->affichage.panneauX, panneau) << "the read-out panel shows the old times";
}

// XY: the abscissa channel moved one division to the right; its vertical cursors keep their
// voltages and move with it (GDI).
TEST_F(SuitesReglagesFenetre, TheXYVerticalCursorsFollowTheAbscissaChannel) {
  TFicheOscillo_QL7_001& f = Prete();
  f.setModeGeneral(mgXY, false);
  ASSERT_EQ(f.DM1.modeGeneral, mgXY);
  const int a = f.CanalAbsPhys;
  ASSERT_GE(f.CnxDansVM[static_cast<std::size_t>(a)], 0);
  const TCurseursOscillo& cur = f.rafraichissementO->affichage.curseurs;
  const TEcranOscillo& e = *f.EcranO;
  f.xCurVMin[1] = static_cast<float>(e.mGauO + 3 * e.ppdOh);
  f.xCurVMax[1] = static_cast<float>(e.mGauO + 6 * e.ppdOh);
  f.MAJCurseurs(0);
  const long double uMin = cur.UMinOX, uMax = cur.UMaxOX;
  const float x = cur.xCurVMin[1];
  f.changePositionVert(a, -20);
  // (placed again on whole pixels: within one pixel's worth of voltage)
  const double pixel = f.sensX[static_cast<std::size_t>(a)] / e.ppdOh;
  EXPECT_NEAR(static_cast<double>(cur.UMinOX), static_cast<double>(uMin), pixel);
  EXPECT_NEAR(static_cast<double>(cur.UMaxOX), static_cast<double>(uMax), pixel);
  EXPECT_NEAR(std::abs(cur.xCurVMin[1] - x), e.ppdOh, 1.0f);
}

// The rows of the screen picture where the cursors' colour covers a fifth of the width: the
// horizontal cursor lines, top first.
std::vector<int> LignesHorizontalesCurseurs(const QImage& image) {
  const QRgb curseur = platform::ToQColor(kClCurseur).rgb() & 0xFFFFFF;
  std::vector<int> lignes;
  for (int y = 0; y < image.height(); ++y) {
    int n = 0;
    for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == curseur;
    if (5 * n >= image.width() && (lignes.empty() || y - lignes.back() > 1)) lignes.push_back(y);
  }
  return lignes;
}

// The spectrum of EA0 and EA1 on the GDI screen, cursors shown, on one and two divisions of EA0,
// its grid channel. EA0 one division up: on the screen both cursor lines go up with it, their
// amplitudes kept. EA0 as high as its bar goes: the amplitudes at the grid's top, which the Y
// panel shown reads (the panel's picture was written but the panel kept the old one).
TEST_F(SuitesReglagesFenetre, TheSpectrumsAmplitudeCursorsFollowTheGridChannelOnTheScreenAndInTheirPanel) {
  TFicheOscillo_QL7_001& f = Prete();
  ASSERT_NE(f.rafraichissementO, nullptr);
  f.SBModePermanent->setDown(false);
  f.Changements(f.SBModePermanent);
  f.setModeGeneral(mgSpectre, false);
  f.SBVoiesActives[1]->setDown(true);
  f.Changements(f.SBVoiesActives[1]);
  f.setCurseursVisibles(true, false);
  ASSERT_EQ(f.DM1.modeGeneral, mgSpectre);
  ASSERT_EQ(f.CanalQuadrilleeSpectrePhys, 0);
  const float division = f.sensSpec[0] / f.zoomOSpec[0];
  f.UMaxOY = 2 * division;
  f.UMinOY = division;
  f.MAJCurseurs(1);
  f.dessinNormalEcran(false);
  const TAffichageOscillo& a = f.rafraichissementO->affichage;
  const QImage& ecran = f.rafraichissementO->ecranGDI.iEcran;
  TImagePm* panneau = ImagePanneauLecture(f.FichePanneauY);
  ASSERT_NE(panneau, nullptr);
  const std::vector<int> avant = LignesHorizontalesCurseurs(ecran);
  ASSERT_EQ(avant.size(), 2u);
  const double uBas = a.curseurs.UMinOY, uHaut = a.curseurs.UMaxOY;

  f.changePositionVert(0, -20);
  const std::vector<int> apres = LignesHorizontalesCurseurs(ecran);
  ASSERT_EQ(apres.size(), 2u);
  EXPECT_LT(apres[0], avant[0] - 2) << "the upper cursor did not go up with its channel";
  EXPECT_NEAR(avant[0] - apres[0], avant[1] - apres[1], 1) << "the two cursors did not go up together";
  EXPECT_NEAR(static_cast<double>(a.curseurs.UMinOY), uBas, 0.02 * division);
  EXPECT_NEAR(static_cast<double>(a.curseurs.UMaxOY), uHaut, 0.02 * division);
  EXPECT_EQ(panneau->Picture, a.panneauY) << "the Y panel shown is not the read-out written";

  const QImage montre = panneau->Picture;
  ASSERT_NE(f.TBPosition[0], nullptr);
  f.changePositionVert(0, f.TBPosition[0]->Min());
  const std::vector<int> enHaut = LignesHorizontalesCurseurs(ecran);
  ASSERT_EQ(enHaut.size(), 2u);
  EXPECT_LE(enHaut[0], apres[0]);
  EXPECT_LT(a.curseurs.UMaxOY, uHaut);
  EXPECT_EQ(panneau->Picture, a.panneauY) << "the Y panel shown is not the read-out written";
  EXPECT_NE(panneau->Picture, montre) << "the Y panel shows the old amplitudes";
}

TEST_F(SuitesReglagesFenetre, TheAbscissaLegendAndSoundCardInputRows) {
  TFicheOscillo_QL7_001& f = Prete();
  f.DM1.BalXYDispoDo = false;
  ASSERT_TRUE(Ligne(f, 502));
  EXPECT_TRUE(f.DM1.BalXYDispoDo);
  // During a fast frame being recorded the abscissa leaves with VoieAbs.
  EnregistrementRapide(f);
  ASSERT_TRUE(Ligne(f, 503));
  EXPECT_EQ(f.typeSortieMP, TCodeSortie::VoieAbs);
  EXPECT_TRUE(f.sortieBoucleX);
  EXPECT_EQ(f.ValeursEnAttente().MPCanalAbs, 3);
  // In the slow sweep it acts at once.
  EnregistrementRapide(f);
  f.baseTemps.modeBalayage = 0;
  f.DM1.BalXYDispoDo = false;
  ASSERT_TRUE(Ligne(f, 501));
  EXPECT_EQ(f.typeSortieMP, TCodeSortie::Aucun);
  EXPECT_TRUE(f.DM1.BalXYDispoDo);
  // A legend click lets the frame go on.
  EnregistrementRapide(f);
  f.sortieBoucleX = true;
  ASSERT_TRUE(Ligne(f, 3201));
  EXPECT_FALSE(f.sortieBoucleX);

  // ---- The sound-card input rows.
  f.aec = false;
  f.typeSortieMP = TCodeSortie::Aucun;
  f.sortieBoucleX = false;
  // Without an input choice the rows are not the unit's.
  ASSERT_FALSE(f.QL7->ChoixCanalAUDIOPossible);
  EXPECT_FALSE(Ligne(f, 7002));
  EXPECT_FALSE(Ligne(f, 7101));
  // The QL7 stands in for a unit whose channels choose their input.
  f.QL7->ChoixCanalAUDIOPossible = true;
  ASSERT_TRUE(Ligne(f, 7002));
  EXPECT_EQ(f.voieDeChoixEntreeAudio, 2);
  EXPECT_EQ(f.ValeursEnAttente().MPVoie, 2);
  const QString avant = f.entetesVoies.entetes0[2];
  ASSERT_TRUE(Ligne(f, 7100));
  EXPECT_EQ(f.QL7->idxCanauxAUDIOUtilises[2], 0);
  EXPECT_EQ(f.ValeursEnAttente().MPSourceAudio, 0);
  EXPECT_EQ(f.entetesVoies.entetes0[2], f.QL7->getIntituleVoie(0));
  EXPECT_NE(f.entetesVoies.entetes0[2], avant);
  // An input the unit does not have.
  EXPECT_FALSE(Ligne(f, 7100 + f.QL7->nbEAU));
  EXPECT_EQ(f.QL7->idxCanauxAUDIOUtilises[2], 0);
  // During an acquisition: a fast frame being recorded waits for its end, otherwise SourceAudio.
  EnregistrementRapide(f);
  ASSERT_TRUE(Ligne(f, 7001));
  EXPECT_TRUE(f.ChangeChoixVoieAudioEFDT);
  EXPECT_FALSE(f.sortieBoucleX);
  f.ChangeChoixVoieAudioEFDT = false;
  f.baseTemps.modeBalayage = 0;
  ASSERT_TRUE(Ligne(f, 7001));
  EXPECT_EQ(f.typeSortieMP, TCodeSortie::SourceAudio);
  f.QL7->ChoixCanalAUDIOPossible = false;
}

}  // namespace
