/*
 * Paints the graph image in two stages, base and curves first and cursors on top, with a copy kept
 * between the two. OscilloDessine does both stages and refreshes the copy in bmEX;
 * OscilloDessineRCu puts that copy back and paints the cursors alone, so it needs an earlier full
 * drawing that still matches the curves. Curseurs picks the time cursors or the measurement
 * cursors from the sub-mode. Cursor positions are shared with the graph area, and in sweep mode
 * the pixels of the time cursors are worked out again from their times before either drawing.
 */
#include "measurements/graph/graph_drawing.h"

#include <QPainter>
#include <array>
#include <tuple>

#include "foundation/numbers.h"
#include "platform/canvas/image_copy.h"
#include "platform/numerics.h"
#include "scope/cursors/coordinate_transforms.h"

using platform::TCanvas;

// Both labels start centred under their cursor, then three corrections follow in order: spread,
// left limit, right limit. With cursors at 100 and 120, w0 = 30 and wF = 60, the labels start at
// 85 and 90; the middle is 110, so they spread to 75 and 115, which leaves 10 pixels between the
// end of the first (105) and the second.
TEtiquettesT PlaceEtiquettesT(int xeCurT0, int xeCurTFin, int w0, int wF, const TEcranOscillo& e) {
  TEtiquettesT r;
  r.xst0Osc = xeCurT0 - w0 / 2;
  r.xstFOsc = ArrondiMin(static_cast<float>(xeCurTFin - wF / 2), static_cast<float>(e.mGauO + e.larGO + e.eBordO - wF));
  const int m = (xeCurT0 + xeCurTFin) / 2;
  if (m < r.xst0Osc + w0 + 5 || m > r.xstFOsc - 5) {
    r.xstFOsc = ArrondiMax(static_cast<float>(m + 5), static_cast<float>(r.xstFOsc));
    r.xst0Osc = ArrondiMin(static_cast<float>(m - w0 - 5), static_cast<float>(r.xst0Osc));
  }
  // The start label goes no further left than centred on the frame's left edge. Moving it right
  // may bring it onto the end label, which is therefore pushed to stay 10 pixels clear.
  if (e.mGauO - w0 / 2 > r.xst0Osc) {
    r.xst0Osc = e.mGauO - w0 / 2;
    r.xstFOsc = ArrondiMax(static_cast<float>(r.xst0Osc + w0 + 10), static_cast<float>(r.xstFOsc));
  }
  // Applied last, so the right edge wins over the left limit: in a narrow frame the start label
  // may be pushed back past the left limit to keep its 10 pixels.
  if (e.mGauO + e.larGO + e.eBordO - 1 < r.xstFOsc + wF) {
    r.xstFOsc = e.mGauO + e.larGO + e.eBordO - 1 - wF;
    r.xst0Osc = ArrondiMin(static_cast<float>(r.xst0Osc), static_cast<float>(r.xstFOsc - w0 - 10));
  }
  return r;
}

TDessinGraphe::TDessinGraphe(TEcranOscillo& ecran, TDonnees& dm, TZoneGraphe& zone)
    : affichage(ecran, dm), ecran_(ecran), dm_(dm), zone_(zone) {}

QRect TDessinGraphe::ZoneCopiee() const { return QRect(0, 0, ecran_.larTO, ecran_.posYO + ecran_.hauTO); }

// A start time shorter than one sampling step is placed at the pixel of time zero; the stored t0
// itself is not changed.
void TDessinGraphe::PositionsT() {
  zone_.xeCurT0 = xeOsc(zone_.t0 < dm_.dtDo ? 0.0f : zone_.t0, ecran_, dm_);
  zone_.xeCurTFin = xeOsc(static_cast<float>(zone_.tFin), ecran_, dm_);
}

