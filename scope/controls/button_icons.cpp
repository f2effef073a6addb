/*
 * Draws the four-face strips used as button glyphs, and a strip of six coloured discs.
 * DessineSymboleMasse and DessineIconeTableau draw their figures straight into the caller's bitmap
 * at its final size. IconePosition and GlypheHistorique first compose a working picture, with
 * 80-pixel cells or at four times the size: the face goes down, the symbol goes over it, and
 * ReductionMoyenne brings the result to size, which smooths slanted edges. In the four-face strips
 * cell 1 is the disabled one.
 */
#include "scope/controls/button_icons.h"

#include <QPainter>
#include <algorithm>
#include <array>

#include "foundation/colours.h"
#include "platform/canvas/canvas.h"
#include "platform/numerics.h"
#include "scope/controls/bitmap_operations.h"
#include "foundation/button_faces.h"

using platform::TColor;

namespace {

void LigneIcone(platform::TCanvas& c, int x1, int y1, int x2, int y2) {
  c.MoveTo(x1, y1);
  c.LineTo(x2, y2);
}

// The cell of the arrows picture copied into `dest` (stretched over rect), its transparent
// pixels taking `fond`.
void CopieTransparente(QImage& dest, const QRect& rect, const QImage& source, const QRect& cellule,
                       TColor fond) {
  if (rect.width() <= 0 || rect.height() <= 0) return;
  // The background colour is read near the left edge of the picture, in the row of the cell, so
  // the source must keep that pixel clear of drawing.
  const QRgb transparente = source.pixel(1, cellule.top() + 1);
  // Nearest-pixel scaling keeps the background colour exact; smooth scaling would make mixed
  // colours at the edges that the test below misses.
  QImage c = source.copy(cellule)
                 .scaled(rect.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                 .convertToFormat(QImage::Format_RGB32);
  const QRgb remplace = platform::ToQColor(fond).rgb();
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x)
      if (c.pixel(x, y) == transparente) c.setPixel(x, y, remplace);
  QPainter p(&dest);
  p.drawImage(rect.topLeft(), c);
}

}  // namespace

void DessineSymboleMasse(QImage& glyphe, const TCouleursFaces& cf) {
  if (glyphe.isNull()) return;
  // With e = h = 30 the stem runs at x = 15 from y = 7 to 15, the bar from x = 7 to 23 and the
  // strokes from y = 15 to 23; k * e moves them to each cell.
  const int e = glyphe.width() / 4, h = glyphe.height();
  const int ym = (h - 10) / 2 + 5;
  const std::array<TColor, 4> couleurs = {cf.texteActif, cf.texteInactif, cf.texteDown,
                                          cf.texteDown};
  platform::TCanvas c(&glyphe);
  c.Pen.Style = platform::psSolid;
  c.Pen.Width = 1;
  for (int k = 0; k < 4; ++k) {
    c.Pen.Color = couleurs[static_cast<std::size_t>(k)];
    const int xTige = (e - 10) / 2 + 5 + k * e;
    LigneIcone(c, xTige, (h - 10) / 10 + 5, xTige, ym);
    LigneIcone(c, (e - 10) / 8 + 5 + k * e, ym, e - 4 - (e - 5) / 8 + k * e, ym);
    for (int s = 0; s <= 5; ++s) {
      // Multiplying by s before dividing by 5 spreads the rounding: e = 26 gives a span of 12 and
      // offsets 0, 2, 4, 7, 9, 12, where dividing first would stop at 10.
      const int xs = (e - 10) / 8 + 5 + ((3 * (e - 10) / 4) * s) / 5;
      LigneIcone(c, xs + (e - 10) / 20 + k * e, ym, xs + k * e, h - 5 - (h - 10) / 8);
    }
  }
}

