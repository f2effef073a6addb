// Channels: per-mode active sets and lists, sensitivities and uncertainties, grid channel,
// spectrum activation rules, control enabling and cursor clamps.
#include "scope/window/channel_settings.h"

#include <gtest/gtest.h>

#include "scope/acquisition/measurement_record.h"
#include "tests/scope/window/recording_unit.h"
#include "tests/support/qt_printers.h"

namespace {

using scope_window_testing::UniteEnregistreuse;

// The window's channel state, its grid channels, and the operations on them.
struct Canaux {
  // -1 marks an empty slot in these lists. Zero would not do, since 0 is both a valid channel
  // number and a valid record index.
  Canaux() { e.CnxActifsBalXY = e.CnxActifsSpectre = e.CnxDansVM = e.CnxDansVMS = {-1, -1, -1, -1}; }
  TEtatCanauxOscillo e;
  TQuadrillageCanaux q;
  // Declared after e and q because members are built in declaration order, and op is built on
  // both. Its calls change them in place, so the tests read the results from k.e and k.q.
  TCanaux op{e, q};
};

TEST(CanauxListes, ActiveChannelsAreListedInOrderWithTheirRecordIndexes) {
  UniteEnregistreuse u;
  TDonnees DM1;
  Canaux k;
  k.op.activeEntree(u, DM1, 0, 0);
  k.op.activeEntree(u, DM1, 1, 1);
  k.op.activeEntree(u, DM1, 3, 3);
  // Active channels are packed to the front in ascending order, and the unused tail stays at -1.
  EXPECT_EQ(k.e.CnxActifsBalXY, (TEntiersCanaux{0, 1, 3, -1}));
  // The reverse lookup, indexed by channel: channel 3 has record 2 because channel 2 is off and
  // takes no record. Indexing DM1.VM by channel number would therefore go wrong as soon as a lower
  // channel is off.
  EXPECT_EQ(k.e.CnxDansVM, (TEntiersCanaux{0, 1, -1, 2}));
  EXPECT_EQ(k.e.nbCnxActifsBalXY, 3);
  EXPECT_EQ(DM1.VM.size(), 3u);
  EXPECT_EQ(DM1.nbVM, 3);
  EXPECT_EQ(u.actives, (std::vector<int>{0, 1, 3}));
}

TEST(CanauxListes, SwitchingOffTheOnlyChannelEmptiesTheRecordAndTheGridFallsToZero) {
  UniteEnregistreuse u;
  TDonnees DM1;
  Canaux k;
  k.op.activeEntree(u, DM1, 2, 2);
  k.op.setCanalQuadrille(u, DM1, 2);
  EXPECT_EQ(k.q.canalQuadrilleeBalPhys, 2);
  k.op.desactiveEntree(u, DM1, 2, 2);
  EXPECT_EQ(k.e.nbCnxActifsBalXY, 0);
  EXPECT_TRUE(DM1.VM.empty());
  EXPECT_EQ(k.e.CnxDansVM, (TEntiersCanaux{-1, -1, -1, -1}));
  // The same request as before, now with no active channel left: the grid channel falls back to 0,
  // while the record index becomes -1 because there is no record to grid.
  k.op.setCanalQuadrille(u, DM1, 2);
  EXPECT_EQ(k.q.canalQuadrilleeBalPhys, 0);
  EXPECT_EQ(DM1.voieQuadrilleeBal, -1);
}

TEST(CanauxListes, EachModeKeepsItsOwnActiveSet) {
  UniteEnregistreuse u;
  TDonnees DM1;
  Canaux k;
  k.op.activeEntree(u, DM1, 0, 0);
  // From here on, activations go to the spectrum's own flags, lists and records. Channel 0,
  // switched on before the change, must not appear among them.
  DM1.modeGeneral = 2;
  k.op.activeEntree(u, DM1, 3, 3);
  EXPECT_EQ(k.e.CAOsc, (TDrapeauxCanaux{true, false, false, false}));
  EXPECT_EQ(k.e.CASpectre, (TDrapeauxCanaux{false, false, false, true}));
  EXPECT_EQ(k.e.CnxActifsSpectre, (TEntiersCanaux{3, -1, -1, -1}));
  EXPECT_EQ(k.e.CnxDansVMS, (TEntiersCanaux{-1, -1, -1, 0}));
  EXPECT_EQ(DM1.VMS.size(), 1u);
  EXPECT_EQ(DM1.VM.size(), 1u);
}

TEST(CanauxListes, ARecordTakesItsChannelsVernier) {
  UniteEnregistreuse u;
  TDonnees DM1;
  Canaux k;
  k.e.coDecalSens = {1.0f, 2.0f, 1.0f, 0.5f};
  k.op.activeEntree(u, DM1, 1, 1);
  k.op.activeEntree(u, DM1, 3, 3);
  // Records follow the rank of the active channels, not their number: channel 1 fills record 0 and
  // takes vernier 2.0, channel 3 fills record 1 and takes 0.5.
  EXPECT_FLOAT_EQ(DM1.VM[0].decalVM, 2.0f);
  EXPECT_FLOAT_EQ(DM1.VM[1].decalVM, 0.5f);
}

TEST(CanauxSensibilite, SetsTheRecordAndAsksTheUnitForAFittingRange) {
  UniteEnregistreuse u;
  TDonnees DM1;
  Canaux k;
  k.op.activeEntree(u, DM1, 1, 1);
  TGeometrieCanaux g;
  g.ppdOv = 40.0f;
  // The last two arguments are the channel and the index of the sensitivity. Index 1 gives 0.5 V a
  // division here, and index 0 gives 1 V in the tests below.
  k.op.setSensibilite(u, DM1, g, 1, 1);
  EXPECT_FLOAT_EQ(k.e.sensX[1], 0.5f);
  EXPECT_EQ(k.e.sSens[1], QStringLiteral("500 mV"));
  EXPECT_FLOAT_EQ(DM1.VM[0].sensVM, 0.5f);
  ASSERT_EQ(u.calibresAdaptes.size(), 1u);
  EXPECT_EQ(u.calibresAdaptes[0].first, 1);
  EXPECT_FLOAT_EQ(u.calibresAdaptes[0].second, 5.0f);  // 10 divisions × 0.5 V
  // Converter: (1 × 10 + 0) × 2 / 2048 ≈ 0.0098 V; pixel: 0.5 / 40 = 0.0125 V, rounded up 0.02.
  EXPECT_NEAR(k.e.incertEch[1], 20.0 / 2048.0, 1e-7);
  EXPECT_FLOAT_EQ(k.e.incertPixX[1], 0.0125f);
  EXPECT_FLOAT_EQ(k.e.incert[1], 0.02f);
  // Rounding must not announce a finer uncertainty than one pixel allows.
  EXPECT_GE(k.e.incert[1], k.e.incertPixX[1]);
}

TEST(CanauxSensibilite, ASensorInputKeepsItsRange) {
  UniteEnregistreuse u;
  // A non-zero entry marks channel 2 as a sensor input: its sensitivity is still stored, but the
  // unit is not asked for another range. The channel has no record here, and the call must cope
  // with that.
  u.VoiesDesCanaux[2] = 1;
  TDonnees DM1;
  Canaux k;
  k.op.setSensibilite(u, DM1, TGeometrieCanaux{}, 2, 0);
  EXPECT_TRUE(u.calibresAdaptes.empty());
  EXPECT_FLOAT_EQ(k.e.sensX[2], 1.0f);
}

TEST(CanauxSensibilite, TheSpectrumUsesHalfItsVerticalSpan) {
  UniteEnregistreuse u;
  TDonnees DM1;
  DM1.modeGeneral = 2;
  Canaux k;
  k.op.activeEntree(u, DM1, 0, 0);
  TGeometrieCanaux g;
  g.nbDivSpec_v = 8;
  k.op.setSensibilite(u, DM1, g, 0, 0);
  // Half of the 8 divisions at 1 V each: 4 × 1 V = 4 V, where the sweep counts its full 10
  // divisions.
  EXPECT_FLOAT_EQ(u.calibresAdaptes.back().second, 4.0f);
  EXPECT_FLOAT_EQ(DM1.VMS[0].sensVMS, 1.0f);
  EXPECT_EQ(k.e.idxSensCASpectre[0], 0);
}

TEST(CanauxQuadrillage, XYNeverGridsTheAbscissaChannel) {
  const TDrapeauxCanaux aucun{};
  const TDrapeauxCanaux deux{false, false, true, false};
  // The abscissa designated with no other active channel: the lowest other channel.
  EXPECT_EQ(CanalQuadrilleXY(0, 0, 0, aucun, 4), 1);
  EXPECT_EQ(CanalQuadrilleXY(0, 1, 0, deux, 4), 2);
  // An inactive channel that is not the abscissa: the grid channel stays.
  EXPECT_EQ(CanalQuadrilleXY(3, 2, 0, deux, 4), 2);
  EXPECT_EQ(CanalQuadrilleXY(2, 1, 0, deux, 4), 2);
  // Without an abscissa to avoid, an inactive request falls back to an active channel, here 2, and
  // to 0 when none is active.
  EXPECT_EQ(CanalQuadrilleActif(3, deux, 4), 2);
  EXPECT_EQ(CanalQuadrilleActif(-1, aucun, 4), 0);
}

TEST(CanauxSpectre, OneChannelSpectrumSwitchesTheOthersOff) {
  const TDrapeauxCanaux zero{true, false, false, false};
  TDemandeSpectre d = DemandeSpectre(0, 2, true, zero);
  EXPECT_EQ(d.a, 2);
  EXPECT_EQ(d.d, kTousLesAutres);
  // Already on: nothing to switch off.
  d = DemandeSpectre(0, 0, true, zero);
  EXPECT_EQ(d.d, kAucunCanal);
  // Switching off concerns the asked channel alone, even under the one-channel rule.
  d = DemandeSpectre(0, 0, false, zero);
  EXPECT_EQ(d.a, kAucunCanal);
  EXPECT_EQ(d.d, 0);
  // Several channels: only the asked channel changes.
  d = DemandeSpectre(1, 2, true, zero);
  EXPECT_EQ(d.a, 2);
  EXPECT_EQ(d.d, kAucunCanal);
}

TEST(CanauxComposants, TheEnableTableByMode) {
  TEntreeComposantsVoie e;
  e.active = true;
  e.sbActive = true;
  e.caOsc = true;
  e.modeDiffPossible = true;
  TEtatComposantsVoie s = EtatComposantsVoie(e);
  EXPECT_TRUE(s.sensibilites && s.filtres && s.tbPosition && s.modeDiff && s.capteurs);
  EXPECT_TRUE(s.inversion && s.decal);
  EXPECT_FALSE(s.tbDecal);  // the vernier's bar needs SBDecal down
  e.sbDecalBas = true;
  EXPECT_TRUE(EtatComposantsVoie(e).tbDecal);
  // At the top of the bar the up buttons are off.
  e.position = e.positionMin;
  s = EtatComposantsVoie(e);
  EXPECT_FALSE(s.bbHaut);
  EXPECT_TRUE(s.bbBas && s.bbCentrage);

  // Spectrum with a single active channel: no position bar, no inversion.
  TEntreeComposantsVoie f;
  f.modeGeneral = 2;
  f.active = true;
  f.caSpectre = true;
  f.modeSpectre2 = 1;
  f.nbCnxActifsSpec = 1;
  s = EtatComposantsVoie(f);
  // The vernier's bar is on although sbDecalBas was left unset, unlike in the sweep case above.
  EXPECT_TRUE(s.sensibilites && s.filtres && s.tbDecal && s.spectreSignaux);
  EXPECT_FALSE(s.tbPosition || s.inversion || s.bbCentrage);
  // The number of active channels alone decides here: the position bar is off with one and on with
  // two.
  f.nbCnxActifsSpec = 2;
  EXPECT_TRUE(EtatComposantsVoie(f).tbPosition);

  // Bode: everything off but the differential input of an active Bode channel.
  TEntreeComposantsVoie b;
  b.modeGeneral = 3;
  b.active = true;
  b.vaBode = true;
  b.modeDiffPossible = true;
  s = EtatComposantsVoie(b);
  EXPECT_TRUE(s.modeDiff && s.capteursInchanges);
  EXPECT_FALSE(s.sensibilites || s.tbPosition || s.filtres || s.inversion);
}

TEST(CanauxCurseurs, OpenGLCursorsStayOnTheScreenAndAFifthOfADivisionApart) {
  float haut = 7.0f;
  float bas = 1.0f;
  BorneCurseursHGL(haut, bas, 10);
  // Ten divisions centred on zero reach from -5 to 5, and the clamp stops 0.01 short of the edge.
  // Both cursors are corrected in place.
  EXPECT_FLOAT_EQ(haut, 4.99f);
  EXPECT_FLOAT_EQ(bas, 1.0f);
  // Pushed together above the centre: the lower one gives way.
  haut = 2.0f;
  bas = 2.1f;
  BorneCurseursHGL(haut, bas, 10);
  // The pair arrives crossed, 2.0 over 2.1. The upper cursor keeps its place and the lower one
  // goes to 2.0 - 0.2 = 1.8.
  EXPECT_FLOAT_EQ(bas, 1.8f);
  EXPECT_FLOAT_EQ(haut, 2.0f);
  // Below the centre: the upper one gives way.
  haut = -3.0f;
  bas = -2.95f;
  BorneCurseursHGL(haut, bas, 10);
  EXPECT_FLOAT_EQ(haut, -2.75f);
  EXPECT_FLOAT_EQ(bas, -2.95f);
}

TEST(CanauxCurseurs, GDICursorsStayOnTheScreenAndEightPixelsApart) {
  // Pixel rows grow downwards, so the upper cursor has the smaller value, the reverse of the
  // OpenGL case.
  int haut = -5;
  int bas = 500;
  BorneCurseursHGDI(haut, bas, 10, 410);
  EXPECT_EQ(haut, 10);
  EXPECT_EQ(bas, 410);
  haut = 100;
  bas = 103;
  BorneCurseursHGDI(haut, bas, 10, 410);
  // The middle of 10 to 410 is 210. Both cursors lie above it, so the lower one moves to 100 + 8 =
  // 108.
  EXPECT_EQ(bas, 108);
  haut = 300;
  bas = 302;
  BorneCurseursHGDI(haut, bas, 10, 410);
  // Both lie below the middle, so the upper one moves instead, to 302 - 8 = 294. Yielding towards
  // the centre keeps the pair on the screen.
  EXPECT_EQ(haut, 294);
  EXPECT_EQ(bas, 302);
}

}  // namespace
