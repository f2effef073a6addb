/*
 * Computes where a track bar's hollow and thumb lie, paints them, and prepares the two-cell thumb
 * picture. GeometrieTrackBar is the single source of positions: dessineTB paints from it, and
 * CourseCurseurTB evaluates it at both ends of the range. InstallePeintureTB ties this to a widget
 * through two hooks, one that paints and one that reports the thumb's place to the mouse handling.
 * The thumb picture must be sized and filled before the bar paints.
 */
#include "scope/controls/track_bar_painter.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "foundation/colours.h"
#include "scope/controls/front_panel_widgets.h"
#include "platform/canvas/canvas.h"
#include "platform/numerics.h"

using platform::TColor;

namespace {

// Thumb centre between the margins; at the margin when the bar has no range.
double FractionTB(const TEtatTrackBar& tb) {
  if (tb.Max == tb.Min) return 0;
  return static_cast<double>(tb.Position - tb.Min) / (tb.Max - tb.Min);
}

// QRect's corners are inclusive, so 1 is taken off: RectGDI(0, 0, 10, 4) is 10 wide and 4 high,
// with right() equal to 9. Code that needs the excluded edge back adds 1.
QRect RectGDI(int x1, int y1, int x2, int y2) { return QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)); }

}  // namespace

// Example: a horizontal bar 200 wide with ticks, TL 20, larCreux 2 and Position 5 of 0 to 10. R is
// 4, yc 20 and marge 11; the hollow spans x 7 to 187 and y 18 to 22, right and bottom excluded.
// The centre is 177 × 0.5 + 11 = 99.5, cut to 99, and the thumb covers x 94 to 104 and y 10 to 30.
TGeometrieTrackBar GeometrieTrackBar(const TEtatTrackBar& tb, int larCreux) {
  TGeometrieTrackBar g;
  const int lc = std::max(larCreux, 2);
  g.demiCreux = lc;
  const int TL = tb.ThumbLength;
  const int t = tb.graduations ? 1 : 0;
  const int R = platform::Round32(0.2 * TL);
  if (tb.horizontal) {
    const int yc = (TL - 10) / 2 + 6 * t + 9;
    g.marge = platform::Round32(14.0 * TL / 30) + 2;
    g.creux = RectGDI(R + 3, yc - lc, tb.ClientWidth - R - 9, yc + lc);
    g.zonePeinte = RectGDI(R, 8 * t + 1, tb.ClientWidth - R, TL + 4 * t + 6);
    g.centre = platform::Trunc32((tb.ClientWidth - 2 * g.marge - 1) * FractionTB(tb) + g.marge);
    // Along the bar the thumb measures 2·(TL div 4), so TL 22 gives 10 pixels. Across it, adding
    // TL to the start keeps the full length when TL is odd.
    g.curseur = RectGDI(g.centre - TL / 4, yc - TL / 2, g.centre + TL / 4, yc - TL / 2 + TL);
  } else {
    const int xc = (TL - 10) / 2 + 8 * t + 7;
    g.marge = platform::Round32(TL / 30.0 * 14) + 1;
    g.creux = RectGDI(xc - lc, R + 3, xc + lc, tb.ClientHeight - R - 6);
    g.zonePeinte = RectGDI(9 * t, R, TL + 9 * t + 1, tb.ClientHeight - R);
    g.centre = platform::Round32((tb.ClientHeight - 2 * g.marge - 1) * FractionTB(tb) + g.marge);
    g.curseur = RectGDI(xc - TL / 2, g.centre - TL / 4, xc - TL / 2 + TL, g.centre + TL / 4);
  }
  return g;
}

QRect CourseCurseurTB(const TEtatTrackBar& tb) {
  TEtatTrackBar bout = tb;
  bout.Position = tb.Min;
  // The 2 is arbitrary: the thumb's place does not depend on the hollow's width.
  const QRect debut = GeometrieTrackBar(bout, 2).curseur;
  bout.Position = tb.Max;
  const QRect fin = GeometrieTrackBar(bout, 2).curseur;
  // On a bar shorter than its two margins, the place at Max falls before the one at Min; the
  // maximum keeps the run at least one thumb long.
  if (tb.horizontal)
    return QRect(QPoint(debut.left(), 0), QPoint(std::max(fin.right(), debut.right()), tb.ClientHeight - 1));
  return QRect(QPoint(0, debut.top()), QPoint(tb.ClientWidth - 1, std::max(fin.bottom(), debut.bottom())));
}

