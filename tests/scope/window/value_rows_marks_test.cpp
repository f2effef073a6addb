// The scope window over the simulated QL7, on the fake clock: the values measured after each
// frame in the channel legends (as the display options choose them, also when the options
// change), and the trigger marks of the screen (level line and pretrigger ruler) on the trigger
// channel's scale and in its colour.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "devices/unit/acquisition_unit.h"
#include "foundation/colours.h"
#include "foundation/numbers.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/display/scope_display.h"
#include "scope/display/window_legends.h"
#include "tests/scope/window/scope_window_fixture.h"
#include "tests/support/ql7_simulator_library.h"

namespace lignes_valeurs_marques {

constexpr int kVoie = 2;  // the simulated signal's channel

struct TOptions {
  bool efficaces = false, moyennes = false, phases = false, frequences = false;
  bool Une() const { return efficaces || moyennes || phases || frequences; }
};

// The rows the legends show, in their order: RMS, mean, phase, frequency, whichever are on.
std::vector<int> LignesAttendues(const TOptions& o) {
  std::vector<int> l;
  if (o.efficaces) l.push_back(0);
  if (o.moyennes) l.push_back(1);
  if (o.phases) l.push_back(2);
  if (o.frequences) l.push_back(3);
  return l;
}

QRgb Rgb(platform::TColor c) { return qRgb(RougeDe(c), VertDe(c), BleuDe(c)); }

class ValeursEtMarques : public testing_support::FenetreOscilloTest {
 protected:
  // The window with channel 2 alone on the simulated signal, at the given sensitivity, stopped;
  // the trigger on channel 2 (threshold, rising) at 0 V.
  TFicheOscillo_QL7_001& Prepare(double amplitude, double frequence, double decalage, int idxSensibilite = 3) {
    EXPECT_TRUE(sim.Charge()) << sim.erreur;
    TFicheOscillo_QL7_001& f = Cree();
    if (amplitude == 0.0)
      sim.QL7Sim_FixeSignal(kVoie, QL7SIM_CONTINU, 0.0, 0.0, 0.0, decalage);
    else
      sim.QL7Sim_FixeSignal(kVoie, QL7SIM_SINUS, amplitude, frequence, 0.0, decalage);
    f.iEcran->resize(720, 540);
    f.EcranO->dimensionnementOX(720, 540, f.reglages.idxNbDivEcran, f.reglages.idxNbDivEcran);
    f.EcranO->redimensionnementO(720, 540);
    for (int c = 0; c < 4; ++c) f.activationCanalX(c, c == kVoie);
    f.changeSensibiliteX(kVoie, idxSensibilite);
    f.changeCanalSynchro(kVoie);
    f.changeTypeDecl(1);
    f.setBalayageX(9);  // 1 ms/div
    f.ModePermanent = false;
    return f;
  }
  // One frame, as the single-shot button takes it.
  void Monocoup(TFicheOscillo_QL7_001& f) {
    f.SBMonocoup->setEnabled(true);
    f.SBMonocoup->Click();
    ASSERT_FALSE(f.aec);
  }
  const TVoieMesuree& Serie(const TFicheOscillo_QL7_001& f) {
    const int s = f.CnxDansVM[kVoie];
    EXPECT_GE(s, 0);
    EXPECT_LT(s, static_cast<int>(f.DM1.VM.size()));
    return f.DM1.VM[static_cast<std::size_t>(std::max(s, 0))];
  }
  testing_support::SimulateurQL7 sim;
};

// ---- Values in the legends -----------------------------------------------------------------

struct CasValeurs {
  const char* nom;
  TOptions options;
  double amplitude, frequence, decalage;
};

class ValeursSelonOptions : public ValeursEtMarques, public ::testing::WithParamInterface<CasValeurs> {};

TEST_P(ValeursSelonOptions, UnMonocoupMesureCeQueLesLegendesMontrent) {
  const CasValeurs& c = GetParam();
  TFicheOscillo_QL7_001& f = Prepare(c.amplitude, c.frequence, c.decalage);
  const bool periodique = c.amplitude > 0;
  // A constant never crosses a threshold: free run.
  if (!periodique) f.changeTypeDecl(0);
  f.appliqueOptionsValeurs(c.options.efficaces, c.options.moyennes, c.options.phases, c.options.frequences);
  Monocoup(f);
  const std::vector<int> lignes = LignesAttendues(c.options);
  ASSERT_EQ(f.look.lignesVCA.nbVCA, static_cast<int>(lignes.size()));
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_EQ(f.look.lignesVCA.idxVCA[i], i < lignes.size() ? lignes[i] : -1) << "row " << i;

  const TVoieMesuree& v = Serie(f);
  const double efficace = std::sqrt(c.decalage * c.decalage + c.amplitude * c.amplitude / 2);
  if (c.options.efficaces || c.options.moyennes) {
    EXPECT_NEAR(v.Ueff, efficace, 0.01 * efficace);
    EXPECT_NEAR(v.UMoyPer, c.decalage, 0.02);
    EXPECT_EQ(v.sVCA[0], FormateNombre(3, 4, v.Ueff) + QStringLiteral("V"));
    EXPECT_EQ(v.sVCA[1], FormateNombre(3, 4, v.UMoyPer) + QStringLiteral("V"));
  } else {
    EXPECT_TRUE(v.sVCA[0].isEmpty()) << "no RMS value computed while none is shown";
    EXPECT_TRUE(v.sVCA[1].isEmpty());
  }
  if (!c.options.Une()) {
    EXPECT_TRUE(v.sVCA[3].isEmpty()) << "nothing is measured while no value is shown";
  } else if (periodique) {
    EXPECT_EQ(v.ErreurRP, 0);
    EXPECT_NEAR(1.0 / v.perR, c.frequence, 0.005 * c.frequence);
    EXPECT_EQ(v.sVCA[3], FormateNombre(4, 4, 1.0L / v.perR) + QStringLiteral("Hz"));
  } else {
    EXPECT_EQ(v.sVCA[3], QStringLiteral("N.D."));
  }

  // The legend shows the values: drawn again with the values blanked, each shown row differs.
  ASSERT_NE(f.iLegendes[kVoie], nullptr);
  const QImage avecValeurs = f.iLegendes[kVoie]->Picture.copy();
  TVoieMesuree& serie = f.DM1.VM[static_cast<std::size_t>(f.CnxDansVM[kVoie])];
  const auto textes = serie.sVCA;
  for (QString& t : serie.sVCA) t.clear();
  dessineLegendesO(f);
  const QImage sansValeurs = f.iLegendes[kVoie]->Picture.copy();
  serie.sVCA = textes;
  ASSERT_EQ(avecValeurs.size(), sansValeurs.size());
  const auto& rects = f.rafraichissementO->affichage.legendes.RectVCA;
  // One channel measured: no phase to compare it with.
  if (c.options.phases) EXPECT_TRUE(textes[2].isEmpty());
  for (std::size_t i = 0; i < lignes.size(); ++i) {
    if (textes[static_cast<std::size_t>(lignes[i])].isEmpty()) continue;
    int differents = 0;
    for (int y = rects[i].Top; y < rects[i].Bottom; ++y)
      for (int x = rects[i].Left; x < rects[i].Right; ++x) differents += avecValeurs.pixel(x, y) != sansValeurs.pixel(x, y);
    EXPECT_GT(differents, 10) << "row " << i << " shows " << textes[static_cast<std::size_t>(lignes[i])].toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Options, ValeursSelonOptions,
    ::testing::Values(CasValeurs{"quatre", {true, true, true, true}, 1.0, 200.0, 0.0},
                      CasValeurs{"efficaceSeule", {true, false, false, false}, 1.5, 300.0, 0.4},
                      CasValeurs{"moyenneEtFrequence", {false, true, false, true}, 0.8, 250.0, -0.3},
                      CasValeurs{"frequenceSeule", {false, false, false, true}, 1.0, 200.0, 0.0},
                      CasValeurs{"aucune", {false, false, false, false}, 1.0, 200.0, 0.0},
                      // Without a period, over the whole frame: a constant's RMS value is the
                      // constant.
                      CasValeurs{"continuSansPeriode", {true, true, false, true}, 0.0, 0.0, 1.2}),
    [](const ::testing::TestParamInfo<CasValeurs>& i) { return std::string(i.param.nom); });

// Two channels of one frequency: the phase row shows each one's phase relative to the
// reference; the reference channel not being measured, the first measured channel is the
// reference.
TEST_F(ValeursEtMarques, LaPhaseRelativeALaPremiereVoieMesuree) {
  TFicheOscillo_QL7_001& f = Prepare(1.0, 200.0, 0.0);
  const double dephasage = 0.8;  // rad, channel 3 ahead of channel 2
  sim.QL7Sim_FixeSignal(3, QL7SIM_SINUS, 0.7, 200.0, dephasage, 0.0);
  f.activationCanalX(3, true);
  f.canalRefPhaseBalXY = 0;  // not measured
  f.appliqueOptionsValeurs(false, false, true, false);
  Monocoup(f);
  ASSERT_GE(f.CnxDansVM[3], 0);
  const TVoieMesuree& ref = Serie(f);
  const TVoieMesuree& autre = f.DM1.VM[static_cast<std::size_t>(f.CnxDansVM[3])];
  EXPECT_EQ(ref.sVCA[2], QStringLiteral("0 (REF)"));
  ASSERT_TRUE(autre.phaseRelConnue);
  EXPECT_NEAR(autre.phaseRel, dephasage, 0.05);
  EXPECT_EQ(autre.sVCA[2], FormateNombre(3, 4, autre.phaseRel) + QStringLiteral("rad"));
}

// With no value shown, the legends are the channels' colour keys: no value box.
TEST_F(ValeursEtMarques, SansValeurAfficheeLesLegendesSontDesCles) {
  TFicheOscillo_QL7_001& f = Prepare(1.0, 200.0, 0.0);
  f.appliqueOptionsValeurs(true, false, false, false);
  const QSize avecLignes = f.iLegendes[kVoie]->size();
  f.appliqueOptionsValeurs(false, false, false, false);
  Monocoup(f);
  EXPECT_EQ(f.look.lignesVCA.nbVCA, 0);
  const QSize cle = f.iLegendes[kVoie]->size();
  EXPECT_LT(cle.height(), avecLignes.height());
  const QImage image = f.iLegendes[kVoie]->Picture;
  const QRgb boite = Rgb(f.look.couleurs.clBoutonDown);
  int pixelsBoite = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) pixelsBoite += (image.pixel(x, y) | 0xFF000000u) == boite;
  EXPECT_EQ(pixelsBoite, 0);
}

// The options change while the continuous sweep runs: the rows and the layout follow at once,
// the loop measures only what is shown from the next frame on.
TEST_F(ValeursEtMarques, LesLignesSuiventLesOptionsPendantLeBalayage) {
  TFicheOscillo_QL7_001& f = Prepare(1.0, 200.0, 0.0);
  f.appliqueOptionsValeurs(true, true, false, false);
  ASSERT_NE(f.SBFiltre[kVoie][0], nullptr);
  ASSERT_NE(f.SBFiltre[kVoie][1], nullptr);
  // Two rows: the filter buttons in two columns of two.
  EXPECT_EQ(f.SBFiltre[kVoie][1]->y(), f.SBFiltre[kVoie][0]->y());
  const int hauteurDeuxLignes = f.iLegendes[kVoie]->height();

  TVoieMesuree* serie = nullptr;
  QString efficaceAvant, frequenceApres, efficaceApres;
  int lignesApres = -1, rangeeFrequence = -1;
  bool moteurEfficace = true, moteurFrequence = false, colonneUnique = false;
  temps.clock.after(400, [&] {
    serie = &f.DM1.VM[static_cast<std::size_t>(f.CnxDansVM[kVoie])];
    efficaceAvant = serie->sVCA[0];
    f.appliqueOptionsValeurs(false, false, false, true);
    lignesApres = f.look.lignesVCA.nbVCA;
    rangeeFrequence = f.look.lignesVCA.idxVCA[0];
    moteurEfficace = f.acquisitionX->moteur.optionAffichageV_Eff;
    moteurFrequence = f.acquisitionX->moteur.optionAffichageFrequence;
    colonneUnique = f.SBFiltre[kVoie][1]->y() > f.SBFiltre[kVoie][0]->y();
    // Blanked now: only what the next frames compute comes back.
    serie->sVCA[0].clear();
    serie->sVCA[3].clear();
  });
  temps.clock.after(900, [&] {
    frequenceApres = serie->sVCA[3];
    efficaceApres = serie->sVCA[0];
    f.SBModePermanent->setDown(false);
    f.Changements(f.SBModePermanent);
  });
  f.SBModePermanent->setDown(true);
  f.Changements(f.SBModePermanent);
  ASSERT_NE(serie, nullptr);
  EXPECT_FALSE(efficaceAvant.isEmpty()) << "the RMS value shown before the change";
  EXPECT_EQ(lignesApres, 1);
  EXPECT_EQ(rangeeFrequence, 3);
  EXPECT_FALSE(moteurEfficace);
  EXPECT_TRUE(moteurFrequence);
  EXPECT_TRUE(colonneUnique) << "one row: the filter buttons in one column";
  EXPECT_FALSE(frequenceApres.isEmpty()) << "the frequency measured after the change";
  EXPECT_TRUE(efficaceApres.isEmpty()) << "the RMS value no longer measured";
  EXPECT_NE(f.iLegendes[kVoie]->height(), hauteurDeuxLignes);
}

// ---- Trigger marks -------------------------------------------------------------------------

// The rows of the screen picture whose pixels between x1 and x2 mostly have the colour.
int MeilleureLigne(const QImage& image, QRgb couleur, int x1, int x2, int yMin, int yMax, int* compte) {
  int meilleure = -1;
  *compte = 0;
  for (int y = std::max(yMin, 0); y <= std::min(yMax, image.height() - 1); ++y) {
    int n = 0;
    for (int x = std::max(x1, 0); x <= std::min(x2, image.width() - 1); ++x) n += (image.pixel(x, y) | 0xFF000000u) == couleur;
    if (n > *compte) {
      *compte = n;
      meilleure = y;
    }
  }
  return meilleure;
}

int MeilleureColonne(const QImage& image, QRgb couleur, int y1, int y2, int xMin, int xMax, int* compte) {
  int meilleure = -1;
  *compte = 0;
  for (int x = std::max(xMin, 0); x <= std::min(xMax, image.width() - 1); ++x) {
    int n = 0;
    for (int y = std::max(y1, 0); y <= std::min(y2, image.height() - 1); ++y) n += (image.pixel(x, y) | 0xFF000000u) == couleur;
    if (n > *compte) {
      *compte = n;
      meilleure = x;
    }
  }
  return meilleure;
}

struct CasMarques {
  const char* nom;
  int canal;            // trigger channel (carries the sine)
  int idxSensibilite;   // of the trigger channel
  float niveau;         // V
  float pretrig;        // %
};

class MarquesDeclenchement : public ValeursEtMarques, public ::testing::WithParamInterface<CasMarques> {};

// The level line at the level on the trigger channel's scale and in its colour, from the
// pretrigger's time over three quarters of a division; the ruler at the pretrigger's time over
// the screen's height, in the channel's colour dimmed.
TEST_P(MarquesDeclenchement, LeSeuilEtLaRegleSontSurLaVoieDeDeclenchement) {
  const CasMarques& c = GetParam();
  EXPECT_TRUE(sim.Charge()) << sim.erreur;
  TFicheOscillo_QL7_001& f = Cree();
  for (int k = 0; k < 4; ++k) sim.QL7Sim_FixeSignal(k, QL7SIM_SINUS, 1.0, 200.0, 0.0, 0.0);
  f.iEcran->resize(720, 540);
  f.EcranO->dimensionnementOX(720, 540, f.reglages.idxNbDivEcran, f.reglages.idxNbDivEcran);
  f.EcranO->redimensionnementO(720, 540);
  // Another channel on beside the trigger channel, at another sensitivity.
  const int autre = c.canal == 1 ? 2 : 1;
  for (int k = 0; k < 4; ++k) f.activationCanalX(k, k == c.canal || k == autre);
  f.changeSensibiliteX(autre, 0);
  f.changeSensibiliteX(c.canal, c.idxSensibilite);
  f.changeCanalSynchro(c.canal);
  f.changeTypeDecl(1);
  f.setBalayageX(9);
  f.changeUSeuil(c.niveau, true);
  f.changePretrig(c.pretrig);
  f.ModePermanent = false;
  Monocoup(f);

  const TEcranOscillo& e = *f.EcranO;
  const float sens = f.sensX[static_cast<std::size_t>(c.canal)];
  ASSERT_GT(sens, 0);
  const double ppdV = e.ppdOv * e.zoomO, ppdH = e.ppdOh * e.zoomO;
  const int yCentre = e.posYO + e.yOriO;
  const int yNiveau = yCentre - static_cast<int>(std::lround(c.niveau / sens * ppdV));
  // The pretrigger's time: that share of the frame shown.
  const double tPretrig = f.baseTemps.pretrig.tPretrigApp;
  EXPECT_NEAR(tPretrig, c.pretrig / 100.0 * f.DM1.dureeTotaleDo, 2 * f.DM1.dtDo);
  const int xPretrig = e.posXO + e.xOriO + static_cast<int>(std::lround(tPretrig / f.DM1.balayageDo * ppdH));
  const int xFin = xPretrig + static_cast<int>(0.75 * ppdH);

  const QImage ecran = f.iEcran->Picture.copy();
  const platform::TColor clVoie = f.clsV[static_cast<std::size_t>(c.canal)];
  int compte = 0;
  const int y = MeilleureLigne(ecran, Rgb(clVoie), xPretrig + 2, xFin - 2, yNiveau - 15, yNiveau + 15, &compte);
  EXPECT_NEAR(y, yNiveau, 1) << "level line";
  EXPECT_GE(compte, (xFin - xPretrig - 4) * 9 / 10);
  const QRgb clRegle = Rgb(MelangeCouleurs(clVoie, kClReferenceSombre, 70));
  const int x = MeilleureColonne(ecran, clRegle, e.y1eO_ + 2, e.y2eO_ - 2, xPretrig - 15, xPretrig + 15, &compte);
  EXPECT_NEAR(x, xPretrig, 1) << "pretrigger ruler";
  EXPECT_GE(compte, (e.y2eO_ - e.y1eO_ - 4) * 9 / 10);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, MarquesDeclenchement,
    ::testing::Values(CasMarques{"ea2_300mV_50pc", 2, 3, 0.3f, 50.0f},
                      CasMarques{"ea1_m400mV_20pc", 1, 2, -0.4f, 20.0f},
                      CasMarques{"ea3_100mV_80pc", 3, 4, 0.1f, 80.0f}),
    [](const ::testing::TestParamInfo<CasMarques>& i) { return std::string(i.param.nom); });

// The small level buttons step by a division (or a tenth) of the trigger channel's
// sensitivity; idle, the level line moves on the screen at once.
struct CasBouton {
  const char* nom;
  int idxSensibilite;
  int bouton;       // 0: +1 div, 1: -1 div, 2: +0.1 div, 3: -0.1 div
  double divisions;  // the step, in divisions
};

class BoutonsNiveau : public ValeursEtMarques, public ::testing::WithParamInterface<CasBouton> {};

TEST_P(BoutonsNiveau, LePasEstUneDivisionDeLaVoieDeDeclenchement) {
  const CasBouton& c = GetParam();
  TFicheOscillo_QL7_001& f = Prepare(1.0, 200.0, 0.0, c.idxSensibilite);
  f.changeUSeuil(0.2f, true);
  Monocoup(f);
  const float avant = unite->vSeuilDecl;
  const float sens = f.sensX[kVoie];
  TSpeedButtonWidget* const boutons[] = {f.bbSeuil10DPlus, f.bbSeuil10DMoins, f.bbSeuil01DPlus, f.bbSeuil01DMoins};
  TSpeedButtonWidget* b = boutons[c.bouton];
  ASSERT_NE(b, nullptr);
  b->setEnabled(true);
  f.Changements(b);
  const double attendu = avant + c.divisions * sens;
  EXPECT_NEAR(unite->vSeuilDecl, attendu, 1e-4);

  const TEcranOscillo& e = *f.EcranO;
  const int yCentre = e.posYO + e.yOriO;
  const int yNiveau = yCentre - static_cast<int>(std::lround(attendu / sens * e.ppdOv * e.zoomO));
  const double ppdH = e.ppdOh * e.zoomO;
  const int x1 = e.posXO + e.xOriO + static_cast<int>(std::lround(f.baseTemps.pretrig.tPretrigApp / f.DM1.balayageDo * ppdH));
  int compte = 0;
  const int y = MeilleureLigne(f.iEcran->Picture, Rgb(f.clsV[kVoie]), x1 + 2, x1 + static_cast<int>(0.75 * ppdH) - 2,
                               yNiveau - 40, yNiveau + 40, &compte);
  EXPECT_NEAR(y, yNiveau, 1) << "the line moved with the level";
}

INSTANTIATE_TEST_SUITE_P(
    Cas, BoutonsNiveau,
    ::testing::Values(CasBouton{"dixiemePlus500mV", 3, 2, 0.1}, CasBouton{"dixiemeMoins1V", 2, 3, -0.1},
                      CasBouton{"divisionPlus200mV", 4, 0, 1.0}, CasBouton{"divisionMoins500mV", 3, 1, -1.0}),
    [](const ::testing::TestParamInfo<CasBouton>& i) { return std::string(i.param.nom); });

}  // namespace lignes_valeurs_marques
