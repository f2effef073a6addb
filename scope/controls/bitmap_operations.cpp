#include "scope/controls/bitmap_operations.h"

#include <algorithm>
#include <vector>

using platform::TColor;

void ReductionMoyenne(const QImage& source, QImage& dest) {
  if (source.isNull() || dest.isNull()) return;
  const QImage src = source.convertToFormat(QImage::Format_RGB32);
  const int sw = src.width(), sh = src.height(), dw = dest.width(), dh = dest.height();
  QImage out(dw, dh, QImage::Format_RGB32);
  for (int y = 0; y < dh; ++y) {
    const int y0 = y * sh / dh, y1 = std::max(y0 + 1, (y + 1) * sh / dh);
    for (int x = 0; x < dw; ++x) {
      const int x0 = x * sw / dw, x1 = std::max(x0 + 1, (x + 1) * sw / dw);
      long rs = 0, gs = 0, bs = 0, n = 0;
      for (int yy = y0; yy < y1 && yy < sh; ++yy) {
        const auto* ligne = reinterpret_cast<const QRgb*>(src.constScanLine(yy));
        for (int xx = x0; xx < x1 && xx < sw; ++xx) {
          rs += qRed(ligne[xx]);
          gs += qGreen(ligne[xx]);
          bs += qBlue(ligne[xx]);
          ++n;
        }
      }
      if (n == 0) n = 1;
      out.setPixel(x, y, qRgb(static_cast<int>(rs / n), static_cast<int>(gs / n),
                              static_cast<int>(bs / n)));
    }
  }
  dest = out.convertToFormat(dest.format());
}

TColor CouleurPixel(const QImage& image, int x, int y) {
  return platform::FromQColor(QColor(image.pixel(x, y)));
}

QImage Bitmap24(int w, int h, TColor couleur) {
  QImage image(std::max(w, 1), std::max(h, 1), QImage::Format_RGB888);
  image.fill(platform::ToQColor(couleur));
  return image;
}

void RemplissageSurface(QImage& image, int x, int y, TColor couleur) {
  const int w = image.width(), h = image.height();
  if (x < 0 || y < 0 || x >= w || y >= h) return;
  const QRgb cible = image.pixel(x, y) | 0xFF000000u;
  const QRgb nouvelle = platform::ToQColor(couleur).rgb() | 0xFF000000u;
  if (cible == nouvelle) return;
  std::vector<QPoint> pile{QPoint(x, y)};
  while (!pile.empty()) {
    const QPoint p = pile.back();
    pile.pop_back();
    if (p.x() < 0 || p.y() < 0 || p.x() >= w || p.y() >= h) continue;
    if ((image.pixel(p) | 0xFF000000u) != cible) continue;
    image.setPixel(p, nouvelle);
    pile.emplace_back(p.x() + 1, p.y());
    pile.emplace_back(p.x() - 1, p.y());
    pile.emplace_back(p.x(), p.y() + 1);
    pile.emplace_back(p.x(), p.y() - 1);
  }
}

void RemplitCoins(QImage& image, TColor couleur) {
  const int w = image.width(), h = image.height();
  RemplissageSurface(image, 0, 0, couleur);
  RemplissageSurface(image, w - 1, 0, couleur);
  RemplissageSurface(image, 0, h - 1, couleur);
  RemplissageSurface(image, w - 1, h - 1, couleur);
}
