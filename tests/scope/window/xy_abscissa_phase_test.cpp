// The XY abscissa and the phase reference kept on active channels, the XY cursors' values, and
// the phase unit.
#include "scope/window/xy_abscissa_phase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "foundation/numbers.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/display/scope_display.h"
#include "scope/window/scope_window.h"
#include "tests/scope/window/mode_bench.h"

namespace {

struct CasAbscisse {
  const char* nom;
  int voie, nbSignaux;
  std::array<int, 4> cnx;
  int nb, canal, place;
};
void PrintTo(const CasAbscisse& c, std::ostream* os) { *os << c.nom; }

class CorrigeAbscisseTest : public ::testing::TestWithParam<CasAbscisse> {};

TEST_P(CorrigeAbscisseTest, UneVoieActiveOuLaVoieZero) {
  const CasAbscisse& c = GetParam();
  const TAbscisseXY a = CorrigeAbscisse(c.voie, c.nbSignaux, c.cnx, c.nb);
  EXPECT_EQ(a.CanalAbsPhys, c.canal);
  EXPECT_EQ(a.VoieAbsDo, c.place);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, CorrigeAbscisseTest,
    ::testing::Values(CasAbscisse{"activeKept", 3, 2, {1, 3, -1, -1}, 2, 3, 1},
                      CasAbscisse{"inactiveGivesTheFirst", 2, 2, {1, 3, -1, -1}, 2, 1, 0},
                      CasAbscisse{"noSignalChannel", 2, 0, {1, 3, -1, -1}, 2, 0, 0},
                      CasAbscisse{"noActiveChannel", 2, 1, {-1, -1, -1, -1}, 0, 0, 0}),
    [](const ::testing::TestParamInfo<CasAbscisse>& i) { return std::string(i.param.nom); });

TEST(CanalReferencePhaseTest, ActifOuLePremier) {
  EXPECT_EQ(CanalReferencePhase(2, {0, 2, 3, -1}, 3), 2);
  EXPECT_EQ(CanalReferencePhase(1, {0, 2, 3, -1}, 3), 0);
  EXPECT_EQ(CanalReferencePhase(3, {2, -1, -1, -1}, 1), 2);
  // Without any active channel the number asked for is kept.
  EXPECT_EQ(CanalReferencePhase(3, {-1, -1, -1, -1}, 0), 3);
}

TEST(UnitePhaseTest, RadianDegreEtLeReste) {
  const TUnitePhase degre = UnitePhaseDe(1, TUnitePhase{});
  EXPECT_EQ(degre.UnitePhase, 1);
  EXPECT_FLOAT_EQ(degre.coPhaseDo, static_cast<float>(180.0 / 3.14159265358979323846));
  EXPECT_EQ(degre.sUPhase, QStringLiteral("°"));
  // Any other value leaves the unit in use.
  const TUnitePhase encore = UnitePhaseDe(2, degre);
  EXPECT_EQ(encore.UnitePhase, 1);
  EXPECT_FLOAT_EQ(encore.coPhaseDo, 57.29578f);
  EXPECT_EQ(encore.sUPhase, QStringLiteral("°"));
  const TUnitePhase radian = UnitePhaseDe(0, encore);
  EXPECT_EQ(radian.UnitePhase, 0);
  EXPECT_FLOAT_EQ(radian.coPhaseDo, 1);
  EXPECT_EQ(radian.sUPhase, QStringLiteral("rad"));
}

// ---- In the scope window -------------------------------------------------------------------------

class AbscissePhaseTest : public scope_window_testing::ModesTest {
 protected:
  // Switches channel c on or off as its button does when idle.
  void Voie(int c, bool active) { f().activationCanalX(c, active, true); }
  std::array<bool, 4> Actives() { return f().CAOsc; }
  void Rend(const std::array<bool, 4>& actives) {
    for (int c = 0; c < 4; ++c) Voie(c, actives[static_cast<std::size_t>(c)]);
  }
};

TEST_F(AbscissePhaseTest, LAbscisseDesactiveeDevientLaPremiereVoieActive) {
  const auto avant = Actives();
  b().Bascule(mgXY);
  Voie(1, true);
  Voie(2, true);
  Voie(3, true);
  Voie(0, false);
  f().setVoieAbs(2);
  ASSERT_EQ(f().CanalAbsPhys, 2);
  EXPECT_TRUE(f().SBVoiesAbs_[2]->Down());
  Voie(2, false);
  EXPECT_EQ(f().CanalAbsPhys, 1);
  EXPECT_EQ(f().DM1.VoieAbsDo, 0);
  EXPECT_TRUE(f().SBVoiesAbs_[1]->Down());
  // Outside XY every abscissa button is disabled, but the abscissa is still corrected.
  b().Bascule(mgBalayage);
  Voie(1, false);
  EXPECT_EQ(f().CanalAbsPhys, 3);
  for (TSpeedButtonWidget* bouton : f().SBVoiesAbs_) EXPECT_FALSE(bouton->isEnabled());
  Rend(avant);
}

// The abscissa row of the mode panel (its title and a button a channel): shown greyed in the
// sweep and live in XY, hidden in the other modes, whether the mode switch or a new layout of
// the window (a resize, a new size in the preferences) came last.
TEST_F(AbscissePhaseTest, TheAbscissaRowFollowsTheModeWhateverLaidItOutLast) {
  const auto avant = Actives();
  Rend({true, true, false, false});
  const struct {
    int mode;
    bool relayout, visible, actifs;
  } cas[] = {{mgBalayage, false, true, false}, {mgBalayage, true, true, false}, {mgXY, false, true, true},
             {mgXY, true, true, true},         {mgSpectre, true, false, false}, {mgBode, true, false, false}};
  for (const auto& c : cas) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.relayout ? ", laid out again" : ""));
    b().Bascule(c.mode);
    if (c.relayout) f().DimensionnementGeneral(true);
    EXPECT_EQ(f().LAbscisse->isVisibleTo(&f()), c.visible);
    for (int k = 0; k < 4; ++k) {
      const TSpeedButtonWidget* bouton = f().SBVoiesAbs_[static_cast<std::size_t>(k)];
      EXPECT_EQ(bouton->isVisibleTo(&f()), c.visible) << k;
      // In XY the buttons of the channels whose input is on.
      EXPECT_EQ(bouton->isEnabled(), c.actifs && u().VoiesX[static_cast<std::size_t>(k)].active) << k;
    }
  }
  b().Bascule(mgBalayage);
  Rend(avant);
}

