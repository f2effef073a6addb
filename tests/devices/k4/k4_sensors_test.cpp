// The K4 driver's sensor channels: conversion functions, the sensor catalogue, the loading of a
// sensor into its channel record, the calibre ranges, the identification of the connected
// sensors, the choice of the shown quantity and the threshold on a sensor channel, against the
// simulated K4 unit through the real D2XX library on the fake clock.
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "devices/k4/k4_conversion_functions.h"
#include "devices/k4/k4_driver.h"
#include "tests/devices/k4/k4_unit_fixture.h"
#include "tests/support/case_printers.h"

namespace {

using k4_testing::UniteK4Test;

// ---- Conversion functions --------------------------------------------------------------------

struct CasConversion {
  // Doubles as the suffix of the generated test name, so it must be unique in the table and hold
  // no spaces or punctuation.
  const char* nom;
  TFcConversion f;
  // Passed as the first argument of f, ahead of the value. The identity row uses 7 here to show
  // that the parameter has no effect on that function.
  float k;
  float x;
  // Compared within 1e-5, because the logarithm and the power do not come out exact in single
  // precision.
  float attendu;
};

// GoogleTest finds this overload by argument-dependent lookup when it prints a failing parameter.
// Without it the structure would be dumped as raw bytes.
void PrintTo(const CasConversion& c, std::ostream* os) { *os << c.nom; }

class FcConversionTest : public ::testing::TestWithParam<CasConversion> {};

TEST_P(FcConversionTest, GivesTheQuantity) {
  const CasConversion& c = GetParam();
  EXPECT_NEAR(c.f(c.k, c.x), c.attendu, 1e-5f);
}

// The rows fix the formulas: product k * x (100 * 0.025 = 2.5), quotient x / k (2 / 4 = 0.5),
// absorbance 2 - log10(x) with x in percent (10 gives 1, 1 gives 2) and transmittance 100 * 10^-x
// (2 gives 1). Absorbance has no finite value at zero and none for a negative input, so those, and
// the tiny 1e-21, are expected to give 0 instead of an infinity or a NaN.
INSTANTIATE_TEST_SUITE_P(
    Cas, FcConversionTest,
    ::testing::Values(CasConversion{"Identite", &k4::FcIdentite, 7.0f, -3.5f, -3.5f},
                      CasConversion{"Produit", &k4::FcProduit, 100.0f, 0.025f, 2.5f},
                      CasConversion{"Quotient", &k4::FcQuotient, 4.0f, 2.0f, 0.5f},
                      CasConversion{"AbsorbanceTransmissionTotale", &k4::FcAbsorbance, 1.0f,
                                    100.0f, 0.0f},
                      CasConversion{"AbsorbanceDixPourCent", &k4::FcAbsorbance, 1.0f, 10.0f, 1.0f},
                      CasConversion{"AbsorbanceUnPourCent", &k4::FcAbsorbance, 1.0f, 1.0f, 2.0f},
                      CasConversion{"AbsorbanceZero", &k4::FcAbsorbance, 1.0f, 0.0f, 0.0f},
                      CasConversion{"AbsorbanceTropPetite", &k4::FcAbsorbance, 1.0f, 1e-21f, 0.0f},
                      CasConversion{"AbsorbanceNegative", &k4::FcAbsorbance, 1.0f, -5.0f, 0.0f},
                      CasConversion{"TransmittanceDeux", &k4::FcTransmittance, 1.0f, 2.0f, 1.0f},
                      CasConversion{"TransmittanceZero", &k4::FcTransmittance, 1.0f, 0.0f,
                                    100.0f}),
    [](const auto& info) { return std::string(info.param.nom); });

// The ratio is the second value over the first, and it fills both places of the result: {2, 4}
// gives 2 twice and {4, 1} gives 0.25 twice. The identity keeps the two values apart, sign
// included.
TEST(FcDoubletTest, RatioOfThePairAndIdentity) {
  const TDoubletReels r = k4::FcRapportDoublet({2.0, 4.0});
  EXPECT_DOUBLE_EQ(r[0], 2.0);
  EXPECT_DOUBLE_EQ(r[1], 2.0);
  const TDoubletReels q = k4::FcRapportDoublet({4.0, 1.0});
  EXPECT_DOUBLE_EQ(q[0], 0.25);
  EXPECT_DOUBLE_EQ(q[1], 0.25);
  const TDoubletReels i = k4::FcDoubletIdentite({-1.5, 3.0});
  EXPECT_DOUBLE_EQ(i[0], -1.5);
  EXPECT_DOUBLE_EQ(i[1], 3.0);
}

// ---- The catalogue ---------------------------------------------------------------------------

struct CasCatalogue {
  // Serves as the index into the catalogue's entries as well as the code stored in the loaded
  // record.
  int code;
  // A "|" separates the text of the first quantity from that of the second. The text is compared
  // whole, since loading does not split it.
  const char16_t* symbole;
  const char16_t* grandeur;
  const char16_t* unite;
  // One value for each of the two quantities. An entry whose text has a single number gives that
  // number to both places, which is why many rows repeat it.
  std::array<float, 2> resolution;
  // Slope of the straight line from the unit's code to the quantity, with b as its offset. For
  // sensor 42, code 500 gives 0.15 * 500 - 25 = 50 °C.
  std::array<double, 2> a;
  std::array<double, 2> b;
  float min;
  float max;
  std::array<float, 2> incertitude;
  // Expected unchanged both in the catalogue entry and in the loaded record. The value is -1 in
  // these rows except for sensor 40, which has 2.
  int aEtalonner;
};

// The rows have no name, so a failure prints the fields themselves, with the code first to find
// the row.
void PrintTo(const CasCatalogue& c, std::ostream* os) {
  testing_support::PrintFields(os, "code", c.code, "symbole", c.symbole, "grandeur", c.grandeur,
                               "unite", c.unite, "resolution", c.resolution, "a", c.a, "b", c.b,
                               "min", c.min, "max", c.max, "incertitude", c.incertitude,
                               "aEtalonner", c.aEtalonner);
}

// The codes that have a real description. The placeholder test below treats a code missing from
// this table as a placeholder, so describing a new sensor in the catalogue means adding its row
// here and lowering the count expected there. For sensors 42, 43, 50 and 62 the range divided by
// the slope is 1000 codes, for instance (125 + 25) / 0.15, which is a quick check on a new row.
const CasCatalogue kCapteurs[] = {
    {0, u"u", u"Tension", u"V", {0.0001f, 0.0001f}, {1, 1}, {0, 0}, -25, 25, {0.025f, 0.025f}, -1},
    {33, u"G|symbol:s", u"Conductance|Conductivité", u"S|S/m", {25e-6f, 2.5e-3f},
     {1.68e-3, 23.5e-6}, {-0.314, 0}, 0, 0.025f, {2, 2}, -1},
    {40, u"T|A", u"Transmittance|Absorbance", u"%|", {0.2f, 0.003f}, {0.12, 0.12}, {0, 0}, 0.01f,
     120, {0.12f, 0.003f}, 2},
    {42, u"symbol:q", u"Température", u"°C", {0.15f, 0.15f}, {0.15, 0.15}, {-25, -25}, -25, 125,
     {0.5f, 0.5f}, -1},
    {43, u"u[son]", u"Signal sonore", u"V", {0.01f, 0.01f}, {0.018, 0.018}, {-9, -9}, -9, 9,
     {0.1f, 0.1f}, -1},
    {50, u"P", u"Pression absolue", u"Pa", {200, 200}, {200, 200}, {0, 0}, 0, 200000, {0.5f, 0.5f},
     -1},
    {62, u"u[±2V]", u"Tension", u"V", {0.004f, 0.004f}, {0.004, 0.004}, {-2, -2}, -2, 2, {1, 1},
     -1},
    {69, u"i", u"intensité", u"A", {0.001f, 0.001f}, {1, 1}, {0, 0}, -0.1f, 0.1f, {0.5f, 0.5f},
     -1},
};

class CatalogueCapteurTest : public ::testing::TestWithParam<CasCatalogue> {};

// Checks the same row twice: first against the texts of the catalogue entry, then against the
// numbers and texts that loading puts into a fresh channel record. A mistake in a text can thus be
// told from a mistake in its parsing.
TEST_P(CatalogueCapteurTest, EntryLoadsIntoTheChannelRecord) {
  const CasCatalogue& c = GetParam();
  const k4::TEntreeCatalogueCapteurK4& e =
      k4::CatalogueCapteursK4().entrees[static_cast<std::size_t>(c.code)];
  EXPECT_EQ(e.symbole, QString::fromUtf16(c.symbole));
  EXPECT_EQ(e.grandeur, QString::fromUtf16(c.grandeur));
  EXPECT_EQ(e.unite, QString::fromUtf16(c.unite));
  EXPECT_EQ(e.aEtalonner, c.aEtalonner);

  TVoie voie;
  k4::ChargeCapteurCatalogue(voie, c.code);
  const TCapteur& cap = voie.cap;
  // Loading a catalogue sensor marks the channel as held by it. The default record used for an
  // empty connector leaves this mark off.
  EXPECT_TRUE(voie.bloqueeParCapteur);
  EXPECT_EQ(cap.CodeCapteur, c.code);
  EXPECT_EQ(cap.sDesignation.texte(), QStringLiteral("Dovantrix - ") + e.designation);
  EXPECT_EQ(cap.sSymboleGrandeur.texte(), QString::fromUtf16(c.symbole));
  // Holds the symbol, not the name of the quantity; the name goes to sTypeGrandeur on the next
  // line. Swapping the two would still compile, as both are texts.
  EXPECT_EQ(cap.sGrandeur.texte(), QString::fromUtf16(c.symbole));
  EXPECT_EQ(cap.sTypeGrandeur.texte(), QString::fromUtf16(c.grandeur));
  EXPECT_EQ(cap.sUnite.texte(), QString::fromUtf16(c.unite));
  for (int j = 0; j < 2; ++j) {
    const auto u = static_cast<std::size_t>(j);
    EXPECT_DOUBLE_EQ(cap.a[u], c.a[u]) << j;
    EXPECT_DOUBLE_EQ(cap.b[u], c.b[u]) << j;
    // The channel's own coefficients start at index 1 while those of the sensor start at 0, so
    // ca[1] pairs with a[0] and ca[2] with a[1]. They are also single precision, hence the cast of
    // the expected value.
    EXPECT_FLOAT_EQ(voie.ca[j + 1], static_cast<float>(c.a[u])) << j;
    EXPECT_FLOAT_EQ(voie.cb[j + 1], static_cast<float>(c.b[u])) << j;
    EXPECT_FLOAT_EQ(cap.ResolutionsCapteur[u], c.resolution[u]) << j;
    EXPECT_FLOAT_EQ(cap.incertitudes[u], c.incertitude[u]) << j;
  }
  EXPECT_FLOAT_EQ(cap.ValMinCapteur, c.min);
  EXPECT_FLOAT_EQ(cap.ValMaxCapteur, c.max);
  // The limits in use start equal to the sensor's own limits.
  EXPECT_FLOAT_EQ(cap.ValMinUt, c.min);
  EXPECT_FLOAT_EQ(cap.ValMaxUt, c.max);
  EXPECT_EQ(cap.GrAEtalonner_, c.aEtalonner);
  EXPECT_FALSE(cap.etalonne);
  // Slots 0 and 1 convert the first and second shown quantity, and slots 2 and 3 convert back.
  // After loading, the measured quantity is shown alone, so both first-quantity slots are the
  // identity. Slots 1 and 3 depend on the code and are checked in the loading tests.
  EXPECT_EQ(voie.grCap[0], &k4::FcIdentite);
  EXPECT_EQ(voie.grCap[2], &k4::FcIdentite);
  EXPECT_EQ(voie.nbGUCapX, 1);
  EXPECT_EQ(voie.gUt, 0);
}

// The code is the test name. That works because the codes in the table are distinct and not
// negative: a minus sign is not allowed in a test name.
INSTANTIATE_TEST_SUITE_P(Capteurs, CatalogueCapteurTest, ::testing::ValuesIn(kCapteurs),
                         [](const auto& info) { return std::to_string(info.param.code); });

// Goes through the whole catalogue and skips the codes described in kCapteurs. A placeholder uses
// its own number as its texts, yet loads like a real sensor with slope 1, offset 0 and the range
// -1 to 1.
TEST(CatalogueCapteurK4Test, EveryOtherEntryIsAPlaceholder) {
  const auto& catalogue = k4::CatalogueCapteursK4();
  int placeholders = 0;
  for (int code = 0; code < k4::kNbCapteursCatalogue; ++code) {
    const bool decrit = std::any_of(std::begin(kCapteurs), std::end(kCapteurs),
                                    [code](const CasCatalogue& c) { return c.code == code; });
    if (decrit) continue;
    ++placeholders;
    const auto& e = catalogue.entrees[static_cast<std::size_t>(code)];
    const QString numero = QString::number(code);
    EXPECT_EQ(e.designation, numero);
    EXPECT_EQ(e.symbole, numero);
    EXPECT_EQ(e.grandeur, numero);
    EXPECT_EQ(e.unite, numero);
    // Code 30 is the one placeholder whose value differs from -1, and loading must carry that
    // difference into the record as well.
    EXPECT_EQ(e.aEtalonner, code == 30 ? 1 : -1) << code;
    TVoie voie;
    k4::ChargeCapteurCatalogue(voie, code);
    EXPECT_EQ(voie.cap.CodeCapteur, code);
    EXPECT_FLOAT_EQ(voie.cap.ResolutionsCapteur[0], 0.0f) << code;
    EXPECT_DOUBLE_EQ(voie.cap.a[0], 1.0) << code;
    EXPECT_DOUBLE_EQ(voie.cap.a[1], 1.0) << code;
    EXPECT_DOUBLE_EQ(voie.cap.b[0], 0.0) << code;
    EXPECT_FLOAT_EQ(voie.cap.ValMinCapteur, -1.0f) << code;
    EXPECT_FLOAT_EQ(voie.cap.ValMaxCapteur, 1.0f) << code;
    EXPECT_FLOAT_EQ(voie.cap.incertitudes[0], 0.5f) << code;
    EXPECT_EQ(voie.cap.GrAEtalonner_, code == 30 ? 1 : -1) << code;
    EXPECT_EQ(voie.cap.sDesignation.texte(), QStringLiteral("Dovantrix - ") + numero);
  }
  // 70 entries less the 8 described ones. The count also fails if the catalogue changes size or if
  // a row of kCapteurs repeats a code, which the loop alone would not notice.
  EXPECT_EQ(placeholders, 62);
}

// The separator is given explicitly so that the result does not depend on the machine's locale. It
// is replaced on each side of the "|" too: entry 33 has "1,68e-3|23,5e-6" with a comma and
// "1.68e-3|23.5e-6" with a point.
TEST(CatalogueCapteurK4Test, NumberTextsUseTheGivenSeparator) {
  const auto virgule = k4::ConstruitCatalogueCapteursK4(QLatin1Char(','));
  EXPECT_EQ(virgule.separateur, QLatin1Char(','));
  EXPECT_EQ(virgule.entrees[33].a, QStringLiteral("1,68e-3|23,5e-6"));
  EXPECT_EQ(virgule.entrees[33].resolution, QStringLiteral("25,00e-6|2,5e-3"));
  EXPECT_EQ(virgule.entrees[50].max, QStringLiteral("200000,00"));
  EXPECT_EQ(virgule.entrees[41].a, QStringLiteral("1,0000"));
  EXPECT_EQ(virgule.entrees[7].min, QStringLiteral("-1,000"));
  // Texts that are not numbers keep their points.
  EXPECT_EQ(virgule.entrees[33].grandeur, QStringLiteral("Conductance|Conductivité"));
  const auto point = k4::ConstruitCatalogueCapteursK4(QLatin1Char('.'));
  EXPECT_EQ(point.entrees[33].a, QStringLiteral("1.68e-3|23.5e-6"));
  // The leading plus sign and the trailing zeros belong to the text and are kept. Loading still
  // reads it as 25.
  EXPECT_EQ(point.entrees[0].max, QStringLiteral("+25.00"));
}

// ---- Loading by code -------------------------------------------------------------------------

struct CasChargement {
  int code;
  // Lower bounds of the four calibres, the widest range first; calMax has the matching upper
  // bounds at the same index.
  std::array<float, 4> calMin;
  std::array<float, 4> calMax;
  int nbGrPhyX;
  float parProp;
  // Expected in grCap[1], the conversion towards the second quantity. Its inverse, gr3, is
  // expected in grCap[3]: product with quotient for sensor 33, absorbance with transmittance for
  // sensor 40.
  TFcConversion gr1;
  TFcConversion gr3;
  int sensConv;
  TFcUUp fcUUp;
  // Like the ranges, gr1, gr3 and sensConv, this is left alone by loading when the code has no
  // settings of its own.
  int codeEtalonnage;
};

void PrintTo(const CasChargement& c, std::ostream* os) {
  testing_support::PrintFields(os, "code", c.code, "calMin", c.calMin, "calMax", c.calMax,
                               "nbGrPhyX", c.nbGrPhyX, "parProp", c.parProp, "sensConv", c.sensConv,
                               "codeEtalonnage", c.codeEtalonnage);
}

// Sentinels that the codes without their own row leave in place.
float Sentinelle(float /*k*/, float x) { return x + 1000.0f; }
// No row of the table expects 7 from loading itself, so finding it afterwards proves that the
// field was not written.
constexpr int kSensSentinelle = 7;
constexpr int kEtalonnageSentinelle = 9;
// Four different values outside the sensors' ranges, so a single overwritten or shifted element
// shows up.
constexpr std::array<float, 4> kCalSentinelle = {11, 12, 13, 14};

// The first six rows have settings of their own. Codes 0, 69 and 5 have none: their ranges, slots
// 1 and 3, sensConv and codeEtalonnage keep the sentinels, while nbGrPhyX, parProp and FcUUp are
// still reset to 1, 1 and the identity. Those three codes cover two described sensors and a
// placeholder. Loading such a code into a used record therefore keeps some settings of the
// previous sensor.
const CasChargement kChargements[] = {
    {33, {0, 0, 0, 0}, {0.025f, 0.01f, 0.005f, 0.002f}, 2, 100, &k4::FcProduit, &k4::FcQuotient, 1,
     &k4::FcRapportDoublet, 2},
    {40, {0.3f, 1, 10, 50}, {120, 120, 120, 120}, 2, 1, &k4::FcAbsorbance, &k4::FcTransmittance, -1,
     &k4::FcDoubletIdentite, 1},
    {42, {-25, -10, -10, -25}, {125, 60, 30, 25}, 1, 1, &k4::FcIdentite, &k4::FcIdentite, 1,
     &k4::FcDoubletIdentite, 0},
    {43, {-9, -5, -2, -1}, {9, 5, 2, 1}, 1, 1, &k4::FcIdentite, &k4::FcIdentite, 1,
     &k4::FcDoubletIdentite, 0},
    {50, {0, 50000, 80000, 80000}, {200000, 150000, 120000, 180000}, 1, 1, &k4::FcIdentite,
     &k4::FcIdentite, 1, &k4::FcDoubletIdentite, 0},
    {62, {-2, -1, -0.5f, -0.2f}, {2, 1, 0.5f, 0.2f}, 1, 1, &k4::FcIdentite, &k4::FcIdentite, 1,
     &k4::FcDoubletIdentite, 0},
    {0, kCalSentinelle, kCalSentinelle, 1, 1, &Sentinelle, &Sentinelle, kSensSentinelle,
     &k4::FcDoubletIdentite, kEtalonnageSentinelle},
    {69, kCalSentinelle, kCalSentinelle, 1, 1, &Sentinelle, &Sentinelle, kSensSentinelle,
     &k4::FcDoubletIdentite, kEtalonnageSentinelle},
    {5, kCalSentinelle, kCalSentinelle, 1, 1, &Sentinelle, &Sentinelle, kSensSentinelle,
     &k4::FcDoubletIdentite, kEtalonnageSentinelle},
};

// Behaves as an identity but is a separate function, so comparing the pointers tells whether
// loading replaced it by k4::FcDoubletIdentite.
TDoubletReels UUpSentinelle(const TDoubletReels& u) { return u; }

class ChargementCapteurTest : public ::testing::TestWithParam<CasChargement> {};

// The record is filled with sentinels before loading, which separates the fields that loading
// writes from those it leaves. A fresh record could not show this, since a default may equal the
// expected value.
TEST_P(ChargementCapteurTest, CodeSetsRangesQuantitiesAndFunctions) {
  const CasChargement& c = GetParam();
  TVoie voie;
  voie.cap.calCAPMin = kCalSentinelle;
  voie.cap.calCAPMax = kCalSentinelle;
  voie.grCap = {&Sentinelle, &Sentinelle, &Sentinelle, &Sentinelle};
  voie.sensConv = kSensSentinelle;
  voie.FcUUp = &UUpSentinelle;
  voie.cap.codeEtalonnage = kEtalonnageSentinelle;
  // Loading must reset these three counters whatever the code is. The starting values 5, 3 and 2
  // differ from the results expected in the table.
  voie.cap.nbGrPhyX = 5;
  voie.nbGUCapX = 3;
  voie.gUt = 2;
  k4::ChargeCapteurCatalogue(voie, c.code);
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_FLOAT_EQ(voie.cap.calCAPMin[k], c.calMin[k]) << k;
    EXPECT_FLOAT_EQ(voie.cap.calCAPMax[k], c.calMax[k]) << k;
  }
  EXPECT_EQ(voie.cap.nbGrPhyX, c.nbGrPhyX);
  EXPECT_FLOAT_EQ(voie.cap.parProp, c.parProp);
  // Slots 0 and 2 become the identity even for the codes that leave the sentinel in slots 1 and 3.
  EXPECT_EQ(voie.grCap[0], &k4::FcIdentite);
  EXPECT_EQ(voie.grCap[1], c.gr1);
  EXPECT_EQ(voie.grCap[2], &k4::FcIdentite);
  EXPECT_EQ(voie.grCap[3], c.gr3);
  EXPECT_EQ(voie.sensConv, c.sensConv);
  EXPECT_EQ(voie.FcUUp, c.fcUUp);
  EXPECT_EQ(voie.cap.codeEtalonnage, c.codeEtalonnage);
  EXPECT_EQ(voie.nbGUCapX, 1);
  EXPECT_EQ(voie.gUt, 0);
}

