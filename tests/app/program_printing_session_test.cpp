// Printing from the real program: with a print queue on the machine (a print server of the test's
// own with a CUPS-PDF queue) the program creates its print windows at start-up; a frame memorised,
// the measurement window's print button shows the print-options window with the queue chosen, two
// copies are asked for with the up arrow and Imprimer prints them: the progress window shows the
// job and the queue's PDF file has two pages. Without a print queue the PDF printer stands in: the
// print button is on and the print windows offer it; a sweep's page gives the scales its curves
// were drawn at, an impedance page keeps its labels apart.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <algorithm>
#include <iterator>
#include <vector>

#include "foundation/catalogue.h"
#include "tests/app/analysis_diagrams_on_screen.h"
#include "tests/support/build_folders.h"
#include "tests/support/private_cups.h"
#include "tests/app/image_preview_on_screen.h"
#include "tests/app/memorised_frame_on_screen.h"
#include "tests/support/program_session.h"
#include "tests/support/program_under_test.h"
#include "tests/support/qt_test_app.h"

namespace session_impression {

using testing_support::TFace;
using testing_support::TInventaire;
using testing_support::TSessionProgramme;
using testing_support::TWidgetProgramme;

constexpr int kAttenteMs = 90000;  // the sanitizer build starts slowly on a loaded machine

void OuvreLaFenetreDesMesures(TSessionProgramme& session) {
  testing_support::OuvreLaFenetreDesMesuresSurUneTrame(session, kAttenteMs);
}

// The narrowest text of a PDF file read with `pdftotext -bbox`: the smallest width of a word per
// character, in points, with the word. The queue's PDF keeps the words' widths (its glyph heights
// are not those of the fonts): a text of 6 points has characters of 2.4 points or more on average.
std::pair<double, QString> TexteLePlusEtroit(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  p.waitForFinished(60000);
  const QString html = QString::fromUtf8(p.readAllStandardOutput());
  static const QRegularExpression mot(
      QStringLiteral("<word xMin=\"([-0-9.]+)\" yMin=\"[-0-9.]+\" xMax=\"([-0-9.]+)\" yMax=\"[-0-9.]+\">([^<]*)</word>"));
  std::pair<double, QString> plusEtroit{1e9, QString()};
  for (auto it = mot.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const QString texte = m.captured(3);
    if (texte.isEmpty()) continue;
    const double parCaractere = (m.captured(2).toDouble() - m.captured(1).toDouble()) / texte.size();
    if (parCaractere < plusEtroit.first) plusEtroit = {parCaractere, texte};
  }
  return plusEtroit;
}
constexpr double kLargeurCaractere6Points = 2.4;

TEST(ProgramPrinting, TwoCopiesPrintedFromThePrintWindowToTheQueue) {
  testing_support::qtApp();
  testing_support::TCupsPrive cups(QStringLiteral("pelmorax-session"));
  if (!cups.Pret()) GTEST_SKIP() << "no print server of the test's own: " << cups.Raison().toStdString();
  testing_support::TOptionsSession options;
  options.environnement = {{QStringLiteral("CUPS_SERVER"), cups.Socket()}};
  TSessionProgramme session(options);
  session.Demarre();
  OuvreLaFenetreDesMesures(session);

  // The print button opens the print-options window beside the table, the queue chosen.
  session.Clique(QStringLiteral("SBImprimer"));
  const auto imprimer = session.AttendsInventaire(
      [](const TInventaire& i) {
        return i.Visible(QStringLiteral("FicheOscillo_QL7_ImprimerX")) != nullptr &&
               i.Visible(QStringLiteral("BImpImprimer")) != nullptr;
      },
      kAttenteMs);
  ASSERT_TRUE(imprimer.has_value()) << "no print-options window";
  EXPECT_EQ(imprimer->Visible(QStringLiteral("CBImpImprimantes"))->texte, cups.File());
  EXPECT_TRUE(imprimer->Visible(QStringLiteral("BImpImprimer"))->actif);
  EXPECT_EQ(imprimer->Visible(QStringLiteral("EditEchImp"))->texte, QStringLiteral("10 mm/div"));
  // The preview laid the page out: the block's size fields are filled, and the image-saving
  // window's composition and colour panels are lent to the print window.
  const auto apercu = session.AttendsInventaire(
      [](const TInventaire& i) {
        const TWidgetProgramme* largeur = i.Visible(QStringLiteral("EditImpLargeur"));
        return largeur != nullptr && !largeur->texte.isEmpty() && i.Visible(QStringLiteral("PanelEnrComposition")) != nullptr;
      },
      kAttenteMs);
  ASSERT_TRUE(apercu.has_value()) << "no print preview laid out, or no lent panels";
  const QRect fenetreImprimer = apercu->Visible(QStringLiteral("FicheOscillo_QL7_ImprimerX"))->rect;
  EXPECT_TRUE(fenetreImprimer.contains(apercu->Visible(QStringLiteral("PanelEnrComposition"))->rect));
  EXPECT_TRUE(fenetreImprimer.contains(apercu->Visible(QStringLiteral("PanelEnrCouleurs"))->rect));
  EXPECT_EQ(apercu->Visible(QStringLiteral("RBEnrMonochrome")), nullptr) << "no monochrome print";
  session.Capture(QStringLiteral("program_print_options.png"));

  // Two copies: the copies edit taken with the mouse and moved up once with the arrow key.
  const TWidgetProgramme* copies = imprimer->Visible(QStringLiteral("qt_spinbox_lineedit"));
  ASSERT_NE(copies, nullptr);
  // The key goes to the field only once the program has taken the click (the spin box holds the
  // focus for its edit).
  ASSERT_TRUE(session.CliqueEtAttendsClavier(copies->rect.center(), QStringLiteral("EditImpNbCopies"), kAttenteMs))
      << "the copies field did not take the focus";
  session.X().Touche(QStringLiteral("Up"));
  const auto deux = session.AttendsInventaire(
      [](const TInventaire& i) {
        const TWidgetProgramme* t = i.Visible(QStringLiteral("qt_spinbox_lineedit"));
        return t != nullptr && t->texte == QStringLiteral("2");
      },
      kAttenteMs);
  ASSERT_TRUE(deux.has_value()) << "the copies did not go to 2";

  // Imprimer: the progress window, the print window hidden, the table sub-mode back.
  session.Clique(QStringLiteral("BImpImprimer"));
  const auto suivi = session.AttendsInventaire(
      [](const TInventaire& i) {
        return i.Visible(QStringLiteral("FicheOscillo_QL7_MessageImpression")) != nullptr &&
               i.Visible(QStringLiteral("FicheOscillo_QL7_ImprimerX")) == nullptr;
      },
      kAttenteMs);
  ASSERT_TRUE(suivi.has_value()) << "no progress window after Imprimer";
  EXPECT_EQ(suivi->Visible(QStringLiteral("EditSuiviImpNbCopies"))->texte, QStringLiteral("2"));
  EXPECT_EQ(suivi->Visible(QStringLiteral("EditSuiviImpImprimante"))->texte, cups.File());
  session.Capture(QStringLiteral("program_print_progress.png"));

  const QStringList pdf = cups.AttendPdf(180);
  ASSERT_EQ(pdf.size(), 1) << "no PDF from the queue";
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {pdf.front()});
  ASSERT_TRUE(info.waitForFinished(60000));
  EXPECT_TRUE(QString::fromLocal8Bit(info.readAllStandardOutput())
                  .contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));
  // The channel page's texts can be read.
  const auto [largeur, texte] = TexteLePlusEtroit(pdf.front());
  EXPECT_GE(largeur, kLargeurCaractere6Points) << texte.size() << " characters of " << largeur << " pt";
  // The progress window hides itself 5 s after the job.
  EXPECT_TRUE(session
                  .AttendsInventaire(
                      [](const TInventaire& i) {
                        return i.Visible(QStringLiteral("FicheOscillo_QL7_MessageImpression")) == nullptr;
                      },
                      kAttenteMs)
                  .has_value());
  EXPECT_EQ(session.Termine(kAttenteMs), 0);
}

