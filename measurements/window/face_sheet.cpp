/*
 * Produces the sheet of tool-bar button faces, either drawn in code or loaded from the program's
 * resources, in both cases as RGB888. Icones gives one painter per row, and small helpers supply
 * shapes shared by several icons. DessineFeuilleFaces walks the rows and the face columns, drawing
 * the frame first and the icon over it; the disabled face goes through a separate grey image. Icon
 * coordinates are fixed numbers for a 64-pixel cell and do not follow kCoteCellule. Painters set
 * the pens and brushes they need, since an earlier shape may have left others.
 */
#include "measurements/window/face_sheet.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <functional>
#include <numbers>

namespace feuille_faces {

// Colours of the faces; none is the pure red that marks transparent pixels on the buttons.
const QColor kFondHaut(236, 240, 247);
const QColor kFondClique(206, 214, 228);
const QColor kFondEnfonce(196, 220, 246);
// The light and dark edge colours trade places in Cadre to turn a raised face into a sunken one.
const QColor kClair(255, 255, 255);
const QColor kOmbre(128, 136, 152);
const QColor kEncre(40, 48, 72);
const QColor kBleu(40, 96, 200);
const QColor kVert(30, 140, 60);
const QColor kOrange(230, 130, 20);
const QColor kRougeSombre(190, 40, 40);
const QColor kViolet(130, 60, 170);

using TDessinIcone = std::function<void(QPainter&)>;

// Round caps extend a stroke by half its width beyond each end, so a width of 4 adds 2 pixels;
// shapes near the cell's edge must allow for it.
QPen Trait(const QColor& c, double largeur) {
  QPen pen(c, largeur);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

// A curve through f(x) for x in [0, 1], drawn in the box.
void Courbe(QPainter& p, const QRectF& boite, const std::function<double(double)>& f, const QColor& c,
            double largeur = 3) {
  QPainterPath chemin;
  // Forty segments, with both ends of the interval included.
  for (int i = 0; i <= 40; ++i) {
    const double x = i / 40.0;
    // The y axis points down, so 0 lands on the bottom of the box and 1 on its top. In a box at
    // 14, 10 sized 40 by 38, x = 0.5 with f = 0.5 gives the point 34, 29. Values outside 0 to 1
    // are not clamped and leave the box.
    const QPointF pt(boite.left() + x * boite.width(), boite.bottom() - f(x) * boite.height());
    if (i == 0)
      chemin.moveTo(pt);
    else
      chemin.lineTo(pt);
  }
  p.setPen(Trait(c, largeur));
  // Without this, drawPath would fill the curve with the brush left by the shape drawn before it.
  p.setBrush(Qt::NoBrush);
  p.drawPath(chemin);
}

// The axes cross at 12, 50 and overshoot by 2 pixels, which leaves the area right of 14 and above
// 48 free for a curve.
void Axes(QPainter& p) {
  p.setPen(Trait(kEncre, 2));
  p.drawLine(QPointF(12, 8), QPointF(12, 52));
  p.drawLine(QPointF(10, 50), QPointF(54, 50));
}

// The top right corner is cut. The label spans 16 to 48 across and 32 to 54 down, and callers draw
// their sign inside it afterwards.
void Disquette(QPainter& p, const QColor& corps) {
  p.setPen(Trait(kEncre, 2));
  p.setBrush(corps);
  QPolygonF contour({{10, 8}, {46, 8}, {54, 16}, {54, 54}, {10, 54}});
  p.drawPolygon(contour);
  p.setBrush(kClair);
  p.drawRect(QRectF(18, 8, 24, 14));
  p.setBrush(QColor(230, 232, 236));
  p.drawRect(QRectF(16, 32, 32, 22));
}

void LignesTexte(QPainter& p, double x, double y, int n) {
  p.setPen(Trait(kEncre, 2));
  // Odd lines are 6 pixels shorter. From 20, 37 with three lines, they lie at 37, 42 and 47 and
  // end at 44, 38 and 44.
  for (int i = 0; i < n; ++i) p.drawLine(QPointF(x, y + 5 * i), QPointF(x + 24 - 6 * (i % 2), y + 5 * i));
}

void Fleche(QPainter& p, QPointF de, QPointF a, const QColor& c) {
  p.setPen(Trait(c, 4));
  p.drawLine(de, a);
  // atan2 keeps the sign of both differences, so the head also points correctly for leftward and
  // vertical arrows.
  const double angle = std::atan2(a.y() - de.y(), a.x() - de.x());
  const double ouverture = 0.5;
  p.setBrush(c);
  // The tip is the end point itself, and the back corners lie 10 pixels behind it at 0.5 radian on
  // each side. For an arrow from 6, 32 to 28, 32 they fall near 19.2, with y at 27.2 and 36.8.
  p.drawPolygon(QPolygonF({a, a - 10 * QPointF(std::cos(angle - ouverture), std::sin(angle - ouverture)),
                           a - 10 * QPointF(std::cos(angle + ouverture), std::sin(angle + ouverture))}));
}

void Tableur(QPainter& p, const QColor& c) {
  p.setPen(Trait(kEncre, 2));
  p.setBrush(kClair);
  p.drawRect(QRectF(10, 10, 44, 44));
  p.setBrush(c);
  p.drawRect(QRectF(10, 10, 44, 10));
  p.setPen(Trait(c.darker(130), 1.5));
  // 14.7 is about a third of the 44-pixel width, giving three columns that start below the header
  // band.
  for (int i = 1; i < 3; ++i) p.drawLine(QPointF(10 + 14.7 * i, 20), QPointF(10 + 14.7 * i, 54));
  // 8.5 is a quarter of the 34 pixels left under the header, giving four rows.
  for (int j = 1; j < 4; ++j) p.drawLine(QPointF(10, 20 + 8.5 * j), QPointF(54, 20 + 8.5 * j));
}

void Resistance(QPainter& p, double y, const QColor& c) {
  p.setPen(Trait(c, 3));
  QPolygonF zigzag;
  zigzag << QPointF(6, y) << QPointF(16, y);
  // Six peaks 5 pixels apart, from 19 to 44, alternate 8 pixels above and below y, the first one
  // above. The straight leads on either side complete the symbol from 6 to 58.
  for (int i = 0; i < 6; ++i) zigzag << QPointF(19 + 5 * i, y + ((i % 2) ? 8 : -8));
  zigzag << QPointF(48, y) << QPointF(58, y);
  p.drawPolyline(zigzag);
}

void Graduations(QPainter& p, bool logarithmique, bool verticales) {
  p.setPen(Trait(kEncre, 2));
  for (int k = 0; k < 9; ++k) {
    // The logarithm's argument runs evenly from 1 to 10, so u covers 0 to 1 in both cases but the
    // ticks crowd towards the end. For k = 1 the logarithmic tick falls near 24.4, the linear one
    // at 15.5.
    const double u = logarithmique ? std::log10(1.0 + k * 9.0 / 8.0) : k / 8.0;
    const double v = 10 + 44 * u;
    // Subtracting from 64 turns the scale over so that it rises from the bottom: v = 10 is drawn
    // at y = 54.
    if (verticales)
      p.drawLine(QPointF(14, 64 - v), QPointF(26, 64 - v));
    else
      p.drawLine(QPointF(v, 36), QPointF(v, 50));
  }
  p.setPen(Trait(kBleu, 3));
  if (verticales)
    p.drawLine(QPointF(34, 54), QPointF(34, 10));
  else
    p.drawLine(QPointF(10, 54), QPointF(54, 54));
}

// Peaks at 1 for x = 0.5 and falls to about 0.02 at 0 and 1, so the outermost bars of the spectrum
// icon are little more than dots.
double Gaussienne(double x) { return std::exp(-std::pow((x - 0.5) * 4, 2)); }

// One icon per row of the sheet, drawn on a 64 x 64 cell.
std::array<TDessinIcone, kLignesFeuille> Icones() {
  using std::numbers::pi;
  // The painters that use this box capture it by copy, because they are called after this function
  // has returned.
  const QRectF graphe(14, 10, 40, 38);
  // The order is that of the sheet's rows: inserting an icon shifts all those after it. Too many
  // entries do not compile, while too few leave empty functions that throw when called.
  return {{
      // Saving in the Regressi format, in text, transfers and the close button.
      [](QPainter& p) {
        Disquette(p, kBleu);
        Courbe(
            p, {20, 34, 24, 16}, [](double x) { return x * x; }, kRougeSombre, 2.5);
      },
      [](QPainter& p) {
        Disquette(p, kBleu);
        LignesTexte(p, 20, 37, 3);
      },
      [](QPainter& p) {
        p.setPen(Trait(kEncre, 2));
        p.setBrush(kClair);
        p.drawRect(QRectF(30, 12, 24, 40));
        Courbe(
            p, {33, 20, 18, 24}, [](double x) { return std::sqrt(x); }, kRougeSombre, 2.5);
        Fleche(p, {6, 32}, {28, 32}, kBleu);
      },
      [](QPainter& p) { Tableur(p, kVert); },
      [](QPainter& p) {
        Tableur(p, QColor(20, 150, 110));
        p.setBrush(QColor(20, 150, 110));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(44, 44), 6, 6);
      },
      [](QPainter& p) {
        p.setPen(Trait(kEncre, 2));
        p.setBrush(QColor(250, 230, 170));
        p.drawPolygon(QPolygonF({{32, 8}, {56, 52}, {8, 52}}));
        Fleche(p, {20, 44}, {44, 44}, kViolet);
      },
      [](QPainter& p) {
        p.setPen(Trait(kEncre, 2));
        p.setBrush(QColor(200, 170, 120));
        p.drawRect(QRectF(30, 8, 24, 48));
        Fleche(p, {28, 32}, {6, 32}, kRougeSombre);
      },
      // The three sub-modes and help.
      [](QPainter& p) {
        Axes(p);
        Courbe(
            p, {14, 12, 40, 34}, [](double x) { return 0.5 + 0.45 * std::sin(2 * pi * x); }, kBleu, 2.5);
        p.setPen(Trait(kVert, 2));
        // The two vertical lines are drawn after the curve so that they cross over it.
        p.drawLine(QPointF(24, 8), QPointF(24, 50));
        p.drawLine(QPointF(44, 8), QPointF(44, 50));
      },
      [](QPainter& p) {
        p.setPen(Trait(kEncre, 2));
        p.setBrush(QColor(170, 210, 250));
        p.drawRect(QRectF(8, 12, 48, 40));
        p.setBrush(kVert);
        p.drawPolygon(QPolygonF({{10, 50}, {26, 28}, {36, 40}, {44, 32}, {54, 50}}));
        p.setBrush(QColor(250, 210, 40));
        p.drawEllipse(QPointF(44, 20), 5, 5);
      },
      [](QPainter& p) {
        p.setPen(Trait(kEncre, 2));
        p.setBrush(kClair);
        p.drawRect(QRectF(18, 6, 28, 18));
        p.setBrush(QColor(150, 156, 170));
        p.drawRoundedRect(QRectF(8, 22, 48, 22), 4, 4);
        p.setBrush(kClair);
        p.drawRect(QRectF(18, 38, 28, 18));
        LignesTexte(p, 22, 44, 2);
      },
      [](QPainter& p) {
        p.setPen(Trait(kBleu, 6));
        p.setBrush(Qt::NoBrush);
        // Angles are in sixteenths of a degree, and a negative span turns clockwise: the arc
        // starts at the left, passes over the top and stops 70 degrees below the right-hand side,
        // just above the stem.
        p.drawArc(QRectF(20, 8, 24, 22), 180 * 16, -250 * 16);
        p.drawLine(QPointF(32, 32), QPointF(32, 40));
        p.setBrush(kBleu);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(32, 51), 4, 4);
      },
      // General modes: sweep, XY, spectrum, Bode.
      [=](QPainter& p) {
        Axes(p);
        Courbe(
            p, graphe, [](double x) { return 0.5 + 0.45 * std::sin(4 * pi * x); }, kBleu);
      },
      [](QPainter& p) {
        Axes(p);
        p.setPen(Trait(kBleu, 3));
        p.setBrush(Qt::NoBrush);
        p.save();
        p.translate(33, 29);
        // Rotates about the point just set as origin, 33, 29; the negative angle raises the right
        // end of the ellipse.
        p.rotate(-35);
        p.drawEllipse(QPointF(0, 0), 20, 10);
        p.restore();
      },
      [](QPainter& p) {
        Axes(p);
        p.setPen(Trait(kBleu, 4));
        for (int i = 0; i < 8; ++i)
          p.drawLine(QPointF(17 + 5 * i, 48), QPointF(17 + 5 * i, 48 - 36 * Gaussienne(i / 7.0)));
      },
      [=](QPainter& p) {
        Axes(p);
        // Both branches give 0.85 at x = 0.4, so the plateau joins the slope without a step; the
        // curve ends at 0.07.
        Courbe(
            p, graphe, [](double x) { return x < 0.4 ? 0.85 : 0.85 - (x - 0.4) * 1.3; }, kRougeSombre);
      },
      // Bode views.
      [=](QPainter& p) {
        Axes(p);
        Courbe(
            p, graphe, [](double x) { return x < 0.5 ? 0.8 : 0.8 - (x - 0.5) * 1.4; }, kBleu);
      },
      [=](QPainter& p) {
        Axes(p);
        // A logistic step centred on 0.5, falling from about 0.9 to 0.1.
        Courbe(
            p, graphe, [](double x) { return 0.9 - 0.8 / (1 + std::exp(-(x - 0.5) * 10)); }, kVert);
      },
      [](QPainter& p) {
        Axes(p);
        p.setPen(Trait(kViolet, 3));
        p.setBrush(Qt::NoBrush);
        // The negative span takes the lower half of the circle, from right to left.
        p.drawArc(QRectF(14, 14, 36, 36), 0, -180 * 16);
      },
      [=](QPainter& p) {
        Axes(p);
        Courbe(
            p, graphe, [](double x) { return 0.1 + 0.8 * x * x * x; }, kOrange);
      },
      [](QPainter& p) {
        Axes(p);
        p.setPen(Trait(kBleu, 3));
        p.drawPolyline(QPolygonF({{14, 16}, {24, 16}, {24, 28}, {36, 28}, {36, 40}, {52, 40}}));
      },
      [](QPainter& p) {
        Axes(p);
        p.setPen(Trait(kBleu, 3));
        p.drawLine(QPointF(14, 46), QPointF(52, 14));
      },
      [](QPainter& p) { Graduations(p, false, false); },
      [](QPainter& p) { Graduations(p, true, false); },
      // The program's own measurement files.
      [](QPainter& p) {
        Disquette(p, kOrange);
        Courbe(
            p, {20, 34, 24, 16}, [](double x) { return 0.5 + 0.5 * std::sin(6.3 * x); }, kBleu, 2.5);
      },
      [](QPainter& p) {
        p.setPen(Trait(kEncre, 2));
        p.setBrush(QColor(240, 200, 90));
        p.drawPolygon(QPolygonF({{8, 16}, {24, 16}, {28, 22}, {54, 22}, {54, 52}, {8, 52}}));
        p.setBrush(QColor(250, 222, 130));
        // The front flap is drawn last and covers the back except for its upper part and tab.
        p.drawPolygon(QPolygonF({{8, 52}, {16, 30}, {60, 30}, {54, 52}}));
      },
      // Impedance mode and its views.
      [](QPainter& p) { Resistance(p, 32, kRougeSombre); },
      [](QPainter& p) {
        Axes(p);
        Resistance(p, 26, kBleu);
      },
      [](QPainter& p) {
        Axes(p);
        p.setPen(Trait(kViolet, 3));
        p.setBrush(Qt::NoBrush);
        // Upper half-ellipses 10 wide at a pitch of 9 overlap by one pixel, so the turns join into
        // one coil.
        for (int i = 0; i < 4; ++i) p.drawArc(QRectF(16 + 9 * i, 20, 10, 14), 0, 180 * 16);
      },
      [=](QPainter& p) {
        Axes(p);
        // A valley: 0.9 at both ends and 0.1 in the middle.
        Courbe(
            p, graphe, [](double x) { return 0.1 + 0.8 * std::abs(2 * x - 1); }, kBleu);
      },
      [=](QPainter& p) {
        Axes(p);
        Courbe(
            p, graphe, [](double x) { return 0.5 + 0.4 * std::tanh((0.5 - x) * 8); }, kViolet);
      },
      [](QPainter& p) {
        Axes(p);
        p.setPen(Trait(kOrange, 3));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(16, 20, 36, 36), 0, 180 * 16);
      },
      [](QPainter& p) { Graduations(p, true, true); },
      [](QPainter& p) { Graduations(p, false, true); },
      // The Calc transfer when only the older suite is installed, and when both or none are.
      [](QPainter& p) { Tableur(p, kBleu); },
      [](QPainter& p) { Tableur(p, QColor(120, 128, 140)); },
  }};
}