INSTANTIATE_TEST_SUITE_P(Codes, ChargementCapteurTest, ::testing::ValuesIn(kChargements),
                         [](const auto& info) { return std::to_string(info.param.code); });

// Tries both edges, -1 and 70, the first number past the 70 entries, and a far value. The record
// is marked beforehand with code 12 and unit "X" so that a partial load would be seen.
TEST(ChargementCapteurK4Test, CodeOutsideTheCatalogueChangesNothing) {
  for (int code : {-1, 70, 1000}) {
    TVoie voie;
    voie.cap.CodeCapteur = 12;
    voie.cap.sUnite = QStringLiteral("X");
    k4::ChargeCapteurCatalogue(voie, code);
    EXPECT_EQ(voie.cap.CodeCapteur, 12) << code;
    EXPECT_EQ(voie.cap.sUnite.texte(), QStringLiteral("X")) << code;
    EXPECT_FALSE(voie.bloqueeParCapteur) << code;
  }
}

// ---- Calibre ranges --------------------------------------------------------------------------

struct CasEchelle {
  const char* nom;
  float x;
  // cal[0] is x itself to three significant figures. The other three go down the 1-2-5 series.
  std::array<float, 4> cal;
};

void PrintTo(const CasEchelle& c, std::ostream* os) { *os << c.nom; }

