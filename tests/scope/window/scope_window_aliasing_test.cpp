// The scope window after a trigger time-out whose unit corrected its sampling against aliasing:
// the frame to be filled next, the window's time base and pretrigger and the sampling edits take
// the unit's corrected sampling.
#include <gtest/gtest.h>

#include <algorithm>

#include "devices/ql7/ql7_driver.h"
#include "foundation/numbers.h"
#include "platform/numerics.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "tests/scope/window/scope_window_fixture.h"

namespace {

// The simulated QL7, whose sampling is corrected (the period 0.5 % longer over the same
// duration) once `corrige` is set.
class QL7Corrige : public TQL7 {
 public:
  using TQL7::TQL7;
  bool ElimineAliasing() override {
    if (!corrige) return false;
    dt0X *= 1.005;
    nbPts0X = platform::Round(dureeTotale0X / dt0X);
    dureeTotale0X = static_cast<double>(nbPts0X) * dt0X;
    return true;
  }
  bool corrige = false;
};

class AliasingFenetre : public testing_support::FenetreOscilloTest {};

TEST_F(AliasingFenetre, TheCorrectedSamplingReachesTheNextFrameTheTimeBaseAndTheEdits) {
  auto* u = new QL7Corrige(testing_support::CheminSimulateurQL7Fenetre(), 0);
  unite = u;
  champCentrale = unite;
  PublieReferenceCentraleActive(&champCentrale);
  TFicheOscillo_QL7_001& f = Cree();
  f.optionAffichageTeFe = 1;
  f.setBalayageX(0);  // the slowest sweep
  ASSERT_EQ(f.baseTemps.modeBalayage, 0);
  const double dtAvant = u->dt0X;
  const QString teAvant = f.EditTe->text();

  // Nothing corrected: nothing changes.
  f.acquisitionX->corrigeAliasing();
  EXPECT_DOUBLE_EQ(u->dt0X, dtAvant);
  EXPECT_EQ(f.EditTe->text(), teAvant);

  u->corrige = true;
  f.acquisitionX->corrigeAliasing();
  ASSERT_GT(u->dt0X, dtAvant);
  const auto suivante = static_cast<std::size_t>(1 - f.DM1.trame);
  EXPECT_DOUBLE_EQ(f.DM1.dtDo, u->dt0X);
  EXPECT_EQ(f.DM1.nbPtsDo[suivante], u->nbPts0X);
  EXPECT_EQ(f.baseTemps.nbToursTrame, (u->nbPts0X * std::max(u->nbVoiesSignaux, 1) - 1) / u->NbPtsFifo + 1);
  EXPECT_EQ(f.baseTemps.pretrig.nbPtsPA, u->nbPtsPretrig);
  EXPECT_EQ(f.EditTe->text(), FormateNombre(u->dt0X <= 9.9999999e-5 ? 3 : 4, 5, u->dt0X) + QStringLiteral("s"));
  EXPECT_EQ(f.EditFe->text(), FormateNombre(3, 5, 1.0L / u->dt0X) + QStringLiteral("Hz"));
}

}  // namespace
