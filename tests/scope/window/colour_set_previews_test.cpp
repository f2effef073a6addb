// The preferences' colour-set previews: a small window painted in each set's own colours.
#include "scope/window/colour_set_previews.h"

#include <gtest/gtest.h>

#include <QImage>

#include "tests/support/qt_test_app.h"

namespace colour_set_previews_test {

TEST(ApercusJeuxCouleurs, EachSetIsShownInItsOwnBackgroundScreenAndButtonColours) {
  testing_support::qtApp();
  const QSize taille(174, 56);
  for (int numGBF = 0; numGBF <= 2; ++numGBF) {
    std::vector<QImage> vues;
    for (int idx = 0; idx < 13; ++idx) {
      SCOPED_TRACE(testing::Message() << "window " << numGBF << ", set " << idx);
      const std::optional<TApercuJeuCouleurs> jeu = ApercuJeuCouleurs(idx, numGBF);
      ASSERT_TRUE(jeu.has_value());
      const QImage vue = DessineApercuJeuCouleurs(taille, *jeu).toImage();
      // The window's background at its corner, the panel beside the buttons, the button down's
      // face left of its caption.
      EXPECT_EQ(vue.pixelColor(0, 0).rgb(), jeu->fond.rgb());
      EXPECT_EQ(vue.pixelColor(taille.width() - 8, 8).rgb(), jeu->panneau.rgb());
      EXPECT_EQ(vue.pixelColor(taille.width() * 52 / 100 + 10, taille.height() / 2).rgb(), jeu->boutonBas.rgb());
      EXPECT_EQ(vue.pixelColor(taille.width() * 52 / 100 + 10, taille.height() * 5 / 6).rgb(), jeu->bouton.rgb());
      // The scope's sets show the screen in its colour; the generators' have none.
      EXPECT_EQ(jeu->ecran.isValid(), numGBF == 0);
      if (numGBF == 0) EXPECT_EQ(vue.pixelColor(5, taille.height() - 6).rgb(), jeu->ecran.rgb());
      for (const QImage& autre : vues) EXPECT_NE(autre, vue) << "two sets look the same";
      vues.push_back(vue);
    }
    EXPECT_FALSE(ApercuJeuCouleurs(13, numGBF).has_value());
    EXPECT_FALSE(ApercuJeuCouleurs(-1, numGBF).has_value());
  }
}

}  // namespace colour_set_previews_test
