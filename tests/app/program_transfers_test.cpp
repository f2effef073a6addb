// The measurement window's transfers and printing on a desktop that has no spreadsheet program
// and no printer, as a new user meets it: both spreadsheet buttons are offered, each transfer
// writes its file into her Documents folder and says where it is, the sheet transfer leaves its
// whole sheet, headers and every row, on the clipboard as SYLK data (read back from the X
// clipboard with xclip),
// a button that is off says why in its hint, and printing goes to the PDF printer: the page is
// written to the file she names, and pdftotext reads back its title and its legends.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

#include "foundation/catalogue.h"
#include "foundation/language_file.h"
#include "foundation/text_template.h"
#include "measurements/files/sylk_clipboard.h"
#include "tests/app/image_preview_on_screen.h"
#include "tests/app/memorised_frame_on_screen.h"
#include "tests/support/build_folders.h"
#include "tests/support/program_session.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/shared_program.h"
#include "tests/support/shared_suites.h"

namespace session_transferts {

using testing_support::TInventaire;
using testing_support::TSessionProgramme;
using testing_support::TWidgetProgramme;

constexpr int kAttenteMs = 90000;  // the sanitizer build starts slowly on a loaded machine

// A desktop with a Documents folder, no program for spreadsheets and no print queue.
testing_support::TOptionsSession OptionsBureauNu() {
  testing_support::TOptionsSession options;
  options.environnement = {{QStringLiteral("CUPS_SERVER"), QStringLiteral("/nonexistent/cups.sock")}};
  return options;
}

void PrepareDocuments(TSessionProgramme& session) {
  QDir().mkpath(session.Chemin(QStringLiteral("config")));
  QDir().mkpath(session.Chemin(QStringLiteral("Documents")));
  QFile dossiers(session.Chemin(QStringLiteral("config/user-dirs.dirs")));
  ASSERT_TRUE(dossiers.open(QIODevice::WriteOnly));
  dossiers.write("XDG_DOCUMENTS_DIR=\"" + session.Chemin(QStringLiteral("Documents")).toUtf8() + "\"\n");
}

void OuvreLaFenetreDesMesures(TSessionProgramme& session) {
  testing_support::OuvreLaFenetreDesMesuresSurUneTrame(session, kAttenteMs);
}

// The program's texts in the language it runs in (its English file beside it).
void ChargeLesTextesDuProgramme() {
  InitialiseTextesUI();
  ChargeFichierLangue(QStringLiteral("ENG"), testing_support::CheminConstruction("/bin/pelmorax"));
}

// The information box that a command shows: its text, once it is on the screen; the box is then
// closed with its OK button (the Return key).
QString LitEtFermeLaBoite(TSessionProgramme& session) {
  const auto boite = session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("qt_msgbox_label")) != nullptr; }, kAttenteMs);
  if (!boite.has_value()) return {};
  const QString texte = boite->Visible(QStringLiteral("qt_msgbox_label"))->texte;
  // Its OK button, clicked.
  for (const TWidgetProgramme& w : boite->Widgets())
    if (w.visible && w.parent == QStringLiteral("qt_msgbox_buttonbox") && w.classe == QStringLiteral("QPushButton"))
      session.X().Clique(w.rect.center());
  EXPECT_TRUE(session
                  .AttendsInventaire([](const TInventaire& i) { return i.Visible(QStringLiteral("qt_msgbox_label")) == nullptr; },
                                     kAttenteMs)
                  .has_value())
      << "the box did not close";
  return texte;
}

// What xclip reads from the session's clipboard under a type.
QByteArray PressePapiers(const TSessionProgramme& session, const QString& type) {
  QProcess xclip;
  xclip.start(QStringLiteral("xclip"), {QStringLiteral("-display"), session.X().Affichage(), QStringLiteral("-selection"),
                                        QStringLiteral("clipboard"), QStringLiteral("-o"), QStringLiteral("-t"), type});
  if (!xclip.waitForFinished(30000)) {
    xclip.kill();
    xclip.waitForFinished(5000);
    return {};
  }
  return xclip.readAllStandardOutput();
}

// A cell of SYLK data: its value, a text without its quotes.
struct TCelluleSylk {
  QString valeur;
  bool texte = false;
};

