/*
 * Draws eight one-colour pictures from vector shapes and stamps them on button faces. Each shape
 * function works in a fixed 24 × 24 box and sets its own pen and brush. DessineIconeOutil fits
 * that box into the requested zone, picks the function and restores the painter afterwards.
 * PoseIconeSurFaces calls it once per face of a glyph strip, painting directly into the button's
 * glyph.
 */
#include "shell/bar_tool_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <algorithm>

#include "foundation/speed_button.h"

namespace {

// Shapes in a 24 × 24 box.
void Mosaique(QPainter& p, const QColor& c) {
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  for (const QRectF& r : {QRectF(3, 4, 8, 7), QRectF(13, 4, 8, 7), QRectF(3, 13, 8, 7), QRectF(13, 13, 8, 7)})
    p.drawRect(r);
}

void Nouveau(QPainter& p, const QColor& c) {
  // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock: the arc
  // runs from 110° over 290° to 400°, that is 40°, which leaves a gap of 70° at the top right.
  p.setPen(QPen(c, 2.4, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(4, 4, 16, 16), 110 * 16, 290 * 16);
  // The arrow head at the arc's start, pointing back along it.
  QPainterPath tete;
  tete.moveTo(4.2, 2.5);
  tete.lineTo(10.5, 6.0);
  tete.lineTo(4.6, 10.5);
  tete.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawPath(tete);
}

void Mesures(QPainter& p, const QColor& c) {
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(c, 1.8, Qt::SolidLine, Qt::SquareCap));
  p.drawLine(QPointF(4, 3), QPointF(4, 20));
  p.drawLine(QPointF(4, 20), QPointF(21, 20));
  QPainterPath courbe;
  courbe.moveTo(5, 15);
  courbe.cubicTo(8, 5, 11, 5, 13, 12);
  courbe.cubicTo(15, 18, 18, 17, 21, 7);
  p.setPen(QPen(c, 2.0, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(courbe);
}

void Options(QPainter& p, const QColor& c) {
  const QPointF centre(12, 12);
  QPainterPath roue;
  const int dents = 8;
  for (int i = 0; i < dents * 2; ++i) {
    // Sixteen sectors of 22.5° alternate between tooth (even i, radius 10.5) and gap (odd i,
    // radius 7.5). Sector 0 spans -11.25° to +11.25°. The end angle of one sector is the start
    // angle of the next, so the radius changes along a straight radial flank.
    const double a0 = (i - 0.5) * M_PI / dents;
    const double a1 = (i + 0.5) * M_PI / dents;
    const double r = i % 2 == 0 ? 10.5 : 7.5;
    const QPointF p0 = centre + QPointF(r * std::cos(a0), r * std::sin(a0));
    const QPointF p1 = centre + QPointF(r * std::cos(a1), r * std::sin(a1));
    if (i == 0)
      roue.moveTo(p0);
    else
      roue.lineTo(p0);
    roue.lineTo(p1);
  }
  roue.closeSubpath();
  roue.addEllipse(centre, 3.5, 3.5);
  // With the odd-even rule the inner circle, lying inside the wheel, becomes a hole through which
  // the button face shows.
  roue.setFillRule(Qt::OddEvenFill);
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawPath(roue);
}

void Configurations(QPainter& p, const QColor& c) {
  QPainterPath disquette;
  disquette.moveTo(3, 3);
  disquette.lineTo(18, 3);
  disquette.lineTo(21, 6);
  disquette.lineTo(21, 21);
  disquette.lineTo(3, 21);
  disquette.closeSubpath();
  disquette.addRect(QRectF(7, 3, 9, 6));     // the shutter
  disquette.addRect(QRectF(6, 13, 12, 8));   // the label
  // The odd-even rule turns the two rectangles into openings in the body. The small bar drawn last
  // is separate from this path, so it stays solid inside the upper opening.
  disquette.setFillRule(Qt::OddEvenFill);
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawPath(disquette);
  p.drawRect(QRectF(13, 4, 2, 4));
}

void Info(QPainter& p, const QColor& c) {
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(c, 2.0));
  p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawEllipse(QPointF(12, 7), 1.8, 1.8);
  p.drawRect(QRectF(10.5, 10, 3, 8));
}

void Aide(QPainter& p, const QColor& c) {
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(c, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // The two pages mirror each other about x = 12 and share the points (12, 7) and (12, 20), where
  // the spine is drawn.
  QPainterPath gauche;
  gauche.moveTo(12, 7);
  gauche.cubicTo(9, 4.5, 5, 4.5, 2, 6);
  gauche.lineTo(2, 19);
  gauche.cubicTo(5, 17.5, 9, 17.5, 12, 20);
  QPainterPath droite;
  droite.moveTo(12, 7);
  droite.cubicTo(15, 4.5, 19, 4.5, 22, 6);
  droite.lineTo(22, 19);
  droite.cubicTo(19, 17.5, 15, 17.5, 12, 20);
  p.drawPath(gauche);
  p.drawPath(droite);
  p.drawLine(QPointF(12, 7), QPointF(12, 20));
  p.setPen(QPen(c, 1.0));
  for (double y : {9.5, 12.5, 15.5}) {
    p.drawLine(QPointF(4.5, y), QPointF(9.5, y + 0.4));
    p.drawLine(QPointF(14.5, y + 0.4), QPointF(19.5, y));
  }
}

void Capture(QPainter& p, const QColor& c) {
  QPainterPath boitier;
  boitier.addRoundedRect(QRectF(2, 7, 20, 13), 2.5, 2.5);
  boitier.addRect(QRectF(8, 4, 8, 4));
  // The hump and the body overlap between y = 7 and y = 8. Winding fill keeps that strip solid,
  // where odd-even would cut it out.
  boitier.setFillRule(Qt::WindingFill);
  QPainterPath objectif;
  objectif.addEllipse(QPointF(12, 13.5), 4.5, 4.5);
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  // Subtracting the 4.5 circle and then drawing one of 2.4 leaves a transparent ring around the
  // lens.
  p.drawPath(boitier.subtracted(objectif));
  p.drawEllipse(QPointF(12, 13.5), 2.4, 2.4);
}

}  // namespace

void DessineIconeOutil(QPainter& p, const QRectF& zone, TIconeOutil icone, const QColor& couleur) {
  const double cote = std::min(zone.width(), zone.height());
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  // The square is centred before scaling: a 48 × 30 zone gives a side of 30, an offset of 9 from
  // the left edge and a scale of 1.25. The translation must come before the scale, otherwise it
  // would be scaled too.
  p.translate(zone.center().x() - cote / 2, zone.center().y() - cote / 2);
  p.scale(cote / 24.0, cote / 24.0);
  switch (icone) {
    case TIconeOutil::Mosaique: Mosaique(p, couleur); break;
    case TIconeOutil::Nouveau: Nouveau(p, couleur); break;
    case TIconeOutil::Mesures: Mesures(p, couleur); break;
    case TIconeOutil::Options: Options(p, couleur); break;
    case TIconeOutil::Configurations: Configurations(p, couleur); break;
    case TIconeOutil::Info: Info(p, couleur); break;
    case TIconeOutil::Aide: Aide(p, couleur); break;
    case TIconeOutil::Capture: Capture(p, couleur); break;
  }
  p.restore();
}

void PoseIconeSurFaces(TSpeedButton& bouton, TIconeOutil icone, const std::array<QColor, 4>& couleurs) {
  // Without a glyph there is nothing to paint on, and a face count of zero would divide by zero
  // below.
  if (bouton.Glyph.isNull() || bouton.NumGlyphs <= 0) return;
  const int largeur = bouton.Glyph.width() / bouton.NumGlyphs;
  const int hauteur = bouton.Glyph.height();
  // The icon fills most of the face, inside the bevel.
  const double cote = std::max(8.0, std::min(largeur, hauteur) * 0.72);
  QPainter p(&bouton.Glyph);
  // The bound of 4 keeps the index inside the colour array, whatever the strip's face count.
  for (int face = 0; face < bouton.NumGlyphs && face < 4; ++face) {
    // The clicked and down faces show the picture pressed one pixel in, as their captions are.
    const double decalage = face >= 2 ? 1.0 : 0.0;
    // For a 96 × 24 strip of four faces, each is 24 wide and the icon measures 17.28; face 2 is
    // centred at x = 48 + 12 + 1 = 61, y = 13.
    const QPointF centre(face * largeur + largeur / 2.0 + decalage, hauteur / 2.0 + decalage);
    DessineIconeOutil(p, QRectF(centre.x() - cote / 2, centre.y() - cote / 2, cote, cote), icone,
                      couleurs[static_cast<std::size_t>(face)]);
  }
}