TEST_F(AbscissePhaseTest, LeBoutonDAbscisseChoisitLAbscisse) {
  const auto avant = Actives();
  b().Bascule(mgXY);
  Rend({true, true, false, true});
  f().setVoieAbs(0);
  ASSERT_EQ(f().CanalAbsPhys, 0);
  for (int c : {3, 1}) {
    TSpeedButtonWidget* bouton = f().SBVoiesAbs_[static_cast<std::size_t>(c)];
    ASSERT_TRUE(bouton->isEnabled()) << c;
    bouton->Click();
    EXPECT_EQ(f().CanalAbsPhys, c);
    const auto fin = f().CnxActifsBalXY.begin() + f().nbCnxActifsBalXY;
    EXPECT_EQ(f().DM1.VoieAbsDo, std::find(f().CnxActifsBalXY.begin(), fin, c) - f().CnxActifsBalXY.begin());
    EXPECT_TRUE(f().SBVoiesAbs_[static_cast<std::size_t>(c)]->Down());
    EXPECT_EQ(f().rafraichissementO->affichage.curseurs.CanalAbsPhys, c);
  }
  Rend(avant);
  b().Bascule(mgBalayage);
}

TEST_F(AbscissePhaseTest, EnXYSansVoieLesCurseursLisentMoinsUnAUnVolt) {
  const auto avant = Actives();
  b().Bascule(mgXY);
  for (int c = 0; c < 4; ++c) Voie(c, false);
  f().setVoieAbs(1);
  const TCurseursOscillo& cur = f().rafraichissementO->affichage.curseurs;
  EXPECT_DOUBLE_EQ(cur.UMinOX, -1);
  EXPECT_DOUBLE_EQ(cur.UMaxOX, 1);
  EXPECT_DOUBLE_EQ(cur.UMinOY, -1);
  EXPECT_DOUBLE_EQ(cur.UMaxOY, 1);
  EXPECT_EQ(f().CanalAbsPhys, 0);
  EXPECT_EQ(cur.sUMinOX, FormateValeurIncertitude(QStringLiteral("V"), -1, f().incert[0]));
  EXPECT_EQ(cur.sDeltaUOX, FormateValeurIncertitude(QStringLiteral("V"), 2, 2 * f().incert[0]));
  Rend(avant);
  b().Bascule(mgBalayage);
}