// The cells of SYLK data, by (row, column).
std::map<std::pair<int, int>, TCelluleSylk> CellulesSylk(const QByteArray& sylk) {
  std::map<std::pair<int, int>, TCelluleSylk> cellules;
  for (const QByteArray& enregistrement : sylk.split('\n')) {
    const QString e = QString::fromLatin1(enregistrement).trimmed();
    if (!e.startsWith(QStringLiteral("C;X"))) continue;
    const int y = static_cast<int>(e.indexOf(QStringLiteral(";Y"))), k = static_cast<int>(e.indexOf(QStringLiteral(";K")));
    if (y < 0 || k < y) continue;
    const int colonne = e.mid(3, y - 3).toInt(), ligne = e.mid(y + 2, k - y - 2).toInt();
    QString valeur = e.mid(k + 2);
    const bool texte = valeur.size() >= 2 && valeur.startsWith(QLatin1Char('"')) && valeur.endsWith(QLatin1Char('"'));
    if (texte) valeur = valeur.mid(1, valeur.size() - 2);
    cellules[{ligne, colonne}] = {valeur, texte};
  }
  return cellules;
}

// The hint a button shows when the pointer rests on it.
QString BulleDAide(TSessionProgramme& session, const TWidgetProgramme& bouton) {
  const QPoint p = bouton.rect.center();
  session.X().Deplace(QPoint(p.x() - 3, p.y()));
  session.X().Deplace(p);
  const auto bulle = session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("InfoBulle")) != nullptr; }, 20000);
  return bulle.has_value() ? bulle->Visible(QStringLiteral("InfoBulle"))->texte : QString();
}

// The measurement window open on its table, nothing over it (no box, no print or progress window).
bool SurLeTableau(const TInventaire& i) {
  return i.Visible(QStringLiteral("FicheOscillo_QL7_GestionMesures")) != nullptr &&
         i.Visible(QStringLiteral("SBImprimer")) != nullptr && i.Visible(QStringLiteral("qt_msgbox_label")) == nullptr &&
         i.Visible(QStringLiteral("FicheOscillo_QL7_ImprimerX")) == nullptr &&
         i.Visible(QStringLiteral("FicheOscillo_QL7_MessageImpression")) == nullptr;
}

const bool kTransfertsEnUnSeulShard = testing_support::SuiteEnUnSeulShard("ProgramTransfers");

// The cases share one program on the bare desktop: the first one starts it, memorises a frame
// and opens the measurement window on it; each case leaves that window on its table (checked at
// the end of every case), and the last one's quit is checked once they have all run. A case that
// fails ends the program (its quit checked) so that the next one starts afresh, and a case that
// finds the program gone starts a new one.
struct ProgrammeSurLeBureauNu {
  TSessionProgramme session{OptionsBureauNu()};
  bool demarre = false;
};

class ProgramTransfers : public ::testing::Test {
 protected:
  static void TearDownTestSuite() { partage_.Quitte(kAttenteMs); }
  void SetUp() override {
    testing_support::qtApp();
    if (!partage_->demarre) {
      partage_->demarre = true;
      ASSERT_NO_FATAL_FAILURE(PrepareDocuments(session));
      ASSERT_NO_FATAL_FAILURE(session.Demarre());
      ASSERT_NO_FATAL_FAILURE(OuvreLaFenetreDesMesures(session));
    }
    ASSERT_TRUE(session.AttendsInventaire(SurLeTableau, kAttenteMs).has_value())
        << "the measurement window is not open on its table";
  }
  void TearDown() override {
    if (!HasFailure()) {
      EXPECT_FALSE(session.Fini()) << "the program ended during the case: " << session.Erreurs().toStdString();
      EXPECT_TRUE(session.AttendsInventaire(SurLeTableau, kAttenteMs).has_value())
          << "the case did not leave the measurement window on its table";
    }
    if (HasFailure()) partage_.Quitte(kAttenteMs);
  }

  static inline testing_support::TProgrammePartage<ProgrammeSurLeBureauNu> partage_;
  TSessionProgramme& session = partage_.Etat().session;
};

