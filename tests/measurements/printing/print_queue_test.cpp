// Printing to a real print queue: a print server of the test's own with a CUPS-PDF queue, found
// through QPrinterInfo, chosen in the print window, which prints two copies of a stored sweep. The
// queue's PDF file has two pages. This program has a folder of its own so that the print server it
// sets (CUPS_SERVER) is the first one it asks.
#include <gtest/gtest.h>

#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "measurements/render/printer_metrics.h"
#include "measurements/window/measurement_instrument_windows.h"
#include "platform/settings_store.h"
#include "tests/measurements/render/printing_fixture.h"
#include "tests/support/private_cups.h"
#include "tests/support/qt_test_app.h"

namespace essais_file_impression {

TEST(ImpressionFile, TwoCopiesThroughThePrintWindowGiveATwoPagePdfInTheQueuesFolder) {
  testing_support::TCupsPrive cups(QStringLiteral("pelmorax-essai"));
  if (!cups.Pret()) GTEST_SKIP() << "no print server of the test's own: " << cups.Raison().toStdString();
  cups.Active();
  testing_support::qtApp();
  // The printers come from the server through QPrinterInfo.
  ASSERT_TRUE(QPrinterInfo::availablePrinterNames().contains(cups.File()))
      << QPrinterInfo::availablePrinterNames().join(QStringLiteral(", ")).toStdString();

  QTemporaryDir dossier;
  platform::SettingsStore reglages(dossier.filePath(QStringLiteral("reglages.ini")));
  TFenetresMesures fenetres(reglages, dossier.path(), QStringLiteral("/opt/pelmorax/pelmorax"));
  fenetres.CreeFenetresSecondaires();
  ASSERT_EQ(fenetres.LectureParametresImprimante(), kImprimanteLue);
  fenetres.CreeFenetresImpression();
  fenetres.CreeFenetresMesuresEtImage();
  TFenetresImpression* impression = fenetres.Impression();
  ASSERT_NE(impression, nullptr);
  TFicheOscillo_QL7_ImprimerX& f = *impression->ImprimerX();
  const int index = f.CBImpImprimantes->findText(cups.File());
  ASSERT_GE(index, 0);
  f.CBImpImprimantes->setCurrentIndex(index);
  ASSERT_TRUE(f.BImpImprimer->isEnabled());
  printing_test::DeuxSinus(fenetres.Mesures()->DM2);
  fenetres.Mesures()->ecranImpAp.optionCL = 2;
  f.UDImpNbCopies->setValue(2);
  f.show();
  f.BImpImprimer->click();
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.nbCopies(), 1) << "the job puts the copies back to one";
  EXPECT_TRUE(impression->MessageImpression()->isVisible());
  EXPECT_EQ(impression->MessageImpression()->EditSuiviImpImprimante->text(), cups.File());

  const QStringList pdf = cups.AttendPdf(120);
  ASSERT_EQ(pdf.size(), 1) << "no PDF from the queue in " << cups.DossierPdf().toStdString();
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {pdf.front()});
  ASSERT_TRUE(info.waitForFinished(60000));
  EXPECT_TRUE(QString::fromLocal8Bit(info.readAllStandardOutput())
                  .contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));
  fenetres.LibereFenetresSecondaires();
}

}  // namespace essais_file_impression