QImage IconePosition(TSymbolePosition symbole, int H, int style, const TCouleursFaces& cf,
                     int rlfB3, const platform::TFont& police, const QImage& fond3D) {
  H = std::max(H, 1);
  QImage A(320, 80, QImage::Format_RGB888);
  A.fill(Qt::white);
  if (style == 3) {
    if (!fond3D.isNull()) {
      QPainter p(&A);
      p.drawImage(A.rect(), fond3D);
    }
  } else {
    // The relief is scaled up by 80 / H because the reduction scales it back: rlfB3 = 2 with H =
    // 20 is drawn 8 pixels wide and shown as 2.
    const int relief = style == 0 ? platform::Round32(80.0 * rlfB3 / H) : 5;
    DessineFacesBouton(A, cf.clFd2, cf.clBoutonDesactive, cf.clBoutonDown, cf.texteActif,
                       cf.texteInactif, 0, relief, QString(), police, style);
  }
  {
    platform::TCanvas c(&A);
    for (int cell = 0; cell < 4; ++cell) {
      const TColor couleur = cell == 1 ? cf.texteInactif : cf.texteActif;
      c.Pen.Color = couleur;
      c.Brush.SetColor(couleur);
      const int x = 80 * cell;
      if (symbole == TSymbolePosition::Centre) {
        c.Pen.Width = 5;
        c.Brush.SetStyle(platform::bsClear);
        c.Ellipse(x + 32, 26, x + 45, 49);
        c.Pen.Width = 1;
        c.Brush.SetStyle(platform::bsSolid);
      } else if (symbole == TSymbolePosition::FlecheHaut) {
        const QPoint pts[] = {{x + 24, 56}, {x + 56, 56}, {x + 40, 24}};
        c.Polygon(pts);
      } else {
        const QPoint pts[] = {{x + 24, 24}, {x + 56, 24}, {x + 40, 56}};
        c.Polygon(pts);
      }
    }
  }
  QImage B(4 * H, H, QImage::Format_RGB888);
  ReductionMoyenne(A, B);
  return B;
}

void DessineIconeTableau(QImage& glyphe, int W, int H, int rlfB4) {
  if (glyphe.isNull()) return;
  const int p = W + 3;
  // Q is kept a multiple of 4 so that four columns of q4 fill it exactly and the last grid line
  // falls on its edge: H = 25 and H = 30 both give 16.
  const int Q = 4 * platform::Trunc32(16.0 * H / 25 / 4);
  const int U = (H - Q - 2 * rlfB4) / 2 + rlfB4 + 1;
  const int V = U + 3;
  const int q4 = Q / 4;
  platform::TCanvas c(&glyphe);
  // Fills the first row and the first column, each q4 thick, without an outline, then leaves the
  // pen solid.
  const auto enTetes = [&](int x0, TColor couleur) {
    c.Pen.Style = platform::psClear;
    c.Brush.SetColor(couleur);
    c.Rectangle(x0 + V, U, x0 + V + Q + 1, U + q4 + 1);
    c.Rectangle(x0 + V, U, x0 + V + q4 + 1, U + Q + 1);
    c.Pen.Style = platform::psSolid;
  };
  for (int k = 0; k < 4; ++k) {
    const int x0 = k * p;
    c.Pen.Style = platform::psSolid;
    c.Pen.Color = platform::clBlack;
    c.Brush.SetColor(platform::clWhite);
    c.Rectangle(x0 + V, U, x0 + V + Q + 1, U + Q + 1);
    enTetes(x0, 0x00969696);
  }
  // The disabled face in lighter greys.
  c.Pen.Style = platform::psClear;
  // Cell 1 got the common table in the loop above and is painted over here. The grid has to come
  // after, or these fills would cover it.
  c.Brush.SetColor(0x00DCDCDC);
  c.Rectangle(p + V, U, p + V + Q + 1, U + Q + 1);
  enTetes(p, 0x00C3C3C3);
  for (int k = 0; k < 4; ++k) {
    const int x0 = k * p;
    c.Pen.Style = platform::psSolid;
    c.Pen.Color = k == 1 ? 0x00969696 : 0x00505064;
    for (int t = 0; t <= 4; ++t) {
      LigneIcone(c, x0 + V + q4 * t, U, x0 + V + q4 * t, U + Q + 1);
      LigneIcone(c, x0 + V, U + q4 * t, x0 + V + Q + 1, U + q4 * t);
    }
    for (int t = 0; t <= 3; ++t)
      for (int l = 0; l <= 3; ++l)
        c.SetPixel(x0 + V + Q / 8 + q4 * t, U + q4 * l + Q / 8, platform::clBlack);
  }
}

