// Writes the French language file from the program's built-in French texts:
//   make_french_language_file <path of the file>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <cstdio>

#include "foundation/french_language_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <language file>\n", argv[0]);
    return 2;
  }
  QSaveFile fichier(QFile::decodeName(argv[1]));
  if (!fichier.open(QIODevice::WriteOnly) || fichier.write(FichierLangueFrancais()) < 0 || !fichier.commit()) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
