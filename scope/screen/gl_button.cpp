/*
 * Compiles a button face into one OpenGL display list and replays it on demand. Setting the option
 * leads to a build, which opens the list and a single run of quads, lets one of the two profile
 * methods emit the vertices, then closes both. The dimensions are baked into the list during that
 * build, so a change to them shows only after prepareGLL has run again. Building, drawing and
 * destruction all issue GL calls, so the context that holds the list must be current for each.
 */
#include "scope/screen/gl_button.h"

#include <GL/gl.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kPasArrondi = 13;
constexpr int kPasCosinus = 26;

void SommetBouton(double nx, double ny, double nz, double x, double y, double z) {
  // The normal goes first because glVertex3d emits its vertex with whatever normal is current.
  glNormal3d(nx, ny, nz);
  glVertex3d(x, y, z);
}

// One corner's arc: its centre and the angle where its quarter turn starts. Angles run from +y
// toward +z, so the corner at (-cy, cz) sweeps pi/2 to pi.
struct CoinBouton {
  double cy, cz, theta0;
};

}  // namespace

TBouton1::TBouton1(double lar1, double hau1, double a2, double b2, double ep11, double ep21,
                   int nb1, int option1)
    : lar(lar1), hau(hau1), a(a2), b(b2), ep1(ep11), ep2(ep21), nb(nb1) {
  setOption(option1);
}

TBouton1::~TBouton1() {
  if (GLLBouton001 != 0) glDeleteLists(static_cast<GLuint>(GLLBouton001), 1);
}

void TBouton1::setOption(int option1) {
  option = option1;
  prepareGLL();
}

void TBouton1::prepareGLL() {
  if (option != 1 && option != 2) return;
  // The new list is obtained before the old one is deleted, so when glGenLists fails and returns 0
  // the previous face can still be drawn.
  const auto liste = static_cast<int>(glGenLists(1));
  if (liste == 0) return;
  if (GLLBouton001 != 0) glDeleteLists(static_cast<GLuint>(GLLBouton001), 1);
  GLLBouton001 = liste;
  // With the relief equal to the border width, profilArrondi traces a true quarter circle and its
  // sine and cosine normals are exact. The ep11 given to the constructor does not outlast this
  // line.
  ep1 = a;
  glNewList(static_cast<GLuint>(GLLBouton001), GL_COMPILE);
  glBegin(GL_QUADS);
  if (option == 1)
    profilArrondi();
  else
    profilCosinus();
  glEnd();
  glEndList();
}

void TBouton1::dessine() const {
  if (GLLBouton001 != 0) glCallList(static_cast<GLuint>(GLLBouton001));
}

void TBouton1::profilArrondi() const {
  // Half sizes of the flat face: lar = 10, hau = 6 and a = 1 give 4 and 2, and the border then
  // ends at y = 5 and z = 3.
  const double cy = lar / 2 - a, cz = hau / 2 - a;
  const CoinBouton coins[4] = {
      {cy, cz, 0}, {-cy, cz, kPi / 2}, {-cy, -cz, kPi}, {cy, -cz, -kPi / 2}};
  // Runs from 0 at the face (x = ep1) to pi/2 at the rim (x = 0, a away from the face).
  auto phi = [](int i) { return i * (kPi / 2) / kPasArrondi; };
  for (const CoinBouton& c : coins) {
    // nb divides the quarter turn, so zero or less skips the corners; the strips and the face are
    // still emitted.
    if (nb <= 0) break;
    auto theta = [&](int j) { return c.theta0 + j * (kPi / 2) / nb; };
    auto sommet = [&](int i, int j) {
      const double p = phi(i), t = theta(j);
      SommetBouton(std::cos(p), std::sin(p) * std::cos(t), std::sin(p) * std::sin(t),
                   ep1 * std::cos(p), c.cy + a * std::sin(p) * std::cos(t),
                   c.cz + a * std::sin(p) * std::sin(t));
    };
    for (int i = 0; i < kPasArrondi; ++i)
      for (int j = 0; j < nb; ++j) {
        // At i = 0 the radius is zero, so the first two vertices meet at the corner centre and the
        // quad shrinks to a triangle.
        sommet(i, j);
        sommet(i, j + 1);
        sommet(i + 1, j + 1);
        sommet(i + 1, j);
      }
  }
  // Side strips: top, bottom, left (y = -cy - ...), right.
  for (int cote = 0; cote < 4; ++cote)
    for (int i = 0; i < kPasArrondi; ++i) {
      // bout is +1 or -1 and picks the end of the strip. Both ends share position and normal with
      // the edge of a corner arc, which keeps the joint closed and evenly lit.
      auto sommet = [&](int k, double bout) {
        const double p = phi(k), s = std::sin(p), x = ep1 * std::cos(p), n = std::cos(p);
        switch (cote) {
          case 0:
            SommetBouton(n, 0, s, x, bout * cy, cz + a * s);
            break;
          case 1:
            SommetBouton(n, 0, -s, x, bout * cy, -cz - a * s);
            break;
          case 2:
            SommetBouton(n, -s, 0, x, -cy - a * s, bout * cz);
            break;
          default:
            SommetBouton(n, s, 0, x, cy + a * s, bout * cz);
            break;
        }
      };
      sommet(i, 1);
      sommet(i, -1);
      sommet(i + 1, -1);
      sommet(i + 1, 1);
    }
  SommetBouton(1, 0, 0, ep1, cy, cz);
  SommetBouton(1, 0, 0, ep1, -cy, cz);
  SommetBouton(1, 0, 0, ep1, -cy, -cz);
  SommetBouton(1, 0, 0, ep1, cy, -cz);
}

