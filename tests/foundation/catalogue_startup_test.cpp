// The catalogue before anything fills it. This test has its own process: every other test
// initialises the catalogue first.
#include <gtest/gtest.h>

#include "foundation/catalogue.h"

namespace {

TEST(CatalogueStartupTest, BeforeInitialisationEveryPositionAndEveryListElementIsEmpty) {
  for (int n = 0; n < kNombreTextesUI; ++n) EXPECT_TRUE(TextesUI[n].isEmpty()) << n;

  // The lists already have their elements, so a reader that indexes one finds an empty text.
  const TTextesUIAnsi& listes = TextesUIAnsi();
  const struct {
    const char* nom;
    const std::vector<QByteArray>& liste;
    std::size_t taille;
  } cas[] = {
      {"NomsJeuxCouleurs", listes.NomsJeuxCouleurs, 13},
      {"NomsJeuxCouleursCourts", listes.NomsJeuxCouleursCourts, 13},
      {"NomsFormesGBF", listes.NomsFormesGBF, 4},
      {"NomsFeuillesExcel", listes.NomsFeuillesExcel, 8},
      {"NomsFeuillesCalc", listes.NomsFeuillesCalc, 8},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    ASSERT_EQ(c.liste.size(), c.taille);
    for (const QByteArray& element : c.liste) EXPECT_TRUE(element.isEmpty());
  }
}

}  // namespace
