#include "shell/program_state.h"

#include <QFileInfo>

#include "foundation/system_queries.h"

TEtatProgramme& Programme() {
  static TEtatProgramme etat;
  return etat;
}

void InitialiseIdentiteProgramme(const QString& cheminExecutable) {
  TEtatProgramme& p = Programme();
  const QFileInfo info(cheminExecutable);
  p.NomExecutable = info.absoluteFilePath();
  p.DossierProgramme = info.absolutePath();
  p.TitreLogiciel = QStringLiteral("Pelmorax");
  p.VersionProgramme = QStringLiteral("Version ") + VersionFichier(p.NomExecutable);
  p.TitreVersion = p.TitreLogiciel + QStringLiteral(" - ") + p.VersionProgramme;
}
