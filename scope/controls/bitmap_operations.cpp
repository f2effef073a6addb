/*
 * Shrinks, flood-fills, smooths and samples bitmaps directly on their QImage pixels. For a 3-D
 * face the picture is drawn large, its corners are filled by RemplitCoins and ReductionMoyenne
 * then averages it down, so that the rounded edges blend into the panel colour. The functions
 * share no state: the images passed in carry everything from one step to the next.
 */
#include "scope/controls/bitmap_operations.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/numerics.h"

using platform::TColor;

namespace {

// Only these two layouts are handled by the pixel loops: three bytes in red, green, blue order, or
// one QRgb per pixel.
bool LuSurPlace(QImage::Format f) { return f == QImage::Format_RGB888 || f == QImage::Format_RGB32; }

}  // namespace

void ReductionMoyenne(const QImage& source, QImage& dest) {
  if (source.isNull() || dest.isNull()) return;
  // RGB888 and RGB32 pictures, those of the buttons and icons, are read and written in place;
  // the other formats go through an RGB32 copy, with the same averages.
  const QImage src =
      LuSurPlace(source.format()) ? source : source.convertToFormat(QImage::Format_RGB32);
  const bool ecritSurPlace = LuSurPlace(dest.format());
  const int sw = src.width(), sh = src.height(), dw = dest.width(), dh = dest.height();
  QImage out = ecritSurPlace ? QImage() : QImage(dw, dh, QImage::Format_RGB32);
  QImage& cible = ecritSurPlace ? dest : out;
  const bool cible888 = cible.format() == QImage::Format_RGB888;
  const bool source888 = src.format() == QImage::Format_RGB888;
  for (int y = 0; y < dh; ++y) {
    // Boxes follow each other without a gap when shrinking: 80 rows into 30 give rows 0-1, 2-4,
    // 5-7 and so on. The max keeps at least one row in a box when dest is the larger image, which
    // then repeats source rows.
    const int y0 = y * sh / dh, y1 = std::max(y0 + 1, (y + 1) * sh / dh);
    uchar* ligneCible = cible.scanLine(y);
    for (int x = 0; x < dw; ++x) {
      const int x0 = x * sw / dw, x1 = std::max(x0 + 1, (x + 1) * sw / dw);
      long rs = 0, gs = 0, bs = 0, n = 0;
      for (int yy = y0; yy < y1 && yy < sh; ++yy) {
        const uchar* ligne = src.constScanLine(yy);
        for (int xx = x0; xx < x1 && xx < sw; ++xx) {
          if (source888) {
            const uchar* p = ligne + 3 * static_cast<qsizetype>(xx);
            rs += p[0];
            gs += p[1];
            bs += p[2];
          } else {
            const QRgb c = reinterpret_cast<const QRgb*>(ligne)[xx];
            rs += qRed(c);
            gs += qGreen(c);
            bs += qBlue(c);
          }
          ++n;
        }
      }
      if (n == 0) n = 1;
      const int r = static_cast<int>(rs / n), g = static_cast<int>(gs / n),
                b = static_cast<int>(bs / n);
      if (cible888) {
        uchar* p = ligneCible + 3 * static_cast<qsizetype>(x);
        p[0] = static_cast<uchar>(r);
        p[1] = static_cast<uchar>(g);
        p[2] = static_cast<uchar>(b);
      } else {
        reinterpret_cast<QRgb*>(ligneCible)[x] = qRgb(r, g, b);
      }
    }
  }
  if (!ecritSurPlace) dest = out.convertToFormat(dest.format());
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
  // Without this return the loop would never end: a repainted pixel would still match cible and
  // push its neighbours again.
  if (cible == nouvelle) return;
  std::vector<QPoint> pile{QPoint(x, y)};
  while (!pile.empty()) {
    const QPoint p = pile.back();
    pile.pop_back();
    if (p.x() < 0 || p.y() < 0 || p.x() >= w || p.y() >= h) continue;
    // A pixel can be on the stack several times, pushed by different neighbours; once repainted it
    // fails this test, so it spreads only once. Alpha is forced on both sides so that only the
    // colour counts.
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

void lisseBitmap(const QImage& source, QImage& destination, float poids) {
  if (source.isNull()) return;
  // src holds its own reference to the pixels, so source and destination may be the same image.
  const QImage src = source.format() == QImage::Format_RGB888 ? source : source.convertToFormat(QImage::Format_RGB888);
  const int w = src.width(), h = src.height();
  destination = QImage(w, h, QImage::Format_RGB888);
  for (int j = 0; j < h; ++j) {
    uchar* sortie = destination.scanLine(j);
    for (int i = 0; i < w; ++i) {
      float somme[3] = {0, 0, 0};
      float poidsTotal = 0;
      for (int y = std::max(0, j - 1); y <= std::min(h - 1, j + 1); ++y) {
        const uchar* ligne = src.constScanLine(y);
        for (int x = std::max(0, i - 1); x <= std::min(w - 1, i + 1); ++x) {
          const float p = (x == i && y == j) ? 1.0f : poids;
          for (int c = 0; c < 3; ++c) somme[c] += p * static_cast<float>(ligne[3 * x + c]);
          // The weights really used are summed, so the borders do not darken: with poids 0.5 the
          // total is 5 inside the image and 2.5 at a corner.
          poidsTotal += p;
        }
      }
      for (int c = 0; c < 3; ++c)
        sortie[3 * i + c] =
            static_cast<uchar>(std::clamp<std::int32_t>(platform::Round32(somme[c] / poidsTotal), 0, 255));
    }
  }
}
