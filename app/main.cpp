// Program entry. For now it opens the control bar's place-holder window; the start-up
// sequence (language, unit detection, scope and generator windows) replaces it.
#include <QApplication>
#include <QCommandLineParser>
#include <QLabel>

#include "app/version.h"
#include "foundation/numbers.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Pelmorax"));
  QApplication::setApplicationVersion(QStringLiteral(PELMORAX_VERSION));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Pelmorax oscilloscope"));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.process(app);

  InitialiseSeparateurDecimal();

  QLabel window(QStringLiteral("Pelmorax %1").arg(QStringLiteral(PELMORAX_VERSION)));
  window.setWindowTitle(QStringLiteral("Pelmorax"));
  window.setMinimumSize(320, 80);
  window.setAlignment(Qt::AlignCenter);
  window.show();
  return app.exec();
}
