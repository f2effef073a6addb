#pragma once
// A caption painted on a button's face, read off its pixels: whole when clear columns of the
// face's background lie between its ink and each side of the face; a caption too wide for the
// face runs into its edges.
#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

namespace testing_support {

// How far two colours lie apart (the sum over red, green and blue).
inline int EcartCouleursFace(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// The columns of a face's middle rows (a band clear of its top and bottom bevels) where the face
// shows ink: pixels far from its most frequent colour. Border columns, inked down nearly the whole
// band, are told apart: `bord` says which ink columns are borders.
struct TColonnesEncre {
  std::vector<bool> encre, bord;
};

inline TColonnesEncre ColonnesEncre(const QImage& vue, int haut, int bas) {
  const QImage image = vue.convertToFormat(QImage::Format_RGB32);
  TColonnesEncre c;
  c.encre.assign(static_cast<std::size_t>(image.width()), false);
  c.bord.assign(static_cast<std::size_t>(image.width()), false);
  if (bas <= haut || image.width() < 3) return c;
  std::map<QRgb, int> comptes;
  for (int y = haut; y < bas; ++y)
    for (int x = 0; x < image.width(); ++x) ++comptes[image.pixel(x, y) | 0xFF000000u];
  const QRgb fond = std::max_element(comptes.begin(), comptes.end(), [](const auto& a, const auto& b) {
                      return a.second < b.second;
                    })->first;
  for (int x = 0; x < image.width(); ++x) {
    int n = 0;
    for (int y = haut; y < bas; ++y) n += EcartCouleursFace(image.pixel(x, y), fond) > 200;
    c.encre[static_cast<std::size_t>(x)] = n > 0;
    c.bord[static_cast<std::size_t>(x)] = n * 4 > (bas - haut) * 3;
  }
  return c;
}

// A button's caption whole on its face: some ink, and two clear columns between the caption's
// ink and each side of the face (its edge, or a border drawn down the face). A caption cut by the
// face runs into its edges.
inline bool LegendeEntiereSurLaFace(const QImage& face) {
  const TColonnesEncre c = ColonnesEncre(face, 2, face.height() - 2);
  const int w = face.width();
  int gauche = -1, droite = -1;
  for (int x = 0; x < w; ++x)
    if (c.encre[static_cast<std::size_t>(x)] && !c.bord[static_cast<std::size_t>(x)]) {
      if (gauche < 0) gauche = x;
      droite = x;
    }
  if (gauche < 0) return false;
  const auto clair = [&](int x) { return x >= 0 && x < w && !c.encre[static_cast<std::size_t>(x)]; };
  return clair(gauche - 1) && clair(gauche - 2) && clair(droite + 1) && clair(droite + 2);
}

}  // namespace testing_support
