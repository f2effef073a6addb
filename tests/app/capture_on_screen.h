#pragma once
// The control bar's capture button in the real program: its page with the whole scope window
// chosen and a destination ticked, then OK; and the picture that the program put on the
// clipboard of the session's display, read with xclip.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>

#include "tests/support/program_session.h"

namespace testing_support {

inline void PageDeCapture(TSessionProgramme& session, const char* destination, int maxMs) {
  session.Clique(QStringLiteral("SBTCaptureEcran"));
  const auto page = session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("BOKCapture")) != nullptr; }, maxMs);
  ASSERT_TRUE(page.has_value()) << "no capture page";
  // A radio button answers on its mark and its caption: clicked on the mark.
  for (const QString& nom : {QStringLiteral("RGCaptureEcranAppareilX[0]"), QString::fromLatin1(destination)}) {
    const TWidgetProgramme* choix = page->Visible(nom);
    ASSERT_NE(choix, nullptr) << nom.toStdString();
    session.X().Clique(QPoint(choix->rect.left() + 6, choix->rect.center().y()));
  }
  session.Clique(QStringLiteral("BOKCapture"));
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