class EchelleCalibres125Test : public ::testing::TestWithParam<CasEchelle> {};

TEST_P(EchelleCalibres125Test, ThreeFiguresThenTheSeriesBelow) {
  const CasEchelle& c = GetParam();
  std::array<float, 4> cal{};
  k4::EchelleCalibres125(cal, c.x);
  for (std::size_t k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(cal[k], c.cal[k]) << k;
}

// Rows on both sides of each rule. 7.777 becomes 7.78 and 123456 becomes 123000, which shows the
// rounding of the first value. Zero and negative input have no series, so the input is repeated
// four times, and callers with a negative bound have to take its magnitude first.
INSTANTIATE_TEST_SUITE_P(
    Cas, EchelleCalibres125Test,
    ::testing::Values(CasEchelle{"UnVirguleDeux", 1.2f, {1.2f, 0.5f, 0.2f, 0.1f}},
                      CasEchelle{"UnVirguleTrois", 1.3f, {1.3f, 1.0f, 0.5f, 0.2f}},
                      CasEchelle{"Deux", 2.0f, {2.0f, 1.0f, 0.5f, 0.2f}},
                      CasEchelle{"VingtCinq", 25.0f, {25.0f, 10.0f, 5.0f, 2.0f}},
                      CasEchelle{"Neuf", 9.0f, {9.0f, 5.0f, 2.0f, 1.0f}},
                      CasEchelle{"TroisDixiemes", 0.3f, {0.3f, 0.2f, 0.1f, 0.05f}},
                      CasEchelle{"QuatreChiffres", 7.777f, {7.78f, 5.0f, 2.0f, 1.0f}},
                      CasEchelle{"Mille", 1000.0f, {1000.0f, 500.0f, 200.0f, 100.0f}},
                      CasEchelle{"Grand", 123456.0f, {123000.0f, 50000.0f, 20000.0f, 10000.0f}},
                      CasEchelle{"Zero", 0.0f, {0.0f, 0.0f, 0.0f, 0.0f}},
                      CasEchelle{"Negatif", -3.0f, {-3.0f, -3.0f, -3.0f, -3.0f}}),
    [](const auto& info) { return std::string(info.param.nom); });

struct CasCalibres {
  const char* nom;
  // The upper bound stands before the lower one, in the order of the arguments of CalibresCapteur.
  // The two result arrays are in the opposite order, minimum first.
  float vmax;
  float vmin;
  std::array<float, 4> calMin;
  std::array<float, 4> calMax;
};

void PrintTo(const CasCalibres& c, std::ostream* os) { *os << c.nom; }

class CalibresCapteurTest : public ::testing::TestWithParam<CasCalibres> {};

// Each result pairs calMin[k] with calMax[k] as one range, from the full sensor range at 0 to the
// narrowest at 3.
TEST_P(CalibresCapteurTest, FourRangesFromTheSensorRange) {
  const CasCalibres& c = GetParam();
  std::array<float, 4> calMin{};
  std::array<float, 4> calMax{};
  k4::CalibresCapteur(calMin, calMax, c.vmax, c.vmin);
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_FLOAT_EQ(calMin[k], c.calMin[k]) << k;
    EXPECT_FLOAT_EQ(calMax[k], c.calMax[k]) << k;
  }
}

