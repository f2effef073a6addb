// A measurement file keeps the series of one general mode. In the real measurement window: the
// save tells first which stored series of the other modes the file will not hold, and the user
// may keep from saving; an opening tells which series of other modes stay in the window beside
// the file's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>

#include "foundation/catalogue.h"
#include "foundation/language_file.h"
#include "measurements/window/measurement_window.h"
#include "measurements/window/series_outside_file.h"
#include "measurements/window/tool_bar.h"
#include "measurements/window/window_tools.h"
#include "platform/settings_store.h"
#include "tests/support/build_folders.h"
#include "tests/support/qt_test_app.h"

namespace fichier_un_mode_test {

// A record with series of every kind but impedance: two sweep series (one renamed), a spectrum and
// a Bode series, all with their label prefixes.
TDonnees TroisModes() {
  TDonnees d;
  d.VM.resize(2);
  d.VM[0].sEnteteVMX = QStringLiteral("NM//u[EA0_M]");
  d.VM[1].sEnteteVMX = QStringLiteral("EM//Sortie");
  d.nbVM = 2;
  d.VMS.resize(1);
  d.VMS[0].sEnteteVMS = QStringLiteral("NM//S[EA1]");
  d.nbVMS = 1;
  d.CMB.resize(1);
  d.CMB[0].sEnteteCMB = QStringLiteral("NM//Acq1");
  d.nbCourbesBode = 1;
  return d;
}

struct CasAutresModes {
  int mode;
  QStringList lignes;
};

// For each mode, one line for each other kind that has series, in the order sweep and XY,
// spectrum, Bode, impedance; the kind of the file's own mode (sweep and XY together) is left out.
TEST(FichierUnMode, TheOtherModesSeriesKindByKind) {
  InitialiseTextesUI();
  const TDonnees d = TroisModes();
  const QString balayage = QStringLiteral("- balayage et XY : uEA0_M, Sortie"), spectre = QStringLiteral("- spectre : SEA1"),
                bode = QStringLiteral("- Bode : Acq1");
  const CasAutresModes cas[] = {{0, {spectre, bode}},
                                {1, {spectre, bode}},
                                {2, {balayage, bode}},
                                {3, {balayage, spectre}},
                                {4, {balayage, spectre, bode}}};
  for (const CasAutresModes& c : cas) EXPECT_EQ(SeriesDesAutresModes(d, c.mode), c.lignes) << c.mode;
  TDonnees seul;
  seul.modeGeneral = 2;
  seul.VMS = d.VMS;
  seul.nbVMS = 1;
  EXPECT_TRUE(QuestionSeriesNonEnregistrees(seul).isEmpty()) << "nothing to tell of a record of one kind";
  EXPECT_TRUE(AvisSeriesAutresModes(seul).isEmpty());
}

// The texts in English, as the language file gives them.
TEST(FichierUnMode, TheQuestionInEnglish) {
  InitialiseTextesUI();
  ASSERT_EQ(ChargeFichierLangue(QStringLiteral("ENG"), testing_support::CheminConstruction("/bin/pelmorax")), LangueChargee);
  TDonnees d = TroisModes();
  d.modeGeneral = 3;
  EXPECT_EQ(QuestionSeriesNonEnregistrees(d),
            QStringLiteral("A measurement file keeps the series of one mode: this one will keep the Bode series.\r\n"
                           "These series will not be saved in it:\r\n- sweep and XY: uEA0_M, Sortie\r\n"
                           "- spectrum: SEA1\r\nSave anyway?"));
  InitialiseTextesUI();
}

// The window and its tool bar, with what its message boxes and file dialogs say and answer.
class FenetreUnMode : public testing::Test {
 protected:
  void SetUp() override {
    InitialiseTextesUI();
    fenetre.show();
  }
  void TearDown() override { fenetre.hide(); }

  // The golden file read through the window; the texts of the information boxes it showed.
  QStringList Ouvre(const char* golden) {
    QStringList avis;
    const TEtape etape(*this, [&](QWidget* w) {
      if (auto* b = qobject_cast<QMessageBox*>(w)) {
        avis << b->text();
        b->accept();
      }
    });
    fenetre.hotesOutils.LectureFichierPm(testing_support::CheminSources("/tests/measurements/files/goldens/") +
                                         QString::fromLatin1(golden));
    return avis;
  }

