/*
 * Reduces, enlarges or resizes pictures by giving each destination pixel the mean of a box of
 * source pixels. The column boxes are computed once before the row loop and the row box once per
 * row, both by the same function, and each row is then averaged on its own. The stop flags are
 * read after each finished row, so a stop leaves complete rows above. Below them the two
 * reductions leave black, while the resizing leaves what the destination held before.
 */
#include "measurements/render/bitmap_resampling.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/numerics.h"
#include "platform/time_seam.h"

namespace {

// The 24-bit pixels of an image, converted once when it comes in another format.
QImage En24Bits(const QImage& image) {
  return image.format() == QImage::Format_RGB888 ? image
                                                 : image.convertToFormat(QImage::Format_RGB888);
}

// Writes into `ligne` at column i the box average of `source` over the two boxes. The three
// bytes are summed apart, in single precision, and each mean rounded halves to even.
void MoyenneBoite(const QImage& source, const TBoite& bx, const TBoite& by, uchar* pixel) {
  // Sums of bytes stay exact in a float up to 2^24, which a box of up to 65793 white pixels does
  // not exceed.
  float somme[3] = {0, 0, 0};
  for (int y = by.lo; y <= by.hi; ++y) {
    const uchar* p = source.constScanLine(y) + 3 * bx.lo;
    for (int x = bx.lo; x <= bx.hi; ++x, p += 3) {
      somme[0] += p[0];
      somme[1] += p[1];
      somme[2] += p[2];
    }
  }
  // The divisor is at least 1 because the box functions never return an empty box for a source of
  // one pixel or more.
  const float n = static_cast<float>(bx.largeur() * by.largeur());
  // The single-precision mean is exact in double, where rounding it costs less.
  for (int c = 0; c < 3; ++c)
    pixel[c] = static_cast<uchar>(
        std::clamp<std::int32_t>(platform::Round32(static_cast<double>(somme[c] / n)), 0, 255));
}

// One destination row of a box average, with the column boxes computed once per call.
void CalculeLigne(const QImage& source, QImage& destination, int j, const TBoite& by,
                  const std::vector<TBoite>& colonnes) {
  uchar* ligne = destination.scanLine(j);
  for (std::size_t i = 0; i < colonnes.size(); ++i) MoyenneBoite(source, colonnes[i], by, ligne + 3 * i);
}

// Zero, negative, infinite and NaN factors are refused here, before the size functions divide by
// them.
bool FacteurValable(float facteur) { return std::isfinite(facteur) && facteur > 0; }

std::vector<TBoite> BoitesReduction(int largeurDest, float facteur, int largeurSource) {
  std::vector<TBoite> boites(static_cast<std::size_t>(std::max(largeurDest, 0)));
  for (int i = 0; i < largeurDest; ++i) boites[static_cast<std::size_t>(i)] = BoiteReduction(i, facteur, largeurSource);
  return boites;
}

}  // namespace

// With a factor of 2.5 and 10 columns the boxes are 0..1, 2..4, 5..6 and 7..9. With 0.5 the upper
// bound would fall below the lower one, so it is raised to it, and each source column serves two
// destination columns.
TBoite BoiteReduction(int i, float facteur, int taille) {
  const double f = facteur;
  const int lo = std::max<std::int32_t>(0, platform::Trunc32(i * f));
  const int hi = std::min<std::int32_t>(taille - 1, std::max<std::int32_t>(lo, platform::Trunc32((i + 1) * f - 1)));
  return {std::min(lo, taille - 1), hi};
}

// Rounding can make neighbouring boxes overlap or leave a gap: ratio 2.5 over 10 columns gives
// 0..2, 2..4, 5..6 and 8..9.
TBoite BoiteRedimensionnement(int i, float rapport, int taille) {
  const double r = rapport;
  const int lo = std::max<std::int32_t>(0, platform::Round32(i * r));
  const int hi = std::min<std::int32_t>(taille - 1, std::max<std::int32_t>(lo, platform::Round32((i + 1) * r - 1)));
  return {std::min(lo, taille - 1), hi};
}

int TailleReduction(int taille, float facteur) {
  // The factor just under 1 keeps an exact division from gaining a column: 100 by 2 gives
  // 49.99995, so 49 + 1 = 50. 101 by 2 gives 51, the last box holding the single column 100.
  return platform::Trunc32(static_cast<double>(taille) / facteur * 0.999999) + 1;
}