// A bound at zero or nearest to zero stays fixed and the far bound goes down the series. When the
// range spans zero, both bounds go down, each in its own series: 25 and -2 give 10 and -1, then 5
// and -0.5. A positive range keeps the series while its last value reaches twice the minimum: 10
// is enough for a minimum of 1, but not for a minimum of 10.
INSTANTIATE_TEST_SUITE_P(
    Cas, CalibresCapteurTest,
    ::testing::Values(
        CasCalibres{"DepuisZero", 120, 0, {0, 0, 0, 0}, {120, 50, 20, 10}},
        CasCalibres{"PositifLarge", 100, 1, {1, 1, 1, 1}, {100, 50, 20, 10}},
        // The narrowest range would not reach twice the minimum: the ranges are spread evenly.
        CasCalibres{"PositifEtroit", 100, 10, {10, 10, 10, 10}, {100, 70, 50, 20}},
        CasCalibres{"AutourDeZero", 9, -9, {-9, -5, -2, -1}, {9, 5, 2, 1}},
        CasCalibres{"Dissymetrique", 25, -2, {-2, -1, -0.5f, -0.2f}, {25, 10, 5, 2}},
        CasCalibres{"JusquaZero", 0, -9, {-9, -5, -2, -1}, {0, 0, 0, 0}},
        // Both ends negative: the mirror image of a positive range.
        CasCalibres{"NegatifEtroit", -10, -100, {-100, -70, -50, -20}, {-10, -10, -10, -10}},
        CasCalibres{"NegatifLarge", -1, -100, {-100, -50, -20, -10}, {-1, -1, -1, -1}}),
    [](const auto& info) { return std::string(info.param.nom); });

