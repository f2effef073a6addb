#include "measurements/window/installed_programs.h"

#include <QDir>
#include <QFileInfo>

#include "foundation/system_queries.h"
#include "measurements/window/window_options.h"

int CodeOfficeLibre(bool OO_Installee, bool LO_Installee) {
  if (OO_Installee && LO_Installee) return 2;
  if (OO_Installee) return 0;
  if (LO_Installee) return 1;
  return -1;
}

TEtatFenra EtatFenra(const QString& cheminFenraPro, const QString& versionFenraPro) {
  if (cheminFenraPro.isEmpty()) return TEtatFenra::Absent;
  return FenraUtilisable(versionFenraPro) ? TEtatFenra::Utilisable : TEtatFenra::TropAncien;
}

TLogicielsInstalles DetecteLogicielsInstalles() {
  TLogicielsInstalles l;
  MAJApplicationsInstallees();
  // The spreadsheet transfers write files, which the program can always do: both are offered,
  // and each opens its file when the desktop has a program for it (else it says where the file
  // is). The sheet transfer serves the free office suite's format.
  l.OO_Installee = false;
  l.LO_Installee = true;
  l.officeLibreUtilise = CodeOfficeLibre(l.OO_Installee, l.LO_Installee);
  l.msOfficeInstallee = true;

  const QString dossier = CheminInstallation(QStringLiteral("Fenra"));
  if (!dossier.isEmpty()) {
    const QString sousDossier = dossier + QStringLiteral("FenraPro");
    const QString programme = QDir(sousDossier).filePath(QStringLiteral("FenraPro.exe"));
    if (QFileInfo(sousDossier).isDir() && QFileInfo(programme).isFile()) {
      l.cheminFenraPro = programme;
      l.versionFenraPro = VersionFichierComplete(programme);
    }
  }
  return l;
}