bool JeuTitresClairs(int idxJeuCl) {
  switch (idxJeuCl) {
    case 3:
    case 4:
    case 7:
    case 9:
    case 10:
    case 11:
      return true;
    default:
      return false;
  }
}

// Built once, on the first call, and kept until the program ends, so the reference stays valid.
// The upper row holds dark arrows and the lower row light ones; across come four faces pointing
// left, then four pointing right.
const QImage& ImageFlechesHistorique() {
  static const QImage image = [] {
    QImage im(640, 160, QImage::Format_RGB888);
    im.fill(QColor(255, 0, 255));  // the transparent colour
    platform::TCanvas c(&im);
    for (int rangee = 0; rangee < 2; ++rangee) {
      const int y0 = 80 * rangee;
      for (int sens = 0; sens < 2; ++sens) {
        for (int k = 0; k < 4; ++k) {
          const int x0 = 320 * sens + 80 * k;
          TColor couleur = rangee == 0 ? 0x00303030 : 0x00F0F0F0;
          if (k == 1) couleur = rangee == 0 ? 0x00A0A0A0 : 0x00808080;
          c.Pen.Color = couleur;
          c.Brush.SetColor(couleur);
          const int d = k >= 2 ? 2 : 0;  // the pressed faces move the arrow
          if (sens == 0) {
            const QPoint pts[] = {{x0 + 14 + d, y0 + 40 + d}, {x0 + 40 + d, y0 + 14 + d},
                                  {x0 + 40 + d, y0 + 30 + d}, {x0 + 66 + d, y0 + 30 + d},
                                  {x0 + 66 + d, y0 + 50 + d}, {x0 + 40 + d, y0 + 50 + d},
                                  {x0 + 40 + d, y0 + 66 + d}};
            c.Polygon(pts);
          } else {
            // The left arrow mirrored about x = 40. Neither arrow reaches the top left corner of
            // its cell, where CopieTransparente reads the transparent colour.
            const QPoint pts[] = {{x0 + 66 + d, y0 + 40 + d}, {x0 + 40 + d, y0 + 14 + d},
                                  {x0 + 40 + d, y0 + 30 + d}, {x0 + 14 + d, y0 + 30 + d},
                                  {x0 + 14 + d, y0 + 50 + d}, {x0 + 40 + d, y0 + 50 + d},
                                  {x0 + 40 + d, y0 + 66 + d}};
            c.Polygon(pts);
          }
        }
      }
    }
    return im;
  }();
  return image;
}