// A button brought to a face by a click when it shows another one; whether it shows it.
bool MetImpression(TSessionProgramme& session, const QString& bouton, TFace face) {
  if (session.FaceAffichee(bouton) != face) session.Clique(bouton);
  return session.AttendsFace(bouton, face, kAttenteMs);
}

// The button of a family (the time bases, a channel's sensitivities) that shows a caption, pressed.
bool ChoisitBouton(TSessionProgramme& session, const QString& famille, const QString& legende) {
  const TInventaire i = session.Inventaire();
  const TWidgetProgramme* w = i.VisibleDeTexte(famille, legende);
  return w != nullptr && MetImpression(session, w->nom, TFace::Bas);
}

// A track bar taken to one end by clicks in its groove there, a page a click (enough pages for
// the longest bar).
void ClicsAuBout(TSessionProgramme& session, const QString& barre, bool versLaFin, bool horizontale) {
  const TInventaire i = session.Inventaire();
  const TWidgetProgramme* b = i.Visible(barre);
  ASSERT_NE(b, nullptr) << barre.toStdString();
  const QPoint bout = horizontale ? QPoint(versLaFin ? b->rect.right() - 4 : b->rect.left() + 4, b->rect.center().y())
                                  : QPoint(b->rect.center().x(), versLaFin ? b->rect.bottom() - 4 : b->rect.top() + 4);
  for (int k = 0; k < 20; ++k) {
    session.X().Clique(bout);
    testing_support::AttendsEnTempsReel([] { return false; }, 100, 100);
  }
}

