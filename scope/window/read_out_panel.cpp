/*
 * Makes a see-through version of a picture and shows it in a child window that the user can drag.
 * The picture widget passes its mouse events to the panel holding it, so a press on either one
 * reaches the same Form methods: the press records the pointer and the panel's place, a move
 * computes a new place from them, and the release ends the drag. The converted picture is kept
 * between paints under the cache key of its source.
 */
#include "scope/window/read_out_panel.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "platform/canvas/canvas.h"
#include "platform/time_seam.h"

QImage ImageVisiblePanneau(const QImage& picture) {
  QImage image;
  ImageVisiblePanneauDans(picture, image);
  return image;
}

void ImageVisiblePanneauDans(const QImage& picture, QImage& cible) {
  if (picture.isNull()) {
    cible = QImage();
    return;
  }
  // Opaque and see-through pictures are read as they are; any other format as its ARGB32 copy.
  const bool luSurPlace = picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32;
  const QImage source = luSurPlace ? picture : picture.convertToFormat(QImage::Format_ARGB32);
  // A target whose pixels are shared would be deep-copied by scanLine just to be overwritten, so
  // it gets a new image. This also covers one ARGB32 image given as both arguments, since source
  // then shares its pixels.
  if (!cible.isDetached() || cible.size() != source.size() || cible.format() != QImage::Format_ARGB32)
    cible = QImage(source.size(), QImage::Format_ARGB32);
  if (cible.devicePixelRatio() != source.devicePixelRatio()) cible.setDevicePixelRatio(source.devicePixelRatio());
  const QRgb opacite = static_cast<QRgb>(kOpacitePanneau) << 24;
  for (int y = 0; y < source.height(); ++y) {
    const auto* ligne = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    auto* montre = reinterpret_cast<QRgb*>(cible.scanLine(y));
    for (int x = 0; x < source.width(); ++x) {
      const QRgb rgb = ligne[x] & 0xFFFFFFu;
      // ARGB32 is not premultiplied, so the colour stays whole beside the alpha: 0xFF00FF00
      // becomes 0xC800FF00, and 0xFF000000 becomes 0.
      montre[x] = rgb == 0 ? 0u : (opacite | rgb);
    }
  }
}

TImagePanneau::TImagePanneau(QWidget* parent) : TImagePm(parent) {}

void TImagePanneau::paintEvent(QPaintEvent*) {
  if (Picture.isNull()) return;
  if (visible_.isNull() || Picture.cacheKey() != cleVisible_) {
    ImageVisiblePanneauDans(Picture, visible_);
    cleVisible_ = Picture.cacheKey();
  }
  QPainter p(this);
  p.drawImage(0, 0, visible_);
}

namespace {

QPoint PositionDans(const QMouseEvent* event) { return event->position().toPoint(); }

}  // namespace

void TImagePanneau::mousePressEvent(QMouseEvent* event) {
  if (auto* p = qobject_cast<TFichePanneau*>(parentWidget())) {
    p->FormMouseDown(PositionDans(event).x(), PositionDans(event).y());
    event->accept();
  }
}

void TImagePanneau::mouseMoveEvent(QMouseEvent* event) {
  if (auto* p = qobject_cast<TFichePanneau*>(parentWidget())) {
    p->FormMouseMove(PositionDans(event).x(), PositionDans(event).y());
    event->accept();
  }
}

void TImagePanneau::mouseReleaseEvent(QMouseEvent* event) {
  if (auto* p = qobject_cast<TFichePanneau*>(parentWidget())) {
    p->FormMouseUp();
    event->accept();
  }
}

TFichePanneau::TFichePanneau(QWidget* parent, int& compteCreations)
    : QWidget(parent), numPanneau(++compteCreations), iPanneau(new TImagePanneau(this)) {
  iPanneau->setObjectName(QStringLiteral("imagePanneauLecture"));
  resize(kLargeurPanneauDessin, kHauteurPanneauDessin);
}

void TFichePanneau::FormMouseDown(int X, int Y) {
  modeSouris = 1;
  x0Souris = X;
  y0Souris = Y;
  left0 = x();
  top0 = y();
  raise();
}

void TFichePanneau::FormMouseMove(int X, int Y) {
  if (modeSouris == 1 && (X != x0Souris || Y != y0Souris)) {
    const QPoint max = PlaceMaximale ? PlaceMaximale() : QPoint(x(), y());
    // With the panel at 100 and grabbed at 10, a pointer at 25 gives 25 + 100 - 10 = 115. The
    // upper limit is applied last and wins over 0: a limit of -5 puts the panel at -5.
    const int left = std::min(std::max(0, X + left0 - x0Souris), max.x());
    const int top = std::min(std::max(0, Y + top0 - y0Souris), max.y());
    if (QPoint(left, top) != pos()) placeParUtilisateur = true;
    move(left, top);
    // Later positions are relative to the moved panel, so its new place becomes the base: after a
    // step from 100 to 115, a pointer at 15 gives 120, where the old base would give 105.
    left0 = x();
    top0 = y();
  }
  platform::ProcessMessages();
}

void TFichePanneau::FormMouseUp() { modeSouris = 0; }

void TFichePanneau::mousePressEvent(QMouseEvent* event) {
  FormMouseDown(PositionDans(event).x(), PositionDans(event).y());
  event->accept();
}

void TFichePanneau::mouseMoveEvent(QMouseEvent* event) {
  FormMouseMove(PositionDans(event).x(), PositionDans(event).y());
  event->accept();
}

void TFichePanneau::mouseReleaseEvent(QMouseEvent* event) {
  FormMouseUp();
  event->accept();
}

void TFichePanneau::Dimensionne(int largeur, int hauteur, platform::TColor couleurEcran) {
  resize(largeur, hauteur);
  iPanneau->setGeometry(0, 0, largeur, hauteur);
  // At least one pixel each way, as a QImage of zero width or height is null and cannot be painted
  // on.
  QImage image(std::max(1, largeur), std::max(1, hauteur), QImage::Format_RGB32);
  {
    platform::TCanvas c(&image);
    c.Brush.SetColor(couleurEcran);
    c.Pen.Color = platform::clBlack;
    c.Rectangle(0, 0, image.width(), image.height());
  }
  iPanneau->Picture = image;
  iPanneau->update();
}

void TFichePanneau::showEvent(QShowEvent* event) {
  // premierShow is cleared even when PlaceInitiale is empty, so a function set after the first
  // show is not called.
  if (premierShow && PlaceInitiale) setGeometry(PlaceInitiale(numPanneau));
  premierShow = false;
  QWidget::showEvent(event);
}

void TFichePanneau::resizeEvent(QResizeEvent* event) {
  iPanneau->setGeometry(0, 0, width(), height());
  QWidget::resizeEvent(event);
}
