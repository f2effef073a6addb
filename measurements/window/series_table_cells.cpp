/*
 * Draws the series table one cell at a time, taking texts and values from the table and choosing
 * the layout by the record's mode. Painting enters through the Qt delegate, which wraps Qt's
 * painter in a canvas; the cell is then clipped and handed to the sweep, spectrum or Bode and
 * impedance routine. Within a value cell the background comes first, then the lines, the focus
 * frame and the text, because later steps draw over earlier ones. Font, pen and brush are state
 * shared through the canvas, so the routines set them again before relying on them.
 */
#include "measurements/window/series_table_cells.h"

#include <QPainter>
#include <cmath>

#include "foundation/catalogue_annex.h"
#include "foundation/scientific_labels.h"
#include "platform/canvas/canvas.h"
#include "platform/numerics.h"

using platform::TCanvas;
using platform::TColor;

namespace {

// The fill comes first because a new QImage holds undefined pixels. The frame is given as 12 by 12
// since a one-pixel pen in QPainter covers one pixel more than the stated size, which reaches the
// edge of the 13 by 13 picture.
QImage CaseACocher(bool cochee) {
  QImage i(13, 13, QImage::Format_RGB32);
  i.fill(Qt::white);
  QPainter p(&i);
  p.setPen(QColor(0x40, 0x40, 0x40));
  p.drawRect(0, 0, 12, 12);
  if (cochee) {
    // The two strokes share the point (5, 9), so they join into one tick.
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(3, 6, 5, 9);
    p.drawLine(5, 9, 10, 3);
  }
  return i;
}

// The alpha channel and the transparent fill let the title background show between the arms of the
// cross. The arms keep four pixels from the picture's sides, which leaves room for the round caps
// of the three-pixel pen.
QImage MarqueSuppression() {
  QImage i(18, 17, QImage::Format_ARGB32);
  i.fill(Qt::transparent);
  QPainter p(&i);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(200, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(4, 4, 13, 12);
  p.drawLine(13, 4, 4, 12);
  return i;
}

// Sets all the font attributes used here in one go, so nothing is left over from the previous
// text: after a heading in the symbol font or a red amplitude, the next call goes back to the
// default name and to black.
void Police(TCanvas& c, int hauteur, bool gras, TColor couleur = platform::clBlack, const char* nom = "ms serif") {
  c.Font.Name = QString::fromLatin1(nom);
  c.Font.Height = hauteur;
  c.Font.Style.Bold = gras;
  c.Font.Color = couleur;
}

// Text placements of a cell.
enum class TPlace { Centre, Valeur, Etiquette, Coin, Gauche };

// The text is measured with the font already on the canvas, so Police has to run first. A centred
// text wider than its cell begins left of it; Valeur and Etiquette hold it at the left edge, so
// the clip takes its end and not its first digits. With L = 100, R = 145 and a width of 60, x is
// (245 - 60) / 2 = 92, which Valeur raises to 100.
void EcritCellule(TCanvas& c, const QString& s, TPlace place, int L, int T, int R, int B) {
  if (s.isEmpty()) return;
  const int w = c.TextWidth(s), h = c.TextHeight(s);
  int x = (L + R - w) / 2, y = (T + B - h) / 2;
  switch (place) {
    case TPlace::Centre: break;
    case TPlace::Valeur: x = std::max(x, L); break;
    case TPlace::Etiquette: x = std::max(x, L + 1); break;
    case TPlace::Coin:
      x = R - w - 2;
      y = B - h - 2;
      break;
    case TPlace::Gauche: x = L + 2; break;
  }
  // A clear brush keeps the text from painting a background of its own over the cell's colour. The
  // solid style has to come back afterwards, as later fills count on it.
  c.Brush.SetStyle(platform::bsClear);
  c.TextOut(x, y, s);
  c.Brush.SetStyle(platform::bsSolid);
}

// QPainter's drawRect covers one pixel more than the given width, so the dotted frame runs from L
// + 2 to R - 3 and stays off the grid line at R - 1. Save and restore give the painter back the
// clip that the text drawn next still needs.
void Focus(TCanvas& c, bool focus, int L, int T, int R, int B) {
  if (!focus || c.Painter() == nullptr) return;
  QPainter& p = *c.Painter();
  p.save();
  p.setClipping(false);
  p.setPen(QPen(Qt::black, 1, Qt::DotLine));
  p.setBrush(Qt::NoBrush);
  p.drawRect(L + 2, T + 2, R - L - 5, B - T - 5);
  p.restore();
}

}  // namespace

// Built on the first call and kept until the program ends, so painters and geometry can hold
// references to it. The initialisers follow the field order of the struct; since the three have
// the same type, a swap would compile and show the wrong pictures.
const TImagesTableau& TImagesTableau::Standard() {
  static const TImagesTableau images{MarqueSuppression(), CaseACocher(true), CaseACocher(false)};
  return images;
}

bool RaiePrincipale(const std::vector<double>& a, std::int64_t i, float amplMax) {
  const auto n = static_cast<std::int64_t>(a.size());
  // With 10 lines, i may run from 1 to 7. Fewer than four lines let no index through, so the
  // neighbours read below exist.
  if (i < 1 || i > n - 3) return false;
  // Neighbours are compared in single precision: lines that differ only beyond it count as equal,
  // and neither rises above the other.
  const auto at = [&](std::int64_t k) { return static_cast<float>(a[static_cast<std::size_t>(k)]); };
  const double ai = a[static_cast<std::size_t>(i)];
  // The negated comparison also turns away a NaN amplitude. With a largest line of 5, amplitudes
  // under 0.05 stop here.
  if (!(ai >= 0.01 * amplMax)) return false;
  if (i == 1) return ai > a[2];
  return at(i) > at(i - 1) && at(i) > at(i + 1);
}

// White on the left and top with grey on the bottom and right makes the cell look raised. The fill
// has to precede the lines or it would cover them.
void TPeintreCellules::CelluleTitre(TCanvas& c, int L, int T, int R, int B) const {
  c.Brush.SetColor(clfdSGTitre);
  c.Pen.Color = clfdSGTitre;
  c.FillRect(L, T, R, B);
  c.Pen.Color = platform::clWhite;
  c.MoveTo(L, B - 1);
  c.LineTo(L, T);
  c.LineTo(R - 1, T);
  c.Pen.Color = kGrisBordCellule;
  c.MoveTo(L + 1, B - 1);
  c.LineTo(R - 1, B - 1);
  c.LineTo(R - 1, T);
}

// Draws the bottom and right edges only; the cells above and to the left supply the other two,
// which keeps the grid lines one pixel thick.
void TPeintreCellules::CelluleValeur(TCanvas& c, TColor couleur, int L, int T, int R, int B) const {
  c.Brush.SetColor(couleur);
  c.Pen.Color = couleur;
  c.FillRect(L, T, R, B);
  c.Pen.Color = kGrisBordCellule;
  c.MoveTo(L, B - 1);
  c.LineTo(R - 1, B - 1);
  c.LineTo(R - 1, T - 1);
}

// Draws one of the three cells that together form a series' heading band. The top and bottom lines
// run on to R in each of them, while the left line belongs to the first cell and the right line to
// the last, so no divider splits the band.
void TPeintreCellules::BandeEntete(TCanvas& c, int L, int T, int R, int B, bool premiere, bool derniere) const {
  c.Brush.SetColor(clfdSGTitre);
  c.Pen.Color = clfdSGTitre;
  c.FillRect(L, T, R + 1, B);
  c.Pen.Color = platform::clWhite;
  c.MoveTo(L, T);
  c.LineTo(R, T);
  c.Pen.Color = kGrisBordCellule;
  c.MoveTo(L, B - 1);
  c.LineTo(R, B - 1);
  if (premiere) {
    c.Pen.Color = platform::clWhite;
    c.MoveTo(L, T);
    c.LineTo(L, B - 1);
  }
  if (derniere) {
    c.Pen.Color = kGrisBordCellule;
    c.MoveTo(R - 1, T);
    c.LineTo(R - 1, B - 1);
  }
}

// The emptiness test follows the removal of the prefix, because a heading may consist of the
// prefix alone. A name wider than its column starts at L + 1, so its beginning stays visible.
void TPeintreCellules::EtiquetteEntete(TCanvas& c, const QString& texte, int L, int T, int R, int B) const {
  const QString s = EnteteSansPrefixe(texte);
  if (s.isEmpty()) return;
  Police(c, -12, true);
  const int w = c.TextWidth(s), h = c.TextHeight(s);
  const int x = std::max((L + R - w) / 2, L + 1), y = (T + B - h) / 2;
  EcritEtiquette(c, x, y, 0, 0, 0, 0, platform::clBlack, clfdSGTitre, -1002, s);
}

// The picture keeps its own size; only the corner of the rectangle is used. An empty rectangle is
// the geometry's answer for a cell without that control, so callers pass its result on untested.
void TPeintreCellules::Image(TCanvas& c, const QImage& image, const QRect& place) const {
  if (c.Painter() == nullptr || place.isEmpty()) return;
  c.Painter()->drawImage(place.topLeft(), image);
}

namespace {
bool ToutesSeriesCellules(const TDonnees& dm) { return dm.modeGeneral == 2 && dm.TypeSpectre == 0 && dm.modeSpectre2 == 1; }
// The vertical position uses the height of taille, so a ticked and an unticked box land on the
// same spot. QRect's bottom() is the last row inside, hence the + 1: a 21-pixel cell starting at y
// = 100 puts a 13-pixel box at (100 + 121 - 13) / 2 = 104.
QRect Place(int x, const QRect& cellule, const QImage& image, const QImage& taille) {
  const int T = cellule.top(), B = cellule.bottom() + 1;
  return {x, (T + B - taille.height()) / 2, image.width(), image.height()};
}
}  // namespace

// In the three-column spectrum layout the mark falls in columns 3, 6, 9 and so on; for Bode and
// impedance it falls in the middle column of each series, 2, 5, 8 and so on.
QRect TGeometrieCellules::Suppression(const TDonnees& dm, int col, std::int64_t ligne, const QRect& r) const {
  const QImage& d = images_.iSupprimerSerie;
  const int L = r.left(), R = r.right() + 1;
  if (dm.modeGeneral <= 1) return ligne == 2 && col >= 2 ? Place(L + 2, r, d, d) : QRect();
  if (dm.modeGeneral == 2) return ToutesSeriesCellules(dm) && ligne == 2 && col >= 3 && (col - 3) % 3 == 0 ? Place(L + 2, r, d, d) : QRect();
  // The mark is set in by a sixth of the cell's width: with L = 100 and R = 160, x is 10 + 100 + 2
  // = 112.
  if (dm.modeGeneral <= 4) return ligne == 0 && col >= 1 && (col - 1) % 3 == 1 ? Place((R - L) / 6 + L + 2, r, d, d) : QRect();
  return {};
}

// The conditions match those of Suppression, so both controls share a cell and must be changed
// together. In a sweep the box follows the delete mark, at 2 + 18 + 5 = 25 pixels from the left
// with the standard pictures; elsewhere it is set against the right edge, starting at R - 15.
QRect TGeometrieCellules::Coche(const TDonnees& dm, int col, std::int64_t ligne, const QRect& r) const {
  const QImage& n = images_.iCaseNonCochee;
  const QImage& c = images_.iCaseCochee;
  const int L = r.left(), R = r.right() + 1;
  if (dm.modeGeneral <= 1)
    return ligne == 2 && col >= 2 ? Place(L + 2 + images_.iSupprimerSerie.width() + 5, r, n, c) : QRect();
  if (dm.modeGeneral == 2)
    return ToutesSeriesCellules(dm) && ligne == 2 && col >= 3 && (col - 3) % 3 == 0 ? Place(R - 2 - c.width(), r, n, c) : QRect();
  if (dm.modeGeneral <= 4) return ligne == 0 && col >= 1 && (col - 1) % 3 == 1 ? Place(R - 2 - c.width(), r, n, c) : QRect();
  return {};
}

// This second box of a series sits in its middle column, 4, 7, 10 and so on, and only in the
// three-column spectrum layout.
QRect TGeometrieCellules::CocheSignal(const TDonnees& dm, int col, std::int64_t ligne, const QRect& r) const {
  const QImage& c = images_.iCaseCochee;
  if (!ToutesSeriesCellules(dm) || ligne != 2 || col < 3 || (col - 3) % 3 != 1) return {};
  return Place(r.right() + 1 - 2 - c.width(), r, images_.iCaseNonCochee, c);
}

TColor TPeintreCellules::FondValeur(int col, std::int64_t ligne) const {
  const TDonnees& d = tableau_.dm();
  switch (d.modeGeneral) {
    case 0:
    case 1: {
      // The sample interval divides the bounds below, so zero or less falls back to the plain
      // background.
      if (col < 1 || d.dtDo <= 0) return tableau_.clfdSG;
      const std::int64_t i = ligne - 3;
      // The time bounds become sample indexes, both included. With dtDo = 0.001, t0 = 0.01 and
      // tFin = 0.02, samples 10 to 20 are highlighted, which are rows 13 to 23.
      const std::int64_t debut = platform::Round(tableau_.t0 / d.dtDo);
      const std::int64_t fin = platform::Round(tableau_.tFin / d.dtDo);
      return i >= debut && i <= fin ? clfdSGSelT : tableau_.clfdSG;
    }
    case 2:
      if (d.TypeSpectre == 1) {
        // There can be fewer harmonics than samples. Past the last harmonic, the frequency,
        // amplitude and phase cells have no text and turn light grey.
        const std::int64_t i = ligne - 2;
        return col >= 3 && i >= static_cast<std::int64_t>(d.amplF.size()) ? kGrisClairSerieFourier : tableau_.clfdSG;
      }
      // Columns 0 to 2 are white, 3 to 5 shaded, 6 to 8 white again, so the shading changes with
      // each series of the three-column layout.
      return (col / 3) % 2 == 1 ? clfdSGSelT : platform::clWhite;
    case 3:
    case 4: {
      const int K = (col - 1) / 3;
      const std::int64_t i = ligne - 3;
      int points = 0;
      if (d.modeGeneral == 3 && K >= 0 && K < static_cast<int>(d.CMB.size())) points = d.CMB[static_cast<std::size_t>(K)].nbVBode;
      if (d.modeGeneral == 4 && K >= 0 && K < static_cast<int>(d.CMZ.size())) points = d.CMZ[static_cast<std::size_t>(K)].nbVZ;
      // The second series, the fourth and so on are shaded, but only down to their own last point.
      // Without a matching curve, points stays 0 and the cell is white.
      return K % 2 == 1 && i <= points - 1 ? clfdSGSelT : platform::clWhite;
    }
    default: return platform::clWhite;
  }
}

// The inclusive edges of the QRect become exclusive bounds, the form the drawing methods take. The
// clip cuts off text that is too wide, and lifting it at the end frees the canvas for drawing
// outside this cell.
void TPeintreCellules::SGExpDrawCell(TCanvas& c, int col, std::int64_t ligne, const QRect& rect, bool focus) const {
  const int L = rect.left(), T = rect.top(), R = rect.right() + 1, B = rect.bottom() + 1;
  c.SelectClipRgn(QRegion(L, T, R - L, B - T));
  c.Brush.SetStyle(platform::bsSolid);
  c.Pen.Style = platform::psSolid;
  switch (tableau_.dm().modeGeneral) {
    case 0:
    case 1: Balayage(c, col, ligne, L, T, R, B, focus); break;
    case 2: Spectre(c, col, ligne, L, T, R, B, focus); break;
    case 3:
    case 4: BodeZ(c, col, ligne, L, T, R, B, focus); break;
    default: break;
  }
  c.SelectClipRgn(std::nullopt);
}

void TPeintreCellules::Balayage(TCanvas& c, int col, std::int64_t ligne, int L, int T, int R, int B, bool focus) const {
  const TDonnees& d = tableau_.dm();
  Police(c, -12, false);
  if (ligne < 3) {
    CelluleTitre(c, L, T, R, B);
    const QString texte = tableau_.TexteCellule(col, static_cast<int>(ligne));
    if (ligne == 0 && col == 0) {
      Police(c, -8, false);
      EcritCellule(c, texte, TPlace::Coin, L, T, R, B);
    } else if (ligne == 0 && col >= 2) {
      EtiquetteEntete(c, texte, L, T, R, B);
    } else if (ligne <= 1) {
      Police(c, -12, true);
      EcritCellule(c, texte, TPlace::Centre, L, T, R, B);
    } else if (col >= 2 && col - 2 < static_cast<int>(d.VM.size())) {
      // Goes back to a QRect because the geometry adds the 1 to the right and bottom edges itself.
      const QRect r(L, T, R - L, B - T);
      Image(c, images_.iSupprimerSerie, geometrie_.Suppression(d, col, ligne, r));
      const bool coche = d.VM[static_cast<std::size_t>(col - 2)].dessinee;
      Image(c, coche ? images_.iCaseCochee : images_.iCaseNonCochee, geometrie_.Coche(d, col, ligne, r));
    }
    return;
  }
  Police(c, -11, false);
  if (col == 0) {
    CelluleTitre(c, L, T, R, B);
    EcritCellule(c, tableau_.TexteValeur(col, ligne), TPlace::Valeur, L, T, R, B);
    return;
  }
  CelluleValeur(c, FondValeur(col, ligne), L, T, R, B);
  Focus(c, focus, L, T, R, B);
  EcritCellule(c, tableau_.TexteValeur(col, ligne), TPlace::Valeur, L, T, R, B);
}

void TPeintreCellules::Spectre(TCanvas& c, int col, std::int64_t ligne, int L, int T, int R, int B, bool focus) const {
  const TDonnees& d = tableau_.dm();
  Police(c, -12, false);
  const bool toutes = d.TypeSpectre == 0 && d.modeSpectre2 == 1;
  if (ligne < 2) {
    CelluleTitre(c, L, T, R, B);
    const QString texte = tableau_.TexteCellule(col, static_cast<int>(ligne));
    // Position of the column within its group, or -1 before the first group. With three columns
    // per series, 0, 1 and 2 are signal, amplitude and phase. The other layout starts at column 2
    // and has the frequency at 1, which moves amplitude to 2 and phase to 3; the added 0 or 1 in
    // the tests below allows for that.
    const int placeSerie = toutes ? (col >= 3 ? (col - 3) % 3 : -1) : (col >= 2 ? col - 2 : -1);
    if (ligne == 0 && col == 0) {
      Police(c, -8, false);
      EcritCellule(c, texte, TPlace::Coin, L, T, R, B);
    } else if (ligne == 0 && placeSerie == 0) {
      EtiquetteEntete(c, texte, L, T, R, B);
    } else if (ligne == 0 && placeSerie == 1 + (toutes ? 0 : 1)) {
      Police(c, -12, true);
      EcritCellule(c, texte, TPlace::Etiquette, L, T, R, B);
    } else if (ligne == 0 && placeSerie == 2 + (toutes ? 0 : 1)) {
      // In the symbol font the letter f shows as a Greek phi, so the stored heading text is not
      // drawn here.
      Police(c, -12, true, platform::clBlack, "symbol");
      EcritCellule(c, QStringLiteral("f"), TPlace::Centre, L, T, R, B);
    } else {
      Police(c, -12, true);
      EcritCellule(c, texte, TPlace::Centre, L, T, R, B);
    }
    return;
  }
  if (toutes && ligne == 2) {
    if (col < 3) {
      c.Brush.SetColor(clfdSGTitre);
      c.Pen.Color = platform::clWhite;
      c.Rectangle(L, T, R, B);
      c.Pen.Color = kGrisBordCellule;
      c.MoveTo(L + 1, B - 1);
      c.LineTo(R - 1, B - 1);
      c.LineTo(R - 1, T);
      return;
    }
    // Column 7, for example, gives k = 1 and m = 1: the middle cell of the second series.
    const int k = (col - 3) / 3, m = (col - 3) % 3;
    BandeEntete(c, L, T, R, B, m == 0, m == 2);
    const QRect r(L, T, R - L, B - T);
    if (m == 0) {
      Image(c, images_.iSupprimerSerie, geometrie_.Suppression(d, col, ligne, r));
      const bool coche = k < static_cast<int>(d.VMS.size()) && d.VMS[static_cast<std::size_t>(k)].dessinee;
      Image(c, coche ? images_.iCaseCochee : images_.iCaseNonCochee, geometrie_.Coche(d, col, ligne, r));
    } else if (m == 1) {
      // Passing the current weight keeps the one set at the top of the method, which is not bold.
      Police(c, -12, c.Font.Style.Bold);
      EcritCellule(c, TexteAnnexe(TAnnexe::EnteteSerie), TPlace::Gauche, L, T, R, B);
      const bool coche = k < static_cast<int>(d.SSD_.size()) && d.SSD_[static_cast<std::size_t>(k)];
      Image(c, coche ? images_.iCaseCochee : images_.iCaseNonCochee, geometrie_.CocheSignal(d, col, ligne, r));
    } else {
      Police(c, -12, c.Font.Style.Bold);
      EcritCellule(c, QStringLiteral("Signal"), TPlace::Gauche, L, T, R, B);
    }
    return;
  }
  Police(c, -11, false);
  const std::int64_t i = ligne - (toutes ? 3 : 2);
  if (col == 0) {
    CelluleTitre(c, L, T, R, B);
    EcritCellule(c, tableau_.TexteValeur(col, ligne), TPlace::Valeur, L, T, R, B);
    return;
  }
  CelluleValeur(c, FondValeur(col, ligne), L, T, R, B);
  Focus(c, focus, L, T, R, B);
  // Emphasis of the main lines in the amplitude column.
  const bool amplitude = toutes ? col >= 3 && (col - 3) % 3 == 1 : col == 4;
  if (amplitude) {
    bool gras = false;
    if (d.TypeSpectre == 1) {
      // For this type the bar is 2 % of the largest harmonic and neighbours play no part. Both
      // this maximum and SPAmplMax are computed when the table is laid out, so that has to happen
      // before painting.
      gras = i < static_cast<std::int64_t>(d.amplF.size()) && d.amplF[static_cast<std::size_t>(i)] >= 0.02 * d.amplFMax;
    } else {
      const int k = toutes ? (col - 3) / 3 : 0;
      if (k < static_cast<int>(d.VMS.size())) {
        const TVoieMesureeSpectre& v = d.VMS[static_cast<std::size_t>(k)];
        gras = RaiePrincipale(v.SPAmpl, i, v.SPAmplMax);
      }
    }
    Police(c, -11, gras, gras ? platform::clRed : platform::clBlack);
  }
  EcritCellule(c, tableau_.TexteValeur(col, ligne), TPlace::Valeur, L, T, R, B);
}

void TPeintreCellules::BodeZ(TCanvas& c, int col, std::int64_t ligne, int L, int T, int R, int B, bool focus) const {
  const TDonnees& d = tableau_.dm();
  const bool bode = d.modeGeneral == 3;
  Police(c, -12, false);
  if (col == 0) {
    CelluleTitre(c, L, T, R, B);
    if (ligne == 0) {
      Police(c, -8, false);
      EcritCellule(c, tableau_.TexteCellule(0, 0), TPlace::Coin, L, T, R, B);
    } else if (ligne == 2) {
      Police(c, -12, true);
      EcritCellule(c, tableau_.TexteCellule(0, 2), TPlace::Centre, L, T, R, B);
    } else if (ligne >= 3) {
      Police(c, -11, false);
      EcritCellule(c, tableau_.TexteValeur(0, ligne), TPlace::Centre, L, T, R, B);
    }
    return;
  }
  // Column 5 gives K = 1 and m = 1. Column 0 has already returned, so neither value is negative.
  const int K = (col - 1) / 3, m = (col - 1) % 3;
  if (ligne == 0) {
    BandeEntete(c, L, T, R, B, m == 0, m == 2);
    if (m == 0) {
      EtiquetteEntete(c, tableau_.TexteCellule(col, 0), L, T, R, B);
    } else if (m == 1) {
      const QRect r(L, T, R - L, B - T);
      Image(c, images_.iSupprimerSerie, geometrie_.Suppression(d, col, ligne, r));
      bool coche = false;
      if (bode && K < static_cast<int>(d.CMB.size())) coche = d.CMB[static_cast<std::size_t>(K)].dessinee;
      if (!bode && K < static_cast<int>(d.CMZ.size())) coche = d.CMZ[static_cast<std::size_t>(K)].dessinee;
      Image(c, coche ? images_.iCaseCochee : images_.iCaseNonCochee, geometrie_.Coche(d, col, ligne, r));
    }
    return;
  }
  if (ligne <= 2) {
    CelluleTitre(c, L, T, R, B);
    const QString texte = tableau_.TexteCellule(col, static_cast<int>(ligne));
    if (ligne == 1 && m == 0) {
      EtiquetteEntete(c, texte, L, T, R, B);
    } else if (ligne == 1 && m == 1) {
      Police(c, -12, true);
      EcritCellule(c, texte, TPlace::Etiquette, L, T, R, B);
    } else if (ligne == 1) {
      Police(c, -12, true, platform::clBlack, "symbol");
      EcritCellule(c, QStringLiteral("f"), TPlace::Centre, L, T, R, B);
    } else {
      // The stored unit W shows as a capital omega in the symbol font; the Bode table's dB must
      // keep the ordinary one.
      const bool ohm = !bode && m == 1;
      Police(c, -12, true, platform::clBlack, ohm ? "symbol" : "ms serif");
      EcritCellule(c, texte, TPlace::Centre, L, T, R, B);
    }
    return;
  }
  const std::int64_t i = ligne - 3;
  int points = 0;
  if (bode && K < static_cast<int>(d.CMB.size())) points = d.CMB[static_cast<std::size_t>(K)].nbVBode;
  if (!bode && K < static_cast<int>(d.CMZ.size())) points = d.CMZ[static_cast<std::size_t>(K)].nbVZ;
  const TColor fond = FondValeur(col, ligne);
  c.Brush.SetColor(fond);
  c.Pen.Color = fond;
  c.FillRect(L, T, R, B);
  if (i > points - 1) return;  // below the series' last point: white, without lines
  c.Pen.Color = kGrisBordCellule;
  c.MoveTo(L, B - 1);
  c.LineTo(R - 1, B - 1);
  c.LineTo(R - 1, T - 1);
  if (m == 0) {
    c.MoveTo(L - 1, T);
    c.LineTo(L - 1, B);
  }
  Police(c, -11, false);
  Focus(c, focus, L, T, R, B);
  EcritCellule(c, tableau_.TexteValeur(col, ligne), TPlace::Centre, L, T, R, B);
}

// The base class is not called, so Qt adds no selection or focus drawing of its own. The inner
// block ends the canvas's life before restore() brings back the painter's saved state.
void TDelegueCellules::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  painter->save();
  {
    TCanvas c(painter);
    peintre_.SGExpDrawCell(c, index.column(), index.row(), option.rect, (option.state & QStyle::State_HasFocus) != 0);
  }
  painter->restore();
}
