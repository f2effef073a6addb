// What part of the spectrum is shown: the linear and logarithmic frequency windows, the time
// window of the signals, the centring on the largest peak or the fundamental, the common norm,
// and the same applied by the scope window.
#include "scope/window/spectrum_display_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/catalogue.h"
#include "foundation/rounding.h"
#include "scope/cursors/spectrum_frequency_index.h"
#include "scope/window/time_base.h"
#include "scope/acquisition/channel_records.h"
#include "scope/acquisition/sampling_corrections.h"
#include "scope/display/activation_rules.h"
#include "scope/display/scope_display.h"
#include "scope/display/scope_window_look.h"
#include "scope/window/scope_window.h"
#include "tests/scope/window/mode_bench.h"

namespace {

// 100 Hz a division over an axis of 25 divisions, 10 on the screen.
TEST(FenetreFreqLinTest, CentreeSurUnKiloHertz) {
  const TFenetreFreqLin f = FenetreFreqLin(25, 10, 100, 0, true, 1000);
  EXPECT_EQ(f.maxPos, 15);
  EXPECT_EQ(f.position, 5);
  EXPECT_FLOAT_EQ(f.aff1, 500);
  EXPECT_FLOAT_EQ(f.aff2, 1500);
  EXPECT_TRUE(f.barreActive);
}

TEST(FenetreFreqLinTest, GardeeDansLAxeOuImmobile) {
  struct Cas {
    const char* nom;
    int nbDivAxe, position;
    bool recentre;
    float centre;
    int attendue;
    bool active;
  };
  const Cas cas[] = {{"centreBeyondTheEnd", 25, 0, true, 1e6f, 15, true},
                     {"centreBeforeTheStart", 25, 9, true, 0, 0, true},
                     {"keptWhereItIs", 25, 9, false, 1000, 9, true},
                     {"keptWithinTheAxis", 25, 40, false, 0, 15, true},
                     {"axisNoLongerThanTheScreen", 10, 4, true, 1000, 0, false}};
  for (const Cas& c : cas) {
    const TFenetreFreqLin f = FenetreFreqLin(c.nbDivAxe, 10, 200, c.position, c.recentre, c.centre);
    EXPECT_EQ(f.position, c.attendue) << c.nom;
    EXPECT_EQ(f.barreActive, c.active) << c.nom;
    EXPECT_FLOAT_EQ(f.aff1, c.attendue * 200.0f) << c.nom;
    EXPECT_FLOAT_EQ(f.aff2, (c.attendue + 10) * 200.0f) << c.nom;
  }
}

// An acquisition of 2.5 decades (23 indexes from 1 Hz) under a scale of 3 decades.
TEST(FenetreFreqLogTest, TroisDecadesSurDeuxEtDemie) {
  const int acc1 = freqSpecVersIdx(1.0);
  const int acc2 = acc1 + 22;
  const TFenetreFreqLog f = FenetreFreqLog(2, acc1, acc2, IndexSpecVersFreq(acc2), std::numeric_limits<double>::infinity());
  EXPECT_EQ(f.decades, 3);
  EXPECT_EQ(f.nbDivAcc, 23);
  EXPECT_EQ(f.maxPos, 0);
  EXPECT_FALSE(f.barreActive);
  EXPECT_EQ(f.idxAff1, acc1);
  EXPECT_FLOAT_EQ(f.freqAff1, 1.0f);
  // The end stops at the highest acquired frequency.
  EXPECT_FLOAT_EQ(f.freqAff2, static_cast<float>(IndexSpecVersFreq(acc2)));
  // One decade over the same acquisition can move over 23 - 9 indexes; the end is 10 Hz, or the
  // unit's limit when lower.
  const TFenetreFreqLog g = FenetreFreqLog(0, acc1, acc2, IndexSpecVersFreq(acc2), 1e6);
  EXPECT_EQ(g.maxPos, 14);
  EXPECT_TRUE(g.barreActive);
  EXPECT_FLOAT_EQ(g.freqAff2, 10.0f);
  EXPECT_FLOAT_EQ(FenetreFreqLog(0, acc1, acc2, IndexSpecVersFreq(acc2), 7).freqAff2, 7.0f);
}

// A record of 0.3 s at 0.02 s a division spans 15 divisions; 10 on the screen start at 0..5.
TEST(FenetreTempsSpectreTest, TroisDixiemesDeSecondeADeuxCentiemesParDivision) {
  const TFenetreTemps t = FenetreTempsSpectre(500, 10, 0.02f, 0.3f, true, 0.2f, 0);
  EXPECT_EQ(t.nbDiv, 15);
  EXPECT_EQ(t.maxPos, 5);
  EXPECT_TRUE(t.barreActive);
  EXPECT_FLOAT_EQ(t.echTemps, 500 / (10 * 0.02f));
  // Centred on 0.2 s: 10 - 5 = 5 divisions from the start.
  EXPECT_EQ(t.position, 5);
  EXPECT_FLOAT_EQ(t.tDeb, 0.1f);
  EXPECT_FLOAT_EQ(t.tFin, 0.3f);
  const TFenetreTemps u = FenetreTempsSpectre(500, 10, 0.02f, 0.3f, false, 0, 2);
  EXPECT_EQ(u.position, 2);
  EXPECT_FLOAT_EQ(u.tDeb, 0.04f);
  EXPECT_FLOAT_EQ(u.tFin, 0.24f);
  // A short record fits the screen: no window to move, shown to its end.
  const TFenetreTemps court = FenetreTempsSpectre(500, 10, 0.02f, 0.15f, true, 1, 3);
  EXPECT_EQ(court.maxPos, 0);
  EXPECT_EQ(court.position, 0);
  EXPECT_FALSE(court.barreActive);
  EXPECT_FLOAT_EQ(court.tFin, 0.15f);
}

TEST(CentrageTest, LePicLePlusGrandEtLeFondamental) {
  // Two equal highest peaks: the lower frequency wins; the DC term and the upper half are
  // not searched.
  const std::vector<double> a{9, 0.5, 2, 0.1, 2, 0.3, 0, 0, 0, 0, 5, 5, 0, 0, 0, 0};
  EXPECT_EQ(IndicePicMax(a, 16), 2);
  const std::vector<double> b{9, 0.5, 1, 0.1, 2, 0.3, 2.5, 0, 7, 7, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(IndicePicMax(b, 16), 6);
  EXPECT_EQ(IndicePicMax(std::vector<double>(16, 0.0), 16), 0);
  // A peak at 1234 Hz on 100 Hz a division, 10 on the screen: trunc(12.34) - 5, then + 1.
  EXPECT_EQ(PositionCentragePic(1234, 100, 10, 40), 8);
  EXPECT_EQ(PositionCentragePic(1234, 100, 10, 3), 3);
  EXPECT_EQ(PositionCentragePic(120, 100, 10, 40), 1);
  // The fundamental one division from the left edge: the window starts one division below it.
  const int p = PositionCentrageFondamental(1000, 200, 40);
  EXPECT_EQ(p, 4);
  EXPECT_FLOAT_EQ(1000 - p * 200.0f, 200.0f);
  EXPECT_EQ(PositionCentrageFondamental(50, 200, 40), 0);
  EXPECT_EQ(PositionCentrageFondamental(1e6f, 200, 40), 40);
}

TEST(NormeCommuneTest, LaPlusGrandeDesCourbesMontrees) {
  std::vector<TVoieMesureeSpectre> vms(3);
  vms[0].normeC = 2;
  vms[1].normeC = 5;
  vms[2].normeC = 3;
  const std::array<int, 4> cnx{0, 2, 3, -1};
  EXPECT_FLOAT_EQ(NormeCommune(vms, 3, cnx, {true, true, true, true}), 5);
  EXPECT_FLOAT_EQ(NormeCommune(vms, 3, cnx, {true, false, false, true}), 3);
  EXPECT_FLOAT_EQ(NormeCommune(vms, 3, cnx, {false, false, false, false}), 0);
}

TEST(BulleCentrageTest, LePicOuLeFondamental) {
  const auto texte = [](int n) { return QString(TextesUI[n]).replace(QStringLiteral("%0:s"), QStringLiteral("\r\n")); };
  EXPECT_EQ(BulleCentrageSpectre(0), texte(138));
  EXPECT_EQ(BulleCentrageSpectre(1), texte(139));
}

// ---- In the scope window -------------------------------------------------------------------------

class AffichageSpectreTest : public scope_window_testing::ModesTest {};

TEST_F(AffichageSpectreTest, LesSignauxAvecLesSpectres) {
  TFicheOscillo_QL7_001& w = f();
  b().Bascule(mgSpectre);
  const int n = std::min(w.QL7->nbCanauxUt, 4);
  w.SignauxAffSpec = {true, true, true, true};
  w.setModeSpectreAvecSansSIGNAUX(false);
  EXPECT_EQ(w.DM1.ModeSpectre, 1);
  EXPECT_GT(w.nbCourbesSpecD, 0);
  for (int c = 0; c < n; ++c) EXPECT_EQ(w.TBPosition[static_cast<std::size_t>(c)]->Min(), -20 * w.EcranO->nbDivSpec_vS) << c;
  w.SignauxAffSpec = {false, false, false, false};
  w.setModeSpectreAvecSansSIGNAUX(false);
  EXPECT_EQ(w.DM1.ModeSpectre, 0);
  EXPECT_EQ(w.nbCourbesSpecD, 0);
  EXPECT_FLOAT_EQ(w.DM1.normeCComDo, 0);
  for (int c = 0; c < n; ++c) EXPECT_EQ(w.TBPosition[static_cast<std::size_t>(c)]->Min(), -20 * w.EcranO->nbDivSpec_v) << c;
  w.SignauxAffSpec = {true, true, true, true};
  w.changeTypeSpectre(1);
  EXPECT_EQ(w.LPositionFrequence->toolTip(), BulleCentrageSpectre(1));
  w.changeTypeSpectre(0);
  EXPECT_EQ(w.LPositionFrequence->toolTip(), BulleCentrageSpectre(0));
}

// On the first entry into the spectrum, the time scales shown are those the record allows, and
// every button of the panel is whole inside it; the resolution buttons have faces of their size.
TEST_F(AffichageSpectreTest, LesBoutonsDuPanneauALEntreeDuSpectre) {
  TFicheOscillo_QL7_001& w = f();
  w.look.plageSpectre = TPlageEchellesTemps{};  // no record yet: every scale
  w.SignauxAffSpec = {true, true, true, true};
  b().Bascule(mgSpectre);
  ASSERT_EQ(w.DM1.ModeSpectre, 1);
  const TPlageEchellesTemps p =
      PlageEchellesTempsSpectre(w.EcranO->nbDivSpec_h, w.DM1.dureeSpecDo_, w.QL7->tSkipAcq);
  ASSERT_GT(p.m, 0);
  const QRect panneau = w.PanelSpectre_->rect();
  for (std::size_t k = 0; k < w.SBEchtSpec.size(); ++k) {
    const TSpeedButtonWidget* sb = w.SBEchtSpec[k];
    const int i = static_cast<int>(k);
    EXPECT_EQ(sb->isVisibleTo(w.PanelSpectre_), i >= p.m && i <= p.q) << k;
    if (sb->isVisibleTo(w.PanelSpectre_)) EXPECT_TRUE(panneau.contains(sb->geometry())) << k;
  }
  for (std::size_t j = 0; j < w.SBResSpec.size(); ++j) {
    const TSpeedButtonWidget* sb = w.SBResSpec[j];
    EXPECT_TRUE(panneau.contains(sb->geometry())) << j;
    EXPECT_EQ(sb->Glyph.size(), QSize(4 * sb->width() + 16, sb->height() + 4)) << j;
  }
  b().Bascule(mgBalayage);
}

// The centring reads the grid channel's record; without one (no grid channel, or a channel
// that is off) it reads the first spectrum record.
TEST_F(AffichageSpectreTest, LeCentrageSansVoieDeQuadrillageLitLePremierSpectre) {
  TFicheOscillo_QL7_001& w = f();
  b().Bascule(mgSpectre);
  w.TypeEchFreqSPEC = 0;
  w.DM1.TypeSpectre = 0;
  w.DM1.nbEchDo = 64;
  w.DM1.pasFDo = 50;
  w.DM1.FreqParDivSPEC_LIN_Do = 100;
  w.maxPosDivFreq_SPEC_LIN = 40;
  w.DM1.VMS.assign(1, TVoieMesureeSpectre{});
  w.DM1.VMS[0].SPAmpl.assign(64, 0.0);
  w.DM1.VMS[0].SPAmpl[27] = 3;
  w.DM1.nbVMS = 1;
  for (int grille : {-1, 3}) {
    w.CanalQuadrilleeSpectrePhys = grille;
    if (grille >= 0) w.CnxDansVMS[static_cast<std::size_t>(grille)] = -1;
    w.DM1.VMS[0].freqM = 0;
    w.centrageFrequenceSpectre();
    EXPECT_FLOAT_EQ(w.DM1.VMS[0].freqM, 27 * 50.0f) << grille;
    EXPECT_EQ(w.TBPosFreqSPEC->Position(), PositionCentragePic(27 * 50.0, 100, w.EcranO->nbDivSpec_h, 40)) << grille;
  }
  w.CanalQuadrilleeSpectrePhys = 0;
  b().Bascule(mgBalayage);
}

TEST_F(AffichageSpectreTest, LaFenetreLineaireDuSpectreDansLaFenetre) {
  TFicheOscillo_QL7_001& w = f();
  b().Bascule(mgSpectre);
  w.TypeEchFreqSPEC = 0;
  w.DM1.freqEchDo = 10000;
  w.setEchSpectreX(0, false, false);
  EXPECT_FLOAT_EQ(w.DM1.FreqParDivSPEC_LIN_Do, 50);
  // The whole axis: half the sampling frequency in 50 Hz divisions.
  const TFenetreFreqLin attendue =
      FenetreFreqLin(w.DM1.nbDivFreq_SPEC_LIN_ACC_Do, w.EcranO->nbDivSpec_h, 50, 0, false, 0);
  EXPECT_GE(w.DM1.nbDivFreq_SPEC_LIN_ACC_Do, 100);
  EXPECT_EQ(w.maxPosDivFreq_SPEC_LIN, attendue.maxPos);
  EXPECT_EQ(w.TBPosFreqSPEC->Max(), attendue.maxPos);
  EXPECT_TRUE(w.TBPosFreqSPEC->isEnabled());
  // The window moved by its track bar.
  w.TBPosFreqSPEC->setPosition(12);
  EXPECT_EQ(w.DM1.posDivFreqSPEC_LIN_Do, 12);
  EXPECT_FLOAT_EQ(w.DM1.freqSPEC_LIN_Aff1_Do, 600);
  b().Bascule(mgBalayage);
}

}  // namespace

namespace {

// A new resolution in the spectrum: the time window of the signals' strip, the linear window
// back round its central frequency (even with the cursors shown), the track bar, and the
// frequency scales stepped down to the highest one the record offers.
TEST_F(AffichageSpectreTest, LaBaseDeTempsPrepareLesFenetresDuSpectre) {
  TFicheOscillo_QL7_001& w = f();
  b().Bascule(mgSpectre);
  const int D = w.EcranO->nbDivSpec_h;
  struct Cas {
    int resolution, typeEchelle;
    float centre;
  };
  const Cas cas[] = {{0, 0, 0}, {4, 0, 30}, {7, 0, 1000}, {9, 0, 5000}, {12, 0, 1e9f},
                     {2, 1, 0}, {7, 1, 0}, {11, 1, 0}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::Message() << "resolution " << c.resolution << " scale " << c.typeEchelle);
    w.SetTypeEchelleFreqSPEC(c.typeEchelle);
    // Stale windows and the highest scales selected.
    w.DM1.tDebSpecDo = w.DM1.tFinSpecDo = 0;
    w.DM1.posDivFreqSPEC_LIN_Do = 999;
    w.DM1.idxEchFreqSPEC_LIN_Do = static_cast<int>(w.SBEchFreqSpecLin.size()) - 1;
    w.DM1.idxEchFreqSPEC_LOG_Do = static_cast<int>(w.SBEchFreqSpecLog.size()) - 1;
    w.curseursVisibles = true;
    w.freqCentraleSpecLIN = c.centre;
    w.setBalayageX(c.resolution);
    ASSERT_EQ(w.DM1.idxResSpectreDo, c.resolution);

    // The scales: the highest offered at or below the one selected, its button pressed.
    const double fN = w.DM1.freqEchDo / 2.0;
    int lin = static_cast<int>(w.SBEchFreqSpecLin.size()) - 1;
    while (lin > 0 && !EchelleFreqLinOfferte(lin, fN, D)) --lin;
    int log = static_cast<int>(w.SBEchFreqSpecLog.size()) - 1;
    while (log > 0 && !EchelleFreqLogOfferte(log, fN)) --log;
    EXPECT_EQ(w.DM1.idxEchFreqSPEC_LIN_Do, lin);
    EXPECT_EQ(w.DM1.idxEchFreqSPEC_LOG_Do, log);
    EXPECT_TRUE(w.SBEchFreqSpecLin[static_cast<std::size_t>(lin)]->Down());
    EXPECT_TRUE(w.SBEchFreqSpecLog[static_cast<std::size_t>(log)]->Down());

    // The linear window of the pressed scale, round the central frequency.
    const float hz = kFreqParDivSpectreLin[static_cast<std::size_t>(lin)];
    EXPECT_FLOAT_EQ(w.DM1.FreqParDivSPEC_LIN_Do, hz);
    const int nbDivAxe = std::max(static_cast<int>(std::floor(ArrondiTolerance(w.DM1.freqEchDo / 2, 5) / hz * 1.001)) + 1, D);
    const int maxPos = nbDivAxe - D;
    const int position = std::clamp(static_cast<int>(std::lround(c.centre / hz - D / 2)), 0, maxPos);
    EXPECT_EQ(w.maxPosDivFreq_SPEC_LIN, maxPos);
    EXPECT_EQ(w.DM1.posDivFreqSPEC_LIN_Do, position);
    EXPECT_FLOAT_EQ(w.DM1.freqSPEC_LIN_Aff1_Do, position * hz);
    EXPECT_FLOAT_EQ(w.DM1.freqSPEC_LIN_Aff2_Do, (position + D) * hz);
    if (c.typeEchelle == 0) {
      EXPECT_EQ(w.TBPosFreqSPEC->isEnabled(), maxPos > 0);
      if (maxPos > 0) {
        EXPECT_EQ(w.TBPosFreqSPEC->Max(), maxPos);
        EXPECT_EQ(w.TBPosFreqSPEC->Position(), position);
      }
    } else {
      // The logarithmic window from the resolution to half the sampling frequency.
      const int acc1 = freqSpecVersIdx(TableResolutionsSpectre[static_cast<std::size_t>(c.resolution)]);
      EXPECT_EQ(w.DM1.idxFreqSPEC_LOG_Acc1_Do_, acc1);
      EXPECT_EQ(w.DM1.idxFreqSPEC_LOG_Acc2_Do_, freqSpecVersIdx(ArrondiTolerance(w.DM1.freqEchDo / 2, 5)));
      EXPECT_EQ(w.DM1.idxFreqSPEC_LOG_Aff1_Do_, acc1);
      EXPECT_EQ(w.TBPosFreqSPEC->isEnabled(), w.maxPosDivFreq_SPEC_LOG > 0);
      if (w.maxPosDivFreq_SPEC_LOG > 0) {
        EXPECT_EQ(w.TBPosFreqSPEC->Min(), acc1);
        EXPECT_EQ(w.TBPosFreqSPEC->Max(), acc1 + w.maxPosDivFreq_SPEC_LOG);
      }
    }

    // The signals' strip: from the start of the record, as long as the screen or the record.
    EXPECT_GT(w.DM1.tParDivSpecDo, 0);
    EXPECT_FLOAT_EQ(w.DM1.tDebSpecDo, w.DM1.posDivtSpecDo * w.DM1.tParDivSpecDo);
    EXPECT_GT(w.DM1.tFinSpecDo, w.DM1.tDebSpecDo);
    EXPECT_FLOAT_EQ(w.DM1.tFinSpecDo, std::min(w.DM1.dureeSpecDo_, (w.DM1.posDivtSpecDo + D) * w.DM1.tParDivSpecDo));
    EXPECT_TRUE(w.SBEchtSpec[static_cast<std::size_t>(w.DM1.idxEchtSpectreDo)]->Down());
  }
  w.curseursVisibles = false;
  w.freqCentraleSpecLIN = 0;
  w.SetTypeEchelleFreqSPEC(0);
  b().Bascule(mgBalayage);
}

}  // namespace
