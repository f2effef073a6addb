/*
 * Holds the program's single state object and fills its identity fields from the executable's
 * path. InitialiseIdentiteProgramme writes straight into the object that Programme() returns, so
 * code reading paths or titles must run after it.
 */
#include "shell/program_state.h"

#include <QFileInfo>
#include <tuple>

#include "foundation/system_queries.h"
#include "shell/install_layout.h"

TEtatProgramme& Programme() {
  static TEtatProgramme etat;
  return etat;
}

std::pair<QString, QString> DossiersProgrammes(const QString& dossierProgrammesSysteme) {
  QString dossier = dossierProgrammesSysteme;
  // A lone "/" stays, since there the separator is the whole path.
  while (dossier.size() > 1 && (dossier.endsWith(QLatin1Char('/')) || dossier.endsWith(QLatin1Char('\\'))))
    dossier.chop(1);
  if (!dossier.contains(QStringLiteral("86"))) return {dossier, QString()};
  const QString majuscules = MajusculesAnsi(dossier);
  const qsizetype fin = majuscules.indexOf(QStringLiteral("PROGRAM FILES"));
  // "C:\Program Files (x86)\" gives "C:\Program Files" as native: the match is at 3, so "C:\" is
  // kept from the upper-cased copy.
  return {(fin < 0 ? majuscules : majuscules.left(fin)) + QStringLiteral("Program Files"), dossier};
}

void InitialiseIdentiteProgramme(const QString& cheminExecutable) {
  TEtatProgramme& p = Programme();
  const QFileInfo info(cheminExecutable);
  p.NomExecutable = info.absoluteFilePath();
  p.DossierProgramme = info.absolutePath();
  // Set only where an installed program's folders differ from its own.
  const TDispositionProgramme disposition = DispositionProgramme(p.NomExecutable);
  // Left empty when equal, so that CheminFichiersLangue() falls back to NomExecutable, which must
  // already be set here.
  p.CheminLangues = disposition.cheminLangues == p.NomExecutable ? QString() : disposition.cheminLangues;
  p.DossierOptions = disposition.dossierOptions == p.DossierProgramme ? QString() : disposition.dossierOptions;
  std::tie(p.DossierProgrammes, p.DossierProgrammesX86) = DossiersProgrammes(DossierSpecial(38));
  p.TitreLogiciel = QStringLiteral("Pelmorax");
  p.SystemeVistaOuPlus = EstVistaOuPlus();
  p.VersionProgramme = QStringLiteral("Version ") + VersionFichier(p.NomExecutable);
  p.TitreVersion = p.TitreLogiciel + QStringLiteral(" - ") + p.VersionProgramme;
}
