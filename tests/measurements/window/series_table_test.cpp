// The series table of the measurement window: its layout for each general mode, the texts of
// its cells made from the record, the painting of the cells and the pointer on them (tick,
// rename, delete and what a deletion changes).
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <climits>
#include <cmath>
#include <set>

#include "foundation/catalogue.h"
#include "foundation/catalogue_annex.h"
#include "foundation/language_file.h"
#include "foundation/numbers.h"
#include "foundation/rounding.h"
#include "foundation/text_template.h"
#include "measurements/window/general_modes.h"
#include "measurements/window/number_text.h"
#include "measurements/window/series_deletion.h"
#include "measurements/window/series_table_actions.h"
#include "measurements/window/series_table_cells.h"
#include "measurements/window/series_table_model.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/font_mapping.h"
#include "tests/measurements/window/stored_series_records.h"
#include "tests/support/build_folders.h"
#include "tests/support/diagram_settings_base.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/series_table_actions_base.h"

namespace tableau_series_test {

// ---- Records ----------------------------------------------------------------------------------

// A sweep record of n drawn series of `points` samples; series k holds k + 1 + i / 1000 V and has
// a colour of its own; with a single series there is no XY abscissa.
TDonnees Balayage(int n, std::int64_t points, double duree = 0.01) {
  TDonnees d = series_test::Balayage(n, points, duree);
  for (int k = 0; k < n; ++k) {
    TVoieMesuree& v = d.VM[static_cast<std::size_t>(k)];
    // Dividing by 1000.0 keeps the fraction that an integer division would drop. Sample 5 of
    // series 2 is 2 + 1 + 0.005 = 3.005, so a value read back from a cell tells which series and
    // which sample it came from.
    for (std::int64_t i = 0; i < points; ++i) v.tvA[0][static_cast<std::size_t>(i)] = static_cast<float>(k + 1 + i / 1000.0);
    // Three series get 0x100000, 0x200000 and 0x300000. The deletion test relies on these
    // differing colours to recognise a series after it has moved to another index.
    v.clVMO = static_cast<platform::TColor>(0x100000 * (k + 1));
  }
  d.VoieAbsDo = n > 1 ? 0 : -1;
  return d;
}

using series_test::Spectre;
using series_test::Bode;

// A canvas that measures the headers.
struct Mesure {
  // The image must stay declared before the canvas: members are built in declaration order and the
  // canvas is given the image's address. One pixel is enough, since the canvas serves to measure
  // text and not to show it.
  QImage image{1, 1, QImage::Format_RGB32};
  platform::TCanvas c{&image};
};

// Gives back what MAJTableau returns: true when this call laid the table out, false when the
// present layout is still valid or the record has nothing to lay out. Tests therefore assert true
// on a first call and false on a repeated one.
bool Dispose(TTableauSeries& t) {
  Mesure m;
  return t.MAJTableau(m.c);
}

// ---- Layout -----------------------------------------------------------------------------------

TEST(SeriesTableLayout, TheHourglassFromMoreThan3000SweepCells) {
  testing_support::qtApp();
  struct Cas {
    std::int64_t points;
    bool sablier;
  };
  // The limit counts cells, not rows: 3 series of 1000 points make 3000 cells, which is not yet
  // more than 3000, while 1001 points make 3003. In both cases 3 header rows are added to the
  // samples, and 2 columns stand before the 3 series, hence 5.
  for (const Cas c : {Cas{1000, false}, Cas{1001, true}}) {
    TDonnees d = Balayage(3, c.points);
    TTableauSeries t(d);
    ASSERT_TRUE(Dispose(t));
    EXPECT_EQ(t.sablier, c.sablier) << c.points;
    EXPECT_EQ(t.nbLignes, c.points + 3);
    EXPECT_EQ(t.nbColonnes, 5);
  }
}

TEST(SeriesTableLayout, TimeUnitFollowsTheRecordDuration) {
  testing_support::qtApp();
  struct Cas {
    double duree;
    float mult;
    const char16_t* unite;
  };
  // The cases sit on the limits: a record of exactly 1 ms is still shown in µs and one of exactly
  // 1 s still in ms, so a larger unit starts strictly above its limit. The factor turns seconds
  // into the unit, for example 1000 for ms.
  for (const Cas c : {Cas{0.005, 1000, u"ms"}, Cas{0.001, 1000000, u"µs"}, Cas{1.0, 1000, u"ms"}, Cas{1.5, 1, u"s"}}) {
    TDonnees d = Balayage(1, 10, c.duree);
    TTableauSeries t(d);
    ASSERT_TRUE(Dispose(t));
    EXPECT_FLOAT_EQ(t.multTExp, c.mult) << c.duree;
    EXPECT_EQ(t.TexteCellule(1, 1), QString::fromUtf16(c.unite)) << c.duree;
    // Column 1 carries the time and column 2 the first series; row 0 holds their names and row 1
    // their units.
    EXPECT_EQ(t.TexteCellule(1, 0), QStringLiteral("t"));
    EXPECT_EQ(t.TexteCellule(2, 0), QStringLiteral("U0"));
  }
}

TEST(SeriesTableLayout, FrequencyUnitFollowsTheSpectrumStep) {
  testing_support::qtApp();
  struct Cas {
    double pas;
    const char* unite;
  };
  // Here the limits are uneven: a step of exactly 100 Hz already gives kHz, whereas one of exactly
  // 100000 Hz stays in kHz and MHz needs slightly more. A change from < to <= in either comparison
  // shows up in one of these four cases.
  for (const Cas c : {Cas{99.9, "Hz"}, Cas{100, "kHz"}, Cas{100000, "kHz"}, Cas{100000.001, "MHz"}}) {
    TDonnees d = Spectre(1, 16, c.pas);
    TTableauSeries t(d);
    ASSERT_TRUE(Dispose(t));
    EXPECT_EQ(t.TexteCellule(3, 1), QString::fromLatin1(c.unite)) << c.pas;
    EXPECT_EQ(t.nbColonnes, 6);
  }
}

TEST(SeriesTableLayout, DigitsOfTheFrequenciesAndRowsOfTheBodeTable) {
  testing_support::qtApp();
  TDonnees s = Spectre(1, 8192, 10);
  TTableauSeries ts(s);
  ASSERT_TRUE(Dispose(ts));
  // log10(8192) is about 3.91, which the cast cuts to 3; adding 2 gives 5. The literal 5 on the
  // next check guards against both sides of this one changing together.
  EXPECT_EQ(ts.nbChiffresSG, static_cast<int>(std::log10(8192.0)) + 2);
  EXPECT_EQ(ts.nbChiffresSG, 5);

  TDonnees b = Bode({30, 45});
  TTableauSeries tb(b);
  ASSERT_TRUE(Dispose(tb));
  // The longest series sets the height: 45 points and 3 header rows make 48. The width is one
  // leading column and three for each of the two series, so series 0 fills columns 1 to 3 and
  // series 1 columns 4 to 6.
  EXPECT_EQ(tb.nbLignes, 48);
  EXPECT_EQ(b.nbFreqBodeDo, 45);
  EXPECT_EQ(tb.nbColonnes, 7);
  // The first series' last point is row 32; below it the cells are blank.
  EXPECT_FALSE(tb.TexteValeur(1, 32).isEmpty());
  // Point i stands in row 3 + i, so row 33 would be point 30 of a series whose points run from 0
  // to 29. The cell must come out empty instead of reading past the series, while series 1 goes on
  // to row 47.
  EXPECT_TRUE(tb.TexteValeur(1, 33).isEmpty());
  EXPECT_FALSE(tb.TexteValeur(4, 47).isEmpty());
}

TEST(SeriesTableHeaders, NewSeriesNamedLikeAnOlderOneTakeTheNextFreeLetters) {
  // The first new series takes the first free letters; the second is compared with the first
  // once renamed, so it takes the next ones. A name no older series has stays for both.
  struct Cas {
    // The headers already in the record, the base name shared by two new series, then the header
    // expected for the first and for the second of them.
    std::vector<QString> anciennes;
    QString nouvelle;
    QString attendue, seconde;
  };
  // "U" and then "Ua" to "Uz", 27 names in all. With the single letters used up, the next free
  // suffix has to go on to two letters, "aa" and then "ab".
  std::vector<QString> jusquaZ{QStringLiteral("U")};
  for (int i = 0; i < 26; ++i) jusquaZ.push_back(QStringLiteral("U") + QChar('a' + i));
  const std::vector<Cas> cas{
      {{QStringLiteral("U")}, QStringLiteral("U"), QStringLiteral("NM//Ua"), QStringLiteral("NM//Ub")},
      {{QStringLiteral("U"), QStringLiteral("Ua")}, QStringLiteral("U"), QStringLiteral("NM//Ub"), QStringLiteral("NM//Uc")},
      {jusquaZ, QStringLiteral("U"), QStringLiteral("NM//Uaa"), QStringLiteral("NM//Uab")},
      {{QStringLiteral("EM//U")}, QStringLiteral("NM//U"), QStringLiteral("NM//Ua"), QStringLiteral("NM//Ub")},
      {{QStringLiteral("V")}, QStringLiteral("U"), QStringLiteral("U"), QStringLiteral("U")},
  };
  for (const Cas& c : cas) {
    TDonnees d = Balayage(static_cast<int>(c.anciennes.size()) + 2, 4);
    // An older series has its final header in both fields. The new ones below get just the base
    // name, from which MAJEntetesX must work out sEnteteVMX.
    for (std::size_t i = 0; i < c.anciennes.size(); ++i) d.VM[i].sEnteteBase = d.VM[i].sEnteteVMX = c.anciennes[i];
    const int premiere = static_cast<int>(c.anciennes.size());
    for (int i = premiere; i < premiere + 2; ++i) d.VM[static_cast<std::size_t>(i)].sEnteteBase = c.nouvelle;
    TTableauSeries t(d);
    // The argument is the index of the first new series: those before it are the older ones to
    // compare with. The case of "EM//U" against "NM//U" shows that the prefix does not count in
    // the comparison, since the new series is still given a letter.
    t.MAJEntetesX(premiere);
    EXPECT_EQ(d.VM[static_cast<std::size_t>(premiere)].sEnteteVMX, c.attendue) << c.nouvelle.toStdString();
    EXPECT_EQ(d.VM[static_cast<std::size_t>(premiere) + 1].sEnteteVMX, c.seconde);
  }
}

// The units row's header in the language the program runs in.
TEST(SeriesTableHeaders, TheUnitsHeaderFollowsTheLanguage) {
  testing_support::qtApp();
  TDonnees d = Spectre(2, 16, 10.0);
  // The interface texts are shared by the whole program, so the French ones are set first in case
  // an earlier test left another language loaded.
  InitialiseTextesUI();
  TTableauSeries francais(d);
  ASSERT_TRUE(Dispose(francais));
  EXPECT_EQ(francais.TexteCellule(0, 1), QStringLiteral("Unités"));
  ASSERT_EQ(ChargeFichierLangue(QStringLiteral("ENG"), testing_support::CheminConstruction("/bin/pelmorax")), LangueChargee);
  // A second table is needed, because one that is laid out refuses another layout until it is
  // outdated and Dispose would return false on it.
  TTableauSeries anglais(d);
  ASSERT_TRUE(Dispose(anglais));
  EXPECT_EQ(anglais.TexteCellule(0, 1), QStringLiteral("Units"));
  // Puts the French texts back for the tests that run later in the same process.
  InitialiseTextesUI();
}

TEST(SeriesTableHeaders, TheLabelPrefixIsRemovedOnceAndANameWithASlashKeepsIt) {
  // The prefix ends at the first double slash. The single slash of "U/I" is part of the name, and
  // in "NM//a//b" just the first double slash goes, leaving "a//b". The plain-text form also drops
  // the index brackets, so "U[e]" becomes "Ue".
  EXPECT_EQ(EnteteSansPrefixe(QStringLiteral("EM//U/I")), QStringLiteral("U/I"));
  EXPECT_EQ(EnteteSansPrefixe(QStringLiteral("U/I")), QStringLiteral("U/I"));
  EXPECT_EQ(EnteteSansPrefixe(QStringLiteral("NM//a//b")), QStringLiteral("a//b"));
  EXPECT_EQ(EnteteTexteSimple(QStringLiteral("NM//U[e]")), QStringLiteral("Ue"));
}

TEST(SeriesTableLayout, ResetOnlyEmptiesSweepOrSpectrumAndAlwaysOutdatesTheGrid) {
  testing_support::qtApp();
  TDonnees d = Balayage(2, 10);
  TTableauSeries t(d);
  ASSERT_TRUE(Dispose(t));
  // Mode 3 is the Bode table, so the sweep series must survive this reset; the layout is
  // nevertheless marked as outdated, which is why the next Dispose succeeds.
  t.RAZDM(3);
  EXPECT_FALSE(t.MAJTableauFaite);
  EXPECT_EQ(d.nbVM, 2);
  EXPECT_EQ(d.VM.size(), 2u);
  ASSERT_TRUE(Dispose(t));
  EXPECT_FALSE(Dispose(t)) << "laid out once until outdated";
  // Mode 0 is the sweep itself: its series and its availability flag go. Dispose then fails for
  // another reason than just above, as the layout is outdated but no data is left to fill it.
  t.RAZDM(0);
  EXPECT_EQ(d.nbVM, 0);
  EXPECT_TRUE(d.VM.empty());
  EXPECT_FALSE(d.BalXYDispoDo);
  EXPECT_FALSE(Dispose(t)) << "nothing to lay out";
}

TEST(SeriesTableLayout, PanelWidthFromTheColumnsWithinTheScreenPanel) {
  testing_support::qtApp();
  // Eight series make the columns wider than 400 pixels, which the first width below depends on:
  // the window's limit of 350 must be smaller than the columns plus 20 for the window to decide.
  TDonnees d = Balayage(8, 10);
  TTableauSeries t(d);
  ASSERT_TRUE(Dispose(t));
  ASSERT_GT(t.larColsSG, 400);
  // The width is the smaller of the window less 250 and the columns plus 20, with a floor of 30. A
  // window of 600 leaves 350; one of 100 would leave -150 and is raised to 30.
  EXPECT_EQ(t.LargeurPanneau(600), 600 - 250) << "a narrow window";
  EXPECT_EQ(t.LargeurPanneau(4000), t.larColsSG + 20);
  EXPECT_EQ(t.LargeurPanneau(100), 30) << "never below the panel's minimum";
}

TEST(SeriesTableModel, ALargeRecordIsAVirtualModelAndAnOversizedCountIsCapped) {
  testing_support::qtApp();
  TDonnees d = Balayage(4, 100000);
  TTableauSeries t(d);
  ASSERT_TRUE(Dispose(t));
  TModeleTableauSeries m(t);
  EXPECT_EQ(m.rowCount(), 100003);
  EXPECT_EQ(m.columnCount(), 6);
  // The last sample, to four significant digits.
  const double dernier = d.VM[3].tvA[0][99999];
  const double unite = std::pow(10.0, std::floor(std::log10(dernier)) - 3);
  EXPECT_NEAR(m.data(m.index(100002, 5), Qt::DisplayRole).toString().replace(SeparateurDecimal, QLatin1Char('.')).toDouble(),
              std::round(dernier / unite) * unite, 1e-9);
  EXPECT_EQ(m.data(m.index(0, 2), Qt::DisplayRole).toString(), QStringLiteral("U0"));

  TDonnees enorme = Balayage(1, 0);
  // The record claims three thousand million samples but stores none, so the test needs no memory
  // for them. The claim exceeds INT_MAX, 2147483647, and a Qt model counts its rows in an int,
  // hence the cap.
  enorme.nbPtsDo[0] = 3000000000LL;
  enorme.dtDo = 1e-6;
  TTableauSeries te(enorme);
  ASSERT_TRUE(Dispose(te));
  TModeleTableauSeries me(te);
  EXPECT_EQ(me.rowCount(), INT_MAX);
  // This row stands for sample 2147483643, which lies within the claimed count but beyond the
  // stored samples. The text must therefore depend on what is stored, not on nbPtsDo alone.
  EXPECT_TRUE(me.data(me.index(INT_MAX - 1, 2), Qt::DisplayRole).toString().isEmpty()) << "no sample there";
}

// ---- Painting ---------------------------------------------------------------------------------

QImage Peint(const TPeintreCellules& p, int col, std::int64_t ligne, QSize taille = {60, 18}) {
  // The cell is painted at the origin of an image of its own size, so pixel and cell coordinates
  // agree. The magenta ground makes a pixel that the painter left untouched stand out from the
  // table's colours.
  QImage image(taille, QImage::Format_RGB32);
  image.fill(Qt::magenta);
  platform::TCanvas c(&image);
  p.SGExpDrawCell(c, col, ligne, QRect(QPoint(0, 0), taille), false);
  return image;
}

platform::TColor Couleur(const QImage& i, int x, int y) {
  // QRgb keeps red in its high colour byte and TColor in its low one, so the bytes are swapped:
  // pure red, 0xFF0000 in the image, becomes 0x0000FF. Alpha is dropped, which lets the result be
  // compared with the painter's colours.
  const QRgb p = i.pixel(x, y);
  return static_cast<platform::TColor>(qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16));
}