void TDessinGraphe::PrepareParametres() {
  // make_tuple holds copies, so the counts and lists are put back whatever preparePDessinO does to
  // them. The frame colours come afterwards because they are given the finished preset.
  const auto listes = std::make_tuple(dm_.nbCDB, dm_.CDB, dm_.nbCDZ, dm_.CDZ);
  affichage.preparePDessinO();
  std::tie(dm_.nbCDB, dm_.CDB, dm_.nbCDZ, dm_.CDZ) = listes;
  ecran_.prepareCouleursCadre(affichage.pdOX);
}

void TDessinGraphe::OscilloDessine(QImage& image) {
  if (couleurFond) image.fill(platform::ToQColor(*couleurFond));
  {
    // This canvas lives in its own block so that it is gone before the image is copied below; the
    // cursors get a fresh one.
    TCanvas canvas(&image);
    switch (dm_.modeGeneral) {
      case mgBalayage:
        PositionsT();
        ecran_.dessineBaseBal(canvas, affichage.pdOX, true);
        affichage.DessineCourbesO(0, canvas, ecran_, dm_, affichage.pdOX, 1);
        affichage.DessineCentragesO(canvas, ecran_, dm_, affichage.pdOX);
        break;
      case mgXY:
        if (dm_.nbVM == 0 && hote != nullptr) hote->MAJCurseursExp(0);
        ecran_.dessineBaseXY(canvas, affichage.pdOX, true);
        affichage.DessineCourbesO(0, canvas, ecran_, dm_, affichage.pdOX, 1);
        affichage.DessineCentragesO(canvas, ecran_, dm_, affichage.pdOX);
        break;
      case mgSpectre:
        ecran_.dessineBaseSpecX(canvas, affichage.pdOX, dm_.ModeSpectre, true);
        affichage.DessineCourbesO(0, canvas, ecran_, dm_, affichage.pdOX, 1);
        break;
      case mgBode:
      case mgZ:
        if (hote != nullptr) hote->MAJCurseursExp(1);
        ecran_.dessineFondCadreBodeZ(canvas, affichage.pdOX, true);
        ecran_.DessineQuadBodeZ(canvas, affichage.pdOX, dm_.modeGeneral, policeBode, policeSymbol1, policeBode);
        affichage.DessineCourbesO(0, canvas, ecran_, dm_, affichage.pdOX, 1);
        break;
      default:
        break;
    }
  }
  // The copy without cursors, taken before any cursor is drawn (in the copy's own picture when
  // the zone keeps its size).
  platform::CopyImageInto(image, ZoneCopiee(), bmEX);
  TCanvas canvas(&image);
  Curseurs(canvas);
}

// Source composition replaces the pixels instead of blending, which wipes the old cursors inside
// the copied zone. Pixels outside that zone are not restored.
void TDessinGraphe::OscilloDessineRCu(QImage& image) {
  if (dm_.modeGeneral == mgBalayage) PositionsT();
  {
    QPainter p(&image);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPoint(0, 0), bmEX);
  }
  TCanvas canvas(&image);
  Curseurs(canvas);
}

// Clipping is removed first because the markers and labels of the time cursors sit above the
// frame, where a clip to the grid would cut them. Sub-mode 0 shows cursors in sweep only, sub-mode
// 1 in whatever general mode is current.
void TDessinGraphe::Curseurs(TCanvas& canvas) {
  canvas.SelectClipRgn(std::nullopt);
  if (zone_.modeExpGeneral == 0 && dm_.modeGeneral == mgBalayage) {
    OscilloDessineCurseursT(canvas);
  } else if (zone_.modeExpGeneral == 1) {
    DessineCurseursMesureVert(canvas);
    DessineCurseursMesureHor(canvas);
  }
}

