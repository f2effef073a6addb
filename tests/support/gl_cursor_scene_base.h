#pragma once
// An OpenGL cursor scene without curve lists or panels (the rest is the test's).
// A test derives its recording host from it and overrides only what it observes.
#include "scope/cursors/gl_cursor_scene.h"

namespace testing_support {

class SceneCurseursGLVide : public TSceneCurseursGL {
 public:
  void MAJCourbesGL() override {}
  TPanneauxGL panneaux() const override { return {}; }
  void setPanneaux(const TPanneauxGL& /*p*/) override {}
};

}  // namespace testing_support
