// End to end in the real window over the simulated QL7: while the continuous sweep runs, the
// user changes the sensitivity, the time base and the trigger level; the unit gets each
// setting before the frames that follow and the picture changes with it.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>

#include "devices/unit/acquisition_unit.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "tests/scope/window/scope_window_fixture.h"
#include "tests/support/build_folders.h"
#include "tests/support/ql7_simulator_library.h"

namespace {

using testing_support::FenetreOscilloTest;
using testing_support::SimulateurQL7;

// Pixels that differ between two pictures of the same size.
int PixelsDifferents(const QImage& a, const QImage& b) {
  if (a.size() != b.size() || a.isNull()) return -1;
  const QImage x = a.convertToFormat(QImage::Format_RGB32);
  const QImage y = b.convertToFormat(QImage::Format_RGB32);
  int n = 0;
  for (int j = 0; j < x.height(); ++j)
    for (int i = 0; i < x.width(); ++i) n += x.pixel(i, j) != y.pixel(i, j) ? 1 : 0;
  return n;
}

class BalayageEnCours : public FenetreOscilloTest {
 protected:
  void SetUp() override {
    FenetreOscilloTest::SetUp();
    ASSERT_TRUE(sim.Charge()) << sim.erreur;
    sim.QL7Sim_Reinitialise();
    // A 1 kHz sine of 1.5 V on input 0, a slower one on input 1.
    sim.QL7Sim_FixeSignal(0, QL7SIM_SINUS, 1.5, 1000.0, 0.0, 0.0);
    sim.QL7Sim_FixeSignal(1, QL7SIM_SINUS, 0.5, 250.0, 0.0, 0.0);
  }
  QImage Ecran(TFicheOscillo_QL7_001& f) { return f.acquisitionX->ecranGDI.iEcran.copy(); }
  void Clic(TFicheOscillo_QL7_001& f, TSpeedButtonWidget* b, bool bas) {
    b->setDown(bas);
    f.Changements(b);
  }
  SimulateurQL7 sim;
};

TEST_F(BalayageEnCours, SensitivityTimeBaseAndLevelFollowDuringTheSweep) {
  TFicheOscillo_QL7_001& f = Cree();
  f.RAZ();
  f.setBalayageX(10);  // 0.5 ms/div: fast sweep
  ASSERT_EQ(f.baseTemps.modeBalayage, 1);
  const float sensAvant = f.sensX[0];
  const int sensNouvelle = 0;
  ASSERT_NE(f.QL7->SensibsUt[0][static_cast<std::size_t>(sensNouvelle)], sensAvant);

  QImage image0, image1, image2, image3;
  float calibreApresSens = 0;
  double dtApresBase = 0;
  const double dtAvant = f.QL7->dt0X;
  float seuilApres = 0;
  bool fini = false;
  // The user's actions, 300 ms of the fake clock apart, so that the loop runs whole frames in
  // between (a frame of 0.5 ms/div takes the engine about 90 ms of reads).
  temps.clock.after(300, [&] {
    image0 = Ecran(f);
    Clic(f, f.sbSens[0][static_cast<std::size_t>(sensNouvelle)], true);
  });
  temps.clock.after(600, [&] {
    image1 = Ecran(f);
    calibreApresSens = f.QL7->VoiesX[0].calibreR;
    Clic(f, f.SBBals1[12], true);  // 0.1 ms/div
  });
  temps.clock.after(900, [&] {
    image2 = Ecran(f);
    dtApresBase = f.QL7->dt0X;
    f.TBUSeuilX->setPosition(f.TBUSeuilX->Min() / 2);  // half way up: a positive level
    f.Changements(f.TBUSeuilX);
  });
  temps.clock.after(1200, [&] {
    image3 = Ecran(f);
    seuilApres = f.QL7->USeuilDecl;
    Clic(f, f.SBModePermanent, false);  // continuous mode off: the sweep ends
    fini = true;
  });
  // A safety net: whatever happens, the loop is asked to stop.
  temps.clock.after(4000, [&] {
    f.acquisitionX->moteur.ModePermanent = false;
    f.acquisitionX->moteur.protocole.PosteCode(TCodeSortie::ArretPermanent);
  });
  f.ModePermanent = true;
  f.acquisition();

  ASSERT_TRUE(fini);
  EXPECT_FALSE(f.aec);
  // Sensitivity: the window, the record and the unit's range follow; the curve changes.
  EXPECT_FLOAT_EQ(f.sensX[0], f.QL7->SensibsUt[0][static_cast<std::size_t>(sensNouvelle)]);
  ASSERT_FALSE(f.DM1.VM.empty());
  EXPECT_FLOAT_EQ(f.DM1.VM[0].sensVM, f.sensX[0]);
  // Ten divisions of the new sensitivity exceed every range: the unit takes its largest.
  ASSERT_GT(f.sensX[0] * 10, 10.0f);
  float plusGrand = 0;
  for (float r : f.QL7->VoiesX[0].calsVoieR) plusGrand = std::max(plusGrand, r);
  EXPECT_FLOAT_EQ(calibreApresSens, plusGrand);
  EXPECT_GT(PixelsDifferents(image0, image1), 50);
  // Time base: the unit samples faster, the picture changes.
  EXPECT_EQ(f.DM1.idxBalayageDo, 12);
  EXPECT_LT(dtApresBase, dtAvant);
  EXPECT_GT(PixelsDifferents(image1, image2), 50);
  // Level: a positive threshold reached the unit.
  EXPECT_GT(seuilApres, 0.0f);
  EXPECT_GT(f.QL7->USeuilDecl, 0.0f);
  // Write the last picture for a look.
  image3.save(testing_support::CheminConstruction("/balayage_reglages.png"));
  image0.save(testing_support::CheminConstruction("/balayage_reglages_avant.png"));
}

}  // namespace