// The frame of a face: raised when up or disabled, sunken when clicked or down.
void Cadre(QPainter& p, TFaceBouton face) {
  // The disabled face shares the raised background; only its greyed icon sets it apart.
  const QColor fond = face == faceCliquee ? kFondClique : face == faceEnfoncee ? kFondEnfonce : kFondHaut;
  p.fillRect(QRect(0, 0, kCoteCellule, kCoteCellule), fond);
  const bool enfonce = face == faceCliquee || face == faceEnfoncee;
  p.setPen(QPen(enfonce ? kOmbre : kClair, 2));
  // Drawn one pixel inside the border so that the 2-pixel pen stays within the cell.
  p.drawLine(1, 1, kCoteCellule - 2, 1);
  p.drawLine(1, 1, 1, kCoteCellule - 2);
  p.setPen(QPen(enfonce ? kClair : kOmbre, 2));
  // Drawn after the top and left edges, these two take the corners where the colours meet.
  p.drawLine(1, kCoteCellule - 2, kCoteCellule - 2, kCoteCellule - 2);
  p.drawLine(kCoteCellule - 2, 1, kCoteCellule - 2, kCoteCellule - 2);
}

// The icon in light greys for the disabled face.
QImage IconeGrisee(const TDessinIcone& icone) {
  // The image starts transparent and holds the icon alone, so the frame already on the sheet shows
  // through around it.
  QImage image(kCoteCellule, kCoteCellule, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    // The inner block ends the painter before the pixels are read and rewritten directly.
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    icone(p);
  }
  for (int y = 0; y < image.height(); ++y) {
    auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const int a = qAlpha(ligne[x]);
      if (a == 0) continue;
      // Maps grey 0 to 255 onto 150 to 230. An opaque outline pixel of 40, 48, 72 has grey 49 and
      // becomes 165.
      const int g = 150 + qGray(ligne[x]) * 80 / 255;  // premultiplied grey, lightened
      // Scaling by alpha keeps each component at or below it, as the premultiplied format
      // requires, and preserves the smooth edges.
      const int v = g * a / 255;
      ligne[x] = qRgba(v, v, v, a);
    }
  }
  return image;
}

}  // namespace feuille_faces

