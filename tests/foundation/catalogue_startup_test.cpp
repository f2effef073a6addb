// The catalogue before anything fills it. Other tests of the same process initialise the
// catalogue, so the check runs in a fresh process of its own (a death test in the "threadsafe"
// style starts the test program again and runs only this statement).
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include "foundation/catalogue.h"

namespace {

// Writes every position or list element that is not empty; true when there is none.
bool CatalogueVide() {
  bool vide = true;
  for (int n = 0; n < kNombreTextesUI; ++n) {
    if (!TextesUI[n].isEmpty()) {
      std::cerr << "TextesUI[" << n << "] is not empty\n";
      vide = false;
    }
  }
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
    if (c.liste.size() != c.taille) {
      std::cerr << c.nom << " has " << c.liste.size() << " elements, not " << c.taille << "\n";
      vide = false;
    }
    for (const QByteArray& element : c.liste) {
      if (!element.isEmpty()) {
        std::cerr << c.nom << " has a non-empty element\n";
        vide = false;
      }
    }
  }
  return vide;
}

TEST(CatalogueStartupDeathTest, BeforeInitialisationEveryPositionAndEveryListElementIsEmpty) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(CatalogueVide() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

// The same check in this process, once the catalogue is filled, fails: the check can tell.
TEST(CatalogueStartupDeathTest, TheCheckSeesAFilledCatalogue) {
  InitialiseTextesUI();
  EXPECT_FALSE(CatalogueVide());
}

}  // namespace