// The text of a PDF file as `pdftotext -layout` reads it.
QString TextePdf(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Without a print queue the PDF printer stands in, and prints to a file the user names. A frame
// swept at 2 ms and 2 V a division with the time base's and EA0's verniers at their ends (2.5
// times) is drawn at 800 µs and 800 mV a division: the printed page says so, as the saved image.
TEST(ProgramPrinting, WithoutAPrintQueueThePdfPrinterStandsInAndPrintsTheVerniersScales) {
  testing_support::qtApp();
  // A server without queues.
  testing_support::TOptionsSession options;
  options.environnement = {{QStringLiteral("CUPS_SERVER"), QStringLiteral("/nonexistent/cups.sock")}};
  TSessionProgramme session(options);
  session.Demarre();
  session.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteMs);
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteMs));
  ASSERT_TRUE(ChoisitBouton(session, QStringLiteral("SBBals1["), QStringLiteral("2 ms")));
  ASSERT_TRUE(ChoisitBouton(session, QStringLiteral("sbSens[0]["), QStringLiteral("2 V")));
  // The time base's vernier at the right end of its bar (2.5), EA0's at the top of its (2.5).
  ASSERT_TRUE(MetImpression(session, QStringLiteral("SBDecalBal"), TFace::Bas));
  ASSERT_NO_FATAL_FAILURE(ClicsAuBout(session, QStringLiteral("TBDecalBAL"), true, true));
  ASSERT_TRUE(MetImpression(session, QStringLiteral("SBDecal[0]"), TFace::Bas));
  ASSERT_NO_FATAL_FAILURE(ClicsAuBout(session, QStringLiteral("TBdecal[0]"), false, false));
  // Stopped, then one frame taken with these settings and memorised.
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBMemoriser"), TFace::Haut, kAttenteMs)) << "no frame swept";
  session.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, kAttenteMs);
  session.Clique(QStringLiteral("SBMemoriser"));
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBMemoriser"), TFace::Desactive, kAttenteMs));
  session.Clique(QStringLiteral("SBMonocoup"));
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBMemoriser"), TFace::Haut, kAttenteMs)) << "no single shot";
  session.Capture(QStringLiteral("program_print_verniers_scope.png"));
  session.Clique(QStringLiteral("SBMemoriser"));
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBMemoriser"), TFace::Desactive, kAttenteMs));
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBGererMesures"), TFace::Haut, kAttenteMs));
  session.Clique(QStringLiteral("SBGererMesures"));
  const auto fenetre = session.AttendsInventaire(
      [](const TInventaire& i) {
        return i.Visible(QStringLiteral("FicheOscillo_QL7_GestionMesures")) != nullptr &&
               i.Visible(QStringLiteral("SBImprimer")) != nullptr;
      },
      kAttenteMs);
  ASSERT_TRUE(fenetre.has_value()) << "the measurement window did not open";
  const TInventaire& i = *fenetre;
  EXPECT_TRUE(i.Visible(QStringLiteral("SBImprimer"))->actif);
  // The print windows were created at start-up, the PDF printer chosen.
  EXPECT_NE(i.Trouve(QStringLiteral("FicheOscillo_QL7_ImprimerX")), nullptr);
  EXPECT_NE(i.Trouve(QStringLiteral("FicheOscillo_QL7_MessageImpression")), nullptr);
  ASSERT_NE(i.Trouve(QStringLiteral("CBImpImprimantes")), nullptr);
  EXPECT_EQ(i.Trouve(QStringLiteral("CBImpImprimantes"))->texte, QStringLiteral("PDF"));

  // Printed to a file named in the file dialog.
  session.Clique(QStringLiteral("SBImprimer"));
  ASSERT_TRUE(session
                  .AttendsInventaire(
                      [](const TInventaire& j) {
                        const TWidgetProgramme* largeur = j.Visible(QStringLiteral("EditImpLargeur"));
                        return j.Visible(QStringLiteral("BImpImprimer")) != nullptr && largeur != nullptr &&
                               !largeur->texte.isEmpty();
                      },
                      kAttenteMs)
                  .has_value())
      << "no print preview";
  const QString pdf = session.Chemin(QStringLiteral("verniers.pdf"));
  ASSERT_TRUE(testing_support::ChoisitFichier(session, kAttenteMs, QStringLiteral("BImpImprimer"), QStringLiteral("SD"), pdf))
      << "no file dialog for the PDF printer";
  ASSERT_FALSE(testing_support::AttendsFichier(session, kAttenteMs, pdf).isEmpty()) << "no PDF written";
  ASSERT_TRUE(session
                  .AttendsInventaire(
                      [](const TInventaire& j) { return j.Visible(QStringLiteral("BImpImprimer")) == nullptr; }, kAttenteMs)
                  .has_value());
  const QString copie = QDir(testing_support::DossierSortiesTests()).filePath(QStringLiteral("program_print_verniers.pdf"));
  QFile::remove(copie);
  QFile::copy(pdf, copie);
  // The sweep's line and EA0's give the scales the curves were drawn at.
  const QString texte = TextePdf(pdf).simplified();
  EXPECT_TRUE(texte.contains(QStringLiteral(": 800 µs.div"))) << texte.toStdString();
  EXPECT_TRUE(texte.contains(QRegularExpression(QStringLiteral("EA0_M : 800 mV\\.div")))) << texte.toStdString();
  EXPECT_EQ(session.Termine(kAttenteMs), 0);
}

