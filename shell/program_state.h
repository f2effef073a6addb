#pragma once
// The values that the start-up sets and that the whole program reads, and the windows that the
// start-up creates without an owner (title, start-up log, messages) and the control bar.
#include <QString>
#include <QStringList>
#include <QList>
#include <utility>

class TFicheOscillo_QL7_Titre;
class TFicheInfoDem;
class TFicheMessageNonConnexion;
class TPelmorax;

struct TEtatProgramme {
  QString DossierProgramme;  // folder of the executable, without a trailing separator
  QString NomExecutable;     // full path of the executable
  // A path named after the program in the folder of its language files (the executable's own
  // path, or the share folder's when installed; see install_layout.h); empty: NomExecutable.
  QString CheminLangues;
  // Where the options file is read and written (the program's folder, or the user's config
  // folder when installed); empty: DossierProgramme.
  QString DossierOptions;
  // The system's folder of added programs, and its folder of 32-bit programs where the system
  // keeps one apart (empty otherwise).
  QString DossierProgrammes;
  QString DossierProgrammesX86;
  bool SystemeVistaOuPlus = true;  // per-user data kept apart from the programs
  QString TitreLogiciel = QStringLiteral("Pelmorax");
  QString VersionProgramme;  // "Version " + the file version
  QString TitreVersion;      // TitreLogiciel + " - " + VersionProgramme
  bool DemarrageEnCours = false;
  bool EffetsFenetres = true;
  int SensFondu = 0;  // 1 fading in, -1 fading out, 0 none
  QString CodeLangue;
  QStringList NomsLangues;        // languages with a file beside the program
  QStringList ExtensionsLangues;  // their three-letter codes, same order
  int IdxLangue = -1;
  int NombreFichesGBF = 0;  // generator windows created since the unit's windows were built

  TFicheOscillo_QL7_Titre* FicheOscillo_QL7_Titre = nullptr;
  TFicheInfoDem* FicheInfoDem = nullptr;
  TFicheMessageNonConnexion* FicheMessageNonConnexion = nullptr;
  TPelmorax* BarrePelmorax = nullptr;

  QString CheminFichiersLangue() const { return CheminLangues.isEmpty() ? NomExecutable : CheminLangues; }
  QString DossierFichierOptions() const { return DossierOptions.isEmpty() ? DossierProgramme : DossierOptions; }
};

// The program's one state.
TEtatProgramme& Programme();

// The programs folders from the system's folder of added programs: a folder that names a 32-bit
// one ("86" in its path) is the 32-bit folder, and the native one is the same path up to its
// "PROGRAM FILES" (upper-cased), followed by "Program Files"; any other is the native folder.
// The trailing separator goes. Native first, 32-bit second.
std::pair<QString, QString> DossiersProgrammes(const QString& dossierProgrammesSysteme);

// Fills the folder, path, titles and version from the running executable (or the given path),
// and the system's programs folders and version.
void InitialiseIdentiteProgramme(const QString& cheminExecutable);
