/*
 * Paints four small illustrations, each into a new pixmap of the size asked for. A picture starts
 * as a canvas filled with the common background colour, then the painter is scaled so that the
 * shapes can keep fixed design coordinates whatever the size. The shapes go on from back to front,
 * later ones covering earlier ones. The two wiring pictures share a 196-unit box and the helpers
 * for case, wire, socket and caption; the door and the transfer set scales of 64 and 96 units
 * themselves. No state is kept between calls.
 */
#include "shell/dialog_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

const QColor kFond(0xF4, 0xF6, 0xF8);
const QColor kBoitier(0x3A, 0x4A, 0x5C);
const QColor kFacade(0xD8, 0xDE, 0xE6);
const QColor kFilBleu(0x20, 0x60, 0xC0);
const QColor kFilVert(0x18, 0x90, 0x40);
const QColor kRouge(0xC8, 0x20, 0x20);

QPixmap Toile(const QSize& taille) {
  QPixmap image(taille);
  // A new QPixmap holds undefined pixels, so the fill must come before any painting.
  image.fill(kFond);
  return image;
}

// Paints in a 196 × 196 box scaled to the picture.
void Echelle(QPainter& p, const QSize& taille) {
  p.setRenderHint(QPainter::Antialiasing, true);
  // Width and height scale apart: a picture of 392 × 196 is stretched to double width, circles
  // included.
  p.scale(taille.width() / 196.0, taille.height() / 196.0);
}

void Police(QPainter& p, int pixels, bool gras = false) {
  QFont police(QStringLiteral("Arial"));
  // A pixel size is scaled with the painter, so text keeps its proportion to the shapes: 11 gives
  // 22 pixels in a 392 × 392 picture.
  police.setPixelSize(pixels);
  police.setBold(gras);
  p.setFont(police);
}

// A socket: a ring with its name above.
void Borne(QPainter& p, const QPointF& centre, const QString& nom, const QColor& couleur) {
  p.setPen(QPen(Qt::black, 1.2));
  p.setBrush(couleur);
  p.drawEllipse(centre, 7, 7);
  p.setBrush(Qt::black);
  p.drawEllipse(centre, 2.5, 2.5);
  p.setPen(Qt::black);
  Police(p, 11, true);
  // The name's box lies from 24 to 10 units above the centre, clear of the ring, whose radius is
  // 7.
  p.drawText(QRectF(centre.x() - 20, centre.y() - 24, 40, 14), Qt::AlignCenter, nom);
}

// A wire from a to b, sagging below them.
void Fil(QPainter& p, const QPointF& a, const QPointF& b, double creux, const QColor& couleur) {
  QPainterPath fil;
  fil.moveTo(a);
  // With both control points lowered by creux, a wire between level ends hangs three quarters of
  // it at the middle: 58 gives 43.5 units.
  fil.cubicTo(a + QPointF(0, creux), b + QPointF(0, creux), b);
  // Without this the curve would be filled with the brush left by the shape drawn before it.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(couleur, 3.2, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(fil);
}

void Boitier(QPainter& p, const QString& nom) {
  p.setPen(Qt::NoPen);
  p.setBrush(kBoitier);
  p.drawRoundedRect(QRectF(8, 14, 180, 116), 10, 10);
  p.setBrush(kFacade);
  p.drawRoundedRect(QRectF(16, 36, 164, 86), 6, 6);
  // Text is drawn with the pen, which was switched off for the two rectangles.
  p.setPen(Qt::white);
  Police(p, 14, true);
  p.drawText(QRectF(8, 14, 180, 22), Qt::AlignCenter, nom);
}

void Legende(QPainter& p, const QString& texte) {
  p.setPen(QColor(0x30, 0x30, 0x30));
  Police(p, 12);
  p.drawText(QRectF(6, 150, 184, 44), Qt::AlignCenter | Qt::TextWordWrap, texte);
}

}  // namespace

QPixmap ImageConseilsQL7(const QSize& taille, bool anglais) {
  QPixmap image = Toile(taille);
  QPainter p(&image);
  Echelle(p, taille);
  Boitier(p, QStringLiteral("TORVA QL7"));
  const QPointF sa1(40, 66), sa2(76, 66), ea0(120, 66), ea1(156, 66);
  // Wires come before sockets so that the rings cover their ends. The unequal sags, 58 and 40,
  // keep the two loops apart at their lowest points.
  Fil(p, sa1, ea0, 58, kFilBleu);
  Fil(p, sa2, ea1, 40, kFilVert);
  Borne(p, sa1, QStringLiteral("SA1"), QColor(0xE8, 0xC0, 0x40));
  Borne(p, sa2, QStringLiteral("SA2"), QColor(0xE8, 0xC0, 0x40));
  Borne(p, ea0, QStringLiteral("EA0"), QColor(0xB0, 0xB8, 0xC0));
  Borne(p, ea1, QStringLiteral("EA1"), QColor(0xB0, 0xB8, 0xC0));
  Legende(p, anglais ? QStringLiteral("SA1 \u2192 EA0 and SA2 \u2192 EA1") : QStringLiteral("SA1 \u2192 EA0 et SA2 \u2192 EA1"));
  return image;
}

