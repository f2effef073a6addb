// A drawn track bar answers the mouse where its thumb is drawn: a press on the drawn thumb and a
// drag carry the thumb with the pointer, a click in the groove pages toward the click, the wheel
// steps it; an upright bar has its Min at the top. The thumb is read from the bar's picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionSlider>
#include <QWheelEvent>
#include <cmath>
#include <optional>
#include <tuple>

#include "scope/controls/front_panel_widgets.h"
#include "scope/controls/track_bar_painter.h"
#include "tests/support/qt_test_app.h"

namespace {

constexpr platform::TColor kFond = 0x00C0C0C0;
const QColor kCelluleActive(0, 200, 0);
const QColor kCelluleInactive(0, 0, 200);

// A bar of the given shape, painted in style 1 with a green enabled thumb cell.
class BarreDessinee {
 public:
  BarreDessinee(Qt::Orientation o, QSize taille, int TL, int min, int max, bool graduations = false) {
    tb.setOrientation(o);
    if (graduations) tb.setTickPosition(QSlider::TicksBothSides);
    tb.resize(taille);
    tb.setMinimum(min);
    tb.setMaximum(max);
    tb.setPageStep(10);
    tb.setSingleStep(1);
    curseurs = QImage(TailleCurseurTB(o == Qt::Horizontal, TL), QImage::Format_RGB888);
    QPainter p(&curseurs);
    p.fillRect(0, 0, curseurs.width() / 2, curseurs.height(), kCelluleActive);
    p.fillRect(curseurs.width() / 2, 0, curseurs.width() / 2, curseurs.height(), kCelluleInactive);
    p.end();
    InstallePeintureTB(tb, &curseurs, kFond, 1, 1, TL);
  }
  bool horizontal() const { return tb.orientation() == Qt::Horizontal; }

  // The middle of the green run along the bar in its picture, or nothing without a thumb.
  std::optional<int> CentreLu() {
    const QImage im = tb.grab().toImage();
    int premier = -1, dernier = -1;
    const int n = horizontal() ? im.width() : im.height();
    for (int k = 0; k < n; ++k) {
      bool vert = false;
      const int m = horizontal() ? im.height() : im.width();
      for (int j = 0; j < m && !vert; ++j)
        vert = im.pixelColor(horizontal() ? k : j, horizontal() ? j : k) == kCelluleActive;
      if (vert) {
        if (premier < 0) premier = k;
        dernier = k;
      }
    }
    if (premier < 0) return std::nullopt;
    return (premier + dernier) / 2;
  }
  // A point in the thumb's lane (across the middle of the drawn thumb) at a place along the bar.
  QPoint Point(int le_long) const {
    const QRect curseur = tb.ZonesCurseur(tb, tb.value()).curseur;
    return horizontal() ? QPoint(le_long, curseur.center().y()) : QPoint(curseur.center().x(), le_long);
  }

