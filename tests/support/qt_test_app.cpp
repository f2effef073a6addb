#include "tests/support/qt_test_app.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QPointer>
#include <QTimer>
#include <cstdlib>

namespace testing_support {

namespace {

// A message box that a test leaves unanswered would wait for a click that never comes, and
// hang the test's process to its time limit. A test answers a box from a timer started before
// the box is shown (so that it runs first in the box's event loop); a box still open after the
// loop's first two rounds fails the test that opened it and is closed.
class GardeBoitesMessage : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* objet, QEvent* evenement) override {
    if (evenement->type() == QEvent::Show) {
      if (auto* boite = qobject_cast<QMessageBox*>(objet)) {
        QPointer<QMessageBox> garde = boite;
        QTimer::singleShot(0, boite, [garde] {
          QTimer::singleShot(0, garde.data(), [garde] {
            if (garde.isNull() || !garde->isVisible()) return;
            ADD_FAILURE() << "a message box that the test did not answer: \""
                          << garde->windowTitle().toStdString() << "\": \"" << garde->text().toStdString()
                          << "\"";
            garde->done(QMessageBox::Cancel);
          });
        });
      }
    }
    return QObject::eventFilter(objet, evenement);
  }
};

}  // namespace

QApplication& qtApp() {
  static int argc = 1;
  static char name[] = "pelmorax-tests";
  static char* argv[] = {name, nullptr};
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QApplication* app = [] {
    auto* a = new QApplication(argc, argv);  // lives until the process ends
    a->installEventFilter(new GardeBoitesMessage(a));
    return a;
  }();
  return *app;
}

bool OpenGLDisponible() {
  qtApp();
  static const bool disponible = [] {
    QOpenGLContext contexte;
    if (!contexte.create()) return false;
    QOffscreenSurface surface;
    surface.setFormat(contexte.format());
    surface.create();
    const bool courant = surface.isValid() && contexte.makeCurrent(&surface);
    if (courant) contexte.doneCurrent();
    return courant;
  }();
  return disponible;
}

}  // namespace testing_support
