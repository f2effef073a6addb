// The print windows of the measurement window: created only after a printer was read, the
// print-options window then being the print sub-mode's side window; and the print job started from
// its Imprimer button on the chosen printer.
#include "measurements/window/print_windows.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <optional>
#include <stdexcept>

#include "foundation/catalogue.h"
#include "measurements/window/measurement_instrument_windows.h"
#include "measurements/window/window_tools.h"
#include "platform/settings_store.h"
#include "tests/measurements/render/printing_fixture.h"
#include "tests/support/qt_test_app.h"

namespace essais_fenetres_impression {

using printing_test::FournisseurEssai;

struct Programme {
  QTemporaryDir dossier;
  platform::SettingsStore reglages{dossier.filePath(QStringLiteral("reglages.ini"))};
  FournisseurEssai fournisseur;
  std::optional<TFenetresMesures> fenetres;
  Programme() {
    testing_support::qtApp();
    DefinitFournisseurImprimante(&fournisseur);
  }
  ~Programme() {
    if (fenetres) fenetres->LibereFenetresSecondaires();
    DefinitFournisseurImprimante(nullptr);
  }
  // The start-up: the measurement window, the printer read, the print windows when it was.
  int Demarre() {
    fenetres.emplace(reglages, dossier.path(), QStringLiteral("/opt/pelmorax/pelmorax"));
    fenetres->CreeFenetresSecondaires();
    const int etat = fenetres->LectureParametresImprimante();
    if (etat == kImprimanteLue) fenetres->CreeFenetresImpression();
    return etat;
  }
};

TEST(FenetresImpression, BothPrintWindowsExistOnlyWhenThePrinterWasRead) {
  struct Cas {
    const char* nom;
    QStringList imprimantes;
    std::optional<TCapacitesImprimante> page;
    int etat;
  };
  const TCapacitesImprimante a4{210, 4960, 297, 7015, 99, 100, 24};
  for (const Cas& c :
       {Cas{"read", {QStringLiteral("Bureau")}, a4, kImprimanteLue}, Cas{"no printer", {}, a4, kImprimanteAbsente},
        Cas{"metrics fail", {QStringLiteral("Bureau")}, std::nullopt, kImprimanteEnErreur}}) {
    SCOPED_TRACE(c.nom);
    Programme p;
    p.fournisseur.noms = c.imprimantes;
    p.fournisseur.page = c.page;
    p.fournisseur.courante = c.imprimantes.value(0);
    EXPECT_EQ(p.Demarre(), c.etat);
    TFenetresImpression* impression = p.fenetres->Impression();
    TSousModes& sousModes = p.fenetres->Mesures()->outils->sousModes;
    const bool lue = c.etat == kImprimanteLue;
    ASSERT_EQ(impression != nullptr, lue);
    if (lue) {
      EXPECT_NE(impression->ImprimerX(), nullptr);
      EXPECT_NE(impression->MessageImpression(), nullptr);
      EXPECT_EQ(sousModes.fenetre(meImpression), impression->ImprimerX());
    } else {
      EXPECT_EQ(sousModes.fenetre(meImpression), nullptr);
    }
    // The print sub-mode opens only with the print windows.
    sousModes.setModeExp(meImpression);
    EXPECT_EQ(sousModes.modeExpGeneral, lue ? meImpression : meTableau);
    if (lue) EXPECT_TRUE(impression->ImprimerX()->isVisible());
    // The language switch reaches them when they exist.
    p.fenetres->MAJTextesFenetres();
    sousModes.setModeExp(meTableau);
    if (lue) EXPECT_FALSE(impression->ImprimerX()->isVisible());
  }
}

TEST(FenetresImpression, ImprimerPrintsTheMeasurementWindowsRecordAndReturnsToTheTable) {
  Programme p;
  p.fournisseur.noms = {QStringLiteral("Bureau")};
  p.fournisseur.page = TCapacitesImprimante{100, 600, 140, 840, 0, 0, 24};
  p.fournisseur.courante = QStringLiteral("Bureau");
  ASSERT_EQ(p.Demarre(), kImprimanteLue);
  TFenetresImpression& impression = *p.fenetres->Impression();
  printing_test::DeuxSinus(p.fenetres->Mesures()->DM2);
  // The job's printer draws into images that the test keeps.
  printing_test::ImprimanteImage imprimante(QSize(600, 840), 152);
  impression.imprimanteTravail = [&]() -> std::unique_ptr<TImprimanteTravail> {
    return std::make_unique<printing_test::ImprimanteEmpruntee>(imprimante);
  };
  TSousModes& sousModes = p.fenetres->Mesures()->outils->sousModes;
  sousModes.setModeExp(meImpression);
  TFicheOscillo_QL7_ImprimerX& f = *impression.ImprimerX();
  f.UDImpNbCopies->setValue(2);
  f.BImpImprimer->click();
  EXPECT_EQ(imprimante.pages.size(), 2u);
  EXPECT_EQ(f.nbCopies(), 1);
  EXPECT_TRUE(f.BImpImprimer->isEnabled());
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(sousModes.modeExpGeneral, meTableau);
  EXPECT_TRUE(impression.MessageImpression()->isVisible());
  EXPECT_EQ(impression.MessageImpression()->LabelPagePreparee->text(), TextesUI[490]);
}

}  // namespace essais_fenetres_impression