// EA0 at 1 V a division, EA1 at 0.1 V, both centred: the XY cursors, shown, stay on their lines
// when EA1 becomes the abscissa, and read them on EA1's scale (the ordinates on EA0's, the grid
// channel then), in the window and in what each refresh of the screen shows; on the GDI screen
// and on the OpenGL one.
class AbscisseCurseursXY : public AbscissePhaseTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AbscisseCurseursXY, TheCursorsReadTheNewAbscissasScaleAfterARefresh) {
  const bool gl = GetParam();
  const auto avant = Actives();
  b().Bascule(mgXY);
  Rend({true, true, false, false});
  const auto sensibilite = [this](int c, float s) {
    const auto& liste = u().SensibsUt[static_cast<std::size_t>(c)];
    const auto i = std::find(liste.begin(), liste.end(), s);
    ASSERT_NE(i, liste.end());
    f().changeSensibiliteX(c, static_cast<int>(i - liste.begin()));
  };
  sensibilite(0, 1.0f);
  sensibilite(1, 0.1f);
  for (int c : {0, 1}) f().changePositionVert(c, 0);
  // The OpenGL screen live: its frames drawn by nothing here.
  const bool glAvant = f().barre().registre.modeGL;
  auto& dessineGL = f().rafraichissementO->ecranGDI.gl.dessineGL;
  const auto dessinAvant = dessineGL;
  if (gl) {
    f().barre().registre.modeGL = true;
    dessineGL = [] {};
    // Cursors off the centre lines, in divisions.
    f().yCurVMinGL[mgXY] = 2.0f;
    f().yCurVMaxGL[mgXY] = -1.5f;
    f().zCurHMinGL[mgXY] = -2.5f;
    f().zCurHMaxGL[mgXY] = 1.0f;
  }
  f().setCurseursVisibles(true, false);
  f().setVoieAbs(0);
  ASSERT_EQ(f().CanalAbsPhys, 0);
  ASSERT_EQ(f().quadrillage.canalQuadrilleeXYPhys, 1);
  const long double xMin = f().UMinOX, xMax = f().UMaxOX, yMin = f().UMinOY, yMax = f().UMaxOY;
  ASSERT_NE(xMin, xMax);
  ASSERT_NE(yMin, yMax);
  if (gl) f().setVoieAbs(1);
  else f().SBVoiesAbs_[1]->Click();
  ASSERT_EQ(f().CanalAbsPhys, 1);
  ASSERT_EQ(f().quadrillage.canalQuadrilleeXYPhys, 0);
  f().dessinNormalEcran(false);
  const TCurseursOscillo& vu = f().rafraichissementO->affichage.curseurs;
  const long double rapport = 0.1L;  // EA1's volts a division over EA0's
  for (const TEtatCurseurs* c : {static_cast<const TEtatCurseurs*>(&f()), static_cast<const TEtatCurseurs*>(&vu)}) {
    EXPECT_NEAR(static_cast<double>(c->UMinOX), static_cast<double>(xMin * rapport), 1e-6);
    EXPECT_NEAR(static_cast<double>(c->UMaxOX), static_cast<double>(xMax * rapport), 1e-6);
    EXPECT_NEAR(static_cast<double>(c->DeltaUOX), static_cast<double>((xMax - xMin) * rapport), 1e-6);
    EXPECT_NEAR(static_cast<double>(c->UMinOY), static_cast<double>(yMin / rapport), 1e-5);
    EXPECT_NEAR(static_cast<double>(c->UMaxOY), static_cast<double>(yMax / rapport), 1e-5);
    EXPECT_EQ(c->sUMinOX, FormateValeurIncertitude(QStringLiteral("V"), c->UMinOX, f().incert[1]));
    EXPECT_EQ(c->sDeltaUOX, FormateValeurIncertitude(QStringLiteral("V"), c->DeltaUOX, 2 * f().incert[1]));
    EXPECT_EQ(c->sUMaxOY, FormateValeurIncertitude(f().quadrillage.uniteCursH, c->UMaxOY, f().incert[0]));
  }
  f().setCurseursVisibles(false, false);
  f().barre().registre.modeGL = glAvant;
  dessineGL = dessinAvant;
  Rend(avant);
  b().Bascule(mgBalayage);
}