TEST_F(ProgramTransfers, WithoutASpreadsheetProgramBothTransfersWriteTheirFilesAndSayWhere) {
  const TInventaire avant = session.Inventaire();
  for (const char* bouton : {"SBTransfertExcel", "SBTransfertOOLOCalc"}) {
    const TWidgetProgramme* b = avant.Visible(QLatin1String(bouton));
    ASSERT_NE(b, nullptr) << bouton;
    EXPECT_TRUE(b->actif) << bouton << " is offered: the program can always write the file";
  }
  ChargeLesTextesDuProgramme();
  struct TCas {
    const char* bouton;
    const char* extension;
  };
  QStringList ecrits;
  for (const TCas& c : {TCas{"SBTransfertExcel", ".xlsx"}, TCas{"SBTransfertOOLOCalc", ".ods"}}) {
    SCOPED_TRACE(c.bouton);
    session.Clique(QLatin1String(c.bouton));
    const QString message = LitEtFermeLaBoite(session);
    const QStringList fichiers =
        QDir(session.Chemin(QStringLiteral("Documents"))).entryList({QStringLiteral("*") + QLatin1String(c.extension)}, QDir::Files);
    ASSERT_EQ(fichiers.size(), 1) << "no file in Documents; the box said: " << message.toStdString();
    const QString chemin = session.Chemin(QStringLiteral("Documents/") + fichiers.first());
    EXPECT_GT(QFileInfo(chemin).size(), 0);
    EXPECT_EQ(message, FormateTexte(TextesUI[517], {chemin}));
    ecrits << chemin;
  }
  session.Capture(QStringLiteral("program_transfers_without_spreadsheet_program.png"));
  // The status line still says where the last file is.
  const QString fin = FormateTexte(TextesUI[517], {ecrits.last()});
  const auto apresTransferts = session.AttendsInventaire(
      [&](const TInventaire& i) {
        const TWidgetProgramme* etat = i.Trouve(QStringLiteral("EditMessageA"));
        return etat != nullptr && etat->texte == fin;
      },
      kAttenteMs);
  ASSERT_TRUE(apresTransferts.has_value()) << "the status line does not say where the last file is";
  const TInventaire& apres = *apresTransferts;

  // The sheet transfer's sheet is on the clipboard: SYLK data under the office suites' type and
  // as plain text.
  const QByteArray types = PressePapiers(session, QStringLiteral("TARGETS"));
  EXPECT_TRUE(types.contains(kTypeMimeSylk.toLatin1())) << types.toStdString();
  const QByteArray sylk = PressePapiers(session, kTypeMimeSylk);
  EXPECT_TRUE(sylk.startsWith("ID;PSCALC3\r\nC;X1;Y1;K")) << sylk.left(80).toStdString();
  EXPECT_TRUE(sylk.endsWith(QByteArray("\"\"\"\"\"\"\"\"\xEE\xFE\0", 11))) << sylk.right(20).toHex().toStdString();
  EXPECT_GT(sylk.count("\r\nC;X"), 10);
  const QByteArray texte = PressePapiers(session, QStringLiteral("UTF8_STRING"));
  EXPECT_TRUE(texte.startsWith("ID;PSCALC3\r\nC;X1;Y1;K")) << texte.left(80).toStdString();
  // The whole table, as the sheet holds it: the title, the line that counts the points, the
  // headers, then a row per point with its time, and nothing after the last point. The frame has
  // far more points than a block of the paste.
  {
    const auto cellules = CellulesSylk(sylk);
    const auto texteEn = [&cellules](int ligne, int colonne) {
      const auto c = cellules.find({ligne, colonne});
      return c != cellules.end() && c->second.texte ? c->second.valeur : QString();
    };
    const QString compte = texteEn(2, 1);
    // The count is the number that the count's text starts its variable part with.
    const QString debut = TextesUI[514].section(QStringLiteral("%0:s"), 0, 0);
    bool lu = false;
    const long long points = compte.mid(debut.size()).section(QLatin1Char(' '), 0, 0).toLongLong(&lu);
    ASSERT_TRUE(compte.startsWith(debut) && lu) << "no count of the points at A2: " << compte.toStdString();
    EXPECT_GT(points, 500) << "too short a frame to show the whole table";
    EXPECT_FALSE(texteEn(1, 1).isEmpty()) << "no title at A1";
    EXPECT_EQ(texteEn(3, 1), QStringLiteral("t"));
    EXPECT_EQ(texteEn(4, 1), QStringLiteral("s"));
    EXPECT_FALSE(texteEn(3, 2).isEmpty()) << "no series header at B3";
    long long lignesDePoints = 0, derniere = 0;
    for (const auto& [place, cellule] : cellules)
      if (place.second == 1 && place.first >= 5 && !cellule.texte) {
        ++lignesDePoints;
        derniere = std::max<long long>(derniere, place.first);
      }
    EXPECT_EQ(lignesDePoints, points);
    EXPECT_EQ(derniere, points + 4);
  }

  // A button that is off says why: no Fenra on this desktop.
  const TWidgetProgramme* fenra = apres.Visible(QStringLiteral("SBTransfertFENRAPRO"));
  ASSERT_NE(fenra, nullptr);
  EXPECT_FALSE(fenra->actif);
  EXPECT_EQ(BulleDAide(session, *fenra).simplified(), FormateTexte(TextesUI[441], {QStringLiteral("\r\n")}).simplified());
  session.Capture(QStringLiteral("program_transfers_fenra_hint.png"));
  InitialiseTextesUI();
}

