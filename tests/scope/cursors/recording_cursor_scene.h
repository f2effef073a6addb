#pragma once
// The OpenGL scene as the cursor code sees it, as a list of the calls it received; the places
// of its two panels are kept as the pointer sets them.
#include <string>
#include <vector>

#include "scope/cursors/gl_cursor_scene.h"
#include "tests/support/gl_cursor_scene_base.h"

namespace testing_support {

class SceneCurseursEnregistree final : public testing_support::SceneCurseursGLVide {
 public:
  bool vue = true;
  std::vector<std::string> appels;
  TPanneauxGL p;
  bool vueDisponible() const override { return vue; }
  void MAJCentragesGL() override { appels.push_back("MAJCentragesGL"); }
  void MAJPretrigX() override { appels.push_back("MAJPretrigX"); }
  void MAJSeuilGL() override { appels.push_back("MAJSeuilGL"); }
  void MAJFront() override { appels.push_back("MAJFront"); }
  void MAJPanneauX() override { appels.push_back("MAJPanneauX"); }
  void MAJPanneauY() override { appels.push_back("MAJPanneauY"); }
  void MAJCurseurGL(int code) override { appels.push_back("MAJCurseurGL(" + std::to_string(code) + ")"); }
  void dessineGL() override { appels.push_back("dessineGL"); }
  TPanneauxGL panneaux() const override { return p; }
  void setPanneaux(const TPanneauxGL& n) override { p = n; }
};

}  // namespace testing_support