  // The tool bar's save button clicked; the question's text, answered `oui`, and the file
  // dialog, given `chemin`, when it comes.
  QString Enregistre(bool oui, const QString& chemin, bool* dialogue) {
    QString question;
    *dialogue = false;
    const TEtape etape(*this, [&](QWidget* w) {
      if (auto* fichiers = qobject_cast<QFileDialog*>(w)) {
        *dialogue = true;
        fichiers->selectFile(chemin);
        static_cast<QDialog*>(fichiers)->accept();
      } else if (auto* b = qobject_cast<QMessageBox*>(w)) {
        question = b->text();
        b->findChild<QPushButton*>(oui ? QStringLiteral("BOui") : QStringLiteral("BNon"))->click();
      }
    });
    fenetre.outils->barre->bouton(SBEnregistrerPm)->click();
    return question;
  }

  // While a step runs, every modal window is answered with the step's answer in the first round
  // of its event loop (a box that a test leaves unanswered fails it); the answer ends with the
  // step.
  class TEtape {
   public:
    TEtape(FenetreUnMode& /*fenetre*/, std::function<void(QWidget*)> reponse)
        : actif_(std::make_shared<bool>(true)), reponse_(std::move(reponse)) {
      Arme(actif_, &reponse_);
    }
    ~TEtape() { *actif_ = false; }

   private:
    static void Arme(std::shared_ptr<bool> actif, std::function<void(QWidget*)>* reponse) {
      QTimer::singleShot(0, [actif, reponse] {
        if (!*actif) return;
        if (QWidget* w = QApplication::activeModalWidget()) (*reponse)(w);
        Arme(actif, reponse);
      });
    }
    std::shared_ptr<bool> actif_;
    std::function<void(QWidget*)> reponse_;
  };

  QApplication& application = testing_support::qtApp();
  QTemporaryDir dossier;
  platform::SettingsStore reglages{dossier.filePath(QStringLiteral("reglages.ini"))};
  TFicheOscillo_QL7_GestionMesures fenetre{reglages, dossier.path(), QStringLiteral("/usr/bin/pelmorax")};
};

// A sweep file, then a spectrum and a Bode file opened into one window: each opening after the
// first tells which series of the other modes stay (those of the files read before). Saved in the
// Bode mode, the question names the sweep and spectrum series; No writes nothing, Yes writes a
// file of the Bode series alone.
TEST_F(FenetreUnMode, TheSaveNamesTheSeriesLeftOutAndTheOpeningThoseThatStay) {
  EXPECT_TRUE(Ouvre("sweep.PMR").isEmpty()) << "no series of another mode yet";
  ASSERT_EQ(fenetre.DM2.nbVM, 2);
  const QString balayage = QStringLiteral("- balayage et XY : EA2, Tension (V)");
  const QStringList avisSpectre = Ouvre("spectrum_fft.PMR");
  ASSERT_EQ(avisSpectre.size(), 1);
  EXPECT_EQ(avisSpectre[0], QStringLiteral("Le fichier ne contient que des séries du mode spectre. Ces séries étaient "
                                           "déjà dans la fenêtre et y restent ; elles ne viennent pas du fichier :\r\n") +
                                balayage);
  const QStringList avisBode = Ouvre("bode.PMR");
  ASSERT_EQ(avisBode.size(), 1);
  EXPECT_TRUE(avisBode[0].endsWith(balayage + QStringLiteral("\r\n- spectre : SEA1"))) << avisBode[0].toStdString();
  ASSERT_EQ(fenetre.DM2.modeGeneral, 3);

  const QString chemin = dossier.filePath(QStringLiteral("bode-seul.PMR"));
  bool dialogue = false;
  const QString question = Enregistre(false, chemin, &dialogue);
  EXPECT_TRUE(question.contains(QStringLiteral("celui-ci gardera les séries du mode Bode."))) << question.toStdString();
  EXPECT_TRUE(question.contains(balayage + QStringLiteral("\r\n- spectre : SEA1\r\n"))) << question.toStdString();
  EXPECT_FALSE(dialogue) << "No goes no further";
  EXPECT_FALSE(QFile::exists(chemin));

  EXPECT_EQ(Enregistre(true, chemin, &dialogue), question);
  EXPECT_TRUE(dialogue);
  QFile f(chemin);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "Yes saves the file";
  const QByteArray texte = f.readAll();
  EXPECT_TRUE(texte.contains("\r\nMODE_GENERAL 3\r\n"));
  EXPECT_FALSE(texte.contains("NBVM ")) << "the file of one mode";
  EXPECT_FALSE(texte.contains("NBVMS "));
  // Read again: the sweep and spectrum series stay, and the window says so.
  EXPECT_EQ(Ouvre("bode.PMR"), avisBode);
  EXPECT_EQ(fenetre.DM2.nbVM, 2);
  EXPECT_EQ(fenetre.DM2.nbVMS, 1);
}

}  // namespace fichier_un_mode_test