// The words of a PDF file as `pdftotext -bbox` reads them, with their boxes in points.
struct MotPdf {
  QString texte;
  QRectF boite;
};
std::vector<MotPdf> MotsPdf(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  p.waitForFinished(60000);
  const QString html = QString::fromUtf8(p.readAllStandardOutput());
  static const QRegularExpression mot(QStringLiteral(
      "<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">([^<]*)</word>"));
  std::vector<MotPdf> mots;
  for (auto it = mot.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    mots.push_back({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                          QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
  }
  return mots;
}

// Two impedance sweeps of the bench (a 1 µF capacitor behind 1 kΩ), memorised and printed
// to a file from the measurement window: the labels of the two sweeps' curves, which run alike,
// stand apart on the page, and the frequency axes write their labels apart (no "2 kHz3 kHz"), with
// the decades' second labels, 200 Hz and 2 kHz.
TEST(ProgramPrinting, AnImpedancePageKeepsItsLabelsAndItsFrequenciesApart) {
  testing_support::qtApp();
  testing_support::TOptionsSession options;
  options.tempsSimule = true;
  options.environnement = {{QStringLiteral("CUPS_SERVER"), QStringLiteral("/nonexistent/cups.sock")},
                           {QStringLiteral("PELMORAX_QL7SIM_CIRCUIT"), QStringLiteral("banc-C 1000 1e-6")}};
  TSessionProgramme session(options);
  session.Demarre();
  session.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteMs);
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteMs));
  session.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, kAttenteMs);
  session.CliqueEtAttendsFace(QStringLiteral("SBZ"), TFace::Bas, kAttenteMs);
  for (int n = 0; n < 2; ++n) {
    session.CliqueEtAttendsFace(QStringLiteral("SBMonocoup"), TFace::Bas, kAttenteMs);
    ASSERT_TRUE(testing_support::AttendsFinDuBalayage(session, QStringLiteral("SBMonocoup"), QStringLiteral("iEcran"), kAttenteMs))
        << "sweep " << n + 1 << " stalled";
  }
  // The run's two series memorised.
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBMemoriser"), TFace::Haut, kAttenteMs));
  session.Clique(QStringLiteral("SBMemoriser"));
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBGererMesures"), TFace::Haut, kAttenteMs)) << "nothing memorised";
  session.Clique(QStringLiteral("SBGererMesures"));
  ASSERT_TRUE(session
                  .AttendsInventaire([](const TInventaire& i) { return i.Visible(QStringLiteral("SBImprimer")) != nullptr; },
                                     kAttenteMs)
                  .has_value())
      << "the measurement window did not open";
  session.Clique(QStringLiteral("SBImprimer"));
  ASSERT_TRUE(session
                  .AttendsInventaire(
                      [](const TInventaire& j) {
                        const TWidgetProgramme* largeur = j.Visible(QStringLiteral("EditImpLargeur"));
                        return j.Visible(QStringLiteral("BImpImprimer")) != nullptr && largeur != nullptr &&
                               !largeur->texte.isEmpty();
                      },
                      kAttenteMs)
                  .has_value())
      << "no print preview";
  session.Capture(QStringLiteral("program_print_impedance_preview.png"));
  const QString pdf = session.Chemin(QStringLiteral("impedance.pdf"));
  ASSERT_TRUE(testing_support::ChoisitFichier(session, kAttenteMs, QStringLiteral("BImpImprimer"), QStringLiteral("SD"), pdf))
      << "no file dialog for the PDF printer";
  ASSERT_FALSE(testing_support::AttendsFichier(session, kAttenteMs, pdf).isEmpty()) << "no PDF written";
  const QString copie = QDir(testing_support::DossierSortiesTests()).filePath(QStringLiteral("program_print_impedance.pdf"));
  QFile::remove(copie);
  QFile::copy(pdf, copie);

  const std::vector<MotPdf> mots = MotsPdf(pdf);
  QStringList textes;
  for (const MotPdf& m : mots) textes << m.texte;
  const QString texte = textes.join(QLatin1Char(' '));
  // The series' labels: none covers another.
  std::vector<MotPdf> etiquettes;
  std::copy_if(mots.begin(), mots.end(), std::back_inserter(etiquettes),
               [](const MotPdf& m) { return m.texte.startsWith(QStringLiteral("Acq")); });
  ASSERT_GE(etiquettes.size(), 2u) << texte.toStdString();
  for (std::size_t i = 0; i < etiquettes.size(); ++i)
    for (std::size_t j = i + 1; j < etiquettes.size(); ++j)
      EXPECT_FALSE(etiquettes[i].boite.intersects(etiquettes[j].boite))
          << etiquettes[i].texte.toStdString() << " and " << etiquettes[j].texte.toStdString() << " stand on one another";
  // The frequency labels: none runs into the next, the decades' first two written.
  for (const MotPdf& m : mots)
    EXPECT_FALSE(QRegularExpression(QStringLiteral("Hz[0-9]")).match(m.texte).hasMatch()) << m.texte.toStdString();
  for (const char* voulue : {"100 Hz", "200 Hz", "1 kHz", "2 kHz", "10 kHz"})
    EXPECT_TRUE(texte.contains(QString::fromUtf8(voulue))) << voulue << " missing in: " << texte.toStdString();
  EXPECT_EQ(session.Termine(kAttenteMs), 0);
}

