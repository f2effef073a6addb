// GDI drawing of the surroundings, the bezel, the screen background and the engraved sweep/XY
// grids, on any canvas.
#include <cmath>
#include <numbers>
#include <vector>

#include "foundation/colours.h"
#include "foundation/numbers.h"
#include "platform/numerics.h"
#include "scope/screen/drawing_helpers.h"
#include "scope/screen/scope_screen.h"

using ecran_detail::BandeHorizontale;
using ecran_detail::BandeVerticale;
using ecran_detail::Epaisseur;
using ecran_detail::Ligne;
using platform::Round32;
using platform::TCanvas;
using platform::TColor;

namespace {

// The percentage of ring n of a shaded band of `nombre` rings: 0 for the first ring, 100 for
// the last; a band of one ring takes its first colour.
float PourcentageAnneau(int n, int nombre) {
  if (nombre <= 1) return 0;
  // Dividing by nombre - 1 makes both ends exact: a band of 5 rings gets 0, 25, 50, 75 and 100.
  return static_cast<float>(n * 100.0 / (nombre - 1));
}

// The four sides of a bezel ring with their colours.
struct CouleursAnneau {
  TColor gaucheHaut;
  TColor droiteBas;
};

enum class Cote { Gauche, Haut, Droite, Bas };

}  // namespace

// Both variants start at the canvas's top edge, not at posYO, so the space above the screen is
// covered too. The plain one also starts at column 0, while the metal one starts at posXO.
void TEcranOscillo::dessineBordureExterieureO(TCanvas& canvas1, TColor clBordure, bool option) {
  canvas1.Pen.Style = platform::psSolid;
  if (!option) {
    canvas1.Pen.Color = clBordure;
    canvas1.Brush.SetColor(clBordure);
    canvas1.Brush.SetStyle(platform::bsSolid);
    canvas1.Rectangle(0, 0, posXO + larTO, posYO + hauTO);
    return;
  }
  // Brushed metal: each column lightened by a slow, varying sine, at most 30 %.
  canvas1.Pen.Width = 1;
  for (int a = 0; a <= larTO; ++a) {
    // The period shrinks from larTO / 2 at the left to larTO / 6 at the right, so the ripples
    // tighten across the width: with larTO 600 it goes from 300 pixels down to 100.
    const double periode = larTO / 2.0 - a / 3.0;
    const double sinus = std::sin(a * 2 * std::numbers::pi / periode);
    canvas1.Pen.Color = EclaircitCouleur(clBordure, static_cast<float>((sinus + 1) * 15));
    Ligne(canvas1, posXO + a, 0, posXO + a, posYO + hauTO);
  }
}