void TBouton1::profilCosinus() const {
  const double cy = lar / 2 - a, cz = hau / 2 - a;
  const CoinBouton coins[4] = {
      {cy, cz, 0}, {-cy, cz, kPi / 2}, {-cy, -cz, kPi}, {cy, -cz, -kPi / 2}};
  auto r = [&](int i) { return i * a / kPasCosinus; };
  // Relief across the border: -a at the face (i = 0), -a/2 at i = 13 and 0 at the rim (i = 26).
  auto x = [&](int i) { return -(std::cos(kPi * i / kPasCosinus) + 1) * a / 2; };
  auto s = [&](int i) {
    const double sn = std::sin(kPi * i / kPasCosinus);
    return -(kPi / 2) * sn * sn;
  };
  for (const CoinBouton& c : coins) {
    if (nb <= 0) break;
    auto theta = [&](int j) { return c.theta0 + j * (kPi / 2) / nb; };
    auto sommet = [&](int i, int j) {
      const double t = theta(j);
      SommetBouton(1, s(i) * std::cos(t), s(i) * std::sin(t), x(i), c.cy + r(i) * std::cos(t),
                   c.cz + r(i) * std::sin(t));
    };
    for (int i = 0; i < kPasCosinus; ++i)
      for (int j = 0; j < nb; ++j) {
        sommet(i, j);
        sommet(i, j + 1);
        sommet(i + 1, j + 1);
        sommet(i + 1, j);
      }
  }
  // Side strips: top, bottom, right (y = cy + r), left.
  for (int cote = 0; cote < 4; ++cote)
    for (int i = 0; i < kPasCosinus; ++i) {
      // Cases 2 and 3 are right and left here, the reverse of profilArrondi, so a case cannot be
      // copied from one method to the other.
      auto sommet = [&](int k, double bout) {
        switch (cote) {
          case 0:
            SommetBouton(1, 0, s(k), x(k), bout * cy, cz + r(k));
            break;
          case 1:
            SommetBouton(1, 0, -s(k), x(k), bout * cy, -cz - r(k));
            break;
          case 2:
            SommetBouton(1, s(k), 0, x(k), cy + r(k), bout * cz);
            break;
          default:
            SommetBouton(1, -s(k), 0, x(k), -cy - r(k), bout * cz);
            break;
        }
      };
      sommet(i, 1);
      sommet(i, -1);
      sommet(i + 1, -1);
      sommet(i + 1, 1);
    }
  // The face lies at x(0) = -a, level with the inner edge of the border.
  SommetBouton(1, 0, 0, -a, cy, cz);
  SommetBouton(1, 0, 0, -a, -cy, cz);
  SommetBouton(1, 0, 0, -a, -cy, -cz);
  SommetBouton(1, 0, 0, -a, cy, -cz);
}
