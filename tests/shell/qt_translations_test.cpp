// Qt's own dialogs in the program's language, switched back and forth with it.
#include "shell/qt_translations.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>

#include "tests/support/qt_test_app.h"

namespace qt_translations_test {

// Holds copies of the labels, so a sample outlives its dialogs and can be compared with one taken
// after a language switch.
struct TextesQt {
  QString oui, annuler, nomFichier;
};

// The texts a question and a file dialog made now show.
TextesQt TextesDesDialogues() {
  QMessageBox question(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("?"),
                       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  QFileDialog fichiers;
  // The label looked up next is a child widget of Qt's own dialog; a native dialog would not
  // provide it.
  fichiers.setOption(QFileDialog::DontUseNativeDialog);
  const QLabel* etiquette = fichiers.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
  // A missing label gives an empty string instead of a crash, and the test's check on the English
  // sample then fails.
  return {question.button(QMessageBox::Yes)->text(), question.button(QMessageBox::Cancel)->text(),
          etiquette != nullptr ? etiquette->text() : QString()};
}

struct CasLangue {
  const char* code;
  bool francais;
};

TEST(TraductionsQt, LesDialoguesDeQtSuiventLaLangueDansLesDeuxSens) {
  testing_support::qtApp();
  InstalleTraductionsQt(QStringLiteral("ENG"));
  const TextesQt anglais = TextesDesDialogues();
  // Checked against literals first, because each later return to ENG is compared with this sample.
  ASSERT_EQ(anglais.oui, QStringLiteral("&Yes"));
  ASSERT_EQ(anglais.annuler, QStringLiteral("Cancel"));
  ASSERT_FALSE(anglais.nomFichier.isEmpty());

  // The switches a user makes, one after the other.
  const CasLangue suite[] = {{"FRA", true}, {"ENG", false}, {"FRA", true}, {"FRA", true}, {"ENG", false}};
  // FRA twice in a row covers asking for the language already in place; ending on ENG leaves
  // English installed.
  for (const CasLangue& cas : suite) {
    SCOPED_TRACE(cas.code);
    ASSERT_TRUE(InstalleTraductionsQt(QString::fromLatin1(cas.code)));
    const TextesQt t = TextesDesDialogues();
    if (cas.francais) {
      EXPECT_EQ(t.oui, QStringLiteral("&Oui"));
      EXPECT_EQ(t.annuler, QStringLiteral("Annuler"));
      // Only part of the label is matched, so surrounding punctuation does not matter.
      EXPECT_TRUE(t.nomFichier.contains(QStringLiteral("Nom de fichier"))) << t.nomFichier.toStdString();
    } else {
      EXPECT_EQ(t.oui, anglais.oui);
      EXPECT_EQ(t.annuler, anglais.annuler);
      EXPECT_EQ(t.nomFichier, anglais.nomFichier);
    }
  }
}

}  // namespace qt_translations_test