void TDessinGraphe::OscilloDessineCurseursT(TCanvas& canvas) {
  const TEcranOscillo& e = ecran_;
  const int Y = e.posYO + e.mSupO - e.eBordO;
  const QString s0 = QStringLiteral("t = 0");
  const int h = (3 * canvas.TextHeight(s0)) / 2;
  canvas.Pen.Color = kVertClairCurseurs;
  canvas.Brush.SetColor(kVertClairCurseurs);
  canvas.Pen.Style = platform::psSolid;
  canvas.Brush.SetStyle(platform::bsSolid);
  const int w0 = canvas.TextWidth(s0);
  const QString sF = QStringLiteral("tFin = ") + FormateNombre(3, 4, zone_.tFin - zone_.t0) + QStringLiteral("s");
  const int wF = canvas.TextWidth(sF);

  std::array<QPoint, 3> marqueurs[2];
  // A cursor outside the frame becomes a small triangle on the nearest edge, pointing outwards.
  // Inside, it is a dashed line with a dark one a pixel to its right, and its triangle is only
  // stored here, to be painted once both lines are done.
  auto curseur = [&](int x, std::array<QPoint, 3>& marqueur) {
    const int gauche = e.mGauO, droite = e.mGauO + e.larGO;
    if (x < gauche) {
      marqueur = {QPoint(gauche, Y - 8), QPoint(gauche - 4, Y - 11), QPoint(gauche, Y - 14)};
      canvas.Polygon(marqueur);
    } else if (x > droite) {
      marqueur = {QPoint(droite, Y - 8), QPoint(droite + 4, Y - 11), QPoint(droite, Y - 14)};
      canvas.Polygon(marqueur);
    } else {
      marqueur = {QPoint(x, Y - 8), QPoint(x - 4, Y - 14), QPoint(x + 4, Y - 14)};
      canvas.Brush.SetStyle(platform::bsClear);
      canvas.Pen.Style = platform::psDash;
      canvas.MoveTo(x, e.posYO + e.mSupO);
      canvas.LineTo(x, e.posYO + e.mSupO + e.hauGO);
      canvas.Pen.Color = kOmbreCurseurs;
      canvas.MoveTo(x + 1, e.posYO + e.mSupO);
      canvas.LineTo(x + 1, e.posYO + e.mSupO + e.hauGO);
    }
  };
  curseur(zone_.xeCurT0, marqueurs[0]);
  // The first call may leave a dashed pen in the shadow colour and a clear brush, so all four
  // settings are restored before the second cursor.
  canvas.Pen.Color = kVertClairCurseurs;
  canvas.Brush.SetColor(kVertClairCurseurs);
  canvas.Pen.Style = platform::psSolid;
  canvas.Brush.SetStyle(platform::bsSolid);
  curseur(zone_.xeCurTFin, marqueurs[1]);

  // The widths were measured above on the actual text, since the length of the end label changes
  // with the time it shows.
  etiquettes = PlaceEtiquettesT(zone_.xeCurT0, zone_.xeCurTFin, w0, wF, e);

  canvas.Pen.Color = kVertEtiquetteFin;
  canvas.Brush.SetColor(kVertEtiquetteFin);
  canvas.Polygon(marqueurs[0]);
  canvas.Polygon(marqueurs[1]);

  canvas.Brush.SetStyle(platform::bsClear);
  canvas.Font.Color = kVertEtiquetteFin;
  canvas.TextOut(etiquettes.xstFOsc, Y - h - 15, sF);
  canvas.TextOut(etiquettes.xst0Osc, Y - h - 15, s0);
}