TEST(SeriesTableCells, RowsOfTheTimeIntervalAreHighlightedAndTimesCountFromItsStart) {
  testing_support::qtApp();
  TDonnees d = Balayage(1, 40, 0.04);  // dtDo = 1 ms
  TTableauSeries t(d);
  ASSERT_TRUE(Dispose(t));
  t.t0 = 0.0104f;  // row index round(10.4) = 10
  t.tFin = 0.0196L;  // round(19.6) = 20
  TPeintreCellules p(t);
  // A colour set by hand, so that the highlight can be told from the ordinary background clfdSG.
  p.clfdSGSelT = 0x00C0FFEE;
  struct Cas {
    int i;
    bool surligne;
  };
  // Both ends of the interval belong to it: samples 10 and 20 are highlighted, 9 and 21 are not.
  // Pixel (1, 1) lies just inside the corner, where the background shows and not the text.
  for (const Cas c : {Cas{9, false}, Cas{10, true}, Cas{20, true}, Cas{21, false}})
    for (const int col : {1, 2}) {
      const QImage image = Peint(p, col, c.i + 3);
      EXPECT_EQ(Couleur(image, 1, 1), c.surligne ? p.clfdSGSelT : t.clfdSG) << "row " << c.i << " column " << col;
    }
  // The starting row reads exactly 0, although its sample at 10 ms lies 0.4 ms before t0: the row
  // nearest to the start serves as the origin shown.
  EXPECT_EQ(t.TexteValeur(1, 10 + 3), QStringLiteral("0"));
  const QString avant = t.TexteValeur(1, 5 + 3);
  // A record of 40 ms is shown in ms, so sample 5 reads 5 - 10.4 = -5.4. Rows before the interval
  // keep their negative times.
  EXPECT_NEAR(QString(avant).replace(SeparateurDecimal, QLatin1Char('.')).toDouble(), (5 * 0.001 - 0.0104) * 1000, 1e-3);
  EXPECT_TRUE(avant.startsWith(QLatin1Char('-')));
}

