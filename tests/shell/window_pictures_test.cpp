// Pictures of the shell's windows as a user sees them, written into the build tree to be looked
// at, with a few pixels checked.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPixmap>

#include "shell/message_window.h"
#include "shell/title_window.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/build_folders.h"
#include "tests/support/qt_printers.h"

namespace {

// The folder is created first because saving an image does not create missing folders; mkpath also
// succeeds when it already exists.
QString Sortie(const char* nom) {
  QDir().mkpath(testing_support::CheminConstruction("/test-output"));
  return testing_support::CheminConstruction("/test-output/") + QString::fromLatin1(nom);
}

TEST(WindowPicturesTest, TitleWindowDuringTheStartUp) {
  shell_testing::EtatShellGuard etat;
  Programme().TitreVersion = QStringLiteral("Pelmorax - Version 0.1.0.0");
  Programme().VersionProgramme = QStringLiteral("Version 0.1.0.0");
  TFicheOscillo_QL7_Titre titre;
  titre.EtapeProgression(TextesUI[4]);
  titre.EtapeProgression(TextesUI[2]);
  // RGB32 gives every pixel an opaque alpha, as qRgb does, so the colours below compare exactly.
  const QImage image = titre.grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_TRUE(image.save(Sortie("title_window.png")));
  EXPECT_EQ(image.size(), QSize(616, 598));
  EXPECT_EQ(image.pixel(300, 2), qRgb(0x6B, 0x7B, 0x89));  // the caption panel
  EXPECT_EQ(image.pixel(2, 590), qRgb(0xEB, 0xFF, 0xB9));   // the window's own colour
}

TEST(WindowPicturesTest, ChoiceOfTheUnit) {
  shell_testing::EtatShellGuard etat;
  TFicheMessageNonConnexion message;
  std::vector<TCentraleInsPre> centrales(2);
  centrales[0].typecentrale = 2;
  centrales[0].presente = true;
  centrales[0].numeroSerie = QStringLiteral("K4000017");
  centrales[1].typecentrale = 4;
  centrales[1].presente = true;
  centrales[1].numeroSerie = QStringLiteral("QLSIMUL");
  // Both units answer and type 4 is passed as the current one. No unit button is clicked
  // afterwards, so OK must return that same 4.
  message.prepareChoixCentrale(centrales, 4);
  QImage image;
  // Queued before prepareX, which waits for an answer. The picture is taken before the click,
  // while the window is still open.
  shell_testing::DesQuePossible([&] {
    image = message.grab().toImage();
    message.BOK->click();
  });
  EXPECT_EQ(message.prepareX(mncChoixCentrale, QString()), mrOK);
  // Saving a null image fails, so this also catches a callback that never ran.
  ASSERT_TRUE(image.save(Sortie("unit_choice.png")));
  EXPECT_EQ(message.optionCentraleUt1, 4);
  EXPECT_GT(image.height(), message.pChoixCentrale->height());
}

}  // namespace
