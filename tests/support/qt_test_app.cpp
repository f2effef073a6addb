#include "tests/support/qt_test_app.h"

#include <QApplication>
#include <cstdlib>

namespace testing_support {

QApplication& qtApp() {
  static int argc = 1;
  static char name[] = "pelmorax-tests";
  static char* argv[] = {name, nullptr};
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QApplication* app = new QApplication(argc, argv);  // lives until the process ends
  return *app;
}

}  // namespace testing_support