TEST(SeriesTableCells, MainSpectralLinesAreBoldRed) {
  struct Cas {
    std::int64_t i;
    bool gras;
  };
  const std::vector<double> a{5, 3, 1, 2, 0.5, 0.2, 0.1};
  for (const Cas c : {Cas{0, false}, Cas{1, true}, Cas{2, false}, Cas{3, true}, Cas{5, false}, Cas{6, false}})
    EXPECT_EQ(RaiePrincipale(a, c.i, 3), c.gras) << c.i;
  // The last argument is the largest amplitude that lines are measured against: with 300 the
  // threshold of 1 % is 3, so the peak of 2 no longer counts.
  EXPECT_FALSE(RaiePrincipale(a, 3, 300)) << "below 1 % of the largest";

  testing_support::qtApp();
  // Seven lines, to match the seven amplitudes put in below.
  TDonnees d = Spectre(1, 7, 10);
  d.VMS[0].SPAmpl = a;
  TTableauSeries t(d);
  ASSERT_TRUE(Dispose(t));
  TPeintreCellules p(t);
  // Counts clearly red pixels. The margins around pure red let the softened edges of the letters
  // vary without changing the verdict.
  auto rouges = [](const QImage& i) {
    int n = 0;
    for (int y = 0; y < i.height(); ++y)
      for (int x = 0; x < i.width(); ++x)
        if (qRed(i.pixel(x, y)) > 200 && qGreen(i.pixel(x, y)) < 60 && qBlue(i.pixel(x, y)) < 60) ++n;
    return n;
  };
  // Line i of this spectrum stands in row 2 + i, and column 4 holds the amplitudes. More than 5
  // red pixels shows that red text is there without depending on the exact shape of the digits.
  EXPECT_GT(rouges(Peint(p, 4, 2 + 1, {90, 18})), 5) << "line 1";
  EXPECT_EQ(rouges(Peint(p, 4, 2 + 0, {90, 18})), 0) << "line 0";
  EXPECT_EQ(rouges(Peint(p, 4, 2 + 6, {90, 18})), 0) << "the last line";
}

