/*
 * Swaps the contents of one static translator, taking it out of the application before loading it
 * again.
 */
#include "shell/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// The translator Qt is using now; one for the whole program.
QTranslator& TraducteurQt() {
  static QTranslator traducteur;
  return traducteur;
}

}  // namespace

bool InstalleTraductionsQt(const QString& codeLangue) {
  QTranslator& traducteur = TraducteurQt();
  // On the first call nothing is installed yet, and the removal merely returns false.
  QCoreApplication::removeTranslator(&traducteur);
  // Any other code succeeds with Qt's built-in English.
  if (codeLangue != QStringLiteral("FRA")) return true;
  if (!traducteur.load(QStringLiteral("qtbase_fr"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    return false;
  }
  return QCoreApplication::installTranslator(&traducteur);
}