int TailleReductionProgressive(int taille, float facteur) {
  // An incomplete last box is dropped: 101 by 2 gives 50 and column 100 is not used. A factor
  // larger than the size gives 0.
  return platform::Trunc32(static_cast<double>(taille) / facteur);
}

void reduitBitmap(const QImage& source, QImage& destination, float facteur, TDrapeauxApercu& drapeaux) {
  if (source.isNull() || !FacteurValable(facteur)) return;
  // This copy shares or converts the pixels before destination is replaced, so the source stays
  // readable even if both arguments are the same image.
  const QImage src = En24Bits(source);
  const int w = TailleReduction(src.width(), facteur), h = TailleReduction(src.height(), facteur);
  destination = QImage(w, h, QImage::Format_RGB888);
  destination.fill(Qt::black);
  const std::vector<TBoite> colonnes = BoitesReduction(w, facteur, src.width());
  for (int j = 0; j < h; ++j) {
    CalculeLigne(src, destination, j, BoiteReduction(j, facteur, src.height()), colonnes);
    // Handlers run here may raise the stop flags, which is why they are tested right after.
    if (j % 10 == 0) platform::ProcessMessages();
    // This loop leaves apercuEnCours unchanged on a stop, unlike the two others.
    if (drapeaux.arretDemande()) {
      platform::ProcessMessages();
      return;
    }
  }
}

void reduitBitmapProgressif(const QImage& source, QImage& destination, QImage& affichage,
                            const QRect& zone, float facteur, TDrapeauxApercu& drapeaux) {
  if (source.isNull() || !FacteurValable(facteur)) return;
  const QImage src = En24Bits(source);
  const int w = TailleReductionProgressive(src.width(), facteur);
  const int h = TailleReductionProgressive(src.height(), facteur);
  destination = QImage(std::max(w, 0), std::max(h, 0), QImage::Format_RGB888);
  destination.fill(Qt::black);
  const std::vector<TBoite> colonnes = BoitesReduction(w, facteur, src.width());
  for (int j = 0; j < h; ++j) {
    CalculeLigne(src, destination, j, BoiteReduction(j, facteur, src.height()), colonnes);
    if (j % 10 == 0) platform::ProcessMessages();
    if (drapeaux.arretDemande()) {
      drapeaux.apercuEnCours = false;
      return;
    }
    const bool derniere = j == h - 1;
    // With 40 rows, row 15 shows 0..14, row 30 shows 15..29 and the last row shows 24..39, drawing
    // some rows twice. Row 0 gives an empty band, skipped below.
    if (j % 15 != 0 && !derniere) continue;
    // The band of the 15 rows above this one; the last band also takes the last row, which no
    // later band would show.
    const int haut = std::max(0, j - 15), bas = derniere ? j + 1 : j;
    if (bas <= haut || affichage.isNull()) continue;
    QPainter p(&affichage);
    // Only the width is stretched to the zone; vertically one reduced row covers one row of the
    // display.
    p.drawImage(QRect(zone.left(), zone.top() + haut, zone.width(), bas - haut), destination,
                QRect(0, haut, w, bas - haut));
  }
}

void redimensionneBitmap(const QImage& source, QImage& destination, TDrapeauxApercu& drapeaux) {
  if (source.isNull() || destination.isNull()) return;
  const QImage src = En24Bits(source);
  // CalculeLigne writes three bytes per pixel, so any other layout must be converted before the
  // first row.
  if (destination.format() != QImage::Format_RGB888)
    destination = destination.convertToFormat(QImage::Format_RGB888);
  const int w2 = destination.width(), h2 = destination.height();
  const float rx = static_cast<float>(src.width()) / static_cast<float>(w2);
  const float ry = static_cast<float>(src.height()) / static_cast<float>(h2);
  std::vector<TBoite> colonnes(static_cast<std::size_t>(w2));
  for (int i = 0; i < w2; ++i) colonnes[static_cast<std::size_t>(i)] = BoiteRedimensionnement(i, rx, src.width());
  for (int j = 0; j < h2; ++j) {
    CalculeLigne(src, destination, j, BoiteRedimensionnement(j, ry, src.height()), colonnes);
    if (drapeaux.arretDemande()) {
      drapeaux.apercuEnCours = false;
      platform::ProcessMessages();
      return;
    }
  }
}