TEST(SeriesTableCells, AFourierSeriesPastItsCoefficientsIsLightGreyAndEmpty) {
  testing_support::qtApp();
  TDonnees d = Spectre(1, 50, 10, 1);
  // Ten coefficients against 50 lines in the spectrum: row 2 + 9 is the last one with a value and
  // row 2 + 10 the first without. Both sides of that limit are checked in the frequency, amplitude
  // and phase columns.
  d.FreqFond = 50;
  d.amplF.assign(10, 0.3);
  d.phiF.assign(10, 0.2);
  TTableauSeries t(d);
  ASSERT_TRUE(Dispose(t));
  TPeintreCellules p(t);
  for (const int col : {3, 4, 5}) {
    EXPECT_EQ(Couleur(Peint(p, col, 2 + 10), 1, 1), kGrisClairSerieFourier) << col;
    EXPECT_TRUE(t.TexteValeur(col, 2 + 10).isEmpty()) << col;
    EXPECT_EQ(Couleur(Peint(p, col, 2 + 9), 1, 1), t.clfdSG) << col;
    EXPECT_FALSE(t.TexteValeur(col, 2 + 9).isEmpty()) << col;
  }
}

TEST(SeriesTableCells, BodePointsGivenUpAndCellsBelowAShorterSeries) {
  testing_support::qtApp();
  TDonnees d = Bode({20, 40});
  // An err of 100 marks the point as given up. Its value and phase cells then read "G.H.L.", while
  // its frequency is still written.
  d.CMB[0].VBode[4].err = 100;
  TTableauSeries t(d);
  ASSERT_TRUE(Dispose(t));
  EXPECT_EQ(t.TexteValeur(2, 3 + 4), QStringLiteral("G.H.L."));
  EXPECT_EQ(t.TexteValeur(3, 3 + 4), QStringLiteral("G.H.L."));
  EXPECT_NEAR(t.TexteValeur(1, 3 + 4).replace(SeparateurDecimal, QLatin1Char('.')).toDouble(), d.CMB[0].VBode[4].fr2, 0.01);
  TPeintreCellules p(t);
  // Series 0 has 20 points, so row 3 + 20 is the first below it, though the table goes on for
  // series 1. The whole cell must be white, edges included, so no grid line may be drawn there
  // either.
  const QImage dessous = Peint(p, 2, 3 + 20);
  for (int y = 0; y < dessous.height(); ++y)
    for (int x = 0; x < dessous.width(); ++x) ASSERT_EQ(Couleur(dessous, x, y), platform::clWhite) << x << "," << y;
  // The odd series' highlight stops at its last point.
  p.clfdSGSelT = 0x00ABCDEF;
  // Column 5 belongs to series 1, and row 3 + 39 holds the last of its 40 points.
  EXPECT_EQ(Couleur(Peint(p, 5, 3 + 39), 1, 1), p.clfdSGSelT);
  EXPECT_EQ(Couleur(Peint(p, 2, 3 + 19), 1, 1), platform::clWhite) << "series 0 is not highlighted";
}

// The ink of a cell's inside: the pixels that are neither its background nor its edges, cropped.
QImage Encre(const QImage& i, QRgb fond) {
  // The box starts null and is united with each inked pixel, so it ends as the smallest rectangle
  // around the ink. Cropping to it lets two letters be compared wherever they stand in their
  // cells. The outermost pixels are skipped because the cell's edge lines would count as ink.
  QRect b;
  for (int y = 1; y < i.height() - 1; ++y)
    for (int x = 1; x < i.width() - 1; ++x)
      if ((i.pixel(x, y) & 0xFFFFFF) != (fond & 0xFFFFFF)) b |= QRect(x, y, 1, 1);
  return i.copy(b);
}

TEST(SeriesTableCells, ThePhaseAndOhmSignsOfTheSymbolFontAreGreekLetters) {
  testing_support::qtApp();
  EXPECT_EQ(platform::SymbolToUnicode(QStringLiteral("f")), QString(QChar(0x03C6)));
  EXPECT_EQ(platform::SymbolToUnicode(QStringLiteral("W")), QString(QChar(0x03A9)));
  struct Cas {
    TDonnees d;
    int col, ligne;
    QChar attendu;
  };
  // An impedance record made from a Bode one by switching the mode and the availability flags. Its
  // single series has no points: the sign looked for is in the header rows, which are laid out
  // without them.
  TDonnees z = Bode({3});
  z.modeGeneral = 4;
  z.ZDispoDo = true;
  z.BodeDispoDo = false;
  z.nbCourbesZ = 1;
  z.CMZ.resize(1);
  z.CMZ[0].nbVZ = 0;
  z.CMZ[0].sEnteteCMZ = QStringLiteral("Z0");
  z.CDZ = {0};
  z.nbCDZ = 1;
  std::vector<Cas> cas;
  cas.push_back({Spectre(1, 8, 10), 5, 0, QChar(0x03C6)});
  cas.push_back({Bode({3}), 3, 1, QChar(0x03C6)});
  cas.push_back({z, 2, 2, QChar(0x03A9)});
  for (Cas& c : cas) {
    // The table works on the record itself and not on a copy, which is why the loop takes its
    // cases by non-const reference.
    TTableauSeries t(c.d);
    ASSERT_TRUE(Dispose(t));
    TPeintreCellules p(t);
    // The header background must be a known colour, because Encre separates the letter from it by
    // comparing pixels. The reference image below is filled with the same one.
    p.clfdSGTitre = 0x00D0D0D0;
    const QImage cellule = Peint(p, c.col, c.ligne, {40, 24});
    // The letter written in the pinned face the symbol font is shown in.
    QImage reference(40, 24, QImage::Format_RGB32);
    reference.fill(platform::ToQColor(p.clfdSGTitre));
    {
      platform::TCanvas canvas(&reference);
      canvas.Font.Name = QStringLiteral("Arial");
      canvas.Font.Height = -12;
      canvas.Font.Style.Bold = true;
      // Without a fill the text leaves the ground around the letter unchanged, so the ink found is
      // the letter alone.
      canvas.Brush.SetStyle(platform::bsClear);
      canvas.TextOut(5, 3, QString(c.attendu));
    }
    const QRgb fond = platform::ToQColor(p.clfdSGTitre).rgb();
    const QImage a = Encre(cellule, fond), b = Encre(reference, fond);
    EXPECT_FALSE(a.isNull());
    EXPECT_EQ(a, b) << "column " << c.col << " row " << c.ligne;
  }
}