// The abscissa switched off: the next active channel is the abscissa and the cursors read its
// scale at once.
TEST_F(AbscissePhaseTest, TheAbscissaSwitchedOffGivesTheCursorsTheNextOnesScale) {
  const auto avant = Actives();
  b().Bascule(mgXY);
  Rend({true, true, true, false});
  const std::array<float, 3> sensibilites{1.0f, 0.1f, 0.5f};
  for (int c = 0; c < 3; ++c) {
    const auto& liste = u().SensibsUt[static_cast<std::size_t>(c)];
    const auto i = std::find(liste.begin(), liste.end(), sensibilites[static_cast<std::size_t>(c)]);
    ASSERT_NE(i, liste.end());
    f().changeSensibiliteX(c, static_cast<int>(i - liste.begin()));
    f().changePositionVert(c, 0);
  }
  f().setCurseursVisibles(true, false);
  f().setVoieAbs(0);
  const long double xMin = f().UMinOX, xMax = f().UMaxOX;
  ASSERT_NE(xMin, xMax);
  Voie(0, false);
  ASSERT_EQ(f().CanalAbsPhys, 1);
  f().dessinNormalEcran(false);
  const TCurseursOscillo& vu = f().rafraichissementO->affichage.curseurs;
  EXPECT_NEAR(static_cast<double>(vu.UMinOX), static_cast<double>(xMin * 0.1L), 1e-6);
  EXPECT_NEAR(static_cast<double>(vu.UMaxOX), static_cast<double>(xMax * 0.1L), 1e-6);
  EXPECT_EQ(vu.sUmaxOX, FormateValeurIncertitude(QStringLiteral("V"), vu.UMaxOX, f().incert[1]));
  f().setCurseursVisibles(false, false);
  Rend(avant);
  b().Bascule(mgBalayage);
}

INSTANTIATE_TEST_SUITE_P(Ecrans, AbscisseCurseursXY, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return std::string(i.param ? "OpenGL" : "GDI"); });

TEST_F(AbscissePhaseTest, LaReferenceDePhaseInactiveDevientLaPremiereActive) {
  const auto avant = Actives();
  Voie(0, false);
  Voie(1, true);
  Voie(2, false);
  Voie(3, true);
  f().setcanalRefPhase(2);
  EXPECT_EQ(f().canalRefPhaseBalXY, 1);
  f().setcanalRefPhase(3);
  EXPECT_EQ(f().canalRefPhaseBalXY, 3);
  Rend(avant);
}

TEST_F(AbscissePhaseTest, LUnitePhaseDuRecordEtDeLEcran) {
  f().SetUnitePhase(1);
  f().SetUnitePhase(2);
  EXPECT_EQ(f().DM1.UnitePhase, 1);
  EXPECT_FLOAT_EQ(f().DM1.coPhaseDo, 57.29578f);
  EXPECT_EQ(f().DM1.sUPhase, QStringLiteral("°"));
  EXPECT_FLOAT_EQ(f().EcranO->coPhaseE, 57.29578f);
  EXPECT_EQ(f().EcranO->sUPhaseE, QStringLiteral("°"));
  f().SetUnitePhase(0);
  EXPECT_EQ(f().EcranO->sUPhaseE, QStringLiteral("rad"));
}

}  // namespace