// The last range ends at twice the minimum and the steps between are even: (100 - 2 * 10) / 3 =
// 26.67. That gives 100, 73.3, 46.7 and 20, which round to 100, 70, 50 and 20.
TEST(EchelleCalibresAjusteeTest, EvenStepsRoundedAtTheirScale) {
  std::array<float, 4> cal{};
  k4::EchelleCalibresAjustee(cal, 100.0f, 10.0f);  // step 26.67, rounded to tens
  EXPECT_FLOAT_EQ(cal[0], 100.0f);
  EXPECT_FLOAT_EQ(cal[1], 70.0f);
  EXPECT_FLOAT_EQ(cal[2], 50.0f);
  EXPECT_FLOAT_EQ(cal[3], 20.0f);
  // Here (5 - 2 * 1) / 3 = 1, so rounding changes nothing.
  k4::EchelleCalibresAjustee(cal, 5.0f, 1.0f);  // step 1, rounded to units
  EXPECT_FLOAT_EQ(cal[0], 5.0f);
  EXPECT_FLOAT_EQ(cal[1], 4.0f);
  EXPECT_FLOAT_EQ(cal[2], 3.0f);
  EXPECT_FLOAT_EQ(cal[3], 2.0f);
}

// ---- The driver over the simulated unit ------------------------------------------------------

class K4SensorsTest : public UniteK4Test {
 protected:
  // Gives a driver with its three input records and no sensor records, the state used by the tests
  // about missing records.
  TTORVAK4& Cree() { return CreeSur(unite); }

  // A driver whose records reach the sensor channels, each with its default record.
  TTORVAK4& CreeAvecVoiesCapteurs() {
    TTORVAK4& k4 = Cree();
    // Record 3 is the current input and records 4 to 7 belong to connectors 0 to 3. The records
    // must exist before CapDefaut is called, as it does not add them. Resizing can move the
    // vector's contents, so take references to records after this call.
    k4.VoiesX.resize(8);
    for (int c = 3; c < 8; ++c) k4.CapDefaut(c);
    return k4;
  }

  // Counts exact matches over the unit's whole log, which goes on growing during a test. A second
  // reading is therefore checked against the running total, not against a fresh count.
  std::size_t NbCommandes(const std::string& texte) const {
    const auto& c = unite->commandes();
    return static_cast<std::size_t>(std::count(c.begin(), c.end(), texte));
  }

  // The test keeps its own pointer to the unit given to the driver, so it can plug sensors in or
  // out and read the command log while the driver is in use.
  std::shared_ptr<k4::SimulatedK4> unite = std::make_shared<k4::SimulatedK4>("K4000017");
};