// ---- Pointer ----------------------------------------------------------------------------------

struct HoteFaux : testing_support::HoteActionsTableauVide {
  bool reponse = true;
  int confirmations = 0;
  // Left empty, it acts as a rename dialog that gave no name. The names proposed to the user are
  // kept in nomsDemandes.
  std::optional<QString> nouveauNom;
  std::vector<QString> nomsDemandes;
  std::vector<std::pair<int, int>> modes;
  int fermetures = 0, resultat = 0, dessins = 0;
  std::vector<int> aides;
  // Of the mode buttons' states just the XY one is kept, one entry for each call, so back() is the
  // latest state.
  std::vector<bool> boutonXY;
  QString dernierMessage;
  bool confirme(const QString&) override {
    ++confirmations;
    return reponse;
  }
  std::optional<QString> demandeEntete(const QString& nom, int) override {
    nomsDemandes.push_back(nom);
    return nouveauNom;
  }
  void aide(int s) override { aides.push_back(s); }
  void Dessine() override { ++dessins; }
  void setModeGeneral(int mg, int o) override { modes.emplace_back(mg, o); }
  void ferme(int r) override {
    ++fermetures;
    resultat = r;
  }
  void activeBoutonsModes(bool, bool xy, bool, bool, bool) override { boutonXY.push_back(xy); }
  void message(const QString& t) override { dernierMessage = t; }
  void erreur(const QString& t) override { erreurs.push_back(t); }
  std::vector<QString> erreurs;
};

// Joins a record, its table, the lists, the screen and the pointer actions as the window uses
// them. Declaration order matters: d comes before the table and the diagrams that refer to it, and
// actions comes after what it is built from. The hand-made host records what the actions ask for.
struct Table {
  explicit Table(TDonnees donnees) : d(std::move(donnees)) {
    // The body runs once the members are built. The texts come before the layout, which writes
    // headers with them, and the layout before any use of tableau.largsSG, the column widths
    // handed to the pointer methods.
    InitialiseTextesUI();
    Dispose(tableau);
    PrepareCLBDesLegendes(d, listes);
  }
  TDonnees d;
  TTableauSeries tableau{d};
  TListesEnr listes;
  TEcranOscillo ecran;
  testing_support::HoteDiagrammesVide hoteDiagrammes;
  TReglagesDiagrammes diagrammes{d, ecran, hoteDiagrammes};
  HoteFaux hote;
  TActionsTableau actions{tableau, listes, ecran, diagrammes, hote};
  TGeometrieCellules geometrie{TImagesTableau::Standard()};
  const QRect cellule{0, 0, 60, 21};

  // A release with the left button on the centre of the mark.
  void Relache(int col, int ligne, bool suppression, bool droit = false) {
    // The mark is located by the same geometry that the actions use. A cell without that mark
    // gives an empty rectangle, and the release then falls on the middle of the cell. Passing the
    // table's own widths means that no border drag is detected.
    const QRect r = suppression ? geometrie.Suppression(d, col, ligne, cellule) : geometrie.Coche(d, col, ligne, cellule);
    actions.SGExpMouseUp(droit, col, ligne, cellule, r.isEmpty() ? cellule.center() : r.center(), 0, tableau.largsSG);
  }
};

std::vector<int> Series(const std::vector<TElementListe>& l) {
  // The series number behind each list entry, in list order; an entry that stands for no series
  // gives -1.
  std::vector<int> r;
  for (const TElementListe& e : l) r.push_back(e.serie);
  return r;
}

TEST(SeriesTablePointer, AReleaseAfterAColumnBorderWasDraggedDoesNothing) {
  testing_support::qtApp();
  Table t(Balayage(3, 10));
  std::vector<int> largeurs = t.tableau.largsSG;
  // One column 15 pixels wider than in the layout is how a dragged border appears at the release.
  largeurs[1] += 15;
  const QRect marque = t.geometrie.Suppression(t.d, 2, 2, t.cellule);
  t.actions.SGExpMouseUp(false, 2, 2, t.cellule, marque.center(), 0, largeurs);
  EXPECT_EQ(t.hote.confirmations, 0) << "even over a delete mark";
  // The press takes note of the new widths, so the release after it finds them unchanged and
  // counts as a click.
  t.actions.SGExpMouseDown(0, largeurs);
  t.hote.reponse = false;
  t.actions.SGExpMouseUp(false, 2, 2, t.cellule, marque.center(), 0, largeurs);
  EXPECT_EQ(t.hote.confirmations, 1) << "the next release acts";
  EXPECT_EQ(t.d.nbVM, 3) << "No changes nothing";
  EXPECT_EQ(t.d.VM.size(), 3u);
  EXPECT_EQ(t.d.VD, (TArrayOfInteger{0, 1, 2}));
}

TEST(SeriesTablePointer, DeletingADrawnSeriesRenumbersTheDrawnListAndKeepsColours) {
  testing_support::qtApp();
  Table t(Balayage(3, 10));
  const platform::TColor couleur2 = t.d.VM[2].clVMO;
  t.Relache(3, 2, true);  // series 1
  EXPECT_EQ(t.hote.confirmations, 1);
  ASSERT_EQ(t.d.nbVM, 2);
  // Taking series 1 out of {0, 1, 2} leaves {0, 2}. The old series 2 is now at index 1, so the
  // list has to become {0, 1}, or it would name a series that no longer exists.
  EXPECT_EQ(t.d.VD, (TArrayOfInteger{0, 1}));
  EXPECT_EQ(t.d.VM[1].posVD, 1);
  EXPECT_EQ(t.d.VM[1].clVMO, couleur2);
  EXPECT_EQ(t.d.VM[1].sEnteteVMX, QStringLiteral("U2"));
  // The first entry of this list belongs to no series and must survive the deletion; the legend
  // list has no such entry.
  EXPECT_EQ(Series(t.listes.CLBEnrSensBalX), (std::vector<int>{-1, 0, 1}));
  EXPECT_EQ(Series(t.listes.CLBEnrLegendes), (std::vector<int>{0, 1}));
  EXPECT_EQ(t.hote.dernierMessage, MessageNombreSeries(2));
}

