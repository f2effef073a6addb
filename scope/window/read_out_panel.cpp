#include "scope/window/read_out_panel.h"

#include <QPainter>

#include "platform/canvas/canvas.h"

QImage ImageVisiblePanneau(const QImage& picture) {
  if (picture.isNull()) return {};
  QImage image = picture.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      ligne[x] = (ligne[x] & 0xFFFFFFu) == 0 ? 0u : qRgba(qRed(ligne[x]), qGreen(ligne[x]), qBlue(ligne[x]), kOpacitePanneau);
  }
  return image;
}

TImagePanneau::TImagePanneau(QWidget* parent) : TImagePm(parent) {}

void TImagePanneau::paintEvent(QPaintEvent*) {
  if (Picture.isNull()) return;
  QPainter p(this);
  p.drawImage(0, 0, ImageVisiblePanneau(Picture));
}

TFichePanneau::TFichePanneau(QWidget* parent, int numPanneau)
    : QWidget(parent), numPanneau(numPanneau), iPanneau(new TImagePanneau(this)) {
  iPanneau->setObjectName(QStringLiteral("imagePanneauLecture"));
}

void TFichePanneau::Dimensionne(int largeur, int hauteur, platform::TColor couleurEcran) {
  resize(largeur, hauteur);
  iPanneau->setGeometry(0, 0, largeur, hauteur);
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
  if (premierShow && PlaceInitiale) setGeometry(PlaceInitiale(numPanneau));
  premierShow = false;
  QWidget::showEvent(event);
}

void TFichePanneau::resizeEvent(QResizeEvent* event) {
  iPanneau->setGeometry(0, 0, width(), height());
  QWidget::resizeEvent(event);
}