QImage GlypheHistorique(bool suivant, int W, int style, int idxJeuCl, float coDimH, int rlfB3,
                        const TCouleursFaces& cf, const platform::TFont& police,
                        const QImage& fond3D) {
  W = std::max(W, 1);
  const QImage& fleches = ImageFlechesHistorique();
  const int y0 = JeuTitresClairs(idxJeuCl) ? 80 : 0;
  const int xSens = suivant ? 320 : 0;
  if (style == 3) {
    const int c = platform::Round32(W / 4.0);
    // Four times the pitch W + 4 of the cells in a strip made for buttons W wide. W = 20 gives a =
    // 96, and a strip of 96 x 24 makes a working picture of 384 x 96.
    const int a = 4 * W + 16;
    const QSize tailleBande = fond3D.isNull() ? QSize(a, W + 4) : fond3D.size();
    QImage A(4 * tailleBande.width(), 4 * tailleBande.height(), QImage::Format_RGB888);
    A.fill(platform::ToQColor(cf.clFd2));
    if (!fond3D.isNull()) {
      QPainter p(&A);
      p.drawImage(A.rect(), fond3D);
    }
    const std::array<TColor, 4> brosses = {cf.clFd2, cf.clBoutonDesactive, cf.clFd2,
                                           cf.clBoutonDown};
    // The copy covers only the middle of each cell, x = 20 to 72 in the first one for W = 20, so
    // the rim of the 3-D face stays visible round it.
    for (int k = 0; k < 4; ++k)
      CopieTransparente(A, QRect(QPoint(k * a + 4 * c, 4 * c), QPoint((k + 1) * a - 4 * c - 4,
                                                                       a - 4 * c - 3)),
                        fleches, QRect(xSens + 80 * k, y0, 80, 80),
                        brosses[static_cast<std::size_t>(k)]);
    QImage glyphe(tailleBande, QImage::Format_RGB888);
    ReductionMoyenne(A, glyphe);
    return glyphe;
  }
  // The same c goes to DessineFacesBouton and insets the square that receives the arrow, which
  // keeps the copy off the border. In style 0, W = 24 and rlfB3 = 2 give 4.
  const int c = style == 0 ? platform::Round32(48.0 * rlfB3 / W) : (style == 1 ? 0 : 4);
  // Side of a reduced cell, 20 at most: coDimH = 0.75 gives 16, and 1 or more gives 20.
  const int b = std::min(platform::Trunc32(16.0 * coDimH), 16) + 4;
  QImage A(320, 80, QImage::Format_RGB888);
  A.fill(Qt::white);
  DessineFacesBouton(A, cf.clFd2, cf.clBoutonDesactive, cf.clBoutonDown, cf.texteActif,
                     cf.texteInactif, 0, c, QString(), police, style);
  std::array<TColor, 4> brosses{};
  if (style == 0)
    brosses = {cf.clFd2, AssombritCouleur(cf.clFd2, 10), cf.clFd2, cf.clFd2};
  else
    brosses = {EclaircitCouleur(cf.clFd2, 45), EclaircitCouleur(cf.clBoutonDesactive, 20),
               EclaircitCouleur(cf.clFd2, 45), cf.clBoutonDown};
  for (int k = 0; k < 4; ++k)
    CopieTransparente(A, QRect(QPoint(80 * k + c, c), QPoint(80 * k + 80 - c - 1, 80 - c - 1)),
                      fleches, QRect(xSens + 80 * k, y0, 80, 80),
                      brosses[static_cast<std::size_t>(k)]);
  QImage B(4 * b, b, QImage::Format_RGB888);
  ReductionMoyenne(A, B);
  QImage glyphe(4 * W + 16, W + 4, QImage::Format_RGB888);
  glyphe.fill(Qt::white);
  QPainter p(&glyphe);
  // Cells of side b go on a pitch of W + 3: W = 24 puts them at x = 1, 28, 55 and 82, and what
  // they leave uncovered stays white.
  for (int k = 0; k < 4; ++k) p.drawImage(QPoint(k * (W + 3) + 1, 1), B, QRect(k * b, 0, b, b));
  return glyphe;
}

QImage BandeLED(int cote) {
  QImage bande(cote * 6, cote, QImage::Format_RGB888);
  bande.fill(QColor(192, 192, 192));
  QPainter p(&bande);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor teintes[6] = {QColor(70, 70, 70), QColor(70, 70, 70), QColor(40, 220, 40),
                             QColor(230, 30, 30), QColor(240, 220, 20), QColor(160, 0, 0)};
  for (int k = 0; k < 6; ++k) {
    p.setBrush(teintes[k]);
    p.setPen(QColor(30, 30, 30));
    // The disc is 3 pixels smaller than its cell and starts 1 pixel in, so neighbouring discs do
    // not touch and a cell can be cut out at a multiple of cote.
    p.drawEllipse(QRect(k * cote + 1, 1, cote - 3, cote - 3));
  }
  return bande;
}