// Draws the bezel as eBordO one-pixel rings around the grid rectangle x1eO_..y2eO_ of the last
// layout. The clipping is removed first because these rings lie outside the region that
// ouvertureEcran selects, and it is not restored afterwards.
void TEcranOscillo::dessineContourO(TCanvas& canvas1, TParamDessinOsc pDessin) {
  if (bd == 0) return;
  if (optionCL != 0 && optionCL != 1 && optionCL != 2) return;
  canvas1.SelectClipRgn(std::nullopt);
  canvas1.Pen.Width = 1;
  canvas1.Pen.Style = platform::psSolid;
  const TColor D = pDessin.couleur(kClDBFonce);
  const TColor M = pDessin.couleur(kClDBMoyen);
  const TColor L = pDessin.couleur(kClDBClair);
  const int X1 = posXO + x1eO_, X2 = posXO + x2eO_, Y1 = posYO + y1eO_, Y2 = posYO + y2eO_;

  // Ring k lies k + 1 pixels outside the grid rectangle: with X1 = 50, ring 0 has its left side at
  // x = 49 and ring 3 at x = 46. The right and bottom sides run one pixel further than the left
  // and top ones, which closes the lower right corner when the line drawing leaves out its end
  // point, as GDI does.
  auto cote = [&](Cote c, int k, TColor couleur) {
    canvas1.Pen.Color = couleur;
    switch (c) {
      case Cote::Gauche:
        Ligne(canvas1, X1 - k - 1, Y1 - k - 1, X1 - k - 1, Y2 + k + 1);
        break;
      case Cote::Haut:
        Ligne(canvas1, X1 - k - 1, Y1 - k - 1, X2 + k + 1, Y1 - k - 1);
        break;
      case Cote::Droite:
        Ligne(canvas1, X2 + k + 1, Y1 - k - 1, X2 + k + 1, Y2 + k + 2);
        break;
      case Cote::Bas:
        Ligne(canvas1, X1 - k - 1, Y2 + k + 1, X2 + k + 2, Y2 + k + 1);
        break;
    }
  };
  // Colours of ring k (0 touches the screen).
  auto couleurs = [&](int k) -> CouleursAnneau {
    // Dark on the left and top with light on the right and bottom makes the inner band look
    // sunken; the outer band reverses the pair and looks raised. With eBordOi 3, eBordOr 2 and
    // eBordO 8, rings 0 to 2 are inner, 3 and 4 middle, 5 to 7 outer.
    const int finInterieure = eBordOi;
    const int finMoyenne = eBordOi + eBordOr;
    if (optionCL == 0) {
      if (k < finInterieure) return {D, L};
      if (k < finMoyenne) return {M, M};
      return {L, D};
    }
    if (k < finInterieure) {
      const float p = PourcentageAnneau(k, eBordOi);
      return {MelangeCouleurs(D, M, p), MelangeCouleurs(L, M, p)};
    }
    if (k < finMoyenne) return {M, M};
    // The outer band's size is taken as what remains up to eBordO, not from eBordOe, so the last
    // ring drawn reaches 100 % whenever the band has at least two rings.
    const float p = PourcentageAnneau(k - finMoyenne, eBordO - finMoyenne);
    return {MelangeCouleurs(M, L, p), MelangeCouleurs(M, D, p)};
  };

  if (optionCL == 0) {
    // Band by band: inner, middle, outer; each ring's four sides.
    for (int k = 0; k < eBordO; ++k) {
      const CouleursAnneau c = couleurs(k);
      cote(Cote::Gauche, k, c.gaucheHaut);
      cote(Cote::Haut, k, c.gaucheHaut);
      cote(Cote::Droite, k, c.droiteBas);
      cote(Cote::Bas, k, c.droiteBas);
    }
    // Dark outlines around the middle band and the whole bezel.
    for (const int k : {eBordOi, eBordOi + eBordOr - 1, eBordO - 1}) {
      // Empty bands give indexes outside the bezel, for example -1 for the second one when eBordOi
      // and eBordOr are both 0. The outlines repaint rings already drawn, so this loop has to
      // follow the band loop.
      if (k < 0 || k >= eBordO) continue;
      for (const Cote c : {Cote::Gauche, Cote::Haut, Cote::Droite, Cote::Bas}) cote(c, k, D);
    }
    return;
  }
  for (const Cote c : {Cote::Gauche, Cote::Haut, Cote::Droite, Cote::Bas})
    for (int k = 0; k < eBordO; ++k) {
      const CouleursAnneau cl = couleurs(k);
      cote(c, k, (c == Cote::Gauche || c == Cote::Haut) ? cl.gaucheHaut : cl.droiteBas);
    }
}

// Uses the shaded colours whatever optionCL is, so it matches the left side drawn by
// dessineContourO only for options 1 and 2.
void TEcranOscillo::dessineContourGaucheO(TCanvas& canvas1, TParamDessinOsc pDessin) {
  if (bd == 0) return;
  canvas1.SelectClipRgn(std::nullopt);
  canvas1.Pen.Width = 1;
  canvas1.Pen.Style = platform::psSolid;
  const TColor D = pDessin.couleur(kClDBFonce);
  const TColor M = pDessin.couleur(kClDBMoyen);
  const TColor L = pDessin.couleur(kClDBClair);
  const int X1 = posXO + x1eO_, Y1 = posYO + y1eO_, Y2 = posYO + y2eO_;
  const int finMoyenne = eBordOi + eBordOr;
  for (int k = 0; k < eBordO; ++k) {
    if (k < eBordOi)
      canvas1.Pen.Color = MelangeCouleurs(D, M, PourcentageAnneau(k, eBordOi));
    else if (k < finMoyenne)
      canvas1.Pen.Color = M;
    else
      canvas1.Pen.Color =
          MelangeCouleurs(M, L, PourcentageAnneau(k - finMoyenne, eBordO - finMoyenne));
    Ligne(canvas1, X1 - k - 1, Y1 - k - 1, X1 - k - 1, Y2 + k + 1);
  }
}

