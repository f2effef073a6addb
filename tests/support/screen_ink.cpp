/*
 * Reduces a screenshot to a bitmap of its bright points and scores how far two such bitmaps agree.
 * CouleurFond can supply the background that Encre needs, and Encre's results go to Accord. Encre
 * applies the same brightness test when it seeks the box and when it fills it, so the stored
 * points match the box.
 */
#include "tests/support/screen_ink.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace testing_support {

bool Brillant(QRgb p, QRgb fond) {
  // Only the sum of the channels counts, not the hue: over black, (60, 60, 60) gives 180 and is
  // ink, while (50, 60, 60) gives 170 and is not.
  return qRed(p) + qGreen(p) + qBlue(p) - (qRed(fond) + qGreen(fond) + qBlue(fond)) > 170;
}

TEncre Encre(const QImage& picture, QRgb fond, QRect dans) {
  const QImage image = picture.convertToFormat(QImage::Format_RGB32);
  dans = dans.isNull() ? image.rect() : dans.intersected(image.rect());
  // The box starts inside out so that the first ink point sets all four sides; x2 still at -1
  // means no ink was met.
  int x1 = dans.right() + 1, y1 = dans.bottom() + 1, x2 = -1, y2 = -1;
  for (int y = dans.top(); y <= dans.bottom(); ++y) {
    const auto* ligne = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = dans.left(); x <= dans.right(); ++x)
      if (Brillant(ligne[x], fond)) {
        x1 = std::min(x1, x), x2 = std::max(x2, x);
        y1 = std::min(y1, y), y2 = std::max(y2, y);
      }
  }
  TEncre e;
  if (x2 < 0) return e;
  e.largeur = x2 - x1 + 1, e.hauteur = y2 - y1 + 1;
  for (int y = y1; y <= y2; ++y) {
    const auto* ligne = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = x1; x <= x2; ++x) e.points.push_back(Brillant(ligne[x], fond));
  }
  return e;
}

double Accord(const TEncre& a, const TEncre& b) {
  return Accord(a, QRect(0, 0, a.largeur, a.hauteur), b, QRect(0, 0, b.largeur, b.hauteur));
}

double Accord(const TEncre& a, const QRect& dansA, const TEncre& b, const QRect& dansB) {
  if (a.vide() || b.vide() || dansA.isEmpty() || dansB.isEmpty() || std::abs(dansA.width() - dansB.width()) > 1 ||
      std::abs(dansA.height() - dansB.height()) > 1)
    return 0;
  const int la = dansA.width(), ha = dansA.height(), lb = dansB.width(), hb = dansB.height();
  // Points beyond the smaller part count as blank: for widths 10 and 11, the extra column agrees
  // only where the wider part has no ink.
  const int l = std::max(la, lb), h = std::max(ha, hb);
  int egaux = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < l; ++x)
      egaux += (x < la && y < ha && a.at(dansA.left() + x, dansA.top() + y)) ==
               (x < lb && y < hb && b.at(dansB.left() + x, dansB.top() + y));
  return static_cast<double>(egaux) / (l * h);
}

QRgb CouleurFond(const QImage& picture) {
  const QImage image = picture.convertToFormat(QImage::Format_RGB32);
  std::map<QRgb, int> comptes;
  // A screen is mostly runs of one colour: a run is counted at once.
  for (int y = 0; y < image.height(); y += 3) {
    const auto* ligne = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width();) {
      const QRgb p = ligne[x] & 0xFFFFFF;
      int n = 0;
      // x is left on the first sample of another colour, where the next run starts.
      for (; x < image.width() && (ligne[x] & 0xFFFFFF) == p; x += 3) ++n;
      comptes[p] += n;
    }
  }
  return std::max_element(comptes.begin(), comptes.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
}

}  // namespace testing_support