  void Souris(QEvent::Type type, QPoint p, Qt::MouseButton bouton, Qt::MouseButtons boutons) {
    QMouseEvent ev(type, QPointF(p), QPointF(tb.mapToGlobal(p)), bouton, boutons, Qt::NoModifier);
    QApplication::sendEvent(&tb, &ev);
  }
  void Glisse(QPoint depart, QPoint arrivee) {
    Souris(QEvent::MouseButtonPress, depart, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= 4; ++i)
      Souris(QEvent::MouseMove, depart + (arrivee - depart) * i / 4, Qt::NoButton, Qt::LeftButton);
    Souris(QEvent::MouseButtonRelease, arrivee, Qt::LeftButton, Qt::NoButton);
  }
  void Clique(QPoint p) {
    Souris(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
    Souris(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
  }
  void Molette(QPoint p, int crans) {
    QWheelEvent ev(QPointF(p), QPointF(tb.mapToGlobal(p)), QPoint(), QPoint(0, 120 * crans), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&tb, &ev);
  }

  // The application before the bar.
  const bool application = (testing_support::qtApp(), true);
  QImage curseurs;
  TTrackBarWidget tb;
};

struct CasBarre {
  const char* nom;
  Qt::Orientation orientation;
  QSize taille;
  int TL, min, max;
  bool graduations;
};
void PrintTo(const CasBarre& c, std::ostream* os) { *os << c.nom; }

const CasBarre kBarres[] = {
    {"horizontal", Qt::Horizontal, QSize(200, 40), 20, 0, 100, false},
    {"upright_centred_range", Qt::Vertical, QSize(50, 280), 24, -360, 360, false},
    {"upright_with_ticks_offset_range", Qt::Vertical, QSize(40, 200), 16, 100, 250, true},
};

class SourisTrackBar : public testing::TestWithParam<CasBarre> {};

TEST_P(SourisTrackBar, TheSlidersHandleIsTheDrawnThumbAtEveryPosition) {
  const CasBarre& c = GetParam();
  BarreDessinee b(c.orientation, c.taille, c.TL, c.min, c.max, c.graduations);
  for (const int position : {c.min, (c.min + c.max) / 2, c.max}) {
    b.tb.setValue(position);
    QStyleOptionSlider opt;
    opt.initFrom(&b.tb);
    opt.orientation = c.orientation;
    opt.minimum = c.min;
    opt.maximum = c.max;
    opt.sliderPosition = position;
    const QRect poignee = b.tb.style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, &b.tb);
    const std::optional<int> lu = b.CentreLu();
    ASSERT_TRUE(lu.has_value()) << position;
    const int centre = b.horizontal() ? poignee.center().x() : poignee.center().y();
    EXPECT_NEAR(*lu, centre, 1) << position;
  }
  // Min at the start: the left end, or the top of an upright bar.
  b.tb.setValue(c.min);
  const int aMin = *b.CentreLu();
  b.tb.setValue(c.max);
  EXPECT_GT(*b.CentreLu(), aMin);
}

TEST_P(SourisTrackBar, APressOnTheDrawnThumbAndADragCarryTheThumbWithThePointer) {
  const CasBarre& c = GetParam();
  BarreDessinee b(c.orientation, c.taille, c.TL, c.min, c.max, c.graduations);
  b.tb.setValue(c.min + (c.max - c.min) / 4);
  const int depart = *b.CentreLu();
  const int longueur = b.horizontal() ? c.taille.width() : c.taille.height();
  const int arrivee = depart + longueur / 3;
  int changes = 0;
  b.tb.OnChange = [&changes](QObject*) { ++changes; };
  // The thumb sits at its position's place: within a position's step of the pointer.
  const double pas = 1.0 + std::ceil(static_cast<double>(longueur) / (c.max - c.min));
  b.Glisse(b.Point(depart), b.Point(arrivee));
  EXPECT_NEAR(*b.CentreLu(), arrivee, pas);
  EXPECT_GT(b.tb.value(), c.min + (c.max - c.min) / 4);
  EXPECT_GT(changes, 0);
  // And back the other way.
  b.Glisse(b.Point(arrivee), b.Point(depart));
  EXPECT_NEAR(*b.CentreLu(), depart, pas);
}

TEST_P(SourisTrackBar, AClickInTheGroovePagesTowardTheClick) {
  const CasBarre& c = GetParam();
  BarreDessinee b(c.orientation, c.taille, c.TL, c.min, c.max, c.graduations);
  const int milieu = (c.min + c.max) / 2;
  b.tb.setValue(milieu);
  const int centre = *b.CentreLu();
  const int longueur = b.horizontal() ? c.taille.width() : c.taille.height();
  b.Clique(b.Point(longueur - 1 - (longueur - centre) / 3));  // between the thumb and the Max end
  EXPECT_EQ(b.tb.value(), milieu + b.tb.pageStep());
  b.Clique(b.Point(centre / 3));  // between the Min end and the thumb
  b.Clique(b.Point(centre / 3));
  EXPECT_EQ(b.tb.value(), milieu - b.tb.pageStep());
}

TEST_P(SourisTrackBar, AClickInAnEndMarginBeyondTheThumbsRunPagesTowardThatEnd) {
  const CasBarre& c = GetParam();
  BarreDessinee b(c.orientation, c.taille, c.TL, c.min, c.max, c.graduations);
  const int milieu = (c.min + c.max) / 2;
  // The run of the thumb: from its place at Min to its place at Max.
  const QRect aMin = b.tb.ZonesCurseur(b.tb, c.min).curseur;
  const QRect aMax = b.tb.ZonesCurseur(b.tb, c.max).curseur;
  const int longueur = b.horizontal() ? c.taille.width() : c.taille.height();
  const int debutCourse = b.horizontal() ? aMin.left() : aMin.top();
  const int finCourse = b.horizontal() ? aMax.right() : aMax.bottom();
  ASSERT_GT(debutCourse, 1);
  ASSERT_LT(finCourse, longueur - 2);
  b.tb.setValue(milieu);
  b.Clique(b.Point((finCourse + longueur) / 2));  // past the thumb's place at Max
  EXPECT_EQ(b.tb.value(), milieu + b.tb.pageStep());
  b.Clique(b.Point(debutCourse / 2));  // before the thumb's place at Min
  b.Clique(b.Point(debutCourse / 2));
  EXPECT_EQ(b.tb.value(), milieu - b.tb.pageStep());
  // At an end, a click in that end's margin leaves the bar there.
  b.tb.setValue(c.max);
  b.Clique(b.Point((finCourse + longueur) / 2));
  EXPECT_EQ(b.tb.value(), c.max);
}

// In the platform's look (no drawn thumb) the bar's groove is narrower than the bar, and off its
// middle when the ticks are on one side: a click in the bar near either end, across its middle,
// still pages toward that end.
struct CasBarrePlateforme {
  const char* nom;
  Qt::Orientation orientation;
  QSize taille;
  int min, max;
  QSlider::TickPosition graduations;
};
void PrintTo(const CasBarrePlateforme& c, std::ostream* os) { *os << c.nom; }
const CasBarrePlateforme kBarresDeLaPlateforme[] = {
    {"horizontal", Qt::Horizontal, QSize(200, 40), 0, 100, QSlider::NoTicks},
    {"horizontal_ticks_below", Qt::Horizontal, QSize(200, 24), 0, 100, QSlider::TicksBelow},
    {"upright", Qt::Vertical, QSize(50, 280), -360, 360, QSlider::NoTicks},
    {"upright_narrow_ticks_left", Qt::Vertical, QSize(12, 95), 0, 150, QSlider::TicksLeft},
    {"upright_ticks_left", Qt::Vertical, QSize(24, 160), 0, 150, QSlider::TicksLeft},
    {"upright_ticks_both_sides", Qt::Vertical, QSize(20, 120), 0, 150, QSlider::TicksBothSides},
};
class SourisTrackBarDeLaPlateforme : public testing::TestWithParam<CasBarrePlateforme> {};

TEST_P(SourisTrackBarDeLaPlateforme, AClickNearEitherEndPagesTowardThatEnd) {
  testing_support::qtApp();
  const CasBarrePlateforme& c = GetParam();
  TTrackBarWidget tb;
  tb.setOrientation(c.orientation);
  tb.setTickPosition(c.graduations);
  tb.resize(c.taille);
  tb.setMinimum(c.min);
  tb.setMaximum(c.max);
  tb.setPageStep(10);
  const bool horizontal = c.orientation == Qt::Horizontal;
  const QPoint centre = tb.rect().center();
  const int longueur = horizontal ? c.taille.width() : c.taille.height();
  const auto clique = [&](int le_long) {
    const QPoint p = horizontal ? QPoint(le_long, centre.y()) : QPoint(centre.x(), le_long);
    for (const auto& [type, bouton, boutons] :
         {std::tuple{QEvent::MouseButtonPress, Qt::LeftButton, Qt::MouseButtons(Qt::LeftButton)},
          std::tuple{QEvent::MouseButtonRelease, Qt::LeftButton, Qt::MouseButtons(Qt::NoButton)}}) {
      QMouseEvent ev(type, QPointF(p), QPointF(tb.mapToGlobal(p)), bouton, boutons, Qt::NoModifier);
      QApplication::sendEvent(&tb, &ev);
    }
  };
  for (const int marge : {1, 4}) {
    SCOPED_TRACE(testing::Message() << marge << " pixels from the ends");
    // From either end, a click at the other end.
    tb.setValue(c.min);
    clique(longueur - 1 - marge);
    EXPECT_EQ(tb.value(), c.min + tb.pageStep());
    tb.setValue(c.max);
    clique(marge);
    EXPECT_EQ(tb.value(), c.max - tb.pageStep());
  }
}

INSTANTIATE_TEST_SUITE_P(Barres, SourisTrackBarDeLaPlateforme, testing::ValuesIn(kBarresDeLaPlateforme),
                         [](const auto& info) { return std::string(info.param.nom); });

INSTANTIATE_TEST_SUITE_P(Barres, SourisTrackBar, testing::ValuesIn(kBarres),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(MoletteTrackBar, TheWheelMovesAnUprightThumbUpAndAFlatOneByItsSteps) {
  testing_support::qtApp();
  const int pas = QApplication::wheelScrollLines();
  ASSERT_GT(pas, 0);
  BarreDessinee debout(Qt::Vertical, QSize(50, 280), 24, -360, 360);
  debout.tb.setValue(0);
  const int avant = *debout.CentreLu();
  debout.Molette(debout.Point(avant), 2);
  // Up the bar is toward Min: the position goes down and the drawn thumb goes up.
  EXPECT_EQ(debout.tb.value(), -2 * pas);
  EXPECT_LT(*debout.CentreLu(), avant);
  debout.Molette(debout.Point(avant), -1);
  EXPECT_EQ(debout.tb.value(), -pas);

  BarreDessinee couchee(Qt::Horizontal, QSize(200, 40), 20, 0, 100);
  couchee.tb.setValue(50);
  couchee.Molette(couchee.Point(*couchee.CentreLu()), -1);
  EXPECT_EQ(couchee.tb.value(), 50 - pas);
}

}  // namespace
