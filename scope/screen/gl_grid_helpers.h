#pragma once
// Small helpers of the grid display lists: every grid vertex lies at depth 3 with the normal
// (-1, 0, 0); a grid list smooths its lines, 0.7 wide, with the graduation material.
#include <GL/gl.h>

#include "scope/screen/gl_records.h"

namespace gl_grille {

inline constexpr float kProfondeurGrille = 3.0f;
inline constexpr float kProfondeurTexte = 2.0f;

inline void Debut(const TMateriau& materiau) {
  glEnable(GL_LINE_SMOOTH);
  glLineWidth(0.7f);
  AppliqueMateriau(materiau);
}

inline void Fin() { glDisable(GL_LINE_SMOOTH); }

// Labels are written with colour tracking off and leave their font's material current: after
// them, tracking is on again and the lines that follow are drawn in the grid's material.
inline void FinTextes(const TMateriau& materiau) {
  glEnable(GL_COLOR_MATERIAL);
  AppliqueMateriau(materiau);
}

inline void Sommet(float y, float z, float x = kProfondeurGrille) {
  glNormal3f(-1, 0, 0);
  glVertex3f(x, y, z);
}

// One segment from (y1, z1) to (y2, z2); call between glBegin(GL_LINES) and glEnd.
inline void Ligne(float y1, float z1, float y2, float z2) {
  Sommet(y1, z1);
  Sommet(y2, z2);
}

}  // namespace gl_grille
