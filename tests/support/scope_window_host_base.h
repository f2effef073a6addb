#pragma once
// The hooks that the acquisition loop and the front-panel dispatcher share, doing nothing and
// answering as the idle window; the bases of both interfaces take them from here.
#include "scope/acquisition/scope_window_host.h"

namespace testing_support {

class HoteFenetreOscilloVide : public virtual THoteFenetreOscillo {
 public:
  void setModeGeneral(int /*mode*/, bool /*avecTranslation*/) override {}
  void changeTypeDecl(int /*type*/) override {}
  void changeUSeuil(float /*volts*/, bool /*MAJTB*/) override {}
  void MemoriserReglages() override {}
  void dessinNormalEcran(bool /*avecBase*/) override {}
  void dessinEffacementEcran() override {}
  void activeSBMemoriser(bool /*actif*/) override {}
  bool ajouterCourbesEnfonce() override { return false; }
};

}  // namespace testing_support
