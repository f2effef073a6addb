#pragma once
// Small drawing steps shared by the display lists of the OpenGL scope screen.
#include <GL/gl.h>

#include <cmath>

#include "scope/screen/gl_records.h"

namespace gl_scene {

// A vertex facing the viewer.
inline void Sommet(float x, float y, float z) {
  glNormal3f(-1, 0, 0);
  glVertex3f(x, y, z);
}

inline bool Fini(float v) { return std::isfinite(v); }
inline bool Finis(float a, float b) { return std::isfinite(a) && std::isfinite(b); }

// A material applied. While colour tracking is on, the diffuse colour follows the current colour,
// which the scene leaves white and opaque: the curve's own colour then comes from its specular
// colour under the spot light.
inline void Materiau(const TMateriau& m) { AppliqueMateriau(m); }

// Colour tracking (the colour material state) on or off.
inline void SuiviCouleur(bool actif) {
  if (actif) glEnable(GL_COLOR_MATERIAL);
  else glDisable(GL_COLOR_MATERIAL);
}

// A list opened for compilation, closed when it goes out of scope, with its flag set meanwhile.
class ListeCompilee {
 public:
  ListeCompilee(unsigned liste, bool& drapeau) : drapeau_(drapeau) {
    drapeau_ = true;
    glNewList(liste, GL_COMPILE);
  }
  ~ListeCompilee() {
    glEndList();
    drapeau_ = false;
  }
  ListeCompilee(const ListeCompilee&) = delete;
  ListeCompilee& operator=(const ListeCompilee&) = delete;

 private:
  bool& drapeau_;
};

}  // namespace gl_scene
