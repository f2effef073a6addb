#pragma once
// The generator windows as the program creates them: the factory that the program installs in
// the scope's instrument windows. A window takes the control bar's values, the screen and the
// scope window's colours, 3-D faces and services; the window of output n is FicheGBF_QL7 (1)
// or FicheGBF_QL7_2 (2) while it exists.
#include "scope/window/generator_window_link.h"

class TFabriqueGBF final : public TFabriqueFenetresGBF {
 public:
  std::unique_ptr<TFenetreGBFOscillo> CreeFenetreGBF(TCentrale* unite, int numero, platform::SettingsStore& reglages,
                                                     const TOscilloPourGBF* oscillo) override;
};
