/*
 * Draws a bar button from its glyph strip: the button's state picks a face, and one drawing
 * routine serves both the paint event and the pictures returned by ImageDeFace.
 */
#include "shell/bar_button.h"

#include <QPainter>
#include <algorithm>

TBoutonBarre::TBoutonBarre(QWidget* parent) : QToolButton(parent) {}

int TBoutonBarre::FaceCourante() const {
  // The order is a priority: a disabled button shows face 1 even when checked.
  if (!isEnabled()) return 1;
  if (isDown()) return 2;
  if (isChecked()) return 3;
  return 0;
}

QImage TBoutonBarre::ImageDeFace(int face) const {
  QImage image(size(), QImage::Format_RGB32);
  image.fill(palette().color(backgroundRole()));
  QPainter p(&image);
  DessineFace(p, face);
  return image;
}

void TBoutonBarre::paintEvent(QPaintEvent* event) {
  if (Glyph.isNull()) {
    QToolButton::paintEvent(event);
    return;
  }
  QPainter p(this);
  DessineFace(p, FaceCourante());
}

void TBoutonBarre::resizeEvent(QResizeEvent* event) {
  QToolButton::resizeEvent(event);
  Width = width();
  Height = height();
}

void TBoutonBarre::DessineFace(QPainter& p, int face) const {
  if (Glyph.isNull()) return;
  const int n = std::max(NumGlyphs, 1);
  const int g = Glyph.width() / n;
  // A number beyond the strip shows its last face. With four faces in 136 pixels, g is 34 and face
  // 2 starts at 68.
  face = std::clamp(face, 0, n - 1);
  // The face is centred on the button (margin -1): its outer pixels are not seen.
  p.drawImage((width() - g) / 2, (height() - Glyph.height()) / 2, Glyph, face * g, 0, g, Glyph.height());
}