// Fills the caller's preset with the bezel colours from the inner ring outward, first for the left
// and top sides, then for the right and bottom ones. Option 0 empties the list, and options other
// than 0, 1 and 2 leave the preset untouched.
void TEcranOscillo::prepareCouleursCadre(TParamDessinOsc& pdessin) const {
  if (optionCL == 0) {
    pdessin.nbClCadre = 0;
    pdessin.clsCadre.clear();
    return;
  }
  if (optionCL != 1 && optionCL != 2) return;
  const TColor D = pdessin.couleur(kClDBFonce);
  const TColor M = pdessin.couleur(kClDBMoyen);
  const TColor L = pdessin.couleur(kClDBClair);
  const int interieurs = std::max(eBordOi, 0);
  const int exterieurs = std::max(eBordOe, 0);
  // This counts one series, while clsCadre holds two. The whole middle band takes a single entry:
  // 3 inner and 3 outer rings give nbClCadre 7 and 14 colours, with the medium colour at indexes 3
  // and 10.
  pdessin.nbClCadre = interieurs + exterieurs + 1;
  pdessin.clsCadre.clear();
  for (const auto& [a, b] : {std::pair{D, L}, std::pair{L, D}}) {
    for (int i = 0; i < interieurs; ++i)
      pdessin.clsCadre.push_back(MelangeCouleurs(a, M, PourcentageAnneau(i, eBordOi)));
    pdessin.clsCadre.push_back(M);
    for (int j = 0; j < exterieurs; ++j)
      pdessin.clsCadre.push_back(MelangeCouleurs(M, b, PourcentageAnneau(j, eBordOe)));
  }
}

namespace {

// The ticks and lines of one grid, in canvas coordinates, drawn as shadows then as bands.
struct Grille {
  int Y = 0;                   // row of the horizontal axis
  std::vector<int> ticksH;     // x of the ticks on the horizontal axis
  int X = 0;                   // column of the vertical axis
  std::vector<int> ticksV;     // y of the ticks on the vertical axis
  std::vector<int> lignesV;    // x of the vertical lines
  std::vector<int> lignesH;    // y of the horizontal lines
  int haut = 0, bas = 0;       // extent of the vertical lines
  int gauche = 0, droite = 0;  // extent of the horizontal lines
};

// Here t is half the length of a tick. All shadows are drawn before any band, otherwise the shadow
// of a later line would cut across bands already drawn where they cross.
void DessineGrille(TCanvas& c, const Grille& g, const Epaisseur& e, int t, TColor ombre,
                   TColor trait) {
  c.Pen.Width = 1;
  c.Pen.Style = platform::psSolid;
  c.Pen.Color = ombre;
  for (const int x : g.ticksH) {
    // The shadow follows the right side of the tick and then turns left under its foot, one pixel
    // lower than the tick's top at the start.
    c.MoveTo(x + e.r, g.Y - t + 1);
    c.LineTo(x + e.r, g.Y + t + 1);
    c.LineTo(x - e.s, g.Y + t + 1);
  }
  for (const int y : g.ticksV) {
    // Here the shadow runs under the tick and then climbs its right end, so the relief falls on
    // the same sides as for the other axis.
    c.MoveTo(g.X - t, y + e.r);
    c.LineTo(g.X + t, y + e.r);
    c.LineTo(g.X + t, y - e.s);
  }
  for (const int x : g.lignesV) Ligne(c, x + e.r, g.haut, x + e.r, g.bas);
  for (const int y : g.lignesH) Ligne(c, g.gauche, y + e.r, g.droite, y + e.r);

  c.Pen.Color = trait;
  for (const int x : g.ticksH) BandeVerticale(c, e, x, g.Y - t, g.Y + t + 1);
  for (const int y : g.ticksV) BandeHorizontale(c, e, y, g.X - t, g.X + t);
  for (const int x : g.lignesV) BandeVerticale(c, e, x, g.haut, g.bas);
  for (const int y : g.lignesH) BandeHorizontale(c, e, y, g.gauche, g.droite);
}

}  // namespace