// The default records are not copies of the catalogue. Record 3 has code 69 but a resolution of
// 0.00005, where catalogue entry 69 has 0.001.
TEST_F(K4SensorsTest, DefaultRecordsOfTheCurrentInputAndTheConnectors) {
  TTORVAK4& k4 = CreeAvecVoiesCapteurs();
  const TCapteur& i = k4.VoiesX[3].cap;
  EXPECT_EQ(i.CodeCapteur, 69);
  EXPECT_EQ(i.sTypeGrandeur.texte(), QStringLiteral("intensité"));
  EXPECT_EQ(i.sSymboleGrandeur.texte(), QStringLiteral("i"));
  EXPECT_EQ(i.sGrandeur.texte(), QStringLiteral("i"));
  EXPECT_EQ(i.sUnite.texte(), QStringLiteral("A"));
  EXPECT_FLOAT_EQ(i.ValMinCapteur, -0.1f);
  EXPECT_FLOAT_EQ(i.ValMaxCapteur, 0.1f);
  EXPECT_FLOAT_EQ(i.ResolutionsCapteur[0], 0.00005f);
  EXPECT_DOUBLE_EQ(i.a[1], 1.0);
  EXPECT_DOUBLE_EQ(i.b[0], 0.0);
  // Code 0 on a connector means that no sensor is there. The record then has no unit and a range
  // of -1 to 1, unlike catalogue entry 0, which is a voltage from -25 to 25 V.
  for (int c = 4; c < 8; ++c) {
    const TVoie& v = k4.VoiesX[static_cast<std::size_t>(c)];
    EXPECT_EQ(v.cap.CodeCapteur, 0) << c;
    EXPECT_FALSE(v.bloqueeParCapteur) << c;
    EXPECT_TRUE(v.cap.sUnite.texte().isEmpty()) << c;
    EXPECT_TRUE(v.cap.sGrandeur.texte().isEmpty()) << c;
    EXPECT_FLOAT_EQ(v.cap.ValMinCapteur, -1.0f) << c;
    EXPECT_FLOAT_EQ(v.cap.ValMaxUt, 1.0f) << c;
    EXPECT_FLOAT_EQ(v.cap.ResolutionsCapteur[0], 0.005f) << c;
    // As for an input.
    EXPECT_EQ(v.cap.ns.texte(), QStringLiteral("00000000")) << c;
    EXPECT_EQ(v.cap.nbGrPhyX, 1) << c;
    EXPECT_EQ(v.sensConv, 1) << c;
  }
}

TEST_F(K4SensorsTest, IdentificationLoadsTheSensorAndItsSerialNumber) {
  unite->setCapteur(0, 33, "12345678");
  TTORVAK4& k4 = CreeAvecVoiesCapteurs();
  // Starts at -1, which is never a result here, so the zeros read back for the empty connectors
  // are known to have been written.
  std::array<int, 4> codes{-1, -1, -1, -1};
  k4.litCapteurs(codes);
  EXPECT_EQ(codes, (std::array<int, 4>{33, 0, 0, 0}));  // "0840" div 64
  EXPECT_EQ(k4.capteurs0, codes);
  // The "J" command is sent at each reading. The longer one goes out when a sensor has changed, as
  // the second reading below shows.
  EXPECT_EQ(NbCommandes("J"), 1u);
  EXPECT_EQ(NbCommandes("5FFFFFFFF0100"), 1u);
  const TVoie& v = k4.VoiesX[4];
  EXPECT_EQ(v.cap.CodeCapteur, 33);
  EXPECT_TRUE(v.bloqueeParCapteur);
  EXPECT_EQ(v.cap.ns.texte(), QStringLiteral("12345678"));
  EXPECT_EQ(v.cap.sUnite.texte(), QStringLiteral("S|S/m"));
  EXPECT_FLOAT_EQ(v.ca[1], 1.68e-3f);
  EXPECT_FLOAT_EQ(v.cb[1], -0.314f);
  EXPECT_EQ(v.idxCalibreEA, 0);
  // The empty connectors get their default record and stay off.
  for (std::size_t c = 5; c < 8; ++c) {
    EXPECT_EQ(k4.VoiesX[c].cap.CodeCapteur, 0) << c;
    EXPECT_FALSE(k4.VoiesX[c].active) << c;
    // With no sensor there is no conversion to a second quantity, and the slot is null instead of
    // the identity. Code that calls slot 1 or 3 must test for this first.
    EXPECT_EQ(k4.VoiesX[c].grCap[1], nullptr) << c;
    EXPECT_EQ(k4.VoiesX[c].grCap[0], &k4::FcIdentite) << c;
    EXPECT_FLOAT_EQ(k4.VoiesX[c].ca[1], 1.0f) << c;
    EXPECT_FLOAT_EQ(k4.VoiesX[c].cb[2], 0.0f) << c;
  }

  // The same sensors again: nothing more is asked.
  k4.litCapteurs(codes);
  // One more "J", but the other command still has a count of 1: the codes are read again and,
  // being the same, lead to no further exchange.
  EXPECT_EQ(NbCommandes("J"), 2u);
  EXPECT_EQ(NbCommandes("5FFFFFFFF0100"), 1u);
  EXPECT_EQ(k4.VoiesX[4].cap.CodeCapteur, 33);
}

// The sensors sit on connectors 1 and 3 with gaps between them, so a serial number stored by order
// of discovery instead of by connector would land in the wrong record. Connector 1 maps to record
// 5 and connector 3 to record 7.
TEST_F(K4SensorsTest, SerialNumbersOfSeveralConnectors) {
  unite->setCapteur(1, 42, "ABCDEF01");
  unite->setCapteur(3, 50, "A1B2C3D4");
  TTORVAK4& k4 = CreeAvecVoiesCapteurs();
  std::array<int, 4> codes{};
  k4.litCapteurs(codes);
  EXPECT_EQ(codes, (std::array<int, 4>{0, 42, 0, 50}));
  EXPECT_EQ(k4.VoiesX[5].cap.ns.texte(), QStringLiteral("ABCDEF01"));
  EXPECT_EQ(k4.VoiesX[7].cap.ns.texte(), QStringLiteral("A1B2C3D4"));
  EXPECT_EQ(k4.VoiesX[4].cap.ns.texte(), QStringLiteral("00000000"));
  EXPECT_EQ(k4.VoiesX[5].cap.sTypeGrandeur.texte(), QStringLiteral("Température"));
  EXPECT_EQ(k4.VoiesX[7].cap.sUnite.texte(), QStringLiteral("Pa"));
}

TEST_F(K4SensorsTest, RemovedSensorGivesBackTheDefaultRecord) {
  unite->setCapteur(2, 40);
  TTORVAK4& k4 = CreeAvecVoiesCapteurs();
  std::array<int, 4> codes{};
  k4.litCapteurs(codes);
  ASSERT_EQ(k4.VoiesX[6].cap.CodeCapteur, 40);
  // Switches the channel on with both quantities shown, which fills slots 1 and 3 with
  // conversions. Removing the sensor then has real state to clear.
  k4.activeVoieA(6, 2, false);
  ASSERT_TRUE(k4.VoiesX[6].active);

  // Code 0 unplugs the connector on the simulated unit. The driver learns of it at the next
  // litCapteurs.
  unite->setCapteur(2, 0);
  k4.litCapteurs(codes);
  EXPECT_EQ(codes, (std::array<int, 4>{0, 0, 0, 0}));
  const TVoie& v = k4.VoiesX[6];
  EXPECT_EQ(v.cap.CodeCapteur, 0);
  EXPECT_FALSE(v.bloqueeParCapteur);
  EXPECT_FALSE(v.active);
  EXPECT_TRUE(v.cap.sUnite.texte().isEmpty());
  EXPECT_FLOAT_EQ(v.cap.ValMaxCapteur, 1.0f);
  // The absorbance and transmittance functions of the removed sensor must not remain, or a later
  // threshold would still be converted with them.
  EXPECT_EQ(v.grCap[1], nullptr);
  EXPECT_EQ(v.grCap[3], nullptr);
  EXPECT_FLOAT_EQ(v.ca[1], 1.0f);
}