QImage DessineFeuilleFaces() {
  QImage feuille(kLargeurFeuille, kHauteurFeuille, QImage::Format_ARGB32_Premultiplied);
  feuille.fill(feuille_faces::kFondHaut);
  const auto icones = feuille_faces::Icones();
  QPainter p(&feuille);
  for (int ligne = 0; ligne < kLignesFeuille; ++ligne) {
    // The face's enumerator is also its column, so renumbering the faces would move them on the
    // sheet.
    for (int face = faceHaut; face <= faceEnfoncee; ++face) {
      // Each cell gets its own state: the restore undoes the shift, the clip and whatever pens or
      // hints the icon set.
      p.save();
      p.translate(face * kCoteCellule, ligne * kCoteCellule);
      // Set before the icon's shift, so the clip stays on the cell and a displaced icon cannot
      // spill into its neighbours.
      p.setClipRect(QRect(0, 0, kCoteCellule, kCoteCellule));
      feuille_faces::Cadre(p, static_cast<TFaceBouton>(face));
      // Turned on only after the frame, whose straight edges are thus drawn without smoothing.
      p.setRenderHint(QPainter::Antialiasing);
      if (face == faceInactive) {
        p.drawImage(0, 0, feuille_faces::IconeGrisee(icones[static_cast<std::size_t>(ligne)]));
      } else {
        // Clicked and down faces show the icon pressed in by two pixels.
        if (face != faceHaut) p.translate(2, 2);
        icones[static_cast<std::size_t>(ligne)](p);
      }
      p.restore();
    }
  }
  // The painter must release the image before it is converted.
  p.end();
  return feuille.convertToFormat(QImage::Format_RGB888);
}

// Returns a null image when the resource is absent or cannot be read, which callers can test with
// isNull.
QImage FeuilleFacesLivree() {
  QImage feuille(QStringLiteral(":/measurements/tool_bar_faces.png"));
  if (feuille.isNull()) return {};
  return feuille.convertToFormat(QImage::Format_RGB888);
}
