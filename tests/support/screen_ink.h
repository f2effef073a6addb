#pragma once
// Texts read off a screenshot by their ink: the points far brighter than the background, cut to
// their box, compared with the ink of candidate texts drawn by the program's own canvas.
#include <QImage>
#include <QRect>
#include <vector>

namespace testing_support {

struct TEncre {
  int largeur = 0, hauteur = 0;
  std::vector<bool> points;
  bool vide() const { return largeur == 0; }
  bool at(int x, int y) const { return points[static_cast<std::size_t>(y * largeur + x)]; }
};

// A point of ink: far brighter than the background.
bool Brillant(QRgb p, QRgb fond);
// The ink of a picture (or of the part of it inside dans), cut to its box; empty without ink.
TEncre Encre(const QImage& picture, QRgb fond, QRect dans = QRect());
// The share of alike points of two inks laid top-left together (0 when their sizes differ by
// more than a pixel).
double Accord(const TEncre& a, const TEncre& b);
// The same for a part of each (rectangles of their points, inside them), as if cut out.
double Accord(const TEncre& a, const QRect& dansA, const TEncre& b, const QRect& dansB);
// The colour that covers most of a picture (sampled every third point).
QRgb CouleurFond(const QImage& image);

}  // namespace testing_support
