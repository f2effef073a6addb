// Box-average reductions and resampling, and the 3 x 3 smoothing, read back pixel by pixel.
#include "measurements/render/bitmap_resampling.h"
#include "scope/controls/bitmap_operations.h"

#include <gtest/gtest.h>

#include <QColor>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/numerics.h"
#include "tests/support/fake_time.h"

namespace {

using Pixel = std::array<int, 3>;

// Compares the reductions, the resampling and the smoothing with means worked out here from the
// source pixels. Image builds a source from a formula, a helper under test fills a destination,
// and Lit reads it back as three bytes in stored order for comparison with Moyenne or a known
// colour. The preview flags passed to the reductions and the resampling decide whether they run to
// the end or stop after one row. Some helpers size their destination themselves, while
// redimensionneBitmap works to the size the caller gave it, so the tests prepare these images
// differently.
Pixel Lit(const QImage& image, int x, int y) {
  const uchar* p = image.constScanLine(y) + 3 * x;
  return {p[0], p[1], p[2]};
}

// A 24-bit image whose bytes are given by a function of the pixel's place.
QImage Image(int w, int h, const std::function<Pixel(int, int)>& valeur) {
  QImage image(w, h, QImage::Format_RGB888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Pixel v = valeur(x, y);
      // Rows of a QImage are padded to four bytes, so each one is reached through scanLine and not
      // by counting 3 * w bytes.
      uchar* p = image.scanLine(y) + 3 * x;
      for (int c = 0; c < 3; ++c) p[c] = static_cast<uchar>(v[c]);
    }
  return image;
}

// The three bytes follow different formulas, neither alike in x and y, so swapped axes, swapped
// channels or a shifted box change the result: (1, 0) gives 37, 1, 7 and (0, 1) gives 11, 3, 36.
Pixel Motif(int x, int y) { return {(x * 37 + y * 11) % 256, (x * x + 3 * y) % 256, (y * 29 + 7) % 256}; }

// The mean of the source's bytes over columns x0..x1 and rows y0..y1, rounded halves to even.
Pixel Moyenne(const QImage& source, int x0, int x1, int y0, int y1) {
  double somme[3] = {0, 0, 0};
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      for (int c = 0; c < 3; ++c) somme[c] += Lit(source, x, y)[c];
  // Both bounds are included, so columns 8 to 9 count as two.
  const double n = (x1 - x0 + 1) * (y1 - y0 + 1);
  Pixel p{};
  for (int c = 0; c < 3; ++c) p[c] = static_cast<int>(platform::Round(somme[c] / n));
  return p;
}

TDrapeauxApercu DrapeauxLibres() { return {}; }

struct CasTaille {
  // Becomes part of the test's name, so it must be unique and free of spaces and dashes.
  const char* nom;
  int w, h;
  float facteur;
  // The sizes expected from reduitBitmap and from reduitBitmapProgressif, which do not round
  // alike.
  QSize reduit, progressif;
};

class TaillesReduction : public testing::TestWithParam<CasTaille> {};

TEST_P(TaillesReduction, DestinationSizedByEachRule) {
  const CasTaille& cas = GetParam();
  const QImage source = Image(cas.w, cas.h, Motif);
  TDrapeauxApercu drapeaux = DrapeauxLibres();
  QImage reduit, progressif, affichage(cas.w, cas.h, QImage::Format_RGB888);
  reduitBitmap(source, reduit, cas.facteur, drapeaux);
  // The display zone is a single pixel because only the size of the reduced image is checked here.
  reduitBitmapProgressif(source, progressif, affichage, QRect(0, 0, 1, 1), cas.facteur, drapeaux);
  EXPECT_EQ(reduit.size(), cas.reduit);
  EXPECT_EQ(progressif.size(), cas.progressif);
  EXPECT_EQ(reduit.format(), QImage::Format_RGB888);
}

INSTANTIATE_TEST_SUITE_P(
    Bords, TaillesReduction,
    testing::Values(CasTaille{"by_2", 100, 50, 2.0f, {50, 25}, {50, 25}},
                    CasTaille{"by_3", 100, 50, 3.0f, {34, 17}, {33, 16}},
                    CasTaille{"ten_by_4", 10, 10, 4.0f, {3, 3}, {2, 2}}),
    [](const testing::TestParamInfo<CasTaille>& info) { return std::string(info.param.nom); });

TEST(ReductionBitmap, EveryPixelIsTheMeanOfItsBoxCutAtTheEdge) {
  const QImage source = Image(10, 10, Motif);
  TDrapeauxApercu drapeaux = DrapeauxLibres();
  QImage reduit;
  reduitBitmap(source, reduit, 4.0f, drapeaux);
  ASSERT_EQ(reduit.size(), QSize(3, 3));
  // Boxes of 4 from columns 0 and 4; the last one holds columns 8 and 9 only.
  const int debut[3] = {0, 4, 8}, fin[3] = {3, 7, 9};
  // A cut box is divided by the pixels it really holds: the bottom right one averages 2 x 2
  // pixels, not 16. Dividing by the full box would darken the edges.
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(Lit(reduit, i, j), Moyenne(source, debut[i], fin[i], debut[j], fin[j])) << i << "," << j;
}

TEST(ReductionBitmap, FactorBelowOneEnlargesByRepeatingPixels) {
  const QImage source = Image(3, 2, Motif);
  TDrapeauxApercu drapeaux = DrapeauxLibres();
  QImage agrandi;
  // The size is still the source divided by the factor, 3 / 0.5 by 2 / 0.5, and destination
  // columns 0 to 5 take source columns 0, 0, 1, 1, 2, 2.
  reduitBitmap(source, agrandi, 0.5f, drapeaux);
  ASSERT_EQ(agrandi.size(), QSize(6, 4));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(Lit(agrandi, x, y), Lit(source, x / 2, y / 2));
}

TEST(ReductionBitmap, FactorThatIsNotPositiveLeavesTheDestination) {
  const QImage source = Image(8, 8, Motif);
  TDrapeauxApercu drapeaux = DrapeauxLibres();
  // NaN is false in every ordered comparison, so a guard written as "factor <= 0" would let it
  // through; it has its own case for that reason.
  for (float facteur : {0.0f, -2.0f, std::nanf("")}) {
    QImage destination = Image(2, 2, [](int, int) { return Pixel{1, 2, 3}; });
    reduitBitmap(source, destination, facteur, drapeaux);
    EXPECT_EQ(destination.size(), QSize(2, 2));
    EXPECT_EQ(Lit(destination, 1, 1), (Pixel{1, 2, 3}));
  }
}

TEST(ReductionBitmap, LetsEventsThroughEveryTenRows) {
  // Must stand before the reduction, since its clock counts the calls that let events through.
  testing_support::FakeTimeGuard temps;
  const QImage source = Image(100, 50, Motif);
  TDrapeauxApercu drapeaux = DrapeauxLibres();
  QImage reduit;
  reduitBitmap(source, reduit, 2.0f, drapeaux);
  int attendu = 0;
  // The 50 source rows give 25 reduced ones, and rows 0, 10 and 20 each count once: 3 calls.
  for (int j = 0; j < reduit.height(); ++j) attendu += j % 10 == 0 ? 1 : 0;
  EXPECT_EQ(temps.clock.pumpCalls(), attendu);
  // The resampling lets none through while it is not stopped.
  QImage destination(22, 22, QImage::Format_RGB888);
  redimensionneBitmap(source, destination, drapeaux);
  EXPECT_EQ(temps.clock.pumpCalls(), attendu);
}

TEST(RedimensionnementBitmap, FourByFourIntoTwoByTwoAveragesEachBlock) {
  const QImage source = Image(4, 4, Motif);
  TDrapeauxApercu drapeaux = DrapeauxLibres();
  QImage destination(2, 2, QImage::Format_RGB888);
  redimensionneBitmap(source, destination, drapeaux);
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 2; ++i)
      EXPECT_EQ(Lit(destination, i, j), Moyenne(source, 2 * i, 2 * i + 1, 2 * j, 2 * j + 1));
}

