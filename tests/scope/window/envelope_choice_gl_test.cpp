// Traces or envelopes on the OpenGL screen of the real window over the simulated QL7: the choice
// follows the time base and the general mode the user picks while the scope is stopped, so the
// next frame is drawn in the form that fits its sample count.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/display/window_gl_screen.h"
#include "scope/window/scope_window.h"
#include "tests/scope/window/scope_window_fixture.h"

namespace envelope_choice_gl_test {

class ChoixTraceGL : public testing_support::FenetreOscilloTest {
 protected:
  void SetUp() override {
    setenv("QT_QPA_PLATFORM", "xcb", 0);
    setenv("LP_NUM_THREADS", "0", 0);
    FenetreOscilloTest::SetUp();
  }
  static void Clic(TFicheOscillo_QL7_001& f, TSpeedButtonWidget* b, bool enfonce) {
    b->setDown(enfonce);
    f.Changements(b);
  }
};

// Stopped on the OpenGL screen, the user picks a time base of many samples a column, then one of
// few: the next frame is to be drawn as envelopes, then as traces through every sample (before,
// the choice stayed as the last served request had left it, and a short frame was drawn as
// scattered dashes, a long one as a slow polyline).
TEST_F(ChoixTraceGL, TheTimeBaseChosenStoppedDecidesTracesOrEnvelopes) {
  barre.registre.modeGL = true;
  TFicheOscillo_QL7_001& f = Cree();
  f.RAZ();
  f.DimensionnementGeneral(true);
  f.show();
  QApplication::processEvents();
  ASSERT_TRUE(PrepareOpenGLFenetre(f)) << "no OpenGL screen";
  MontreEcranGL(f);
  // The continuous sweep runs a while, then the user stops it: the record has its series.
  temps.clock.after(300, [&] { Clic(f, f.SBModePermanent, false); });
  temps.clock.after(4000, [&] {
    f.acquisitionX->moteur.ModePermanent = false;
    f.acquisitionX->moteur.protocole.PosteCode(TCodeSortie::ArretPermanent);
  });
  f.ModePermanent = true;
  f.acquisition();
  ASSERT_FALSE(f.aec);
  ASSERT_GT(f.DM1.nbVM, 0);
  ASSERT_NE(f.rafraichissementO, nullptr);
  const TAffichageOscillo& aff = f.rafraichissementO->affichage;
  // Samples of the frame per OpenGL pixel column of the grid.
  const auto parColonne = [&] {
    const auto n = static_cast<float>(f.DM1.nbPtsDo[static_cast<std::size_t>(f.DM1.trame)]);
    return n / (static_cast<float>(f.EcranO->nbDivHO) * aff.etat.echAAA * aff.etat.coPEGL);
  };
  int dense = -1, clair = -1;
  for (std::size_t i = 0; i < f.SBBals1.size(); ++i) {
    TSpeedButtonWidget* b = f.SBBals1[i];
    if (b == nullptr || !b->isEnabled()) continue;
    Clic(f, b, true);
    if (f.baseTemps.modeBalayage != 1) continue;  // the slow frames always draw traces
    const float r = parColonne();
    if (dense < 0 && r > 3.5f) dense = static_cast<int>(i);
    if (r < 2.0f) clair = static_cast<int>(i);
  }
  ASSERT_GE(dense, 0) << "no fast time base of more than 3.5 samples a column";
  ASSERT_GE(clair, 0) << "no fast time base of fewer than 2 samples a column";
  for (int k = 0; k < 2; ++k) {
    Clic(f, f.SBBals1[static_cast<std::size_t>(dense)], true);
    EXPECT_EQ(aff.modeDessinVMO, 0) << "time base " << dense << ", " << parColonne() << " a column";
    Clic(f, f.SBBals1[static_cast<std::size_t>(clair)], true);
    EXPECT_EQ(aff.modeDessinVMO, 1) << "time base " << clair << ", " << parColonne() << " a column";
  }
}

}  // namespace envelope_choice_gl_test