TEST(SeriesTablePointer, DeletionAndTheXYAbscissa) {
  struct Cas {
    int abscisse, supprimee, attendue;
  };
  // The abscissa deleted is forgotten before the drawn series give a new one (the first drawn);
  // a deletion below it lowers it.
  for (const Cas c : {Cas{1, 1, 0}, Cas{2, 0, 1}, Cas{0, 2, 0}}) {
    TDonnees d = Balayage(3, 10);
    // Deleting abscissa 1 leaves none, and the first drawn series, 0, takes over. Deleting series
    // 0 below abscissa 2 moves it to 1. Deleting series 2 above abscissa 0 changes nothing.
    d.VoieAbsDo = c.abscisse;
    TListesEnr l;
    PrepareCLBDesLegendes(d, l);
    ASSERT_FALSE(SupprimeVM(d, l, c.supprimee).has_value());
    EXPECT_EQ(d.VoieAbsDo, c.attendue) << c.abscisse << " " << c.supprimee;
  }
}

TEST(SeriesTablePointer, DeletingTheLastSeriesOfAModeFallsBackOrCloses) {
  testing_support::qtApp();
  {
    TDonnees d = Balayage(1, 10);
    // A spectrum is declared available beside the only sweep series, so the window has another
    // mode to go to once the sweep is empty.
    d.spectreDispoDo = true;
    d.nbVMS = 1;
    d.VMS.resize(1);
    Table t(std::move(d));
    t.Relache(2, 2, true);
    EXPECT_FALSE(t.d.BalXYDispoDo);
    EXPECT_EQ(t.hote.modes, (std::vector<std::pair<int, int>>{{2, 2}})) << "to the spectrum";
    EXPECT_EQ(t.hote.fermetures, 0);
  }
  {
    Table t(Balayage(1, 10));
    t.Relache(2, 2, true);
    // With no other mode available, the emptied window is closed, and the result 20 goes to the
    // host.
    EXPECT_EQ(t.hote.fermetures, 1);
    EXPECT_EQ(t.hote.resultat, 20);
  }
  {
    TDonnees d = Balayage(2, 10);
    // Mode 1 is XY, which plots series against one another. Deleting one of two leaves too few for
    // it, though the remaining one can still be shown as a sweep.
    d.modeGeneral = 1;
    Table t(std::move(d));
    t.Relache(2, 2, true);
    ASSERT_FALSE(t.hote.boutonXY.empty());
    EXPECT_FALSE(t.hote.boutonXY.back()) << "XY disabled";
    EXPECT_EQ(t.hote.modes, (std::vector<std::pair<int, int>>{{0, 1}})) << "XY falls back to the sweep";
  }
}

TEST(SeriesTablePointer, TickAndUntickKeepTheDrawnListSortedAndTheImageListsInStep) {
  testing_support::qtApp();
  Table t(Balayage(3, 10));
  t.Relache(3, 2, false);  // untick series 1
  EXPECT_FALSE(t.d.VM[1].dessinee);
  // The series stays in the record and just leaves the drawn list. posVD is its position in VD, or
  // -1 when it is not drawn, so series 2 moves up from position 2 to 1.
  EXPECT_EQ(t.d.VD, (TArrayOfInteger{0, 2}));
  EXPECT_EQ(t.d.VM[1].posVD, -1);
  EXPECT_EQ(t.d.VM[2].posVD, 1);
  EXPECT_EQ(Series(t.listes.CLBEnrSensBalX), (std::vector<int>{-1, 0, 2}));
  EXPECT_EQ(Series(t.listes.CLBEnrLegendes), (std::vector<int>{0, 2}));
  EXPECT_EQ(t.hote.dessins, 1);
  t.Relache(2, 2, false);  // untick series 0
  EXPECT_EQ(t.d.VD, (TArrayOfInteger{2}));
  t.Relache(3, 2, false);  // tick series 1 again
  // Ticking inserts the series at its sorted place: {2} becomes {1, 2}, not {2, 1}. The image
  // lists checked below must follow the same order.
  EXPECT_EQ(t.d.VD, (TArrayOfInteger{1, 2}));
  t.Relache(2, 2, false);
  EXPECT_EQ(t.d.VD, (TArrayOfInteger{0, 1, 2}));
  EXPECT_EQ(Series(t.listes.CLBEnrSensBalX), (std::vector<int>{-1, 0, 1, 2}));
  EXPECT_EQ(Series(t.listes.CLBEnrLegendes), (std::vector<int>{0, 1, 2}));
  for (int k = 0; k < 3; ++k) EXPECT_EQ(t.d.VM[static_cast<std::size_t>(k)].posVD, k);
  EXPECT_EQ(t.listes.CLBEnrLegendes[1].texte, QStringLiteral("U1"));
}

TEST(SeriesTablePointer, TheSignalTickOfASpectrum) {
  testing_support::qtApp();
  Table t(Spectre(1, 16, 10, 0, 1));
  const QRect marque = t.geometrie.CocheSignal(t.d, 4, 2, t.cellule);
  ASSERT_FALSE(marque.isEmpty());
  // The same release is sent twice, since the mark is a switch: the first sets ModeSpectre to 1
  // and takes the series' own normeC as the common factor, the second goes back to 0 and a factor
  // of 1.
  t.actions.SGExpMouseUp(false, 4, 2, t.cellule, marque.center(), 0, t.tableau.largsSG);
  EXPECT_EQ(t.d.ModeSpectre, 1);
  EXPECT_FLOAT_EQ(t.d.normeCComDo, t.d.VMS[0].normeC);
  t.actions.SGExpMouseUp(false, 4, 2, t.cellule, marque.center(), 0, t.tableau.largsSG);
  EXPECT_EQ(t.d.ModeSpectre, 0);
  EXPECT_FLOAT_EQ(t.d.normeCComDo, 1);
}

TEST(SeriesTablePointer, RenamingInTheOneSeriesSpectrumAndItsSampleRow) {
  testing_support::qtApp();
  // With a single series, its name in row 0 can be changed from any of columns 2 to 5. The table
  // is built afresh each time because the renaming changes the record, and the name proposed must
  // again be "S0".
  for (const int col : {2, 3, 4, 5}) {
    Table t(Spectre(1, 16, 10));
    t.hote.nouveauNom = QStringLiteral("EM//Entrée");
    t.actions.SGExpMouseUp(false, col, 0, t.cellule, t.cellule.center(), 0, t.tableau.largsSG);
    ASSERT_EQ(t.hote.nomsDemandes, (std::vector<QString>{QStringLiteral("S0")})) << col;
    EXPECT_EQ(t.d.VMS[0].sEnteteVMS, QStringLiteral("EM//Entrée"));
    EXPECT_EQ(t.d.VMS[0].sEnteteBase, QStringLiteral("EM//Entrée"));
    EXPECT_EQ(t.tableau.TexteCellule(2, 0), QStringLiteral("EM//Entrée"));
  }
  Table t(Spectre(1, 16, 10));
  // Row 2 holds the first line of a one-series spectrum, whereas with two series it holds the tick
  // and delete marks. Releasing at every second pixel across the cell shows that no mark reacts
  // there.
  for (int x = 0; x < t.cellule.width(); x += 2)
    t.actions.SGExpMouseUp(false, 3, 2, t.cellule, QPoint(x, t.cellule.center().y()), 0, t.tableau.largsSG);
  EXPECT_EQ(t.hote.confirmations, 0);
  EXPECT_TRUE(t.d.VMS[0].dessinee);
  EXPECT_EQ(t.d.nbVMS, 1);
}

