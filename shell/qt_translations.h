#pragma once
// Qt's own texts (the standard dialogs' labels and buttons: "File name", "Cancel", "&Yes") in the
// program's language. Qt ships them in its translations folder; English needs no file.
#include <QString>

// Installs Qt's translation for the language code ("FRA", "ENG") and removes the one installed
// before. Returns false when the code's translation could not be loaded (Qt's texts stay English).
bool InstalleTraductionsQt(const QString& codeLangue);