// Positions are counted from the left edge origin xOriO and scaled by the zoom, while the line
// extents stay those of the unzoomed grid rectangle; the clipping set by ouvertureGrille cuts
// whatever the zoom pushes outside.
void TEcranOscillo::dessineBaseBal(TCanvas& canvas1, TParamDessinOsc pdessin,
                                   bool optionBordureExt) {
  ouvertureGrille(canvas1, pdessin, optionBordureExt);
  const int h = std::max(nbDivHO, 1);
  const int v = std::max(nbDivVO, 1);
  const long double z = zoomO;
  Grille g;
  const int Ox = posXO + xOriO;
  const int Oy = posYO + yOriO;
  g.Y = Oy;
  // Each position is rounded from the origin, so errors do not add up and every fifth tick meets a
  // division line: at 41 pixels per division and zoom 1 the ticks fall at 0, 8, 16, 25, 33, 41.
  // The tick at the right edge is left out.
  for (int i = 0; i <= 5 * h - 1; ++i) g.ticksH.push_back(Ox + Round32(i * ppdOh * z / 5));
  // The integer division keeps the vertical axis on a division line: with 11 divisions it stands
  // at the fifth, whereas xeCentre below is the true middle, at 5.5 divisions.
  g.X = Ox + Round32((h / 2) * ppdOh * z);
  for (int j = -5 * (v / 2); j <= 5 * (v / 2); ++j)
    g.ticksV.push_back(Oy + Round32(j * ppdOv * z / 5));
  for (int u = 0; u <= h; ++u) g.lignesV.push_back(Ox + Round32(u * z * ppdOh));
  // Lines are counted both ways from the horizontal axis, which suits the even vertical counts: 10
  // divisions give u from -5 to 5, so 11 lines.
  for (int u = -(v / 2); u <= v / 2; ++u) g.lignesH.push_back(Oy + Round32(u * ppdOv * z));
  g.haut = posYO + y1eO_;
  g.bas = posYO + y2eO_;
  g.gauche = posXO + x1eO_;
  g.droite = posXO + x2eO_;
  // Ticks extend a tenth of a horizontal division on each side of their axis, on both axes: 4
  // pixels at 40 pixels per division and zoom 1.
  DessineGrille(canvas1, g, Epaisseur(pdessin.epQuad * zoomO), Round32(0.1L * ppdOh * z),
                pdessin.couleur(kClDBOmbre), pdessin.couleur(kClDBQuad));
  canvas1.SelectClipRgn(std::nullopt);
  xeCentre = Ox + Round32(z * ppdOh * h / 2);
  yeCentre = Oy;
}

