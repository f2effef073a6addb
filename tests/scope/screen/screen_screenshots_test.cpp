// The empty screen of every general mode at 800 x 600, drawn into an image and written to
// build/.../screenshots so that a person can look at it.
#include <gtest/gtest.h>

#include <QImage>
#include <numbers>

#include "foundation/numbers.h"
#include "tests/scope/screen/screen_test_support.h"
#include "tests/support/qt_test_app.h"

namespace {

using ecran_test::DossierCaptures;
using ecran_test::Peinte;
using ecran_test::Pixel;

const TPolice kPoliceTexte{QStringLiteral("Arial"), 12};
const TPolice kPoliceSymbole{QStringLiteral("Symbol"), 12};

struct Mode {
  const char* nom;
  int mode;
  int variante;  // spectrum: 0 linear alone, 1 logarithmic under the curves strip
};

class EcranCapture : public ::testing::TestWithParam<Mode> {
 protected:
  void SetUp() override {
    testing_support::qtApp();
    sauve_ = SeparateurDecimal;
    SeparateurDecimal = QLatin1Char('.');
  }
  void TearDown() override { SeparateurDecimal = sauve_; }
  QChar sauve_;
};

// Lays out a screen the way the scope window does, with ranges that show every diagram.
void Prepare(TEcranOscillo& e, const Mode& m) {
  e.optionCL = 2;
  e.codivE = 1;
  e.coPhaseE = static_cast<float>(180 / std::numbers::pi);
  e.sUPhaseE = QStringLiteral("°");
  e.fraclpReZ = 0.4f;
  e.fraclpImZ = 0.65f;
  e.voirPointCritiqueE = true;
  e.dimensionnementOX(800, 600, 1, 1);
  e.setNbDivVert_BalXY(1);
  e.setNbDivVert_Spec(1);
  e.setModeGeneralE(m.mode);
  e.redimensionnementO(800, 600);
  if (m.mode == mgSpectre) {
    e.typeEchSPECFreqE = m.variante;
    e.PrepareQuadSPECV(0, 24000, 0);  // 2 kHz per division
    e.PrepareQuadSPECV(20, 20000, 1);
  }
  if (m.mode == mgBode) {
    e.PrepareQuadBodeZV(10, 100000);
    e.PrepareQuadBodeHTrGain(0.01f, 3.2f, -40, 10, -3.14f, 0.5f, 0.5f, 1);
    e.prepareQuadBodeNyquist(-1.5f, 1, -1.2f, 0.5f);
    e.dimensionnementBode(true, true, true, true, 1, 1);
  }
  if (m.mode == mgZ) {
    e.PrepareQuadBodeZV(100, 20000);
    e.PrepareQuadZHorZ(-200, 1500, 1, 3.2f, -1.6f, 1.6f, 0.5f, 0);
    e.prepareQuadZNyq(0, 1500, -800, 200);
    e.dimensionnementZ(true, true, true, true, true, 1, 0);
  }
}

void Dessine(TEcranOscillo& e, platform::TCanvas& c, const Mode& m) {
  const TParamDessinOsc p = PresetEcran(e);
  switch (m.mode) {
    case mgBalayage:
      e.dessineBaseBal(c, p, true);
      break;
    case mgXY:
      e.dessineBaseXY(c, p, true);
      break;
    case mgSpectre:
      e.dessineBaseSpecX(c, p, m.variante, true);
      break;
    default:
      e.dessineFondCadreBodeZ(c, p, true);
      e.DessineQuadBodeZ(c, p, m.mode, kPoliceTexte, kPoliceSymbole, kPoliceTexte);
      break;
  }
}

TEST_P(EcranCapture, EmptyScreenOfTheMode) {
  const Mode& m = GetParam();
  TEcranOscillo e;
  Prepare(e, m);
  QImage image(800, 600, QImage::Format_RGB32);
  image.fill(Qt::magenta);
  {
    platform::TCanvas c(&image);
    Dessine(e, c, m);
  }
  ASSERT_TRUE(image.save(DossierCaptures() + QStringLiteral("/screen_") + QString::fromUtf8(m.nom) +
                         QStringLiteral(".png")));
  // Every pixel is painted: surroundings, bezel and screen.
  int magenta = 0;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) magenta += image.pixel(x, y) == QColor(Qt::magenta).rgb();
  EXPECT_EQ(magenta, 0);
  // The shaded bezel starts dark at the screen and ends light outside.
  EXPECT_EQ(Pixel(image, e.x1eO_ - 1, e.yOriO + 3), Peinte(e.clBordOFonce));
  EXPECT_EQ(Pixel(image, e.x1eO_ - e.eBordO, e.yOriO + 3), Peinte(e.clBordOClair));
}

INSTANTIATE_TEST_SUITE_P(Modes, EcranCapture,
                         ::testing::Values(Mode{"sweep", mgBalayage, 0}, Mode{"xy", mgXY, 0},
                                           Mode{"spectrum", mgSpectre, 0},
                                           Mode{"spectrum_log_with_curves", mgSpectre, 1},
                                           Mode{"bode", mgBode, 0}, Mode{"impedance", mgZ, 0}),
                         [](const auto& info) { return std::string(info.param.nom); });

// A screen of any size, every mode: nothing to draw outside the image, nothing crashes.
struct Taille {
  int lar, hau;
};
class EcranToutesTailles : public ::testing::TestWithParam<Taille> {};

TEST_P(EcranToutesTailles, EveryModeDrawsAtAnySize) {
  testing_support::qtApp();
  for (const Mode m :
       {Mode{"sweep", mgBalayage, 0}, Mode{"xy", mgXY, 0}, Mode{"spectrum", mgSpectre, 0},
        Mode{"spectrumLog", mgSpectre, 1}, Mode{"bode", mgBode, 0}, Mode{"impedance", mgZ, 0}}) {
    TEcranOscillo e;
    Prepare(e, m);
    e.redimensionnementO(GetParam().lar, GetParam().hau);
    QImage image(std::max(GetParam().lar, 1), std::max(GetParam().hau, 1), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    {
      platform::TCanvas c(&image);
      Dessine(e, c, m);
    }
    // The surroundings cover the top-left pixel whatever the size.
    EXPECT_NE(image.pixel(0, 0), QColor(Qt::magenta).rgb()) << m.nom;
  }
}

INSTANTIATE_TEST_SUITE_P(Tailles, EcranToutesTailles,
                         ::testing::Values(Taille{1, 1}, Taille{12, 9}, Taille{120, 40},
                                           Taille{1600, 1200}, Taille{2000, 300}),
                         [](const auto& info) {
                           return std::to_string(info.param.lar) + "x" +
                                  std::to_string(info.param.hau);
                         });

}  // namespace