// A Bode measurement read from a file and printed from the measurement window to the queue: the
// scale texts of its diagrams and its legends are printed at a size that can be read, as the
// preview shows them on the page.
TEST(ProgramPrinting, ABodeFileIsPrintedWithReadableScaleTexts) {
  testing_support::qtApp();
  testing_support::TCupsPrive cups(QStringLiteral("pelmorax-bode"));
  if (!cups.Pret()) GTEST_SKIP() << "no print server of the test's own: " << cups.Raison().toStdString();
  testing_support::TOptionsSession options;
  options.environnement = {{QStringLiteral("CUPS_SERVER"), cups.Socket()}};
  TSessionProgramme session(options);
  session.Demarre();
  OuvreLaFenetreDesMesures(session);
  ASSERT_TRUE(testing_support::ChoisitFichier(
      session, kAttenteMs, QStringLiteral("SBOuvrirPm"), QStringLiteral("OD"),
      testing_support::CheminSources("/tests/measurements/files/goldens/bode.PMR")));
  // The memorised frame stays beside the file's Bode series, and the window says so.
  EXPECT_FALSE(testing_support::RepondBoite(session, kAttenteMs, QStringLiteral("BoiteInformation")).isEmpty());
  ASSERT_TRUE(session
                  .AttendsInventaire([](const TInventaire& i) { return i.Visible(QStringLiteral("PBBode")) != nullptr; },
                                     kAttenteMs)
                  .has_value())
      << "the Bode file was not read";
  session.Clique(QStringLiteral("SBImprimer"));
  const auto apercu = session.AttendsInventaire(
      [](const TInventaire& i) {
        const TWidgetProgramme* largeur = i.Visible(QStringLiteral("EditImpLargeur"));
        return i.Visible(QStringLiteral("BImpImprimer")) != nullptr && largeur != nullptr && !largeur->texte.isEmpty();
      },
      kAttenteMs);
  ASSERT_TRUE(apercu.has_value()) << "no print preview of the Bode page";
  session.Capture(QStringLiteral("program_print_bode_preview.png"));
  session.Clique(QStringLiteral("BImpImprimer"));
  const QStringList pdf = cups.AttendPdf(180);
  ASSERT_EQ(pdf.size(), 1) << "no PDF from the queue";
  const QString copie = QDir(testing_support::DossierSortiesTests()).filePath(QStringLiteral("program_print_bode_page.pdf"));
  QFile::remove(copie);
  QFile::copy(pdf.front(), copie);
  const auto [largeur, texte] = TexteLePlusEtroit(pdf.front());
  EXPECT_GE(largeur, kLargeurCaractere6Points) << texte.size() << " characters of " << largeur << " pt";
  QProcess page;
  page.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"),
                                          QStringLiteral("-singlefile"), pdf.front(),
                                          QDir(testing_support::DossierSortiesTests()).filePath(QStringLiteral("program_print_bode_page"))});
  page.waitForFinished(60000);
  EXPECT_EQ(session.Termine(kAttenteMs), 0);
}

}  // namespace session_impression