TEST(RedimensionnementBitmap, SixtyFourIntoTwentyTwoHasTwoNarrowBoxes) {
  // Consecutive boxes, three columns wide except the two that start at columns 15 and 47.
  std::vector<TBoite> attendues;
  // Twenty boxes of 3 columns and two of 2 cover the 64 columns exactly. The starts agree with i *
  // 64 / 22 rounded to the nearest: box 5 at 14.55 starts at 15 and box 6 at 17.45 starts at 17,
  // which leaves box 5 only two columns.
  for (int debut = 0; debut < 64;) {
    const int largeur = (debut == 15 || debut == 47) ? 2 : 3;
    attendues.push_back({debut, debut + largeur - 1});
    debut += largeur;
  }
  ASSERT_EQ(attendues.size(), 22u);
  const float rapport = 64.0f / 22.0f;
  for (int i = 0; i < 22; ++i) EXPECT_EQ(BoiteRedimensionnement(i, rapport, 64), attendues[static_cast<std::size_t>(i)]) << i;

  // The first byte depends on the column alone and the second on the row alone, so a box shifted
  // by one pixel moves its mean by 4. The largest value, 4 * 63 = 252, still fits a byte.
  const QImage source = Image(64, 64, [](int x, int y) { return Pixel{4 * x, 4 * y, (x + y) % 256}; });
  TDrapeauxApercu drapeaux = DrapeauxLibres();
  QImage destination(22, 22, QImage::Format_RGB888);
  redimensionneBitmap(source, destination, drapeaux);
  for (int j = 0; j < 22; ++j)
    for (int i = 0; i < 22; ++i) {
      const TBoite& bx = attendues[static_cast<std::size_t>(i)];
      const TBoite& by = attendues[static_cast<std::size_t>(j)];
      EXPECT_EQ(Lit(destination, i, j), Moyenne(source, bx.lo, bx.hi, by.lo, by.hi)) << i << "," << j;
    }
}