// The codes are reported as read, even when the catalogue has no such entry: 70 appears in codes
// and in capteurs0, while record 5 stays at its default. Code that indexes the catalogue with
// these codes must check the range itself.
TEST_F(K4SensorsTest, AbsentUnitAndUnknownCodesCountAsNoSensor) {
  unite->setCapteur(0, 42);
  unite->setCapteur(1, 70);  // "1180": no catalogue entry
  TTORVAK4& k4 = CreeAvecVoiesCapteurs();
  std::array<int, 4> codes{};
  k4.litCapteurs(codes);
  EXPECT_EQ(codes, (std::array<int, 4>{42, 70, 0, 0}));
  EXPECT_EQ(k4.capteurs0[1], 70);
  EXPECT_EQ(k4.VoiesX[5].cap.CodeCapteur, 0);
  EXPECT_FALSE(k4.VoiesX[5].bloqueeParCapteur);
  EXPECT_EQ(k4.VoiesX[4].cap.CodeCapteur, 42);

  // No answer at all: no sensor anywhere.
  unites->unplugAll();
  k4.litCapteurs(codes);
  EXPECT_EQ(codes, (std::array<int, 4>{0, 0, 0, 0}));
  EXPECT_EQ(k4.capteurs0, codes);
  EXPECT_EQ(k4.VoiesX[4].cap.CodeCapteur, 0);
}

// Both flags are raised by hand, without a real acquisition. Reading the sensors must clear them
// and then still complete, which the loaded range of sensor 62 confirms.
TEST_F(K4SensorsTest, RunningAcquisitionIsStoppedFirst) {
  unite->setCapteur(0, 62);
  TTORVAK4& k4 = CreeAvecVoiesCapteurs();
  k4.acqPeriodiqueEnCours = true;
  k4.AcqEmiK4EnCours = true;
  std::array<int, 4> codes{};
  k4.litCapteurs(codes);
  EXPECT_FALSE(k4.acqPeriodiqueEnCours);
  EXPECT_FALSE(k4.AcqEmiK4EnCours);
  EXPECT_EQ(codes[0], 62);
  EXPECT_FLOAT_EQ(k4.VoiesX[4].cap.calCAPMax[1], 1.0f);
}

// The driver from Cree has three records, so connector 0 has no record to load into. The code is
// still returned and remembered, and calls naming channel 5 return without growing the vector.
TEST_F(K4SensorsTest, WithoutSensorRecordsOnlyTheCodesAreKept) {
  unite->setCapteur(0, 33);
  TTORVAK4& k4 = Cree();
  ASSERT_EQ(k4.VoiesX.size(), 3u);
  std::array<int, 4> codes{};
  k4.litCapteurs(codes);
  EXPECT_EQ(codes[0], 33);
  EXPECT_EQ(k4.capteurs0[0], 33);
  EXPECT_EQ(k4.VoiesX.size(), 3u);
  k4.CapDefaut(5);
  k4.activeVoieA(5, 1, false);
  EXPECT_EQ(k4.VoiesX.size(), 3u);
}

struct CasQuantite {
  const char* nom;
  int code;
  // Choice of what is shown: 0 for the measured quantity, 1 for the converted one in its place, 2
  // for both.
  int gu;
  std::array<TFcConversion, 4> grCap;
  int nbGUCapX;
  int sensConv;
  // Null means that the row does not check this function.
  TFcUUp fcUUp;
};

void PrintTo(const CasQuantite& c, std::ostream* os) { *os << c.nom; }

// WithParamInterface adds the parameter to a fixture that already derives from ::testing::Test.
// TestWithParam would bring in that base a second time.
class K4QuantiteTest : public K4SensorsTest, public ::testing::WithParamInterface<CasQuantite> {};

// The sensor has to be identified before the channel is switched on, because the choice of
// quantity picks its functions from the loaded record.
TEST_P(K4QuantiteTest, QuantityChoiceSetsTheFunctions) {
  const CasQuantite& c = GetParam();
  unite->setCapteur(0, c.code);
  TTORVAK4& k4 = CreeAvecVoiesCapteurs();
  std::array<int, 4> codes{};
  k4.litCapteurs(codes);
  k4.activeVoieA(4, static_cast<std::uint8_t>(c.gu), false);
  const TVoie& v = k4.VoiesX[4];
  EXPECT_TRUE(v.active);
  // A changed channel makes the unit's current setup out of date, so readiness is withdrawn and
  // the change flag is raised.
  EXPECT_FALSE(k4.CentralePretePourAcq);
  EXPECT_TRUE(k4.ccV_VoiesAAcqMod);
  EXPECT_EQ(v.gUt, c.gu);
  EXPECT_EQ(v.nbGUCapX, c.nbGUCapX);
  for (std::size_t j = 0; j < 4; ++j) EXPECT_EQ(v.grCap[j], c.grCap[j]) << j;
  EXPECT_EQ(v.sensConv, c.sensConv);
  if (c.fcUUp != nullptr) {
    EXPECT_EQ(v.FcUUp, c.fcUUp);
  }
  EXPECT_EQ(k4.nbVoiesActivesX, 2);  // input 0 and the sensor
}

// One-letter names let each row below show its four slots at a glance: first quantity, second
// quantity, then the two inverses.
constexpr TFcConversion I = &k4::FcIdentite;
constexpr TFcConversion P = &k4::FcProduit;
constexpr TFcConversion Q = &k4::FcQuotient;
constexpr TFcConversion A = &k4::FcAbsorbance;
constexpr TFcConversion T = &k4::FcTransmittance;

