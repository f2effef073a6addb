/*
 * Paints a miniature window into a new pixmap, in two columns over the set's background. The left
 * column depends on whether the screen colour is valid: a screen with grid and sine, or a panel
 * with two sample values. The right column holds a title and two buttons drawn by the same helper.
 * Positions derive from the requested size, while margins and pen widths are fixed in pixels.
 */
#include "shell/colour_set_preview.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

void Bouton(QPainter& p, const QRectF& r, const QColor& face, const QColor& texte, const QString& legende) {
  p.setPen(QPen(face.darker(150), 1));
  p.setBrush(face);
  p.drawRoundedRect(r, 2, 2);
  p.setPen(texte);
  p.drawText(r, Qt::AlignCenter, legende);
}

}  // namespace

QPixmap DessineApercuJeuCouleurs(const QSize& taille, const TApercuJeuCouleurs& jeu) {
  QPixmap image(taille);
  image.fill(jeu.fond);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  QFont police(QStringLiteral("Arial"));
  // The text follows the height, 10 pixels for a height of 60, but does not go below 7.
  police.setPixelSize(std::max(7, taille.height() / 6));
  p.setFont(police);
  const double w = taille.width();
  const double h = taille.height();
  // For a width of 200 the left column covers 3 to 101 and the right one 107 to 197, a margin on
  // each side of the split at 104.
  const double marge = 3;
  // The screen on the left for a scope set, a panel of the generator's values otherwise.
  const QRectF gauche(marge, marge, w * 0.52 - 2 * marge, h - 2 * marge);
  if (jeu.ecran.isValid()) {
    p.setPen(Qt::NoPen);
    p.setBrush(jeu.ecran);
    p.drawRect(gauche);
    // The grid contrasts with the screen: darker lines on a light one, lighter lines otherwise.
    p.setPen(QPen(jeu.ecran.lightness() > 128 ? jeu.ecran.darker(130) : jeu.ecran.lighter(170), 0.6));
    for (int i = 1; i < 4; ++i) {
      const double x = gauche.left() + gauche.width() * i / 4;
      p.drawLine(QPointF(x, gauche.top()), QPointF(x, gauche.bottom()));
    }
    const double ym = gauche.center().y();
    p.drawLine(QPointF(gauche.left(), ym), QPointF(gauche.right(), ym));
    QPainterPath sinus;
    for (int i = 0; i <= 40; ++i) {
      // Forty steps of π/10 make two full periods. The sine is subtracted because y grows
      // downwards, so the first crest, at i = 5, lies above the middle line at an eighth of the
      // width.
      const QPointF pt(gauche.left() + gauche.width() * i / 40, ym - gauche.height() * 0.32 * std::sin(i * M_PI / 10));
      if (i == 0)
        sinus.moveTo(pt);
      else
        sinus.lineTo(pt);
    }
    p.setPen(QPen(QColor(0xFF, 0xFF, 0x60), 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(sinus);
  } else {
    p.setPen(QPen(jeu.panneau.darker(140), 1));
    p.setBrush(jeu.panneau);
    p.drawRoundedRect(gauche, 3, 3);
    p.setPen(jeu.titres);
    p.drawText(gauche.adjusted(2, 1, -2, -gauche.height() / 2), Qt::AlignCenter, QStringLiteral("1.000 kHz"));
    p.drawText(gauche.adjusted(2, gauche.height() / 2, -2, -1), Qt::AlignCenter, QStringLiteral("2.00 V"));
  }
  // The panel of buttons on the right: a title, a button down and a button up.
  const QRectF droite(w * 0.52 + marge, marge, w * 0.48 - 2 * marge, h - 2 * marge);
  p.setPen(QPen(jeu.panneau.darker(140), 1));
  p.setBrush(jeu.panneau);
  p.drawRoundedRect(droite, 3, 3);
  const double ligne = droite.height() / 3;
  p.setPen(jeu.titres);
  p.drawText(QRectF(droite.left(), droite.top(), droite.width(), ligne), Qt::AlignCenter, QStringLiteral("MODE"));
  // For a height of 60 the panel is 54 high and each row 18: the buttons take 16 and 15 pixels,
  // leaving 2 between them and 3 below.
  Bouton(p, QRectF(droite.left() + 3, droite.top() + ligne, droite.width() - 6, ligne - 2), jeu.boutonBas, jeu.texteBas,
         QStringLiteral("ON"));
  Bouton(p, QRectF(droite.left() + 3, droite.top() + 2 * ligne, droite.width() - 6, ligne - 3), jeu.bouton, jeu.texte,
         QStringLiteral("OFF"));
  return image;
}
