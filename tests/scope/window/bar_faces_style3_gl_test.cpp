// The lit background that the scope renders for the control bar's buttons in style 3: four faces
// side by side in the bar's colours, and nothing in the other styles (the bar then paints its
// own flat faces).
#include <gtest/gtest.h>

#include <QImage>

#include "tests/scope/window/instrument_windows_fixture.h"

namespace bar_faces_style3_gl_test {

using FondsBoutonsBarre = testing_support::FenetresInstrumentTest<>;

TEST_F(FondsBoutonsBarre, StyleThreeRendersFourLitFacesWithTheBarsCornersAndTheOtherStylesNone) {
  TFicheOscillo_QL7_001& oscillo = CreeLesFenetres();
  const platform::TColor coins = 0x00303030, fd2 = 0x00C8B4A0, desactive = 0x00A0A0A0, down = 0x0060C060;
  const int lb = 56, hb = 27;
  for (int style = 0; style <= 2; ++style) {
    SCOPED_TRACE(style);
    oscillo.barre().registre.style = style;
    QImage fond;
    EXPECT_FALSE(fenetres_->PrepareFondSBOscillo(lb, hb, coins, fd2, desactive, down, fond));
    EXPECT_TRUE(fond.isNull());
  }
  // The scope takes style 3 and prepares its view of the 3-D faces as it paints its buttons.
  oscillo.barre().registre.style = 3;
  oscillo.dessineTousSB();
  ASSERT_EQ(StyleFaces(oscillo), 3) << "no OpenGL for the 3-D faces";
  QImage fond;
  ASSERT_TRUE(fenetres_->PrepareFondSBOscillo(lb, hb, coins, fd2, desactive, down, fond));
  ASSERT_FALSE(fond.isNull());
  ASSERT_GE(fond.width(), 4 * lb);
  ASSERT_GE(fond.height(), hb);
  const QColor coin = platform::ToQColor(coins);
  const auto milieu = [&](int k) { return fond.pixelColor(1 + k * (lb + 4) + lb / 2, 1 + hb / 2); };
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    // The rounded corner takes the bar's colour, the face's middle is lit.
    EXPECT_EQ(fond.pixelColor(1 + k * (lb + 4), 1).rgb(), coin.rgb());
    EXPECT_NE(milieu(k).rgb(), coin.rgb());
  }
  // The down face lit in the down colour (green here), the up face lighter than the disabled one.
  EXPECT_GT(milieu(3).green(), milieu(3).red() + 30);
  EXPECT_GT(milieu(0).lightness(), milieu(1).lightness());
}

}  // namespace bar_faces_style3_gl_test