// Choice 1 puts the conversion in slot 0 and its inverse in slot 2. Choice 2 leaves the measured
// quantity there and uses slots 1 and 3. Sensor 33 loads with sensConv 1 but has -1 once the
// converted quantity is shown. Sensor 42 has no conversion, so its slots stay the identity and
// sensConv stays 1, yet choice 2 still counts two shown quantities.
INSTANTIATE_TEST_SUITE_P(
    Cas, K4QuantiteTest,
    ::testing::Values(CasQuantite{"Mesuree33", 33, 0, {I, I, I, I}, 1, 1, nullptr},
                      CasQuantite{"Convertie33", 33, 1, {P, I, Q, I}, 1, -1, &k4::FcRapportDoublet},
                      CasQuantite{"Deux33", 33, 2, {I, P, I, Q}, 2, -1, &k4::FcRapportDoublet},
                      CasQuantite{"Convertie40", 40, 1, {A, I, T, I}, 1, -1,
                                  &k4::FcDoubletIdentite},
                      CasQuantite{"Deux40", 40, 2, {I, A, I, T}, 2, -1, &k4::FcDoubletIdentite},
                      CasQuantite{"Convertie42", 42, 1, {I, I, I, I}, 1, 1,
                                  &k4::FcDoubletIdentite},
                      CasQuantite{"Deux42", 42, 2, {I, I, I, I}, 2, 1, &k4::FcDoubletIdentite}),
    [](const auto& info) { return std::string(info.param.nom); });

struct CasSeuilCapteur {
  const char* nom;
  int code;
  int gu;
  // Which shown quantity the asked threshold is expressed in: 0 for the first, 1 for the second.
  int grPhys;
  float demande;
  // Expected in the measured quantity, after the inverse conversion and the limits. An absorbance
  // of 1 is kept as 10 %.
  float nominal;
  float montre;
  int codeEntree;
};

void PrintTo(const CasSeuilCapteur& c, std::ostream* os) { *os << c.nom; }

class K4SeuilCapteurTest : public K4SensorsTest, public ::testing::WithParamInterface<CasSeuilCapteur> {};

// The channel and the quantity of the trigger are set before setSeuilDecl, which reads them to
// choose the conversion and the limits.
TEST_P(K4SeuilCapteurTest, ThresholdLimitedToTheCalibreAndConverted) {
  const CasSeuilCapteur& c = GetParam();
  unite->setCapteur(0, c.code);
  TTORVAK4& k4 = CreeAvecVoiesCapteurs();
  std::array<int, 4> codes{};
  k4.litCapteurs(codes);
  k4.activeVoieA(4, static_cast<std::uint8_t>(c.gu), false);
  k4.voieSynchro = 4;
  k4.GrPhysSynchroX = c.grPhys;
  // The limits lie 3 % of the calibre inside each end: for sensor 42, 150 * 0.03 = 4.5, giving
  // -20.5 and 120.5. The conversion comes before the limiting: an absorbance of 3 becomes 0.1 %
  // and is then raised to 3.891 %. A NaN ends at the upper limit.
  k4.setSeuilDecl(c.demande);
  EXPECT_NEAR(k4.VSeuilDeclNom, c.nominal, 1e-3f);
  EXPECT_NEAR(k4.vSeuilDecl, c.montre, 1e-3f);
  EXPECT_FLOAT_EQ(k4.USeuilDecl, k4.vSeuilDecl);
  // The code follows from the limited value, not from the asked one: (120.5 + 25) / 0.15 = 970. It
  // is a whole number: 10 / 0.12 = 83.3 gives 83.
  EXPECT_EQ(k4.VNESeuilDecl, c.codeEntree);
}

// Sensor 42: -25 .. 125 °C (limits -20.5 .. 120.5), code = (°C + 25) / 0.15. Sensor 40: 0.3 ..
// 120 % in calibre 0 (limits 3.891 .. 116.409), code = % / 0.12.
INSTANTIATE_TEST_SUITE_P(
    Cas, K4SeuilCapteurTest,
    ::testing::Values(
        CasSeuilCapteur{"Milieu", 42, 0, 0, 50.0f, 50.0f, 50.0f, 500},
        CasSeuilCapteur{"TropHaut", 42, 0, 0, 200.0f, 120.5f, 120.5f, 970},
        CasSeuilCapteur{"TropBas", 42, 0, 0, -100.0f, -20.5f, -20.5f, 30},
        CasSeuilCapteur{"NonNombre", 42, 0, 0, std::numeric_limits<float>::quiet_NaN(), 120.5f, 120.5f,
                 970},
        // Absorbance 1 asked on the second quantity: 10 % transmittance.
        CasSeuilCapteur{"Absorbance", 40, 2, 1, 1.0f, 10.0f, 10.0f, 83},
        // First quantity converted: the threshold is asked in absorbance and kept as a
        // transmittance within the calibre.
        CasSeuilCapteur{"AbsorbanceNulle", 40, 1, 0, 0.0f, 100.0f, 100.0f, 833},
        CasSeuilCapteur{"AbsorbanceTropForte", 40, 1, 0, 3.0f, 3.891f, 3.891f, 32}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST_F(K4SensorsTest, ThresholdOnAChannelWhoseSensorWasRemoved) {
  unite->setCapteur(0, 42);
  TTORVAK4& k4 = CreeAvecVoiesCapteurs();
  std::array<int, 4> codes{};
  k4.litCapteurs(codes);
  unite->setCapteur(0, 0);
  k4.litCapteurs(codes);
  // Makes sure that the null conversion is really in place, as otherwise the rest of the test
  // would prove nothing.
  ASSERT_EQ(k4.VoiesX[4].grCap[1], nullptr);
  k4.voieSynchro = 4;
  k4.GrPhysSynchroX = 0;
  k4.setSeuilDecl(40.0f);
  // The missing conversion shows the value itself.
  EXPECT_FLOAT_EQ(k4.vSeuilDecl, k4.VSeuilDeclNom);
  EXPECT_FLOAT_EQ(k4.USeuilDecl, k4.VSeuilDeclNom);
}

// Channel 5 has no record here, so there is neither a calibre to limit the threshold nor a
// function to convert it. The values set beforehand must survive the call.
TEST_F(K4SensorsTest, ThresholdOnASensorChannelWithoutRecordChangesNothing) {
  TTORVAK4& k4 = Cree();
  k4.VSeuilDeclNom = 1.5f;
  k4.VNESeuilDecl = 1234;
  k4.voieSynchro = 5;
  k4.setSeuilDecl(3.0f);
  EXPECT_FLOAT_EQ(k4.VSeuilDeclNom, 1.5f);
  EXPECT_EQ(k4.VNESeuilDecl, 1234);
}

}  // namespace
