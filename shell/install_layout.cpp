/*
 * Works out the program's folders from its own path. A share folder at the expected relative place
 * marks an installed program; without one, everything stays beside the executable. When installed,
 * the language and options locations move away separately, each only if no such file lies beside
 * the program.
 */
#include "shell/install_layout.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "shell/options_file.h"

#ifndef PELMORAX_RELATIVE_PRIVATE_LIBDIR
// A default that the build can replace by defining the macro itself.
#define PELMORAX_RELATIVE_PRIVATE_LIBDIR "../lib/pelmorax"
#endif
#ifndef PELMORAX_RELATIVE_DATADIR
#define PELMORAX_RELATIVE_DATADIR "../share/pelmorax"
#endif

namespace {

bool FichierOptionsPresent(const QDir& dossier) {
  return QFileInfo(dossier.filePath(kNomFichierOptions)).isFile() ||
         QFileInfo(dossier.filePath(kNomFichierOptionsAncien)).isFile();
}

// A language file ("<name>.ENG", "<name>.FRA", ...) beside the program.
bool FichierLanguePresent(const QFileInfo& programme) {
  const QStringList fichiers = programme.dir().entryList(
      QStringList{programme.completeBaseName() + QStringLiteral(".???")}, QDir::Files);
  for (const QString& fichier : fichiers) {
    const QString code = QFileInfo(fichier).suffix().toUpper();
    // Options and configuration files also have three-letter extensions, so they are excluded:
    // pelmorax.FRA counts as a language file, pelmorax.opt does not.
    if (code != QStringLiteral("OPT") && code != QStringLiteral("CFG")) return true;
  }
  return false;
}

}  // namespace

QString DossierBibliothequesRelatif() { return QStringLiteral(PELMORAX_RELATIVE_PRIVATE_LIBDIR); }
QString DossierPartageRelatif() { return QStringLiteral(PELMORAX_RELATIVE_DATADIR); }

TDispositionProgramme DispositionProgramme(const QString& cheminExecutable, const QString& dossierConfiguration) {
  const QFileInfo programme(cheminExecutable);
  const QDir dossier = programme.absoluteDir();
  TDispositionProgramme d;
  d.dossierBibliotheques = dossier.absolutePath();
  d.cheminLangues = programme.absoluteFilePath();
  d.dossierOptions = dossier.absolutePath();
  // For /usr/bin/pelmorax and the default macros this gives /usr/share/pelmorax, and the language
  // path below becomes /usr/share/pelmorax/pelmorax.
  const QString partage = QDir::cleanPath(dossier.filePath(DossierPartageRelatif()));
  d.installe = QFileInfo(partage).isDir();
  if (!d.installe) return d;

  d.dossierBibliotheques = QDir::cleanPath(dossier.filePath(DossierBibliothequesRelatif()));
  if (!FichierLanguePresent(programme)) {
    d.cheminLangues = QDir(partage).filePath(programme.completeBaseName());
  }
  if (!FichierOptionsPresent(dossier) && !dossierConfiguration.isEmpty()) {
    d.dossierOptions = QDir::cleanPath(dossierConfiguration);
  }
  return d;
}

TDispositionProgramme DispositionProgramme(const QString& cheminExecutable) {
  const QString configuration = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  // An empty location is passed on as empty, which keeps the options beside the program; QDir of
  // an empty path would mean the current folder.
  return DispositionProgramme(cheminExecutable,
                              configuration.isEmpty() ? QString() : QDir(configuration).filePath(QStringLiteral("Pelmorax")));
}