// A name with characters that Windows-1252 lacks (the code page of the .PMR, text, CSV and
// Regressi files and of the clipboard's SYLK data) is kept whole, and the user is told which
// characters those files cannot hold; a name that the code page holds is taken without a word.
TEST(SeriesTablePointer, ANameThatTheEightBitFilesCannotHoldIsKeptAndSaidSo) {
  testing_support::qtApp();
  const struct {
    // The second name contains Ω twice, yet the message lists it once, after ≈, in order of first
    // appearance. The last name shows that é, à, µ, ± and € do not set off the message.
    const char* nom;
    const char* horsPage;  // the characters named in the message; none: no message
  } cas[] = {{"1 kΩ", "« Ω »"}, {"≈ 2 Ω, 3 Ω", "« ≈ », « Ω »"}, {"Entrée à 5 µA ± 1 €", nullptr}};
  for (const bool bode : {false, true}) {
    for (const auto& c : cas) {
      SCOPED_TRACE(std::string(c.nom) + (bode ? " (Bode)" : " (sweep)"));
      Table t(bode ? Bode({10, 10}) : Balayage(2, 10));
      const QString nom = QString::fromUtf8(c.nom);
      t.hote.nouveauNom = QStringLiteral("EM//") + nom;
      // The first series' name stands in column 1 of a Bode table and in column 2 of a sweep,
      // where the time column comes first.
      t.actions.SGExpMouseUp(false, bode ? 1 : 2, 0, t.cellule, t.cellule.center(), 0, t.tableau.largsSG);
      ASSERT_EQ(t.hote.nomsDemandes.size(), 1u);
      EXPECT_EQ(bode ? t.d.CMB[0].sEnteteCMB : t.d.VM[0].sEnteteVMX, QStringLiteral("EM//") + nom);
      if (c.horsPage == nullptr) {
        // The streamed text is evaluated only if the check fails, that is, when erreurs is not
        // empty, so front() is valid there.
        EXPECT_TRUE(t.hote.erreurs.empty()) << t.hote.erreurs.front().toStdString();
        continue;
      }
      ASSERT_EQ(t.hote.erreurs.size(), 1u);
      EXPECT_EQ(t.hote.erreurs[0], FormateTexte(TexteAnnexe(TAnnexe::NomHorsWindows1252), {nom, QString::fromUtf8(c.horsPage)}));
    }
  }
}

TEST(SeriesTablePointer, ABodeDeletionKeepsTheCriticalPointVisible) {
  testing_support::qtApp();
  TDonnees d = Bode({10, 10, 10});
  d.voirPointCritiqueX = true;
  // The curves' real parts run from 0.2 to 0.9, far from the critical point at -1. An axis fitted
  // to the curves alone would leave that point out.
  for (TSerieBode& s : d.CMB) {
    s.TrReMinVM = 0.2f;
    s.TrReMaxVM = 0.9f;
    s.TrImMinVM = -0.5f;
    s.TrImMaxVM = 0.1f;
    s.trMinVM = 0.1f;
    s.trMaxVM = 1;
  }
  Table t(std::move(d));
  t.ecran.dimensionnementOX(800, 600, 2, 2);
  t.Relache(2, 0, true);
  EXPECT_EQ(t.d.nbCourbesBode, 2);
  // After the deletion the axis must reach -1.05 or further, so that -1 lies inside it with a
  // margin, and still include the curves' maximum of 0.9.
  EXPECT_LE(t.ecran.ReNyqG1, -1.05f);
  EXPECT_GE(t.ecran.ReNyqG2, 0.9f);
}

// A deletion in the impedance mode lays the Nyquist axes out again from the series left: the
// real part, noise beside the capacitors' imaginary part, gets an axis half as wide as the
// imaginary one, about its middle, and not one of its own width.
TEST(SeriesTablePointer, AnImpedanceDeletionKeepsTheNyquistRealAxisHalfAsWideAsTheImaginary) {
  testing_support::qtApp();
  Table t(series_test::ImpedancesDeCondensateurs(3));
  t.ecran.dimensionnementOX(800, 600, 2, 2);
  t.Relache(2, 0, true);
  ASSERT_EQ(t.d.nbCourbesZ, 2);
  // The widths of the real and imaginary axes, each as its upper limit less its lower one.
  const float re = t.ecran.ReNyqZ2Ut - t.ecran.ReNyqZ1Ut, im = t.ecran.ImNyqZ2Ut - t.ecran.ImNyqZ1Ut;
  EXPECT_NEAR(im, 1591.5f, 1.0f);
  EXPECT_FLOAT_EQ(re, 0.5f * im) << t.ecran.ReNyqZ1Ut << " .. " << t.ecran.ReNyqZ2Ut;
  // The limits must be opposite: with an imaginary width of about 1591.5 the real axis is about
  // 795.8 wide and runs from about -397.9 to 397.9. The next check requires the record's ZReMin to
  // follow the screen's lower limit.
  EXPECT_FLOAT_EQ(t.ecran.ReNyqZ1Ut + t.ecran.ReNyqZ2Ut, 0.0f);
  EXPECT_FLOAT_EQ(t.d.ZReMin, t.ecran.ReNyqZ1Ut);
}

