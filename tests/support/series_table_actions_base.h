#pragma once
// Do-nothing host of THoteActionsTableau for the tests: each hook does nothing and answers a neutral value, so a
// test's fake overrides only the hooks it observes.
#include "measurements/window/series_table_actions.h"

namespace testing_support {

class HoteActionsTableauVide : public THoteActionsTableau {
 public:
  void aide(int /*sujet*/) override {}
  void erreur(const QString& /*texte*/) override {}
  void repeintCellule(int /*colonne*/, int /*ligne*/) override {}
  void Dessine() override {}
  void setModeGeneral(int /*mg*/, int /*oCurseurs*/) override {}
  void ferme(int /*resultat*/) override {}
  void activeBoutonsModes(bool /*balayage*/, bool /*xy*/, bool /*spectre*/, bool /*bode*/, bool /*z*/) override {}
  void MAJTableau(bool /*avecRedim*/) override {}
  void MAJLongEntetes() override {}
  void redimensionnementEcran() override {}
  void MAJCbAxes() override {}
  void MAJCBVoiesAbscisse() override {}
  void prepareIntituleUx() override {}
  void message(const QString& /*texte*/) override {}
  void fenetreSousModeAuPremierPlan() override {}
  void effaceNbPointsUnite() override {}
  void couleursApresSuppression(int /*mode*/) override {}
};

}  // namespace testing_support
