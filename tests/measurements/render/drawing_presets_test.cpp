// The drawing presets of the measurement window and the palette of the saved image.
#include "measurements/render/drawing_presets.h"

#include <gtest/gtest.h>

#include <set>

#include "foundation/colours.h"
#include "measurements/window/measurement_instrument_windows.h"
#include "tests/support/qt_test_app.h"

#include <QTemporaryDir>

namespace {

using platform::TColor;

// A record with series of every kind, each of its own colour, and a screen of its own colours.
struct FixturePresets {
  // The record, the screen and the depth are declared before `presets` because members are
  // initialised in declaration order and `presets` is built from them. Tests change all three
  // after construction and expect the next preparation to see the change.
  TDonnees dm;
  TEcranOscillo ecran;
  int bits = 24;
  TPresetsDessin presets{dm, ecran, bits};

  // Each kind of series varies its own bytes of the 0x00BBGGRR colour: green for channels, blue
  // for spectra, red for Bode, red and green for impedance. A list filled from the wrong series
  // therefore shows up. With the default counts, the third channel is 0x000300 and the fifth
  // spectrum 0x050000.
  FixturePresets(int nbVM = 3, int nbVMS = 5, int nbBode = 2, int nbZ = 2) {
    dm.VM.resize(static_cast<std::size_t>(nbVM));
    dm.nbVM = nbVM;
    for (int i = 0; i < nbVM; ++i) dm.VM[static_cast<std::size_t>(i)].clVMO = 0x000100 * (i + 1);
    dm.VMS.resize(static_cast<std::size_t>(nbVMS));
    dm.nbVMS = nbVMS;
    for (int i = 0; i < nbVMS; ++i) dm.VMS[static_cast<std::size_t>(i)].clVMO = 0x010000 * (i + 1);
    dm.CMB.resize(static_cast<std::size_t>(nbBode));
    dm.nbCourbesBode = nbBode;
    for (int i = 0; i < nbBode; ++i) dm.CMB[static_cast<std::size_t>(i)].clCMBO = 0x000001 * (i + 1);
    dm.CMZ.resize(static_cast<std::size_t>(nbZ));
    dm.nbCourbesZ = nbZ;
    for (int i = 0; i < nbZ; ++i) dm.CMZ[static_cast<std::size_t>(i)].clCMZO = 0x000101 * (i + 1);
    ecran.clBordOClair = 0xC0C0C0;
    ecran.clBordOmoyen = 0x808080;
    ecran.clBordOFonce = 0x404040;
    ecran.clEcranO = 0x203040;
    ecran.clQuadO = 0x00A000;
  }
  // The series colours changed in the record (as a later memorising would).
  void RecolorieSeries(TColor decalage) {
    // The offset is added to the low byte, red. With the small offsets used here nothing carries
    // into green, and no series keeps its colour, so a stale entry can be told from a refreshed
    // one.
    for (auto& v : dm.VM) v.clVMO += decalage;
    for (auto& v : dm.VMS) v.clVMO += decalage;
    for (auto& s : dm.CMB) s.clCMBO += decalage;
    for (auto& s : dm.CMZ) s.clCMZO += decalage;
  }
};

// Gives the 11 base slots expected for a named column, reading the screen colours at the time of
// the call. An unknown name gives an empty list, which cannot equal a filled preset, so a mistyped
// column fails the test.
std::vector<TColor> Attendu(const FixturePresets& f, const char* colonne) {
  // Slot 7 is derived with the library's own darkening function, so these tests check which colour
  // goes in the slot and not the darkening arithmetic.
  const TColor e30 = AssombritCouleur(f.ecran.clEcranO, 30);
  const std::string c = colonne;
  const TColor w = platform::clWhite, k = platform::clBlack;
  if (c == "ecran")
    return {k, w, f.ecran.clBordOClair, f.ecran.clBordOmoyen, f.ecran.clBordOFonce, f.ecran.clEcranO, f.ecran.clQuadO, e30, w, w, 0x02E8E6E0};
  // The monochrome and grey columns differ in slot 3 alone: plain white here, the flagged
  // 0x02F0F0F0 in the grey one.
  if (c == "mono") return {k, w, w, w, k, w, k, w, k, w, 0x02E8E6E0};
  if (c == "gris") return {k, w, w, 0x02F0F0F0, k, w, k, w, k, w, 0x02E8E6E0};
  // The one-bit column keeps the screen colours in slots 4 to 7 but has white in slots 2 and 3 and
  // black in slot 8, where the screen column has two border colours and white.
  if (c == "imp1bit")
    return {k, w, w, w, f.ecran.clBordOFonce, f.ecran.clEcranO, f.ecran.clQuadO, e30, k, w, 0x02E8E6E0};
  return {};
}

TEST(PresetsDessin, TheInitialColoursLeaveSlotTenAndTheScreenPresetWritesIt) {
  FixturePresets f;
  f.presets.preparePDOIni(-1, 0, true);
  EXPECT_EQ(f.presets.pdOIni.clsDB[10], 0);
  // Slot 9 also tells the two presets apart: black in the initial colours, white in the screen
  // column compared below.
  EXPECT_EQ(f.presets.pdOIni.clsDB[9], platform::clBlack);
  EXPECT_EQ(f.presets.pdOIni.nom, QStringLiteral("initial"));
  // Written by someone else, slot 10 stays through another initial build.
  f.presets.pdOIni.clsDB[10] = 0x123456;
  f.presets.preparePDOIni(-1, 0, true);
  EXPECT_EQ(f.presets.pdOIni.clsDB[10], 0x123456);
  f.presets.preparePDOExpX(-1, 0, true);
  EXPECT_EQ(f.presets.pdOExp.clsDB, Attendu(f, "ecran"));
  EXPECT_EQ(f.presets.pdOExp.nom, QStringLiteral("écran simple"));
}

// One row calls a preparation, then names through a member pointer the preset it should have
// filled, so a single test body serves presets stored in different members.
struct CasBase {
  const char* nom;
  std::function<void(TPresetsDessin&)> prepare;
  TParamDessinOsc TPresetsDessin::*preset;
  const char* colonne;
  int bits;
  const char* nomPreset;
  int epCourbes, epQuad, epBatons;
};

class BasesPresets : public testing::TestWithParam<CasBase> {};

TEST_P(BasesPresets, SlotsNamesAndWidths) {
  const CasBase& c = GetParam();
  FixturePresets f;
  // Set after the fixture is built but before the preparation, which must read the depth when
  // called. The two colour print rows make the same call and differ only by this value.
  f.bits = c.bits;
  c.prepare(f.presets);
  const TParamDessinOsc& p = f.presets.*c.preset;
  EXPECT_EQ(p.clsDB, Attendu(f, c.colonne));
  EXPECT_EQ(p.nom, QString::fromUtf8(c.nomPreset));
  EXPECT_EQ(p.epCourbes, c.epCourbes);
  EXPECT_EQ(p.epQuad, c.epQuad);
  EXPECT_EQ(p.epBatonsX, c.epBatons);
  // The four counts are the fixture's default series numbers: 3 channels, 5 spectra, 2 Bode curves
  // and 2 impedance curves.
  EXPECT_EQ(p.nbClBXY, 3);
  EXPECT_EQ(p.nbClSpec, 5);
  EXPECT_EQ(p.nbClBode, 2);
  EXPECT_EQ(p.nbClZ, 2);
}

// In each row the third width equals the first, the curve width, and not the second. The trailing
// space in the colour print name is part of the expected text.
INSTANTIATE_TEST_SUITE_P(
    Presets, BasesPresets,
    testing::Values(
        CasBase{"EnrC", [](TPresetsDessin& p) { p.preparePDOEnrC(3, 2, -1, 0, true); }, &TPresetsDessin::pdOEnrCX,
                "ecran", 24, "Enregistrement couleur", 3, 2, 3},
        CasBase{"ImpCCouleur", [](TPresetsDessin& p) { p.preparePDOImpCAp(4, 2, 9, -1, 0, true); },
                &TPresetsDessin::pdOImpCAp, "ecran", 24, "Apercu Impression couleur oscillogramme ", 4, 2, 4},
        CasBase{"ImpCUnBit", [](TPresetsDessin& p) { p.preparePDOImpCAp(4, 2, 9, -1, 0, true); },
                &TPresetsDessin::pdOImpCAp, "imp1bit", 1, "Apercu Impression couleur oscillogramme ", 4, 2, 4},
        CasBase{"EnrM", [](TPresetsDessin& p) { p.preparePDOEnrM(2, 1); }, &TPresetsDessin::pdOEnrMX, "mono", 24,
                "Enregistrement monochrome", 2, 1, 2},
        CasBase{"EnrNG", [](TPresetsDessin& p) { p.preparePDOEnrNG(2, 1); }, &TPresetsDessin::pdOEnrNG, "gris", 24,
                "Enregistrement niveaux de gris", 2, 1, 2},
        CasBase{"ImpM", [](TPresetsDessin& p) { p.preparePDOImpMAp(5, 3, 7); }, &TPresetsDessin::pdOImpNGAp,
                "gris", 24, "Impression Monochrome", 5, 3, 5}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(PresetsDessin, MonochromePresetsDrawEverySeriesInBlack) {
  FixturePresets f;
  f.presets.preparePDOEnrM(1, 1);
  const TParamDessinOsc& p = f.presets.pdOEnrMX;
  for (const auto* liste : {&p.clsDBXY, &p.clsDSpec, &p.clsDBode, &p.clsDZ})
    for (TColor c : *liste) EXPECT_EQ(c, platform::clBlack);
  // The loop above would pass on an empty list, so the size shows that the five spectra really
  // have entries.
  EXPECT_EQ(p.clsDSpec.size(), 5u);
}

// Without the base colours the colour print preset keeps its name and base slots; only widths,
// counts and the chosen series change.
TEST(PresetsDessin, ColourPrintWithoutBaseChangesNoNameAndNoBaseSlot) {
  FixturePresets f;
  f.presets.preparePDOImpCAp(1, 1, 1, -1, 0, true);
  // A copy and not a reference: the later preparation works on the same preset, and a reference
  // would compare it with itself.
  const TParamDessinOsc avant = f.presets.pdOImpCAp;
  f.presets.pdOImpCAp.nom = QStringLiteral("autre");
  // The screen colour feeds slots 5 and 7, so base slots rewritten by mistake would differ from
  // the copy.
  f.ecran.clEcranO = 0x0000FF;
  f.RecolorieSeries(0x10);
  f.presets.preparePDOImpCAp(3, 2, 1, 0, 0, false);
  const TParamDessinOsc& p = f.presets.pdOImpCAp;
  EXPECT_EQ(p.nom, QStringLiteral("autre"));
  EXPECT_EQ(p.clsDB, avant.clsDB);
  EXPECT_EQ(p.epCourbes, 3);
  EXPECT_EQ(p.epQuad, 2);
  for (std::size_t i = 0; i < p.clsDBXY.size(); ++i) EXPECT_EQ(p.clsDBXY[i], f.dm.VM[i].clVMO);
  // Mode 0 refreshes the channels only. The spectra were recoloured in the record too, yet the
  // preset must still hold their old colours.
  EXPECT_EQ(p.clsDSpec, avant.clsDSpec);
}

struct CasSeries {
  const char* nom;
  int mode1, ncl1;
  // For each list (channels, spectra, Bode, impedance): the first index refreshed, or -1.
  std::array<int, 4> depuis;
};

class SeriesPresets : public testing::TestWithParam<CasSeries> {};

TEST_P(SeriesPresets, OnlyTheChosenListFromTheChosenSeriesIsRefreshed) {
  const CasSeries& c = GetParam();
  FixturePresets f;
  // Mode -1 fills all four lists, which gives every entry a known old value before the record is
  // recoloured.
  f.presets.preparePDOExpX(-1, 0, true);
  const TParamDessinOsc avant = f.presets.pdOExp;
  f.RecolorieSeries(0x20);
  f.presets.preparePDOExpX(c.mode1, c.ncl1, false);
  const TParamDessinOsc& p = f.presets.pdOExp;
  // Compares one list entry by entry. For the case starting at spectrum 3, entries 0 to 2 keep
  // 0x010000 to 0x030000 while entries 3 and 4 become 0x040020 and 0x050020. The size assertion
  // leaves only this lambda, so the other lists are still checked.
  auto verifie = [&](const std::vector<TColor>& liste, const std::vector<TColor>& ancienne, int depuis, auto couleur) {
    ASSERT_EQ(liste.size(), ancienne.size());
    for (std::size_t i = 0; i < liste.size(); ++i) {
      const bool rafraichi = depuis >= 0 && static_cast<int>(i) >= depuis;
      EXPECT_EQ(liste[i], rafraichi ? couleur(i) : ancienne[i]) << "entry " << i;
    }
  };
  verifie(p.clsDBXY, avant.clsDBXY, c.depuis[0], [&](std::size_t i) { return f.dm.VM[i].clVMO; });
  verifie(p.clsDSpec, avant.clsDSpec, c.depuis[1], [&](std::size_t i) { return f.dm.VMS[i].clVMO; });
  verifie(p.clsDBode, avant.clsDBode, c.depuis[2], [&](std::size_t i) { return f.dm.CMB[i].clCMBO; });
  verifie(p.clsDZ, avant.clsDZ, c.depuis[3], [&](std::size_t i) { return f.dm.CMZ[i].clCMZO; });
  EXPECT_EQ(p.clsDB, avant.clsDB);
}

// Modes 0 and 1 both refresh the channels. Mode -1 refreshes all lists from their first entry,
// whatever start index is given (4 here), and mode 7 refreshes none.
INSTANTIATE_TEST_SUITE_P(Modes, SeriesPresets,
                         testing::Values(CasSeries{"SpectresDepuis3", 2, 3, {-1, 3, -1, -1}},
                                         CasSeries{"VoiesDepuis1", 0, 1, {1, -1, -1, -1}},
                                         CasSeries{"XY", 1, 0, {0, -1, -1, -1}},
                                         CasSeries{"Bode", 3, 1, {-1, -1, 1, -1}},
                                         CasSeries{"Impedance", 4, 0, {-1, -1, -1, 0}},
                                         CasSeries{"Toutes", -1, 4, {0, 0, 0, 0}},
                                         CasSeries{"ModeSept", 7, 0, {-1, -1, -1, -1}}),
                         [](const auto& info) { return std::string(info.param.nom); });

// New series get black entries until refreshed; a mode that refreshes none leaves them black.
TEST(PresetsDessin, NewSeriesOfAnUnrefreshedListAreBlack) {
  FixturePresets f(1, 1, 0, 0);
  f.presets.preparePDOExpX(-1, 0, true);
  f.dm.VM.resize(3);
  f.dm.nbVM = 3;
  f.dm.VM[1].clVMO = 0x111111;
  f.dm.VM[2].clVMO = 0x222222;
  f.presets.preparePDOExpX(7, 0, true);
  EXPECT_EQ(f.presets.pdOExp.clsDBXY, (std::vector<TColor>{0x000100, 0, 0}));
  // Starting at index 1 fills just the two black entries; entry 0 already has its colour.
  f.presets.preparePDOExpX(0, 1, true);
  EXPECT_EQ(f.presets.pdOExp.clsDBXY, (std::vector<TColor>{0x000100, 0x111111, 0x222222}));
}

TEST(PresetsDessin, RestoringTheScopeColoursCopiesTheInitialPreset) {
  FixturePresets f;
  f.presets.preparePDOIni(-1, 0, true);
  // A width unlike the 2 given to the recording preset below, so finding 4 there afterwards proves
  // the copy.
  f.presets.pdOIni.epCourbes = 4;
  f.presets.preparePDOEnrC(2, 2, -1, 0, true);
  f.presets.pdOEnrCX.clsDBXY[0] = 0x777777;
  f.presets.pdOEnrCX.clsDB[5] = 0x777777;
  f.presets.preparePDOEnrCini(0);
  const TParamDessinOsc& p = f.presets.pdOEnrCX;
  // The name is not copied: the preset keeps its own instead of taking "initial".
  EXPECT_EQ(p.nom, QStringLiteral("Enregistrement couleur"));
  EXPECT_EQ(p.epCourbes, 4);
  // The bar width does not follow the copied curve width: 1 is neither the initial preset's 4 nor
  // the 2 prepared earlier.
  EXPECT_EQ(p.epBatonsX, 1);
  EXPECT_EQ(p.clsDB, f.presets.pdOIni.clsDB);
  EXPECT_EQ(p.clsDBXY, f.presets.pdOIni.clsDBXY);
  EXPECT_EQ(p.clsDZ, f.presets.pdOIni.clsDZ);
}

// A preset with exactly the given distinct colours: the 11 base slots hold the first ones
// (repeating the last), the series list the rest.
TParamDessinOsc PresetDeCouleurs(const std::vector<TColor>& couleurs) {
  TParamDessinOsc p;
  // The list must not be empty, since its first and last colours are read. Three colours give
  // slots 0 to 2 and the third repeated through slot 10; fifteen give 11 base slots and 4 series
  // entries.
  p.clsDB.assign(11, couleurs.front());
  for (std::size_t i = 0; i < 11 && i < couleurs.size(); ++i) p.clsDB[i] = couleurs[i];
  for (std::size_t i = couleurs.size(); i < 11; ++i) p.clsDB[i] = couleurs.back();
  for (std::size_t i = 11; i < couleurs.size(); ++i) p.clsDBXY.push_back(couleurs[i]);
  p.nbClBXY = static_cast<int>(p.clsDBXY.size());
  return p;
}

// Red and blue repeat after 256 steps because 7 and 13 are odd; green then moves from 5 to 105.
// Colour 1 is (7, 5, 13) and colour 257 is (7, 105, 13). Green is never 0 or 248, so no colour
// equals the palette's black or grey.
std::vector<TColor> Distinctes(int n) {
  std::vector<TColor> c;
  for (int i = 0; i < n; ++i) c.push_back(platform::RGBColor((i * 7) % 256, i / 256 * 100 + 5, (i * 13) % 256));
  return c;
}

struct CasPalette {
  const char* nom;
  int nbCouleurs;
  int nbEntrees, bits;
};

class PalettePresets : public testing::TestWithParam<CasPalette> {};

TEST_P(PalettePresets, BlackFirstThenTheColoursThenGrey) {
  const CasPalette& c = GetParam();
  FixturePresets f;
  const std::vector<TColor> couleurs = Distinctes(c.nbCouleurs);
  ASSERT_EQ(std::set<TColor>(couleurs.begin(), couleurs.end()).size(), couleurs.size());
  f.presets.preparePaletteBMEI(PresetDeCouleurs(couleurs));
  const TPaletteBmEI& p = f.presets.PaletteBmEI;
  EXPECT_EQ(p.nbEntrees, c.nbEntrees);
  EXPECT_EQ(p.bitsParPixel, c.bits);
  const QVector<QRgb> table = p.tableCouleurs();
  ASSERT_EQ(table.size(), c.nbEntrees);
  EXPECT_EQ(table[0], qRgb(0, 0, 0));
  // Entry 0 is taken by black, so 300 colours write 255 entries and 15 colours fill a 16-entry
  // table completely.
  const int ecrites = std::min(c.nbCouleurs, c.nbEntrees - 1);
  for (int k = 0; k < ecrites; ++k) {
    const TColor col = couleurs[static_cast<std::size_t>(k)];
    EXPECT_EQ(table[k + 1], qRgb(platform::RedOf(col), platform::GreenOf(col), platform::BlueOf(col))) << k;
  }
  // The grey is looked for only if an entry is left: at 17 for 16 colours, at 255 for 254 colours,
  // nowhere in the table for 15 or 300.
  if (c.nbCouleurs + 1 < c.nbEntrees) EXPECT_EQ(table[c.nbCouleurs + 1], qRgb(248, 248, 248));
}

// The sizes sit on the limits: 15 colours plus black just fit 4 bits, and one more moves to 256
// entries.
INSTANTIATE_TEST_SUITE_P(Tailles, PalettePresets,
                         testing::Values(CasPalette{"Quinze", 15, 16, 4}, CasPalette{"Seize", 16, 256, 8},
                                         CasPalette{"DeuxCentCinquanteQuatre", 254, 256, 8},
                                         CasPalette{"TroisCents", 300, 256, 8}),
                         [](const auto& info) { return std::string(info.param.nom); });

// With 15 colours the grey goes to entry 16, outside the 16 entries of the table.
TEST(PaletteImage, FifteenColoursLeaveTheGreyOutsideTheTable) {
  FixturePresets f;
  f.presets.preparePaletteBMEI(PresetDeCouleurs(Distinctes(15)));
  EXPECT_EQ(f.presets.PaletteBmEI.entrees[16], qRgb(248, 248, 248));
  EXPECT_FALSE(f.presets.PaletteBmEI.tableCouleurs().contains(qRgb(248, 248, 248)));
}

// The palette-relative flag makes a colour distinct from the plain one of the same components.
TEST(PaletteImage, PaletteRelativeAndPlainColoursAreTwoEntries) {
  FixturePresets f;
  f.presets.preparePaletteBMEI(PresetDeCouleurs({0x000000, 0xF0F0F0, 0x02F0F0F0}));
  const QVector<QRgb> table = f.presets.PaletteBmEI.tableCouleurs();
  // The preset's own black counts as a colour and takes entry 1 besides the fixed black of entry
  // 0, which puts the two greys at 2 and 3.
  EXPECT_EQ(f.presets.PaletteBmEI.nbCouleurs, 3);
  EXPECT_EQ(table[2], qRgb(0xF0, 0xF0, 0xF0));
  EXPECT_EQ(table[3], qRgb(0xF0, 0xF0, 0xF0));
  EXPECT_EQ(table[4], qRgb(248, 248, 248));
}

// Entries past the last one written keep what an earlier, larger palette wrote.
TEST(PaletteImage, EntriesNotWrittenKeepEarlierValues) {
  FixturePresets f;
  const std::vector<TColor> grandes = Distinctes(40);
  f.presets.preparePaletteBMEI(PresetDeCouleurs(grandes));
  f.presets.preparePaletteBMEI(PresetDeCouleurs(Distinctes(20)));
  const TColor c = grandes[30];
  // The second palette writes colours up to entry 20 and the grey at 21. Entry 31 still holds
  // colour 30 of the first, as colours are shifted by one.
  EXPECT_EQ(f.presets.PaletteBmEI.entrees[31], qRgb(platform::RedOf(c), platform::GreenOf(c), platform::BlueOf(c)));
  EXPECT_EQ(f.presets.PaletteBmEI.entrees[21], qRgb(248, 248, 248));
}

// More than 255 colours: the palette stays within its 256 entries and the colours left out take
// their nearest entry when the image is converted.
TEST(PaletteImage, ColoursBeyondTheTableConvertToTheirNearestEntry) {
  FixturePresets f;
  const std::vector<TColor> couleurs = Distinctes(300);
  f.presets.preparePaletteBMEI(PresetDeCouleurs(couleurs));
  const QVector<QRgb> table = f.presets.PaletteBmEI.tableCouleurs();
  QImage dessin(2, 1, QImage::Format_RGB888);
  // Colours 0 to 254 occupy entries 1 to 255, so colour 280 has none of its own.
  const TColor horsTable = couleurs[280];
  const QRgb rgbHors = qRgb(platform::RedOf(horsTable), platform::GreenOf(horsTable), platform::BlueOf(horsTable));
  dessin.setPixel(0, 0, rgbHors);
  dessin.setPixel(1, 0, table[7]);
  const QImage indexe = ConvertitAvecPalette(dessin, table);
  EXPECT_EQ(indexe.format(), QImage::Format_Indexed8);
  EXPECT_EQ(indexe.colorCount(), 256);
  EXPECT_EQ(indexe.pixelIndex(1, 0), 7);
  // The nearest entry, searched independently.
  auto distance = [](QRgb a, QRgb b) {
    const int dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
    return dr * dr + dg * dg + db * db;
  };
  // Above any possible distance, whose maximum is 3 × 255² = 195075.
  int meilleure = 1 << 30;
  for (QRgb e : table) meilleure = std::min(meilleure, distance(e, rgbHors));
  // Distances are compared and not indices, because two entries may be equally near.
  EXPECT_EQ(distance(table[indexe.pixelIndex(0, 0)], rgbHors), meilleure);
}

TEST(PaletteImage, ASixteenEntryTableStaysSixteenEntries) {
  FixturePresets f;
  f.presets.preparePaletteBMEI(PresetDeCouleurs(Distinctes(6)));
  QImage dessin(3, 2, QImage::Format_RGB888);
  dessin.fill(Qt::white);
  const QImage indexe = ConvertitAvecPalette(dessin, f.presets.PaletteBmEI.tableCouleurs());
  EXPECT_EQ(indexe.colorCount(), 16);
  // White is not in the table: its nearest entry is the grey.
  EXPECT_EQ(indexe.pixel(2, 1), qRgb(248, 248, 248));
}

// Memorising reaches the presets through the scope's link to the window.
TEST(PresetsFenetre, TheScopesLinkFillsTheWindowsPresets) {
  testing_support::qtApp();
  // Declared before the settings store and the windows that use its path, so the directory is
  // removed after both are destroyed.
  QTemporaryDir dossier;
  platform::SettingsStore reglages(dossier.filePath(QStringLiteral("reglages.ini")));
  TFenetresMesures fenetres(reglages, dossier.path(), QStringLiteral("/opt/pelmorax/pelmorax"));
  fenetres.CreeFenetresSecondaires();
  TLienFenetreMesures* lien = FenetreMesures();
  ASSERT_NE(lien, nullptr);
  TDonnees& dm = lien->DM2();
  dm.VM.resize(2);
  dm.nbVM = 2;
  dm.VM[0].clVMO = 0x0000FF;
  dm.VM[1].clVMO = 0x00FF00;
  lien->ecranOExp().clEcranO = 0x102030;
  lien->preparePDOExpX(-1, 0, true);
  lien->preparePDOImpCAp(2, 1, 1, 0, 1, true);
  lien->preparePDOEnrM(3, 1);
  const TPresetsDessin& p = fenetres.Mesures()->presets;
  EXPECT_EQ(p.pdOExp.clsDBXY, (std::vector<TColor>{0x0000FF, 0x00FF00}));
  EXPECT_EQ(p.pdOExp.clsDB[5], 0x102030);
  // The refresh starts at channel 1, so channel 0 keeps the black of a new entry although the
  // record has it red.
  EXPECT_EQ(p.pdOImpCAp.clsDBXY, (std::vector<TColor>{0, 0x00FF00}));
  EXPECT_EQ(p.pdOEnrMX.epCourbes, 3);
  // Comes after the last use of `p`, which refers to presets held by the measurement window.
  fenetres.LibereFenetresSecondaires();
}

}  // namespace
