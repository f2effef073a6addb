// The display lists of the screen's frame, background and sweep/XY grid. Scene coordinates: one
// unit per division, y horizontal (larger y further left), z upward, x depth (background 4, grid
// 3, frame contour -3.5, bezel -4 to -4.4). Lists are compiled only, never executed here.
#include <GL/gl.h>

#include "scope/screen/gl_grid_helpers.h"
#include "scope/screen/scope_screen.h"

namespace {

// The normal comes first because glVertex takes whichever normal is current when it is called.
void SommetNormal1(const TParametresRectGL& p) {
  glNormal3f(p.nx, p.ny, p.nz);
  glVertex3d(p.x, p.y, p.z);
}

void SommetNormal2(const TParametresRectGL& p) {
  glNormal3f(p.mx, p.my, p.mz);
  glVertex3d(p.x, p.y, p.z);
}

// The corners must follow the outline of the quad, since GL_QUADS joins them in the order given.
void QuadContour(double y1, double z1, double y2, double z2, double y3, double z3, double y4,
                 double z4) {
  constexpr double x = -3.5;
  glVertex3d(x, y1, z1);
  glVertex3d(x, y2, z2);
  glVertex3d(x, y3, z3);
  glVertex3d(x, y4, z4);
}

}  // namespace

void TEcranOscillo::GenListCadre() {
  // 0 is not a valid list name: glNewList would fail and the drawing calls below would run at once
  // instead of being recorded.
  if (GLLCadre == 0) return;
  glNewList(static_cast<GLuint>(GLLCadre), GL_COMPILE);
  AppliqueMateriau(materiauBordEcran);
  // coinsBords holds four records for each of the four screen corners. Each pass joins corner s to
  // the next one with a strip of eight vertices, or three quads; s = 3 wraps to t = 0 and closes
  // the frame. A corner uses its first normal for the side that starts there and its second for
  // the side that ends there.
  for (std::size_t s = 0; s < 4; ++s) {
    const std::size_t t = (s + 1) % 4;
    glBegin(GL_QUAD_STRIP);
    for (std::size_t j = 0; j < 4; ++j) {
      SommetNormal1(coinsBords[s * 4 + j]);
      SommetNormal2(coinsBords[t * 4 + j]);
    }
    glEnd();
  }
  // The contour: bands 3 units wide above, below and to the right; none on the left.
  AppliqueMateriau(materiauContourEcran);
  // The first record of each group of four, hence indices 0, 4, 8 and 12.
  const TParametresRectGL& c0 = coinsBords[0];
  const TParametresRectGL& c1 = coinsBords[4];
  const TParametresRectGL& c2 = coinsBords[8];
  const TParametresRectGL& c3 = coinsBords[12];
  glBegin(GL_QUADS);
  glNormal3f(1, 0, 0);
  QuadContour(c0.y - 3, c0.z, c1.y + 3, c1.z, c1.y + 3, c1.z + 3, c0.y - 3, c0.z + 3);
  QuadContour(c3.y - 3, c3.z, c2.y + 3, c2.z, c2.y + 3, c2.z - 3, c3.y - 3, c3.z - 3);
  // This band spans the full height including the 3 units above and below, so it overlaps the ends
  // of the two others, in the same plane and material.
  QuadContour(c0.y, c0.z + 3, c3.y, c3.z - 3, c3.y - 3, c3.z - 3, c0.y - 3, c0.z + 3);
  glEnd();
  glEndList();
}

namespace {

// The material and corners are copied into the list, so a later change to either shows only after
// the list is compiled again.
void CompileFondEcran(int liste, const std::array<TParametresRectGL, 4>& fond,
                      const TMateriau& materiau) {
  if (liste == 0) return;
  glNewList(static_cast<GLuint>(liste), GL_COMPILE);
  AppliqueMateriau(materiau);
  glBegin(GL_QUADS);
  for (const TParametresRectGL& p : fond) SommetNormal1(p);
  glEnd();
  glEndList();
}

}  // namespace

void TEcranOscillo::GenListFondEcranBalXY() {
  CompileFondEcran(GLLFondEcranBalXY, FondEcran, materiauFondEcran);
}
void TEcranOscillo::GenListFondEcranSpectreAC() {
  CompileFondEcran(GLLFondEcranSpectreAC, FondEcran, materiauFondEcran);
}
void TEcranOscillo::GenListFondEcranSpectreSC() {
  CompileFondEcran(GLLFondEcranSpectreSC, FondEcran, materiauFondEcran);
}
void TEcranOscillo::GenListFondEcranBodeZ() {
  CompileFondEcran(GLLFondEcranBode, FondEcran, materiauFondEcran);
}

void TEcranOscillo::GenListQuadBalXY() {
  if (GLLQuadBalXY == 0) return;
  // Whole halves, so the grid is symmetrical about 0: 10 divisions give H = 5 and 11 lines, while
  // 9 give H = 4 and 9 lines.
  const int H = nbDivHO / 2;
  const int V = nbDivVO / 2;
  glNewList(static_cast<GLuint>(GLLQuadBalXY), GL_COMPILE);
  gl_grille::Debut(materiauGrad);
  glBegin(GL_LINES);
  for (int a = -H; a <= H; ++a) gl_grille::Ligne(a, V, a, -V);
  // Ticks every fifth of a division along the horizontal axis, 0.1 to each side: H = 5 gives 51
  // ticks from -5 to 5, 0.2 apart.
  for (int b = -5 * H; b <= 5 * H; ++b) gl_grille::Ligne(b / 5.0f, 0.1f, b / 5.0f, -0.1f);
  for (int a = -V; a <= V; ++a) gl_grille::Ligne(H, a, -H, a);
  for (int b = -5 * V; b <= 5 * V; ++b) gl_grille::Ligne(0.1f, b / 5.0f, -0.1f, b / 5.0f);
  glEnd();
  gl_grille::Fin();
  glEndList();
}