TEST_F(ProgramTransfers, WithoutAPrinterThePageIsPrintedToAPdfFileThatReadsBackItsTitleAndLegends) {
  const TInventaire mesures = session.Inventaire();
  const TWidgetProgramme* imprimer = mesures.Visible(QStringLiteral("SBImprimer"));
  ASSERT_NE(imprimer, nullptr);
  EXPECT_TRUE(imprimer->actif) << "the PDF printer stands in for a printer";

  session.Clique(QStringLiteral("SBImprimer"));
  const auto options = session.AttendsInventaire(
      [](const TInventaire& i) {
        const TWidgetProgramme* titre = i.Visible(QStringLiteral("EditEnrTitreX"));
        return i.Visible(QStringLiteral("BImpImprimer")) != nullptr && titre != nullptr && !titre->texte.isEmpty();
      },
      kAttenteMs);
  ASSERT_TRUE(options.has_value()) << "no print-options window";
  EXPECT_EQ(options->Visible(QStringLiteral("CBImpImprimantes"))->texte, QStringLiteral("PDF"));
  const QString titre = options->Visible(QStringLiteral("EditEnrTitreX"))->texte;
  session.Capture(QStringLiteral("program_print_to_pdf_options.png"));

  // Imprimer asks for the file; the page is written there.
  const QString pdf = session.Chemin(QStringLiteral("Documents/page.pdf"));
  ASSERT_TRUE(testing_support::ChoisitFichier(session, kAttenteMs, QStringLiteral("BImpImprimer"), QStringLiteral("SD"), pdf));
  ASSERT_FALSE(testing_support::AttendsFichier(session, kAttenteMs, pdf).isEmpty()) << "no PDF written";
  // The job ends before the file is read: the progress window says it is done.
  session.AttendsInventaire([](const TInventaire& i) { return i.Visible(QStringLiteral("FicheOscillo_QL7_MessageImpression")) == nullptr; },
                            kAttenteMs);
  QProcess texte;
  texte.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
  ASSERT_TRUE(texte.waitForFinished(60000));
  const QString page = QString::fromUtf8(texte.readAllStandardOutput());
  const QStringList lignes = page.split(QLatin1Char('\n'));
  EXPECT_TRUE(lignes.contains(titre)) << "title " << titre.toStdString() << " in:\n" << page.toStdString();
  // A legend box for each memorised channel, named as the table heads it (its index as text),
  // beside the sensitivity lines.
  for (const char* legende : {"uEA0_M", "uEA1_M"}) EXPECT_TRUE(lignes.contains(QLatin1String(legende))) << legende << " in:\n" << page.toStdString();
  EXPECT_TRUE(page.contains(QStringLiteral("uEA0_M : 2 V.div-1"))) << page.toStdString();
}

}  // namespace session_transferts