// Each box helper, with the preview abandoned before the call, computes its first row only.
struct CasArret {
  const char* nom;
  // Runs the helper; returns the destination.
  std::function<QImage(const QImage&, TDrapeauxApercu&)> lance;
  // Whether the helper is expected to clear apercuEnCours when it stops; the plain reduction
  // leaves it set.
  bool effaceEnCours;
};

class ArretApercu : public testing::TestWithParam<CasArret> {};

TEST_P(ArretApercu, AbandonedPreviewComputesOneRow) {
  const CasArret& cas = GetParam();
  const Pixel couleur{200, 120, 40};
  // With a uniform source the mean of any box is the colour itself, so a computed row is
  // recognised without working out its boxes.
  const QImage source = Image(60, 60, [&](int, int) { return couleur; });
  // Each of the two flags is raised alone, as either one must be enough to stop the helper.
  for (bool redessiner : {false, true}) {
    TDrapeauxApercu drapeaux;
    drapeaux.abandonApercu = !redessiner;
    drapeaux.redessinerApercu = redessiner;
    // Set beforehand so that a helper clearing it can be told from one that leaves it alone.
    drapeaux.apercuEnCours = true;
    const QImage destination = cas.lance(source, drapeaux);
    // Row 1 is read below, so the destination needs at least two rows.
    ASSERT_GE(destination.height(), 2);
    for (int i = 0; i < destination.width(); ++i) {
      EXPECT_EQ(Lit(destination, i, 0), couleur);
      EXPECT_NE(Lit(destination, i, 1), couleur);
    }
    EXPECT_EQ(drapeaux.apercuEnCours, !cas.effaceEnCours);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Aides, ArretApercu,
    testing::Values(
        CasArret{"reduction",
                 [](const QImage& s, TDrapeauxApercu& d) {
                   QImage r;
                   reduitBitmap(s, r, 3.0f, d);
                   return r;
                 },
                 false},
        CasArret{"progressive",
                 [](const QImage& s, TDrapeauxApercu& d) {
                   QImage r, affichage(30, 30, QImage::Format_RGB888);
                   reduitBitmapProgressif(s, r, affichage, QRect(0, 0, 20, 20), 3.0f, d);
                   return r;
                 },
                 true},
        CasArret{"resampling",
                 [](const QImage& s, TDrapeauxApercu& d) {
                   QImage r(17, 13, QImage::Format_RGB888);
                   // A QImage built from a size has undefined contents, and the rows skipped by
                   // the stop keep what was there; black makes them differ from the source colour.
                   r.fill(Qt::black);
                   redimensionneBitmap(s, r, d);
                   return r;
                 },
                 true}),
    [](const testing::TestParamInfo<CasArret>& info) { return std::string(info.param.nom); });

TEST(ReductionProgressive, DisplayShowsEveryRowOnceFinished) {
  // 45 rows: bands end at rows 15 and 30, and the last band must bring the last row too.
  const QImage source = Image(80, 90, Motif);
  TDrapeauxApercu drapeaux = DrapeauxLibres();
  QImage reduit, affichage(60, 70, QImage::Format_RGB888);
  affichage.fill(Qt::white);
  // The zone has exactly the size of the reduced image, 80 / 2 by 90 / 2, and covers columns 5 to
  // 44 and rows 7 to 51 of the display.
  const QRect zone(5, 7, 40, 45);
  reduitBitmapProgressif(source, reduit, affichage, zone, 2.0f, drapeaux);
  ASSERT_EQ(reduit.size(), QSize(40, 45));
  for (int y = 0; y < 45; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(Lit(affichage, zone.left() + x, zone.top() + y), Lit(reduit, x, y)) << x << "," << y;
  // Column 4 and row 52 lie just outside the zone, and must keep the white they were filled with.
  EXPECT_EQ(Lit(affichage, 4, 7), (Pixel{255, 255, 255}));
  EXPECT_EQ(Lit(affichage, 5, 52), (Pixel{255, 255, 255}));
}

TEST(LissageBitmap, WeightZeroAndOnePixelCopy) {
  const QImage source = Image(9, 7, Motif);
  QImage lisse;
  // With weight zero the neighbours add nothing to the sum or to the divisor, which leaves each
  // pixel as it was.
  lisseBitmap(source, lisse, 0.0f);
  ASSERT_EQ(lisse.size(), source.size());
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 9; ++x) EXPECT_EQ(Lit(lisse, x, y), Lit(source, x, y));
  // A single pixel has no neighbour inside the image, so it is its own mean whatever the weight.
  // The destination still holds the 9 x 7 result, so it must also be resized.
  const QImage point = Image(1, 1, [](int, int) { return Pixel{12, 34, 56}; });
  for (float poids : {0.15f, 1.0f, 7.0f}) {
    lisseBitmap(point, lisse, poids);
    ASSERT_EQ(lisse.size(), QSize(1, 1));
    EXPECT_EQ(Lit(lisse, 0, 0), (Pixel{12, 34, 56}));
  }
}

TEST(LissageBitmap, CornerAndInnerPixelsAreWeightedMeans) {
  const QImage source = Image(6, 5, Motif);
  const float w = 0.15f;
  QImage lisse;
  lisseBitmap(source, lisse, w);
  // The weighted mean over the neighbours inside the image, computed here in double precision.
  auto attendu = [&](int i, int j) {
    double somme[3] = {0, 0, 0}, poids = 0;
    for (int y = j - 1; y <= j + 1; ++y)
      for (int x = i - 1; x <= i + 1; ++x) {
        // A neighbour outside the image adds neither its value nor its weight. The divisor is
        // therefore 1 + 3w = 1.45 in a corner, 1 + 5w = 1.75 on an edge and 1 + 8w = 2.2 inside.
        if (x < 0 || y < 0 || x >= 6 || y >= 5) continue;
        const double p = (x == i && y == j) ? 1.0 : w;
        for (int c = 0; c < 3; ++c) somme[c] += p * Lit(source, x, y)[c];
        poids += p;
      }
    Pixel r{};
    for (int c = 0; c < 3; ++c) r[c] = static_cast<int>(std::lround(somme[c] / poids));
    return r;
  };
  // Three corners, one inner pixel and one on the right edge, so that each divisor is met.
  for (auto [i, j] : {std::pair{0, 0}, {5, 4}, {0, 4}, {3, 2}, {5, 1}}) {
    const Pixel obtenu = Lit(lisse, i, j), calcule = attendu(i, j);
    // A difference of one is allowed because precision and the rounding of halves may differ
    // between the two calculations.
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(obtenu[c], calcule[c], 1) << i << "," << j;
  }
  // The corner by its stated rule: itself with weight 1 and its three neighbours with w each.
  for (int c = 0; c < 3; ++c) {
    // This value is not rounded, hence the margin of half a unit plus a little for the arithmetic.
    // For the first byte the neighbours are 37, 11 and 48, so 0.15 * 96 / 1.45 = 9.93 and the
    // pixel should read 10.
    const double coin = (Lit(source, 0, 0)[c] + w * (Lit(source, 1, 0)[c] + Lit(source, 0, 1)[c] + Lit(source, 1, 1)[c])) / (1 + 3 * w);
    EXPECT_NEAR(Lit(lisse, 0, 0)[c], coin, 0.5 + 1e-4);
  }
}

TEST(ReechantillonnageBitmap, UniformStaysUniformUnderEveryHelper) {
  const Pixel couleur{37, 150, 201};
  // The odd sizes and the fractional factors do not divide evenly, so a box reading past the edge
  // or divided by a wrong count would show as a different colour.
  const QImage source = Image(37, 23, [&](int, int) { return couleur; });
  TDrapeauxApercu drapeaux = DrapeauxLibres();
  QImage reduit, progressif, affichage(40, 40, QImage::Format_RGB888), redim(11, 7, QImage::Format_RGB888), lisse;
  reduitBitmap(source, reduit, 2.7f, drapeaux);
  reduitBitmapProgressif(source, progressif, affichage, QRect(0, 0, 20, 12), 1.6f, drapeaux);
  redimensionneBitmap(source, redim, drapeaux);
  lisseBitmap(source, lisse, 0.15f);
  for (const QImage* image : {&reduit, &progressif, &redim, &lisse}) {
    // A null image has no rows and would pass the loops below without a single comparison.
    ASSERT_FALSE(image->isNull());
    for (int y = 0; y < image->height(); ++y)
      for (int x = 0; x < image->width(); ++x) ASSERT_EQ(Lit(*image, x, y), couleur);
  }
}

}  // namespace
