#include "measurements/window/installed_programs.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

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

bool Detection_OO_Installe() { return ApplicationInstallee(QStringLiteral("OpenOffice")); }

bool Detection_LO_Installe() {
  TTabApplications trouvees;
  RechercheApplications(QStringLiteral("LibreOffice"), trouvees);
  // A help pack alone is not the suite.
  return std::any_of(trouvees.begin(), trouvees.end(), [](const TDonneesApplication& a) {
    return !a.Nom.contains(QStringLiteral("HELP PACK"));
  });
}

TLogicielsInstalles DetecteLogicielsInstalles() {
  TLogicielsInstalles l;
  MAJApplicationsInstallees();
  l.OO_Installee = Detection_OO_Installe();
  l.LO_Installee = Detection_LO_Installe();
  l.officeLibreUtilise = CodeOfficeLibre(l.OO_Installee, l.LO_Installee);
  // The workbook transfer writes its file, which the program can always do; it opens the file
  // when the desktop has a program for it (else it says where the file is).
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