// Differs from dessineBaseBal in its horizontal origin: xOriXYO is the crossing of the axes, and
// ticks and lines are counted both ways from it, so the graph centre is simply that point.
void TEcranOscillo::dessineBaseXY(TCanvas& canvas1, TParamDessinOsc pdessin,
                                  bool optionBordureExt) {
  ouvertureGrille(canvas1, pdessin, optionBordureExt);
  const int h = std::max(nbDivHO, 1);
  const int v = std::max(nbDivVO, 1);
  const long double z = zoomO;
  Grille g;
  const int Ox = posXO + xOriXYO;
  const int Oy = posYO + yOriO;
  g.Y = Oy;
  // With 10 divisions, i runs from -25 to 24; the tick at the right end is left out, as in the
  // sweep grid.
  for (int i = -5 * (h / 2); i <= 5 * (h / 2) - 1; ++i)
    g.ticksH.push_back(Ox + Round32(i * ppdOh * z / 5));
  g.X = Ox;
  for (int j = -5 * (v / 2); j <= 5 * (v / 2); ++j)
    g.ticksV.push_back(Oy + Round32(j * ppdOv * z / 5));
  for (int u = -(h / 2); u <= h / 2; ++u) g.lignesV.push_back(Ox + Round32(u * z * ppdOh));
  for (int u = -(v / 2); u <= v / 2; ++u) g.lignesH.push_back(Oy + Round32(u * ppdOv * z));
  g.haut = posYO + y1eO_;
  g.bas = posYO + y2eO_;
  g.gauche = posXO + x1eO_;
  g.droite = posXO + x2eO_;
  DessineGrille(canvas1, g, Epaisseur(pdessin.epQuad * zoomO), Round32(0.1L * ppdOh * z),
                pdessin.couleur(kClDBOmbre), pdessin.couleur(kClDBQuad));
  canvas1.SelectClipRgn(std::nullopt);
  xeCentre = Ox;
  yeCentre = Oy;
}

// The order matters: the surroundings may paint over the whole screen area, so the bezel must
// follow them. On return the grid region is still selected, and the caller decides when to release
// it.
void TEcranOscillo::ouvertureEcran(TCanvas& canvas1, const TParamDessinOsc& pdessin,
                                   bool optionBordureExt) {
  canvas1.SelectClipRgn(std::nullopt);
  dessineBordureExterieureO(canvas1, pdessin.couleur(kClDBEntourage), optionBordureExt);
  dessineContourO(canvas1, pdessin);
  // The region is rebuilt from the current posXO and posYO at each drawing. The + 1 keeps column
  // x2eO_ and row y2eO_ inside, since the right and bottom bounds of a region are exclusive.
  rgnEcran =
      platform::CreateRectRgn(posXO + x1eO_, posYO + y1eO_, posXO + x2eO_ + 1, posYO + y2eO_ + 1);
  canvas1.SelectClipRgn(rgnEcran);
}

// The outline is drawn with the grid pen; when it is thicker than one pixel, the part falling
// outside the rectangle is cut by the region that ouvertureEcran has selected beforehand.
void TEcranOscillo::fondEcran(TCanvas& canvas1, const TParamDessinOsc& pdessin) {
  canvas1.Brush.SetColor(pdessin.couleur(kClDBEcran));
  canvas1.Brush.SetStyle(platform::bsSolid);
  canvas1.Pen.Style = platform::psSolid;
  canvas1.Pen.Color = pdessin.couleur(kClDBQuad);
  canvas1.Pen.Width = pdessin.epQuad;
  canvas1.Rectangle(posXO + x1eO_, posYO + y1eO_, posXO + x2eO_ + 1, posYO + y2eO_ + 1);
}

void TEcranOscillo::ouvertureGrille(TCanvas& canvas1, const TParamDessinOsc& pdessin,
                                    bool optionBordureExt) {
  ouvertureEcran(canvas1, pdessin, optionBordureExt);
  fondEcran(canvas1, pdessin);
}

// Unlike the sweep and XY bases, this one returns with the clipping still selected and the label
// font set on the canvas, ready for the diagrams drawn next.
void TEcranOscillo::dessineFondCadreBodeZ(TCanvas& canvas1, TParamDessinOsc pdessin,
                                          bool optionBordureExt) {
  ouvertureEcran(canvas1, pdessin, optionBordureExt);
  canvas1.Font.Name = QStringLiteral("arial");
  // The text height is 28 % of a zoomed vertical division: 400 pixels over 10 divisions at zoom 1
  // give 11.2, rounded to 11. The lower limit of 1 avoids a division by zero.
  canvas1.Font.Height =
      Round32(static_cast<long double>(hauGO) * zoomO * 0.28L / std::max(nbDivVO, 1));
  canvas1.Font.Color = platform::clWhite;
  canvas1.Font.Style = platform::TFontStyles{};
  fondEcran(canvas1, pdessin);
}
