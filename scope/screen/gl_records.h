#pragma once
// The small OpenGL records of the program: colours, directions, points, materials and the
// corner record of the screen's background and bezel, with the functions that fill them.
#include <QString>
#include <cstdint>

#include "platform/canvas/colour.h"

// Colour, components 0 to 1.
struct TCouleur {
  float r = 0, v = 0, b = 0, a = 0;
};

// The colour goes to OpenGL as an array of four floats.
static_assert(sizeof(TCouleur) == 4 * sizeof(float));

// Direction (spot direction of a light).
struct TVecteur4D {
  float vx = 0, vy = 0, vz = 0, vw = 0;
};

// Point; `a` is 0 for a light at infinity, 1 otherwise.
struct TPointBase {
  float x = 0, y = 0, z = 0, a = 0;
};

// Points and directions go to OpenGL as arrays of four floats too.
static_assert(sizeof(TVecteur4D) == 4 * sizeof(float));
static_assert(sizeof(TPointBase) == 4 * sizeof(float));

// Material. Only the four colours and Brillance reach OpenGL; the other fields are carried for
// the callers.
struct TMateriau {
  QString nom;
  TCouleur ClAmbiante, ClDiffuse, ClSpeculaire;
  float Brillance = 0;
  int Illum = 0;
  float dFactor = 0, dHaloFactor = 0, Ns = 0, SharpnessValue = 0, Ni = 0;
  TCouleur ClEmission;
  QString cheminTexkD;
  std::uint32_t IDTexture_ = 0;
};

// Corner of the screen's background and bezel: position, two further values, a first and a
// second normal.
struct TParametresRectGL {
  double x = 0, y = 0, z = 0, w = 0;
  double p = 0, q = 0;
  float nx = 0, ny = 0, nz = 0;
  float mx = 0, my = 0, mz = 0;
};

// (r, v, b, 1).
TCouleur InitCouleur(float r, float v, float b);
// The same colour as InitCouleur, under the name other OpenGL code may look for; the program's
// own drawing builds its colours with InitCouleur.
TCouleur InitCouleurOpaque(float r, float v, float b);
// Each component limited to 0..1: above 1 or not a number gives 1, below 0 gives 0.
TCouleur CouleurRVBA(float r, float v, float b, float a);
// Red, green and blue bytes of the colour / 255, alpha 1 (resp. the given alpha).
TCouleur CouleurDepuisTColor(platform::TColor color);
TCouleur CouleurDepuisTColorAlpha(platform::TColor color, float alpha);

// A material with those four colours and that shininess; the other fields keep their defaults.
TMateriau InitMateriau(const TCouleur& ambiante, const TCouleur& diffuse,
                       const TCouleur& speculaire, float brillance, const TCouleur& emission);
// Sends the material of the front faces to the current context: ambient, diffuse, specular,
// shininess, emission.
void AppliqueMateriau(const TMateriau& materiau);

// Position and first normal.
void InitParametresRectGL(TParametresRectGL& vertex, float x, float y, float z, float w, float nx,
                          float ny, float nz);
// Position and both normals.
void InitParametresRectGLComplet(TParametresRectGL& vertex, float x, float y, float z, float w,
                                 float nx, float ny, float nz, float mx, float my, float mz);
// The two further values.
void MAJParametresRectGL(TParametresRectGL& vertex, float p, float q);