void TDessinGraphe::DessineCurseursMesureVert(TCanvas& canvas) {
  // The ends both start at 0, so nothing is drawn until the cursor layout has set them.
  if (yCurVHauExp >= yCurVbasExp) return;
  const TEcranOscillo& e = ecran_;
  canvas.Pen.Color = kVertPaleMesures;
  canvas.Pen.Width = 1;
  canvas.Pen.Style = platform::psDot;
  canvas.Brush.SetStyle(platform::bsClear);
  const int T = yCurVHauExp;
  std::array<QPoint, 3> marqueurs[2];
  const float xs[2] = {zone_.xCurVMinExp, zone_.xCurVMaxExp};
  for (int k = 0; k < 2; ++k) {
    const float x = xs[k];
    // Off-screen cursors are marked at the ends of the horizontal cursor lines, xCurHGauExp and
    // xCurHDroExp, so those must be up to date here too.
    if (x < e.mGauO) {
      const int g = xCurHGauExp;
      marqueurs[k] = {QPoint(g + 7, T + 6), QPoint(g + 2, T + 3), QPoint(g + 7, T)};
    } else if (x > e.mGauO + e.larGO + 1) {
      const int d = xCurHDroExp;
      marqueurs[k] = {QPoint(d - 9, T + 6), QPoint(d - 4, T + 3), QPoint(d - 9, T)};
    } else {
      const int xr = platform::Round32(x);
      marqueurs[k] = {QPoint(xr, T + 6), QPoint(xr - 4, T), QPoint(xr + 4, T)};
      canvas.Pen.Color = kVertPaleMesures;
      canvas.MoveTo(xr, T);
      canvas.LineTo(xr, yCurVbasExp);
      canvas.Pen.Color = kOmbreCurseurs;
      canvas.MoveTo(xr + 1, T);
      canvas.LineTo(xr + 1, yCurVbasExp);
    }
  }
  canvas.Pen.Style = platform::psSolid;
  canvas.Pen.Color = kVertPaleMesures;
  canvas.Brush.SetColor(kVertPaleMesures);
  canvas.Brush.SetStyle(platform::bsSolid);
  canvas.Polygon(marqueurs[0]);
  canvas.Polygon(marqueurs[1]);
}

void TDessinGraphe::DessineCurseursMesureHor(TCanvas& canvas) {
  const TEcranOscillo& e = ecran_;
  canvas.Pen.Color = kVertPaleMesures;
  canvas.Pen.Width = 1;
  canvas.Pen.Style = platform::psDot;
  canvas.Brush.SetStyle(platform::bsClear);
  // Unlike the vertical cursors, the pen and brush are already set when an empty width stops the
  // drawing.
  if (xCurHGauExp >= xCurHDroExp) return;
  const int a = xCurHGauExp;
  std::array<QPoint, 3> marqueurs[2];
  const float ys[2] = {zone_.yCurHMaxExp, zone_.yCurHMinExp};
  for (int k = 0; k < 2; ++k) {
    const float y = ys[k];
    // Pixel y grows downwards, so a value above the visible range has y < mSupO and gets an upward
    // triangle at the top; one below gets a downward triangle at the bottom.
    if (y < e.mSupO) {
      marqueurs[k] = {QPoint(a + 2, yCurVHauExp + 1), QPoint(a, yCurVHauExp + 7), QPoint(a + 4, yCurVHauExp + 7)};
    } else if (y > e.mSupO + e.hauGO) {
      const int B = yCurVbasExp;
      marqueurs[k] = {QPoint(a, B - 6), QPoint(a + 4, B - 6), QPoint(a + 2, B)};
    } else {
      const int yr = platform::Round32(y);
      marqueurs[k] = {QPoint(a + 4, yr), QPoint(a, yr + 3), QPoint(a, yr - 3)};
      canvas.Pen.Color = kVertPaleMesures;
      canvas.MoveTo(a + 1, yr);
      canvas.LineTo(xCurHDroExp - 1, yr);
      canvas.Pen.Color = kOmbreCurseurs;
      canvas.MoveTo(a + 1, yr + 1);
      canvas.LineTo(xCurHDroExp - 1, yr + 1);
    }
  }
  canvas.Pen.Style = platform::psSolid;
  canvas.Pen.Color = kVertPaleMesures;
  canvas.Brush.SetColor(kVertPaleMesures);
  canvas.Brush.SetStyle(platform::bsSolid);
  // The lower cursor's marker first.
  canvas.Polygon(marqueurs[1]);
  // Painted last, the upper cursor's marker stays on top when the two overlap.
  canvas.Polygon(marqueurs[0]);
}
