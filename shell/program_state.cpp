#include "shell/program_state.h"

#include <QFileInfo>

#include "foundation/system_queries.h"
#include "shell/install_layout.h"

TEtatProgramme& Programme() {
  static TEtatProgramme etat;
  return etat;
}

void InitialiseIdentiteProgramme(const QString& cheminExecutable) {
  TEtatProgramme& p = Programme();
  const QFileInfo info(cheminExecutable);
  p.NomExecutable = info.absoluteFilePath();
  p.DossierProgramme = info.absolutePath();
  // Set only where an installed program's folders differ from its own.
  const TDispositionProgramme disposition = DispositionProgramme(p.NomExecutable);
  p.CheminLangues = disposition.cheminLangues == p.NomExecutable ? QString() : disposition.cheminLangues;
  p.DossierOptions = disposition.dossierOptions == p.DossierProgramme ? QString() : disposition.dossierOptions;
  p.TitreLogiciel = QStringLiteral("Pelmorax");
  p.VersionProgramme = QStringLiteral("Version ") + VersionFichier(p.NomExecutable);
  p.TitreVersion = p.TitreLogiciel + QStringLiteral(" - ") + p.VersionProgramme;
}