TColor CouleurCreuxTB(int style) { return style == 3 ? 0x00969696 : 0x00FFFFFF; }

void dessineTB(QImage& image, const TEtatTrackBar& tb, TColor clEfface, TColor clCreux,
               int larCreux, int style, const QImage& bmCurs) {
  if (style < 1 || style > 3 || image.isNull()) return;
  const TGeometrieTrackBar g = GeometrieTrackBar(tb, larCreux);
  const int k = tb.Enabled ? 0 : 1;
  // The work bitmap of the bar's size, copied back over the painted area only.
  QImage bmTB = image.copy();
  {
    platform::TCanvas c(&bmTB);
    c.Brush.SetColor(clEfface);
    c.Brush.SetStyle(platform::bsSolid);
    const QRect& z = g.zonePeinte;
    c.FillRect(z.left(), z.top(), z.right() + 1, z.bottom() + 1);
    const QRect& h = g.creux;
    const int L = h.left(), T = h.top(), Rt = h.right() + 1, B = h.bottom() + 1;
    c.Brush.SetColor(clCreux);
    c.FillRect(L, T, Rt, B);
    if (style == 2) {
      // With a clear brush, Rectangle draws the outline only and keeps the hollow just filled.
      c.Brush.SetStyle(platform::bsClear);
      c.Pen.Color = MelangeCouleurs(clCreux, 0x808080, 35);
      c.Pen.Width = 1;
      c.Rectangle(L, T, Rt, B);
      c.Brush.SetStyle(platform::bsSolid);
    } else if (style == 3) {
      c.Pen.Width = 1;
      c.Pen.Color = 0x00DCDCDC;
      c.MoveTo(L, B);
      c.LineTo(L, T);
      c.LineTo(Rt, T);
      c.Pen.Color = 0x00505050;
      c.MoveTo(L + 1, B - 1);
      c.LineTo(L + 1, T + 1);
      c.LineTo(Rt - 1, T + 1);
      c.Pen.Color = 0x00FFFFFF;
      c.MoveTo(Rt, T);
      c.LineTo(Rt, B);
      c.LineTo(L, B);
      c.Pen.Color = 0x00DCDCDC;
      c.MoveTo(Rt - 1, T + 1);
      c.LineTo(Rt - 1, B - 1);
      c.LineTo(L + 1, B - 1);
    }
  }
  {
    // The canvas's block has ended, so the bitmap is free for a second painter.
    QPainter p(&bmTB);
    const QRect& cur = g.curseur;
    // Without a thumb picture, the bar shows its hollow alone. The disabled cell starts at half
    // the width: at x = 20 in a picture 40 wide.
    if (!bmCurs.isNull())
      p.drawImage(cur.topLeft(), bmCurs,
                  QRect(k * (bmCurs.width() / 2), 0, cur.width(), cur.height()));
  }
  QPainter p(&image);
  // Parts of the hollow or thumb beyond zonePeinte are cut off here.
  p.drawImage(g.zonePeinte.topLeft(), bmTB, g.zonePeinte);
}

// For a thumb length of 20, a horizontal bar gets 20 x 20, two cells of 10 x 20, and an upright
// one 40 x 10, two cells of 20 x 10.
QSize TailleCurseurTB(bool horizontal, int thumbLength) {
  if (horizontal) return {4 * std::max(2, thumbLength / 4), thumbLength};
  return {2 * std::max(2, thumbLength), 2 * (thumbLength / 4)};
}

float ReliefCurseurTB(bool horizontal) { return horizontal ? 0.15f : 0.3f; }

