#pragma once
// The control bar's capture button in the real program: its page (opened, then answered, or both
// at once) with a window (the whole scope window unless told) and a destination ticked, then OK;
// the file named in the file dialog of the BMP destination; and the picture that the program put
// on the clipboard of the session's display, read with xclip.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <optional>

#include "tests/support/program_session.h"

namespace testing_support {

// The bar's capture button clicked: the inventory once its page is up (none in time: nullopt).
inline std::optional<TInventaire> OuvreLaPageDeCapture(TSessionProgramme& session, int maxMs) {
  session.Clique(QStringLiteral("SBTCaptureEcran"));
  return session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("BOKCapture")) != nullptr; }, maxMs);
}

// On the page shown (`page`, its inventory): the window and the destination ticked, then OK.
inline void ValideLaPageDeCapture(TSessionProgramme& session, const TInventaire& page, const char* destination,
                                  const char* appareil = "RGCaptureEcranAppareilX[0]") {
  // A radio button answers on its mark and its caption: clicked on the mark.
  for (const QString& nom : {QString::fromLatin1(appareil), QString::fromLatin1(destination)}) {
    const TWidgetProgramme* choix = page.Visible(nom);
    ASSERT_NE(choix, nullptr) << nom.toStdString();
    session.X().Clique(QPoint(choix->rect.left() + 6, choix->rect.center().y()));
  }
  session.Clique(QStringLiteral("BOKCapture"));
}

inline void PageDeCapture(TSessionProgramme& session, const char* destination, int maxMs,
                          const char* appareil = "RGCaptureEcranAppareilX[0]") {
  const std::optional<TInventaire> page = OuvreLaPageDeCapture(session, maxMs);
  ASSERT_TRUE(page.has_value()) << "no capture page";
  ValideLaPageDeCapture(session, *page, destination, appareil);
}

// The file dialog that the BMP destination opens: the file's path typed into its name field
// (again when the typing did not take), then Return.
inline void NommeLeFichier(TSessionProgramme& session, const QString& fichier, int maxMs) {
  const auto dialogue = session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("fileNameEdit")) != nullptr; }, maxMs);
  ASSERT_TRUE(dialogue.has_value()) << "no file dialog";
  const QRect nom = dialogue->Visible(QStringLiteral("fileNameEdit"))->rect;
  for (int essai = 0; essai < 4; ++essai) {
    ASSERT_TRUE(session.CliqueEtAttendsClavier(nom.center(), QStringLiteral("fileNameEdit"), maxMs))
        << "the file name field did not take the click";
    session.X().Touche(QStringLiteral("ctrl+a"));
    session.X().Tape(fichier, 20);
    const auto tape = session.AttendsInventaire(
        [&](const TInventaire& i) {
          const TWidgetProgramme* w = i.Visible(QStringLiteral("fileNameEdit"));
          return w != nullptr && w->texte == fichier;
        },
        4000);
    if (tape.has_value()) break;
  }
  session.X().Touche(QStringLiteral("Return"));
}

// The inventory once the capture page has gone and the file is written (none in time: nullopt).
inline std::optional<TInventaire> AttendsFichierCapture(TSessionProgramme& session, const QString& fichier,
                                                        int maxMs) {
  return session.AttendsInventaire(
      [&](const TInventaire& i) {
        return i.Visible(QStringLiteral("FicheDialoguesX")) == nullptr && QFileInfo(fichier).size() > 0;
      },
      maxMs);
}

// The picture on the clipboard of the session's display (null while there is none).
inline QImage PressePapiers(TSessionProgramme& session) {
  QProcess xclip;
  xclip.start(QStringLiteral("xclip"), {QStringLiteral("-display"), session.X().Affichage(), QStringLiteral("-selection"),
                                        QStringLiteral("clipboard"), QStringLiteral("-t"), QStringLiteral("image/png"),
                                        QStringLiteral("-o")});
  if (!xclip.waitForFinished(20000) || xclip.exitCode() != 0) return {};
  return QImage::fromData(xclip.readAllStandardOutput(), "PNG");
}

// The clipboard's picture once the capture page has gone (null when none comes in time).
inline QImage AttendsPressePapiers(TSessionProgramme& session, int maxMs) {
  QImage image;
  session.AttendsInventaire(
      [&](const TInventaire& i) {
        if (i.Visible(QStringLiteral("FicheDialoguesX")) != nullptr) return false;
        image = PressePapiers(session);
        return !image.isNull();
      },
      maxMs);
  return image;
}

}  // namespace testing_support
