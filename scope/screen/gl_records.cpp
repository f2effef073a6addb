/*
 * Builds the small value records that the screen's OpenGL code draws with, and sends materials to
 * OpenGL. The colour and material builders return new values, while the corner functions write
 * into a record the caller owns and leave its other fields as they were. Only AppliqueMateriau
 * calls OpenGL, so the rest works without a current context.
 */
#include "scope/screen/gl_records.h"

#include <GL/gl.h>

#include <cmath>

namespace {

// NaN needs its own test because every comparison with it is false, so it would otherwise be
// returned unchanged. 1.7 gives 1, -0.2 gives 0.
float Limite01(float x) {
  if (std::isnan(x) || x > 1.0f) return 1.0f;
  if (x < 0.0f) return 0.0f;
  return x;
}

}  // namespace

TCouleur InitCouleur(float r, float v, float b) { return {r, v, b, 1.0f}; }

TCouleur InitCouleurOpaque(float r, float v, float b) { return {r, v, b, 1.0f}; }

TCouleur CouleurRVBA(float r, float v, float b, float a) {
  return {Limite01(r), Limite01(v), Limite01(b), Limite01(a)};
}

TCouleur CouleurDepuisTColor(platform::TColor color) {
  return CouleurDepuisTColorAlpha(color, 1.0f);
}

// A byte of 51 gives 0.2. alpha is stored as given, without the limiting that CouleurRVBA applies.
TCouleur CouleurDepuisTColorAlpha(platform::TColor color, float alpha) {
  return {static_cast<float>(platform::RedOf(color)) / 255.0f,
          static_cast<float>(platform::GreenOf(color)) / 255.0f,
          static_cast<float>(platform::BlueOf(color)) / 255.0f, alpha};
}

TMateriau InitMateriau(const TCouleur& ambiante, const TCouleur& diffuse,
                       const TCouleur& speculaire, float brillance, const TCouleur& emission) {
  TMateriau materiau;
  materiau.ClAmbiante = ambiante;
  materiau.ClDiffuse = diffuse;
  materiau.ClSpeculaire = speculaire;
  materiau.Brillance = brillance;
  materiau.ClEmission = emission;
  return materiau;
}

void AppliqueMateriau(const TMateriau& materiau) {
  // glMaterialfv reads four consecutive floats from the address of r. Inside a display list being
  // compiled, the values are recorded as they are now.
  glMaterialfv(GL_FRONT, GL_AMBIENT, &materiau.ClAmbiante.r);
  glMaterialfv(GL_FRONT, GL_DIFFUSE, &materiau.ClDiffuse.r);
  glMaterialfv(GL_FRONT, GL_SPECULAR, &materiau.ClSpeculaire.r);
  glMaterialf(GL_FRONT, GL_SHININESS, materiau.Brillance);
  glMaterialfv(GL_FRONT, GL_EMISSION, &materiau.ClEmission.r);
}

void InitParametresRectGL(TParametresRectGL& vertex, float x, float y, float z, float w, float nx,
                          float ny, float nz) {
  vertex.x = x;
  vertex.y = y;
  vertex.z = z;
  vertex.w = w;
  vertex.nx = nx;
  vertex.ny = ny;
  vertex.nz = nz;
}

void InitParametresRectGLComplet(TParametresRectGL& vertex, float x, float y, float z, float w,
                                 float nx, float ny, float nz, float mx, float my, float mz) {
  InitParametresRectGL(vertex, x, y, z, w, nx, ny, nz);
  vertex.mx = mx;
  vertex.my = my;
  vertex.mz = mz;
}

void MAJParametresRectGL(TParametresRectGL& vertex, float p, float q) {
  vertex.p = p;
  vertex.q = q;
}