QPixmap ImageConseilsTelmar(const QSize& taille, bool anglais) {
  QPixmap image = Toile(taille);
  QPainter p(&image);
  Echelle(p, taille);
  Boitier(p, QStringLiteral("TORVA TELMAR"));
  const QPointF s1(36, 62), s2(70, 62), masse(52, 104);
  const QPointF v1Rouge(120, 62), v1Noir(120, 100), v2Rouge(158, 62), v2Noir(158, 100);
  Fil(p, s1, v1Rouge, 44, kFilBleu);
  Fil(p, s2, v2Rouge, 30, kFilVert);
  Fil(p, masse, v1Noir, 18, Qt::black);
  // The second black terminal reaches the ground through the first one, not by a wire of its own.
  Fil(p, v1Noir, v2Noir, 14, Qt::black);
  Borne(p, s1, anglais ? QStringLiteral("Out 1") : QStringLiteral("Sortie 1"), QColor(0xE8, 0xC0, 0x40));
  Borne(p, s2, anglais ? QStringLiteral("Out 2") : QStringLiteral("Sortie 2"), QColor(0xE8, 0xC0, 0x40));
  Borne(p, masse, anglais ? QStringLiteral("Ground") : QStringLiteral("Masse"), QColor(0x40, 0x40, 0x40));
  Borne(p, v1Rouge, QStringLiteral("V1"), kRouge);
  Borne(p, v2Rouge, QStringLiteral("V2"), kRouge);
  // The black terminals carry no name; the caption below speaks of them instead.
  Borne(p, v1Noir, QString(), QColor(0x20, 0x20, 0x20));
  Borne(p, v2Noir, QString(), QColor(0x20, 0x20, 0x20));
  Legende(p, anglais ? QStringLiteral("1 \u2192 V1, 2 \u2192 V2, black terminals to the ground")
                     : QStringLiteral("1 \u2192 V1, 2 \u2192 V2, bornes noires \u00e0 la masse"));
  return image;
}

QPixmap ImageQuitter(const QSize& taille) {
  QPixmap image = Toile(taille);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.scale(taille.width() / 64.0, taille.height() / 64.0);
  // The door frame and the door swung open.
  p.setPen(QPen(QColor(0x50, 0x38, 0x20), 2.5));
  p.setBrush(QColor(0x20, 0x28, 0x30));
  p.drawRect(QRectF(10, 8, 26, 48));
  // The left edge coincides with the frame's, from 8 to 56, as the hinge; the free edge runs
  // lower, from 13 to 60, which makes the door look open.
  QPainterPath porte;
  porte.moveTo(10, 8);
  porte.lineTo(24, 13);
  porte.lineTo(24, 60);
  porte.lineTo(10, 56);
  porte.closeSubpath();
  p.setBrush(QColor(0xB0, 0x78, 0x40));
  p.drawPath(porte);
  p.setBrush(QColor(0xF0, 0xD0, 0x60));
  // The pen stays off for the arrow as well.
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPointF(21, 36), 1.8, 1.8);
  // The arrow leaving.
  QPainterPath fleche;
  // The tail starts at 30, inside the opening that ends at 36, so the arrow seems to come out of
  // it.
  fleche.moveTo(30, 29);
  fleche.lineTo(46, 29);
  fleche.lineTo(46, 22);
  fleche.lineTo(59, 33);
  fleche.lineTo(46, 44);
  fleche.lineTo(46, 37);
  fleche.lineTo(30, 37);
  fleche.closeSubpath();
  p.setBrush(kRouge);
  p.drawPath(fleche);
  return image;
}

QPixmap ImageTransfert(const QSize& taille) {
  QPixmap image = Toile(taille);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.scale(taille.width() / 96.0, taille.height() / 96.0);
  // The sheet of curves.
  p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1.2));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(6, 14, 42, 52));
  QPainterPath courbe;
  courbe.moveTo(10, 46);
  // One period takes 22 steps, so 34 steps draw about one and a half waves, between heights 26 and
  // 54, inside the sheet.
  for (int i = 1; i <= 34; ++i) courbe.lineTo(10 + i, 40 - 14 * std::sin(i * M_PI / 11));
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kFilBleu, 2));
  p.drawPath(courbe);
  // The other program's window.
  p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1.2));
  p.setBrush(QColor(0xE8, 0xEC, 0xF0));
  p.drawRect(QRectF(56, 34, 36, 40));
  p.setBrush(kBoitier);
  p.drawRect(QRectF(56, 34, 36, 7));
  // The arrow between them.
  QPainterPath fleche;
  fleche.moveTo(34, 76);
  fleche.cubicTo(40, 90, 62, 92, 70, 80);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kFilVert, 3, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(fleche);
  QPainterPath tete;
  // The shaft ends at (70, 80), inside this triangle, so its round cap is hidden by the head.
  tete.moveTo(74, 74);
  tete.lineTo(64, 78);
  tete.lineTo(73, 85);
  tete.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(kFilVert);
  p.drawPath(tete);
  return image;
}
