/*
 * Paints the latest picture, scaled, into a rectangle of the widget over a black ground. The
 * setters only store their value and ask for a repaint; paintEvent combines picture, rectangle and
 * fraction. The derived window adds dragging with the mouse.
 */
#include "platform/media/video_window.h"

#include <QMouseEvent>
#include <QPainter>

TFicheEcranVideo* FicheEcranVideo = nullptr;

TSurfaceVideo::TSurfaceVideo(QWidget* parent) : QWidget(parent) {
  // Qt then does not erase the background, so paintEvent must cover the whole widget; its black
  // fill does that.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TSurfaceVideo::MontreImage(const QImage& image) {
  image_ = image;
  // Qt merges pending updates, so of several quick frames only the last may be painted.
  update();
}

void TSurfaceVideo::SetRectRendu(const QRect& r) {
  rectRendu_ = r;
  update();
}

void TSurfaceVideo::SetRectFraction(const QRectF& r) {
  rectFraction_ = r;
  update();
}

void TSurfaceVideo::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
  if (image_.isNull() || rectRendu_.isEmpty()) return;
  // A rectangle 640 wide at 0 with a fraction from 0.25 and 0.5 wide gives x = 160 and width 320.
  // The whole picture is stretched into it.
  const QRectF cible(rectRendu_.x() + rectFraction_.x() * rectRendu_.width(),
                     rectRendu_.y() + rectFraction_.y() * rectRendu_.height(),
                     rectFraction_.width() * rectRendu_.width(),
                     rectFraction_.height() * rectRendu_.height());
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(cible, image_);
}

TFicheEcranVideo::TFicheEcranVideo(QWidget* parent) : TSurfaceVideo(parent) {
  setWindowTitle(QStringLiteral("Vidéo"));
}

TFicheEcranVideo::~TFicheEcranVideo() {
  // Another window may be the registered one, and its pointer must stay.
  if (FicheEcranVideo == this) FicheEcranVideo = nullptr;
}

void TFicheEcranVideo::FormMouseDown(Qt::MouseButton bouton, int X, int Y) {
  // Only the left button drags, and only a window of the normal style.
  if (bouton != Qt::LeftButton || windowFlags().testFlag(Qt::WindowStaysOnTopHint)) return;
  modeSouris = 1;
  x0Souris = X;
  y0Souris = Y;
  top0 = y();
  left0 = x();
}

void TFicheEcranVideo::FormMouseMove(int X, int Y) {
  if (modeSouris != 1 || (X == x0Souris && Y == y0Souris)) return;
  // Positions are relative to the window, which follows the mouse. From left0 = 100 and a press at
  // X = 10, X = 15 moves it to 105 and the pointer is at 10 again; hence left0 and top0 are
  // refreshed but the press point is not.
  move(left0 + X - x0Souris, top0 + Y - y0Souris);  // same width and height
  left0 = x();
  top0 = y();
}

void TFicheEcranVideo::FormMouseUp() { modeSouris = 0; }

void TFicheEcranVideo::mousePressEvent(QMouseEvent* e) {
  FormMouseDown(e->button(), e->position().toPoint().x(), e->position().toPoint().y());
}

void TFicheEcranVideo::mouseMoveEvent(QMouseEvent* e) {
  FormMouseMove(e->position().toPoint().x(), e->position().toPoint().y());
}

void TFicheEcranVideo::mouseReleaseEvent(QMouseEvent*) { FormMouseUp(); }
