/*
 * Compares the Bode and impedance cursor panels pixel by pixel with pictures the test draws
 * itself. The fixture fills the cursor texts, a case sets the mode, mouse mode and scale in dm,
 * and ecritMesuresO draws panneauX and panneauY, which must match what attendu draws for the
 * expected lines. The mode fields must be set before the writers run, because the lines are chosen
 * from them. Further tests cover the sweep mode, a single changed text and the vertical scale.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <utility>

#include "display_fixture.h"
#include "foundation/colours.h"
#include "foundation/scientific_text.h"
#include "platform/numerics.h"
#include "tests/support/build_folders.h"
#include "tests/support/case_printers.h"
#include "tests/support/qt_printers.h"

namespace {

using namespace display_test;

// Width and height asked of both panels and used for the reference picture; the two have to agree
// or the comparison has no meaning.
constexpr int kLar = 300;
constexpr int kHau = 110;

// Every value text of the Bode and impedance cursors holds its own name, so that each line shows
// which text it wrote.
const std::vector<std::pair<QString TCurseursOscillo::*, const char*>>& TextesBodeZ() {
  // Pairs a pointer to member with the text to store there, so the fixture can fill the fields in
  // one loop. The spelling follows the field, as in sZlogZMaxO beside sZLogZMinO. A field missing
  // here would not hold its name and the expected line would not match.
  static const std::vector<std::pair<QString TCurseursOscillo::*, const char*>> t = {
      {&TCurseursOscillo::sfMinO, "sfMinO"},         {&TCurseursOscillo::sfMaxO, "sfMaxO"},
      {&TCurseursOscillo::sDeltafO, "sDeltafO"},     {&TCurseursOscillo::sTrMinO, "sTrMinO"},
      {&TCurseursOscillo::sTrMaxO, "sTrMaxO"},       {&TCurseursOscillo::sDeltaTr, "sDeltaTr"},
      {&TCurseursOscillo::sdBMinO, "sdBMinO"},       {&TCurseursOscillo::sdBMaxO, "sdBMaxO"},
      {&TCurseursOscillo::sDeltadB, "sDeltadB"},     {&TCurseursOscillo::sPhaseMinO, "sPhaseMinO"},
      {&TCurseursOscillo::sPhaseMaxO, "sPhaseMaxO"}, {&TCurseursOscillo::sDeltaPhase, "sDeltaPhase"},
      {&TCurseursOscillo::sReMinO, "sReMinO"},       {&TCurseursOscillo::sReMaxO, "sReMaxO"},
      {&TCurseursOscillo::sDeltaRe, "sDeltaRe"},     {&TCurseursOscillo::sImMinO, "sImMinO"},
      {&TCurseursOscillo::sImMaxO, "sImMaxO"},       {&TCurseursOscillo::sDeltaIm, "sDeltaIm"},
      {&TCurseursOscillo::sZZMinO, "sZZMinO"},       {&TCurseursOscillo::sZZMaxO, "sZZMaxO"},
      {&TCurseursOscillo::sDeltaZZ, "sDeltaZZ"},     {&TCurseursOscillo::sZLogZMinO, "sZLogZMinO"},
      {&TCurseursOscillo::sZlogZMaxO, "sZlogZMaxO"}, {&TCurseursOscillo::sDeltaZlogZ, "sDeltaZlogZ"},
      {&TCurseursOscillo::sZPhiZMinO, "sZPhiZMinO"}, {&TCurseursOscillo::sZPhiZMaxO, "sZPhiZMaxO"},
      {&TCurseursOscillo::sDeltaZPhiZ, "sDeltaZPhiZ"}, {&TCurseursOscillo::sZReZMinO, "sZReZMinO"},
      {&TCurseursOscillo::sZReZMaxO, "sZReZMaxO"},   {&TCurseursOscillo::sDeltaZReZ, "sDeltaZReZ"},
      {&TCurseursOscillo::sZImZMinO, "sZImZMinO"},   {&TCurseursOscillo::sZImZMaxO, "sZImZMaxO"},
      {&TCurseursOscillo::sDeltaZImZ, "sDeltaZImZ"},
  };
  return t;
}

// Pictures to look at, in the build tree.
void EnregistrePanneau(const QImage& image, const QString& nom) {
  // QImage::save does not create folders, hence the mkpath first. The result of the save is not
  // looked at, so these pictures do not decide whether a case passes.
  const QString dossier = testing_support::CheminConstruction("/screenshots");
  QDir().mkpath(dossier);
  image.save(dossier + QStringLiteral("/") + nom);
}

// Shared by the parameterised and the plain tests. It does not derive from testing::Test itself,
// because TestWithParam already brings that base and a second copy would be ambiguous.
class PanneauxBodeZ : public EcranFixture {
 protected:
  PanneauxBodeZ() {
    // The record is filled in sweep mode with one curve of zeros; the tests change dm.modeGeneral
    // afterwards. The curve's values do not matter, as the panels print the texts set below.
    remplit(mgBalayage, 1e-4, {[](int) { return 0.0f; }}, 10);
    affichage.larPannUt = kLar;
    affichage.hauPannUt = kHau;
    for (const auto& [champ, nom] : TextesBodeZ()) affichage.curseurs.*champ = QString::fromLatin1(nom);
  }

  // The picture that three lines of the main font 16 and the given symbol font make, written
  // on the gap formula with the height of the first line; no lines: the background only.
  QImage attendu(const std::vector<QString>& lignes, int hSymbole) const {
    QImage ref(kLar, kHau, QImage::Format_RGB32);
    ref.fill(platform::ToQColor(affichage.pdOX.clsDB[5]));
    // Returns before a font is set, so the symbol height given with an empty list of lines has no
    // effect.
    if (lignes.empty()) return ref;
    platform::TCanvas c(&ref);
    TTexteScientifique t;
    t.setParametres(0, 1, EclaircitCouleur(kClCurseur, 70), -2001, platform::clBlack, QStringLiteral("arial"),
                    QStringLiteral("symbol"), 16, hSymbole);
    t.setTexte(lignes.front());
    t.dimensions(c);
    // Kept as float so that the gap keeps its fraction and truncation happens only at the drawing
    // position. With h = 20 the gap is (110 - 60) / 4 = 12.5 and the lines start at 12, 45 and 77;
    // an integer gap of 12 would give 12, 44 and 76.
    const float h = static_cast<float>(t.hTexte);
    const float g = (kHau - 3 * h) / 4;
    // The first line's height serves all three lines, even where another line would measure
    // differently.
    for (int k = 1; k <= 3; ++k)
      t.ecritFormuleG(c, platform::Trunc32(g), platform::Trunc32(k * g + (k - 1) * h),
                      lignes[static_cast<std::size_t>(k - 1)]);
    return ref;
  }

  // Inside the frame.
  static QImage interieur(const QImage& p) { return p.copy(1, 1, kLar - 4, kHau - 4); }
};

// One diagram: the settings that select it, then the three lines and the symbol font height
// expected in each panel. An empty list means that the panel shows its background alone.
struct CasBodeZ {
  const char* nom;
  int mode;     // mgBode or mgZ
  int souris;   // modeSourisBode or modeSourisZ
  int echelle;  // typeEchBodeGain or typeEchZZ
  std::vector<QString> lignesX;
  int symboleX;
  std::vector<QString> lignesY;
  int symboleY;
};

// GoogleTest finds this by argument lookup and prints the case by name; without it a failure would
// show the raw bytes of the structure.
void PrintTo(const CasBodeZ& c, std::ostream* os) { *os << c.nom; }

class LecturesBodeZ : public PanneauxBodeZ, public testing::TestWithParam<CasBodeZ> {};

TEST_P(LecturesBodeZ, LinesAndSymbolFontOfEachDiagram) {
  const CasBodeZ& c = GetParam();
  dm.modeGeneral = c.mode;
  // The mouse mode and scale numbers go to different fields in the two modes, so the same number
  // can mean another diagram.
  if (c.mode == mgBode) {
    dm.modeSourisBode = c.souris;
    dm.typeEchBodeGain = c.echelle;
  } else {
    dm.modeSourisZ = c.souris;
    dm.typeEchZZ = c.echelle;
  }
  affichage.ecritMesuresO();
  // The comparisons and pixel reads below use fixed coordinates, so a wrong size stops the case
  // here.
  ASSERT_EQ(affichage.panneauX.size(), QSize(kLar, kHau));
  ASSERT_EQ(affichage.panneauY.size(), QSize(kLar, kHau));
  EnregistrePanneau(affichage.panneauX, QStringLiteral("readout_%1_x.png").arg(QLatin1String(c.nom)));
  EnregistrePanneau(affichage.panneauY, QStringLiteral("readout_%1_y.png").arg(QLatin1String(c.nom)));
  EXPECT_EQ(interieur(affichage.panneauX), interieur(attendu(c.lignesX, c.symboleX)));
  EXPECT_EQ(interieur(affichage.panneauY), interieur(attendu(c.lignesY, c.symboleY)));
  // Both panels keep their frame and dark edges.
  for (const QImage* p : {&affichage.panneauX, &affichage.panneauY}) {
    // The mask keeps the three colour bytes of kClCurseur, which is the form FromQColor gives back
    // for the pixel.
    EXPECT_EQ(platform::FromQColor(p->pixelColor(0, kHau / 2)), kClCurseur & 0xFFFFFF);
    EXPECT_EQ(platform::FromQColor(p->pixelColor(kLar - 1, kHau / 2)), affichage.pdOX.clsDB[7]);
    EXPECT_EQ(platform::FromQColor(p->pixelColor(kLar / 2, kHau - 1)), affichage.pdOX.clsDB[7]);
  }
}

std::vector<QString> Lignes(const char* a, const char* b, const char* c) {
  return {QString::fromUtf8(a), QString::fromUtf8(b), QString::fromUtf8(c)};
}

// In these formulas //2 switches to the symbol font and //1 back to the main one, so the D is
// drawn as a Greek delta and the markers themselves are not written.
const std::vector<QString> kFrequences = Lignes("f[1] = sfMinO", "f[2] = sfMaxO", "//2D//1f = sDeltafO");
const std::vector<QString> kDecibels = Lignes("G[1] = sdBMinO", "G[2] = sdBMaxO", "//2D//1G = sDeltadB");
// Expected as ordinate in the phase diagram and as abscissa in the Black diagram.
const std::vector<QString> kPhaseH =
    Lignes("//2f//1[[H]][1] = sPhaseMinO", "//2f//1[[H]][2] = sPhaseMaxO", "//2Df//1[[H]] = sDeltaPhase");

// The symbol height belongs to the diagram and not to the text: the decibel lines expect 22 in the
// gain diagram but 16 in the Black diagram. A scale outside the known ones, such as 2 for Bode or
// -1 for impedance, empties the ordinate while the frequencies stay. The case name becomes part of
// the test name and of the picture file, for example readout_BodeBlack_x.png, so it must be unique
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cas, LecturesBodeZ,
    testing::Values(
        CasBodeZ{"BodeGainRatio", mgBode, 0, 0, kFrequences, 22,
                 Lignes("|H[1]| = sTrMinO", "|H[2]| = sTrMaxO", "|H[2]|/|H[1]| = sDeltaTr"), 16},
        CasBodeZ{"BodeGainDecibels", mgBode, 0, 1, kFrequences, 22, kDecibels, 22},
        CasBodeZ{"BodeGainOtherScale", mgBode, 0, 2, kFrequences, 22, {}, 16},
        CasBodeZ{"BodePhase", mgBode, 1, 0, kFrequences, 22, kPhaseH, 24},
        CasBodeZ{"BodeNyquist", mgBode, 2, 1, Lignes("Re[[H]][1] = sReMinO", "Re[[H]][2] = sReMaxO",
                                                     "//2D//1Re[[H]] = sDeltaRe"),
                 22, Lignes("Im[[H]][1] = sImMinO", "Im[[H]][2] = sImMaxO", "//2D//1Im[[H]] = sDeltaIm"), 22},
        // The Black diagram's ordinate is in decibels whatever the gain scale.
        CasBodeZ{"BodeBlack", mgBode, 3, 0, kPhaseH, 24, kDecibels, 16},
        CasBodeZ{"BodeOtherMouseMode", mgBode, 4, 1, {}, 16, {}, 16},
        CasBodeZ{"ImpedanceLinear", mgZ, 0, 0, kFrequences, 22,
                 Lignes("Z[1] = sZZMinO", "Z[2] = sZZMaxO", "Z[2]/Z[1] = sDeltaZZ"), 18},
        CasBodeZ{"ImpedanceLogarithmic", mgZ, 0, 1, kFrequences, 22,
                 Lignes("Log[[|Z|]][1] = sZLogZMinO", "Log[[|Z|]][2] = sZlogZMaxO",
                        "//2D//1Log[[|Z|]] = sDeltaZlogZ"),
                 22},
        CasBodeZ{"ImpedanceOtherScale", mgZ, 0, -1, kFrequences, 22, {}, 16},
        CasBodeZ{"ImpedancePhase", mgZ, 3, 0, kFrequences, 22,
                 Lignes("//2f//1[[Z]][1] = sZPhiZMinO", "//2f//1[[Z]][2] = sZPhiZMaxO",
                        "//2Df//1[[Z]] = sDeltaZPhiZ"),
                 24},
        CasBodeZ{"ImpedanceNyquist", mgZ, 4, 0,
                 Lignes("Re[[Z]][1] = sZReZMinO", "Re[[Z]][2] = sZReZMaxO", "//2D//1Re[[Z]] = sDeltaZReZ"), 18,
                 Lignes("Im[[Z]][1] = sZImZMinO", "Im[[Z]][2] = sZImZMaxO", "//2D//1Im[[Z]] = sDeltaZImZ"), 18},
        // The real-part, imaginary-part and modulus diagrams are measured as mouse mode 0.
        CasBodeZ{"ImpedanceOtherMouseMode", mgZ, 1, 0, {}, 16, {}, 16}),
    [](const testing::TestParamInfo<CasBodeZ>& i) { return std::string(i.param.nom); });

class PanneauxBodeZHorsMode : public PanneauxBodeZ, public testing::Test {};

TEST_F(PanneauxBodeZHorsMode, SweepPanelsAreLeftToTheirWriters) {
  dm.modeGeneral = mgBalayage;
  affichage.ecritMesuresO();
  // QImage copies share their pixels until one is written to, so x and y keep the sweep pictures
  // whatever is drawn in the panels later.
  const QImage x = affichage.panneauX, y = affichage.panneauY;
  affichage.EcritMesureBodeZAbs();
  affichage.EcritMesureBodeZOrd();
  EXPECT_EQ(affichage.panneauX, x);
  EXPECT_EQ(affichage.panneauY, y);
  // In the Bode mode the same writers replace both pictures.
  dm.modeGeneral = mgBode;
  affichage.EcritMesureBodeZAbs();
  affichage.EcritMesureBodeZOrd();
  EXPECT_NE(affichage.panneauX, x);
  EXPECT_NE(affichage.panneauY, y);
}

TEST_F(PanneauxBodeZHorsMode, AValueTextChangesOnlyItsPanel) {
  dm.modeGeneral = mgZ;
  // In this mouse mode sZImZMaxO is the second line of the ordinate panel and does not appear in
  // the abscissa, so changing it must leave panneauX equal.
  dm.modeSourisZ = 4;
  affichage.ecritMesuresO();
  const QImage x = affichage.panneauX, y = affichage.panneauY;
  affichage.curseurs.sZImZMaxO = QStringLiteral("-3,2 kOhm");
  affichage.ecritMesuresO();
  EXPECT_EQ(affichage.panneauX, x);
  EXPECT_NE(affichage.panneauY, y);
}

TEST_F(PanneauxBodeZHorsMode, DoublingTheScaleDoublesTheFont) {
  dm.modeGeneral = mgBode;
  dm.modeSourisBode = 1;
  // Twice the usual panel in both directions, which leaves room for three lines at double height.
  // The size stays the same for both measurements.
  affichage.larPannUt = 600;
  affichage.hauPannUt = 220;
  // Draws the ordinate panel and counts the rows with at least one pixel that differs from the
  // background, over the same inner area as interieur. The inner loop stops at the first such
  // pixel.
  auto rangees = [this] {
    affichage.EcritMesureBodeZOrd();
    const QImage& p = affichage.panneauY;
    int n = 0;
    for (int yy = 1; yy < p.height() - 3; ++yy) {
      bool texte = false;
      for (int xx = 1; xx < p.width() - 3 && !texte; ++xx)
        texte = platform::FromQColor(p.pixelColor(xx, yy)) != affichage.pdOX.clsDB[5];
      n += texte;
    }
    return n;
  };
  const int n1 = rangees();
  affichage.etat.coDimV = 2;
  const int n2 = rangees();
  affichage.etat.coDimV = 1;
  EXPECT_GT(n1, 10);
  // Asks for more than one and a half times the rows rather than exactly double, since glyph rows
  // do not scale exactly: 40 rows at scale 1 need at least 61 at scale 2. The check above keeps an
  // empty panel from passing.
  EXPECT_GT(n2, n1 + n1 / 2);
}

}  // namespace
