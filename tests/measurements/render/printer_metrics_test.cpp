// The printer metrics and status: read through a provider the tests set, the portrait page of a
// Qt page layout, and what the measurement window does with the status.
#include "measurements/render/printer_metrics.h"

#include <gtest/gtest.h>

#include <QPageSize>
#include <QTemporaryDir>
#include <optional>
#include <stdexcept>

#include "measurements/window/measurement_instrument_windows.h"
#include "measurements/window/sub_modes.h"
#include "platform/numerics.h"
#include "tests/measurements/render/printing_fixture.h"
#include "tests/support/qt_test_app.h"

namespace {

using printing_test::FournisseurEssai;

// An A4 printer at 600 dpi: 210 mm and 4960 pixels across.
TCapacitesImprimante PageA4() { return {210, 4960, 297, 7015, 99, 100, 24}; }

TParametresImprimante LuAvec(const TCapacitesImprimante& page) {
  FournisseurEssai f;
  f.noms = {"Bureau"};
  f.page = page;
  TParametresImprimante p;
  LectureParametresImprimante(p, f);
  return p;
}

TEST(LectureImprimante, APageGivesItsMetricsAndPixelsPerMillimetreAsSingles) {
  const TParametresImprimante p = LuAvec(PageA4());
  EXPECT_EQ(p.etatImprimante, kImprimanteLue);
  EXPECT_TRUE(p.impressionPossible());
  EXPECT_EQ(p.impHORZSIZE, 210);
  EXPECT_EQ(p.impHORZRES, 4960);
  EXPECT_EQ(p.impVERTSIZE, 297);
  EXPECT_EQ(p.impVERTRES, 7015);
  EXPECT_EQ(p.impPHYSICALOFFSETX, 99);
  EXPECT_EQ(p.impPHYSICALOFFSETY, 100);
  EXPECT_EQ(p.impBITSPIXEL, 24);
  // The quotient of the integers, rounded once to a Single.
  EXPECT_EQ(p.impPixParMmH, static_cast<float>(4960.0L / 210.0L));
  EXPECT_EQ(p.impPixParMmV, static_cast<float>(7015.0L / 297.0L));
}

TEST(LectureImprimante, NoPrinterGivesStatusOneAndChangesNothingElse) {
  TParametresImprimante p = LuAvec(PageA4());
  FournisseurEssai vide;
  LectureParametresImprimante(p, vide);
  EXPECT_EQ(p.etatImprimante, kImprimanteAbsente);
  EXPECT_FALSE(p.impressionPossible());
  EXPECT_EQ(p.impHORZRES, 4960);
}

struct CasEchec {
  const char* nom;
  std::optional<TCapacitesImprimante> page;
};

class EchecLectureImprimante : public testing::TestWithParam<CasEchec> {};

// A printer that fails, or reports a page of no size, leaves the metrics of the last good reading
// untouched and disables printing until a reading succeeds.
TEST_P(EchecLectureImprimante, KeepsTheOldMetricsAndDisablesPrintingUntilAGoodReading) {
  TParametresImprimante p = LuAvec(PageA4());
  const TParametresImprimante avant = p;
  FournisseurEssai autre;
  autre.noms = {"Bureau", "Atelier"};
  autre.choisitImprimante("Atelier");
  autre.page = GetParam().page;
  LectureParametresImprimante(p, autre);
  EXPECT_EQ(p.etatImprimante, kImprimanteEnErreur);
  EXPECT_FALSE(p.impressionPossible());
  EXPECT_EQ(p.impHORZSIZE, avant.impHORZSIZE);
  EXPECT_EQ(p.impHORZRES, avant.impHORZRES);
  EXPECT_EQ(p.impVERTSIZE, avant.impVERTSIZE);
  EXPECT_EQ(p.impVERTRES, avant.impVERTRES);
  EXPECT_EQ(p.impPixParMmH, avant.impPixParMmH);
  EXPECT_EQ(p.impPixParMmV, avant.impPixParMmV);
  // The printer answers again: the new metrics, printing allowed.
  autre.page = TCapacitesImprimante{200, 2362, 280, 3307, 0, 0, 1};
  LectureParametresImprimante(p, autre);
  EXPECT_EQ(p.etatImprimante, kImprimanteLue);
  EXPECT_EQ(p.impHORZRES, 2362);
  EXPECT_EQ(p.impBITSPIXEL, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, EchecLectureImprimante,
    testing::Values(CasEchec{"PasDeContexte", std::nullopt},
                    CasEchec{"LargeurZeroMm", TCapacitesImprimante{0, 4960, 297, 7015, 0, 0, 24}},
                    CasEchec{"HauteurZeroMm", TCapacitesImprimante{210, 4960, 0, 7015, 0, 0, 24}},
                    CasEchec{"ZeroPixel", TCapacitesImprimante{210, 0, 297, 7015, 0, 0, 24}}),
    [](const auto& info) { return std::string(info.param.nom); });

// The platform's page: millimetres and pixels of the printable rectangle, the unprintable margin
// as the offset; a landscape page (left by a landscape job) is read as portrait.
TEST(PageQt, ALandscapeLayoutIsReadAsItsPortraitPage) {
  const QMarginsF marges(4.2, 5.0, 4.2, 5.0);
  const QPageLayout portrait(QPageSize(QPageSize::A4), QPageLayout::Portrait, marges, QPageLayout::Millimeter);
  const QPageLayout paysage(QPageSize(QPageSize::A4), QPageLayout::Landscape, marges, QPageLayout::Millimeter);
  const int dpi = 600;
  const TCapacitesImprimante c = CapacitesPage(paysage, dpi, 24);
  EXPECT_EQ(c, CapacitesPage(portrait, dpi, 24));
  EXPECT_EQ(c.HORZSIZE, platform::Round32(210.0 - 2 * 4.2));
  EXPECT_EQ(c.VERTSIZE, platform::Round32(297.0 - 2 * 5.0));
  // Pixels from millimetres at 600 dpi, within the platform's rounding of the page to whole
  // points (1/72 inch: about 8 pixels here).
  const double point = dpi / 72.0;
  EXPECT_NEAR(c.HORZRES, (210.0 - 8.4) / 25.4 * dpi, point);
  EXPECT_NEAR(c.VERTRES, (297.0 - 10.0) / 25.4 * dpi, point);
  EXPECT_NEAR(c.PHYSICALOFFSETX, 4.2 / 25.4 * dpi, point);
  EXPECT_NEAR(c.PHYSICALOFFSETY, 5.0 / 25.4 * dpi, point);
  EXPECT_GT(c.VERTRES, c.HORZRES);
  EXPECT_EQ(c.BITSPIXEL, 24);
}

// The measurement window follows the status: without a printer the print sub-mode is refused
// and the print button disabled; with one both are available.
class ImprimanteFenetreMesures : public testing::Test {
 protected:
  void SetUp() override {
    testing_support::qtApp();
    DefinitFournisseurImprimante(&fournisseur);
    ParametresImprimante() = {};
  }
  void TearDown() override {
    DefinitFournisseurImprimante(nullptr);
    ParametresImprimante() = {};
  }
  FournisseurEssai fournisseur;
};

TEST_F(ImprimanteFenetreMesures, TheStatusEnablesThePrintButtonAndTheSubMode) {
  QTemporaryDir dossier;
  platform::SettingsStore reglages(dossier.filePath(QStringLiteral("reglages.ini")));
  TFenetresMesures fenetres(reglages, dossier.path(), QStringLiteral("/opt/pelmorax/pelmorax"));
  fenetres.CreeFenetresSecondaires();
  TFicheOscillo_QL7_GestionMesures& f = *fenetres.Mesures();
  TBoutonFaces* bouton = f.outils->barre->bouton(SBImprimer);

  EXPECT_EQ(fenetres.LectureParametresImprimante(), kImprimanteAbsente);
  EXPECT_FALSE(bouton->isEnabled());
  fenetres.ImprimanteAbsente(QStringLiteral("Aucune imprimante installée"));
  EXPECT_EQ(bouton->toolTip(), QStringLiteral("Aucune imprimante installée"));
  f.outils->sousModes.setModeExp(meImpression);
  EXPECT_EQ(f.modeExpGeneral(), meTableau);

  fournisseur.noms = {"Bureau"};
  fournisseur.page = PageA4();
  EXPECT_EQ(fenetres.LectureParametresImprimante(), kImprimanteLue);
  EXPECT_TRUE(bouton->isEnabled());
  EXPECT_EQ(f.outils->sousModes.statutImprimante, kImprimanteLue);

  // Another printer that fails: printing is off again until it answers.
  fournisseur.page.reset();
  EXPECT_EQ(fenetres.LectureParametresImprimante(), kImprimanteEnErreur);
  EXPECT_FALSE(bouton->isEnabled());
  f.outils->sousModes.setModeExp(meImpression);
  EXPECT_EQ(f.modeExpGeneral(), meTableau);
  fenetres.LibereFenetresSecondaires();
}

}  // namespace
