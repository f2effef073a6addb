/*
 * Draws and labels a logarithmic axis in three stretches: the partial decade before f1DecEnt, the
 * whole decades, then what remains up to fg2. Lignes and Ecrit recompute the same bounds from the
 * Axe, so labels fall on the lines. Scene y shrinks as the frequency grows, which is why a label's
 * left edge is its centre plus half its width.
 */
#include "scope/screen/gl_log_axis.h"

#include <GL/gl.h>

#include <cmath>

#include "foundation/numbers.h"
#include "platform/numerics.h"
#include "scope/screen/gl_grid_helpers.h"

namespace gl_axe_log {

using platform::Trunc32;

namespace {

constexpr float kDemiTick = 0.08f;

void LignePrincipale(const Axe& a, double f) {
  const float y = a.y(f);
  // A main line is lengthened where zS lies within 0.08 of an end: with zS = zBas = 1 it starts at
  // 0.92, as a tick would.
  gl_grille::Ligne(y, std::min(a.zBas, a.zS - kDemiTick), y, std::max(a.zHaut, a.zS + kDemiTick));
}

void Tick(const Axe& a, double f) {
  const float y = a.y(f);
  gl_grille::Ligne(y, a.zS - kDemiTick, y, a.zS + kDemiTick);
}

double DecadeFinale(const Axe& a) { return a.f1DecEnt * std::pow(10.0, a.nbDecades); }

int NombreFinal(const Axe& a, double N) {
  // This is the whole part of fg2 / N; the factor keeps rounding from losing a unit. With fg2 =
  // 50000 and N = 10000, 4.00004 is cut to 4 and the result is 5.
  return static_cast<int>(Trunc32((a.fg2 - N) / N * 1.00001)) + 1;
}

}  // namespace

void Lignes(const Axe& a) {
  // A logarithmic axis has no place for zero or negative frequencies, so nothing is drawn.
  if (a.f1DecEnt <= 0 || a.fg1 <= 0) return;
  glBegin(GL_LINES);
  LignePrincipale(a, a.fg1);
  const double D0 = a.f1DecEnt / 10;
  // With f1DecEnt = 100 and fg1 = 30, D0 is 10 and l0 is 3. The strict comparisons below skip 30
  // itself, already drawn as the axis end.
  const int l0 = Trunc32(a.fg1 / D0 * 1.00001);
  for (int l = l0; l <= a.nbGradParDecade; ++l) {
    if (l * D0 > a.fg1) LignePrincipale(a, l * D0);
    for (int q = 1; q <= 4; ++q)
      if ((l + 0.2 * q) * D0 > a.fg1) Tick(a, (l + 0.2 * q) * D0);
  }
  double D = a.f1DecEnt;
  for (int d = 0; d < a.nbDecades; ++d, D *= 10)
    for (int j = 1; j <= a.nbGradParDecade; ++j) {
      LignePrincipale(a, j * D);
      for (int q = 1; q <= 4; ++q) Tick(a, (j + 0.2 * q) * D);
    }
  const double N = DecadeFinale(a);
  const int nb = NombreFinal(a, N);
  for (int i = 1; i <= nb && i < 1000; ++i) {
    if (i * N < 1.0001 * a.fg2) LignePrincipale(a, i * N);
    for (int q = 1; q <= 4; ++q)
      if ((i + 0.2 * q) * N < 1.0001 * a.fg2) Tick(a, (i + 0.2 * q) * N);
  }
  LignePrincipale(a, a.fg2);
  glEnd();
}

void Ecrit(const Axe& a, const Etiquettes& et, const TPoliceGL& police, float ech1) {
  if (a.f1DecEnt <= 0 || a.fg1 <= 0) return;
  auto largeur = [&](const QString& s) { return police.LongueurTexteGL(ech1, s); };
  auto ecrit = [&](float centre, const QString& s, float w) {
    police.EcritFormuleG(et.x, centre + w / 2, et.z, ech1, TAlignment::taLeftJustify, s);
  };
  auto centreBorne = [&](double f, float w) {
    return static_cast<float>(MaxReel(a.y(f), et.yDroite + w / 2));
  };

  float G = et.yGauche;
  // First partial decade.
  const double D0 = a.f1DecEnt / 10;
  const int l0 = Trunc32(a.fg1 / D0 * 1.00001);
  if (l0 <= et.dernierPartiel) {
    const float B = a.y(a.f1DecEnt) + largeur(et.texteGardeB) / 2;
    const QString s0 = et.texte(l0 * D0);
    // B is the left edge of the guarding label. If the first candidate already reaches it, the
    // later ones, further right, are not tried.
    const bool chevauche = a.y(l0 * D0) - largeur(s0) / 2 < B;
    if (!chevauche) {
      for (int i = l0; i <= et.dernierPartiel; ++i) {
        const double f = i * D0;
        if (f <= 0.999 * a.fg1) continue;
        const QString s = et.texte(f);
        const float w = largeur(s);
        const float y = a.y(f);
        if (B >= y - w / 2 || G <= y + w / 2) {
          G = 129;
        } else {
          ecrit(y, s, w);
          G = y - w / 2;
        }
      }
    }
  }
  // Whole decades.
  double D = a.f1DecEnt;
  for (int d = 0; d < a.nbDecades; ++d, D *= 10) {
    G = 100;
    float c = 100;
    float w = 0;
    for (int j = 1; j < a.nbGradParDecade; ++j) {
      const QString s = et.texte(j * D);
      w = largeur(s);
      c = centreBorne(j * D, w);
      if (G > c + w / 2) {
        ecrit(c, s, w);
        G = c - w / 2;
      } else {
        // Graduations crowd together towards the end of a decade, so the first label that does not
        // fit ends the decade.
        break;
      }
    }
    if (d == a.nbDecades - 1) G = c - w / 2;
  }
  // End of the axis.
  const double N = DecadeFinale(a);
  if (N >= a.fg2) {
    const QString s = et.texteFinDecade;
    const float w = largeur(s);
    const float c = centreBorne(a.fg2, w);
    if (G > c + w / 2) ecrit(c, s, w);
    return;
  }
  const int nb = NombreFinal(a, N);
  for (int j = 1; j < nb && j < 1000; ++j) {
    const QString s = et.texte(j * N);
    const float w = largeur(s);
    const float c = centreBorne(j * N, w);
    if (G < c + w / 2) break;
    ecrit(c, s, w);
    G = c - w / 2;
  }
  // The last graduation is tried even after an early break, because G still holds the edge it had
  // before the rejected label.
  const QString s = et.texte(nb * N);
  const float w = largeur(s);
  const float c = centreBorne(nb * N, w);
  if (G > c + w / 2) ecrit(c, s, w);
}

}  // namespace gl_axe_log