TEST(SeriesTablePointer, HintsAndSelectableCells) {
  testing_support::qtApp();
  Table t(Balayage(2, 10));
  // A header with both a prefix and index brackets: the hint must show it as plain text, "U1".
  t.d.VM[1].sEnteteVMX = QStringLiteral("NM//U[1]");
  const QRect suppression = t.geometrie.Suppression(t.d, 3, 2, t.cellule);
  const auto surMarque = t.actions.SGExpMouseMove(false, false, 3, 2, t.cellule, suppression.center(), 0, t.tableau.largsSG);
  ASSERT_TRUE(surMarque.texte.has_value());
  EXPECT_TRUE(surMarque.texte->contains(QStringLiteral("\r\n")));
  EXPECT_TRUE(surMarque.texte->contains(QStringLiteral("U1"))) << surMarque.texte->toStdString();
  const QRect coche = t.geometrie.Coche(t.d, 3, 2, t.cellule);
  const auto surCoche = t.actions.SGExpMouseMove(false, false, 3, 2, t.cellule, coche.center(), 0, t.tableau.largsSG);
  ASSERT_TRUE(surCoche.texte.has_value());
  EXPECT_NE(*surCoche.texte, *surMarque.texte);
  // Row 5 holds a sample and has no marks. Leaving the mark still reports a change, but without a
  // text, which tells the caller that the earlier hint no longer applies.
  const auto ailleurs = t.actions.SGExpMouseMove(false, false, 3, 5, t.cellule, t.cellule.center(), 0, t.tableau.largsSG);
  EXPECT_TRUE(ailleurs.change);
  EXPECT_FALSE(ailleurs.texte.has_value());

  struct Cas {
    TDonnees d;
    int col, ligne;
    bool selectionnable;
  };
  std::vector<Cas> cas;
  cas.push_back({Spectre(1, 16, 10), 1, 3, true});
  cas.push_back({Spectre(1, 16, 10), 1, 2, false});
  cas.push_back({Spectre(1, 16, 10), 0, 5, false});
  // Series 0 has 5 points, so its last selectable row is 3 + 4 and the one below is refused,
  // although series 1 in the same table goes on to row 3 + 19.
  cas.push_back({Bode({5, 20}), 1, 3 + 4, true});
  cas.push_back({Bode({5, 20}), 1, 3 + 5, false});
  cas.push_back({Bode({5, 20}), 4, 3 + 19, true});
  cas.push_back({Balayage(2, 10), 0, 0, true});
  for (Cas& c : cas) {
    Table tc(std::move(c.d));
    EXPECT_EQ(tc.actions.SGExpSelectCell(c.col, c.ligne), c.selectionnable) << c.col << "," << c.ligne;
  }
}

TEST(SeriesTablePointer, HitAreasAreWhereTheMarksAreDrawn) {
  testing_support::qtApp();
  const TImagesTableau& images = TImagesTableau::Standard();
  struct Cas {
    TDonnees d;
    int col, ligne;
  };
  std::vector<Cas> cas;
  // The marks stand in row 2 for a sweep and for a spectrum of two series, but in row 0 for a Bode
  // table.
  cas.push_back({Balayage(2, 10), 2, 2});
  cas.push_back({Spectre(2, 10, 10, 0, 1), 3, 2});
  cas.push_back({Bode({4}), 2, 0});
  for (Cas& c : cas) {
    TTableauSeries t(c.d);
    ASSERT_TRUE(Dispose(t));
    TPeintreCellules p(t);
    const QSize taille(70, 24);
    const QImage cellule = Peint(p, c.col, c.ligne, taille);
    // The geometry is asked with the same rectangle that the cell was painted in; otherwise the
    // hit areas and the pixels could not be compared.
    const TGeometrieCellules g(images);
    const QRect r(QPoint(0, 0), taille);
    const QRect coche = g.Coche(c.d, c.col, c.ligne, r);
    ASSERT_FALSE(coche.isEmpty());
    // The tick box is opaque: its picture is exactly its hit area.
    EXPECT_EQ(cellule.copy(coche), images.iCaseCochee.convertToFormat(QImage::Format_RGB32)) << c.col;
    // Every pixel the delete mark changed lies in its hit area.
    const QRect suppression = g.Suppression(c.d, c.col, c.ligne, r);
    ASSERT_FALSE(suppression.isEmpty());
    // Grows from null to the smallest rectangle around the red pixels, which are taken to be the
    // delete mark. It must not stay empty, since a mark that was not drawn would prove nothing
    // about its area.
    QRect encre;
    for (int y = 0; y < taille.height(); ++y)
      for (int x = 0; x < taille.width(); ++x)
        if (qRed(cellule.pixel(x, y)) > 150 && qGreen(cellule.pixel(x, y)) < 80) encre |= QRect(x, y, 1, 1);
    ASSERT_FALSE(encre.isEmpty());
    EXPECT_TRUE(suppression.contains(encre)) << c.col;
  }
}


// The phase column of the Bode and impedance tables is written in the unit its header names: the
// stored radians times the record's phase factor (1 under "rad", 180/pi under the degree sign).
TEST(SeriesTableCells, ThePhaseColumnIsInTheUnitOfItsHeader) {
  testing_support::qtApp();
  struct Cas {
    const char* nom;
    int modeGeneral;
    int unite;
  };
  for (const Cas& c : {Cas{"Bode in radians", 3, 0}, Cas{"Bode in degrees", 3, 1}, Cas{"impedance in radians", 4, 0},
                       Cas{"impedance in degrees", 4, 1}}) {
    SCOPED_TRACE(c.nom);
    TDonnees d = Bode({20});
    if (c.modeGeneral == 4) {
      d.modeGeneral = 4;
      d.ZDispoDo = true;
      TSerieZ z;
      z.nbVZ = 20;
      for (int i = 0; i < z.nbVZ; ++i) {
        TEZ p;
        p.fr2 = 100.0f * static_cast<float>(i + 1);
        p.ZZ = 1000.0f / static_cast<float>(i + 1);
        // The phase goes down evenly, to -1.254 rad at the last point, which is about -71.85
        // degrees. The two units thus give clearly different texts for the same point.
        p.PhiZ = -0.0627f * static_cast<float>(i + 1);
        z.VZ.push_back(p);
      }
      z.sEnteteCMZ = z.sEnteteBase = QStringLiteral("Z1");
      d.CMZ = {z};
      d.nbCourbesZ = 1;
    }
    // The unit, its factor and its header text are separate fields of the record, so they have to
    // be set together for the column and its header to agree.
    d.UnitePhase = c.unite;
    d.coPhaseDo = c.unite == 1 ? static_cast<float>(180 / M_PI) : 1.0f;
    d.sUPhase = c.unite == 1 ? QStringLiteral("°") : QStringLiteral("rad");
    TTableauSeries t(d);
    ASSERT_TRUE(Dispose(t));
    EXPECT_EQ(t.TexteCellule(3, 2), d.sUPhase);
    // A point near the start, one in the middle and the last of the 20, each in row 3 + i below
    // the three header rows.
    for (int i : {1, 7, 19}) {
      const double radians = c.modeGeneral == 3 ? d.CMB[0].VBode[static_cast<std::size_t>(i)].phi
                                                : d.CMZ[0].VZ[static_cast<std::size_t>(i)].PhiZ;
      // Worked out from the stored radians and not from coPhaseDo, so that a factor left out or
      // applied twice shows up as a difference.
      const double attendue = c.unite == 1 ? radians * 180 / M_PI : radians;
      const double lue = t.TexteValeur(3, 3 + i).replace(SeparateurDecimal, QLatin1Char('.')).toDouble();
      // Four significant digits.
      EXPECT_NEAR(lue, attendue, std::abs(attendue) * 1e-3) << i;
    }
  }
}

}  // namespace tableau_series_test