void PrepareBmCurseurTB(QImage& bmCurs, TColor clCurseurActif, TColor clCurseurInactif,
                        TColor clPlus, int style) {
  if (bmCurs.isNull()) return;
  // With p at least 2, s is at least 1, so the divisions by s below are defined. A height of 20
  // puts the highlight row s at 17, and a cell width of 10 gives v = 1 and w = 8.
  const int p = std::max(bmCurs.height(), 2);
  const int m = std::max(bmCurs.width() / 2, 2);
  const int s = (6 * p) / 7;
  const int v = m / 8, w = (7 * m) / 8;
  platform::TCanvas c(&bmCurs);
  c.Brush.SetStyle(platform::bsClear);
  c.Pen.Width = 1;
  const auto ligne = [&](TColor couleur, int x1, int y, int x2) {
    c.Pen.Color = couleur;
    c.MoveTo(x1, y);
    c.LineTo(x2, y);
  };
  // Paints one cell from its left edge dx. The lightening amount rises from 0 at the top to about
  // 47.5 at row s, then falls from 50 back to 0 at row p. The four highlight lines around s come
  // last because they overwrite this shading.
  const auto cellule = [&](TColor r, int dx, float forteSurbrillance) {
    for (int y = 0; y <= s; ++y)
      ligne(EclaircitCouleur(r, static_cast<float>((1 - std::exp(-3.0 * y / s)) * 50)), dx, y,
            dx + m);
    for (int y = s; y <= p; ++y)
      ligne(EclaircitCouleur(r, s == p ? 0.0f : 50.0f * (y - p) / (s - p)), dx, y, dx + m);
    ligne(EclaircitCouleur(r, 52), v + dx + 1, s - 1, w + dx);
    ligne(EclaircitCouleur(r, forteSurbrillance), v + dx, s, w + dx + 1);
    ligne(EclaircitCouleur(r, 25), v + dx + 1, s + 1, w + dx - 1);
    ligne(EclaircitCouleur(r, 12), v + dx + 2, s + 2, w + dx - 2);
  };
  cellule(EclaircitCouleur(clCurseurActif, 30), 0, 85);
  if (style == 2) {
    c.Pen.Color = MelangeCouleurs(clPlus, 0x808080, 35);
    c.Rectangle(0, 0, m, p);
  }
  cellule(clCurseurInactif, m, 60);
  if (style == 2) {
    c.Pen.Color = 0x00A0A0A0;
    c.Rectangle(m, 0, 2 * m, p);
  }
  c.Brush.SetStyle(platform::bsSolid);
}

void InstallePeintureTB(TTrackBarWidget& tb, const QImage* bmCurs, TColor fond, int style,
                        int larCreux, int TL) {
  const bool horizontal = tb.orientation() == Qt::Horizontal;
  // What the painter reads of the bar, at a position (the one shown while it is dragged).
  const auto etat = [horizontal, TL](const TTrackBarWidget& bar, int position) {
    TEtatTrackBar e;
    e.ClientWidth = bar.width();
    e.ClientHeight = bar.height();
    e.horizontal = horizontal;
    e.graduations = bar.tickPosition() != QSlider::NoTicks;
    e.Enabled = bar.isEnabled();
    e.ThumbLength = TL;
    e.Min = bar.minimum();
    e.Max = bar.maximum();
    e.Position = position;
    return e;
  };
  // Keeps the pointer, not a copy of the picture: a thumb repainted in the same QImage appears at
  // the next paint.
  tb.PaintHook = [bmCurs, fond, style, larCreux, etat](TTrackBarWidget& bar, QPainter& painter) {
    QImage image(bar.size(), QImage::Format_RGB32);
    image.fill(platform::ToQColor(fond));
    dessineTB(image, etat(bar, bar.sliderPosition()), fond, CouleurCreuxTB(style), larCreux, style,
              bmCurs != nullptr ? *bmCurs : QImage());
    painter.drawImage(0, 0, image);
  };
  tb.ZonesCurseur = [larCreux, etat](const TTrackBarWidget& bar, int position) {
    const TEtatTrackBar e = etat(bar, position);
    // Uses the same state and geometry as the painting, so the mouse finds the thumb where it is
    // drawn.
    return TZonesCurseur{GeometrieTrackBar(e, larCreux).curseur, CourseCurseurTB(e)};
  };
  tb.update();
}
