#include "platform/canvas/image_copy.h"

#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <string>

#include "tests/support/qt_test_app.h"

namespace {

using platform::CopyImageInto;

// A picture whose every pixel differs from its neighbours, so that a shifted or partial copy
// shows. Odd widths leave padding at the end of each 24-bit line.
QImage Motif(int width, int height, QImage::Format format, int graine) {
  QImage image(width, height, format);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.setPixel(x, y, qRgb((x * 37 + graine) & 0xFF, (y * 11 + graine) & 0xFF, (x ^ y) & 0xFF));
  return image;
}

class ImageCopy : public ::testing::Test {
 protected:
  void SetUp() override { testing_support::qtApp(); }
};

TEST_F(ImageCopy, WritesTheSameSizedTargetInPlace) {
  for (const QImage::Format format : {QImage::Format_RGB888, QImage::Format_RGB32}) {
    const QImage source = Motif(7, 5, format, 1);
    QImage target = Motif(7, 5, format, 99);
    const uchar* pixels = target.constBits();
    EXPECT_TRUE(CopyImageInto(source, target)) << format;
    EXPECT_EQ(target.constBits(), pixels) << "a new picture was made, format " << format;
    EXPECT_EQ(target, source) << format;
    EXPECT_NE(target.constBits(), source.constBits()) << format;
  }
}

struct CasRepli {
  const char* name;
  // Makes the target; `autre` receives the image that shares its pixels, if any.
  std::function<QImage(const QImage& source, QImage& autre)> cible;
};

void PrintTo(const CasRepli& c, std::ostream* os) { *os << c.name; }

class ImageCopyFallsBack : public ImageCopy, public ::testing::WithParamInterface<CasRepli> {};

// A target that cannot take the pixels in place becomes a copy of its own; an image that shared
// its old pixels still shows them.
TEST_P(ImageCopyFallsBack, ToAWholeCopy) {
  const QImage source = Motif(7, 5, QImage::Format_RGB888, 1);
  const QImage original = source.copy();
  QImage autre;
  QImage target = GetParam().cible(source, autre);
  const QImage temoin = autre.copy();
  EXPECT_FALSE(CopyImageInto(source, target));
  EXPECT_EQ(target, original);
  EXPECT_EQ(target.format(), original.format());
  EXPECT_EQ(source, original);
  EXPECT_NE(target.constBits(), source.constBits()) << "the target shares the source's pixels";
  EXPECT_EQ(autre, temoin) << "pixels shared with another image were written";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImageCopyFallsBack,
    ::testing::Values(
        CasRepli{"SharedWithAnotherImage",
                 [](const QImage&, QImage& autre) { return autre = Motif(7, 5, QImage::Format_RGB888, 99); }},
        CasRepli{"SharingTheSource", [](const QImage& s, QImage&) { return s; }},
        CasRepli{"OtherSize", [](const QImage&, QImage&) { return Motif(8, 5, QImage::Format_RGB888, 99); }},
        CasRepli{"OtherHeight", [](const QImage&, QImage&) { return Motif(7, 4, QImage::Format_RGB888, 99); }},
        CasRepli{"OtherFormat", [](const QImage&, QImage&) { return Motif(7, 5, QImage::Format_RGB32, 99); }},
        CasRepli{"Null", [](const QImage&, QImage&) { return QImage(); }}),
    [](const ::testing::TestParamInfo<CasRepli>& i) { return std::string(i.param.name); });

// A part of the source, as QImage::copy gives it: in place into a target of the part's size
// when the part lies inside the source, else a copy of its own.
TEST_F(ImageCopy, APartOfTheSourceAsQImageCopyGivesIt) {
  struct Cas {
    const char* name;
    QRect zone;
    bool enPlace;
  };
  const Cas cas[] = {
      {"inside", QRect(1, 1, 4, 3), true},
      {"the top rows, full width", QRect(0, 0, 7, 3), true},
      {"the last column", QRect(6, 0, 1, 5), true},
      {"the whole source", QRect(0, 0, 7, 5), true},
      {"past the right and bottom edges", QRect(5, 3, 4, 4), false},
      {"taller than the source", QRect(0, 0, 7, 6), false},
  };
  for (const QImage::Format format : {QImage::Format_RGB888, QImage::Format_RGB32}) {
    const QImage source = Motif(7, 5, format, 1);
    for (const Cas& c : cas) {
      SCOPED_TRACE(std::string(c.name) + " format " + std::to_string(format));
      QImage target = Motif(c.zone.width(), c.zone.height(), format, 99);
      const uchar* pixels = target.constBits();
      EXPECT_EQ(CopyImageInto(source, c.zone, target), c.enPlace);
      EXPECT_EQ(target, source.copy(c.zone));
      EXPECT_EQ(target.constBits() == pixels, c.enPlace);
    }
    // A target of another size, or shared with another image, is not written.
    QImage autre = Motif(4, 3, format, 99);
    QImage partagee = autre;
    const QImage temoin = autre.copy();
    EXPECT_FALSE(CopyImageInto(source, QRect(1, 1, 4, 3), partagee));
    EXPECT_EQ(partagee, source.copy(QRect(1, 1, 4, 3)));
    EXPECT_EQ(autre, temoin);
    QImage petite = Motif(3, 3, format, 99);
    EXPECT_FALSE(CopyImageInto(source, QRect(1, 1, 4, 3), petite));
    EXPECT_EQ(petite, source.copy(QRect(1, 1, 4, 3)));
  }
}

TEST_F(ImageCopy, NullSourceMakesTheTargetNull) {
  QImage target = Motif(7, 5, QImage::Format_RGB888, 99);
  EXPECT_FALSE(CopyImageInto(QImage(), target));
  EXPECT_TRUE(target.isNull());
}

}  // namespace
