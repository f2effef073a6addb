#pragma once
// The controlled-options file beside the program ("PelmoraxV3.opt", or the older
// "Pelmorax.opt"): who controls the start-up settings, one block per unit type with the start-up
// settings texts of the scope and the two generators, where the configurations file lives and
// the Regressi folder. Held in memory as the list of its lines without the header line:
//
//   [0] optionControleOptions   [1] "*"   [2] N (number of blocks)
//   [3+4k .. 6+4k] block k: unit-type code, scope text, generator-1 text, generator-2 text
//   [4N+3] optionConfigurations_   [4N+4] Regressi folder or "-----ECHEC"
//
// The older form has no unit-type line: [0] optionControleOptions, [1] and [2] unused, [3..5]
// the texts of unit type 1, [6] optionConfigurations_, [7] the Regressi folder. Reading puts it
// in the current layout whoever controls the options, since it is saved under the current name.
//
// Reading repairs what it cannot use (bad numbers, unknown unit codes, missing lines) in the
// list itself, so that the next save writes a sound file.
#include <QString>
#include <QStringList>
#include <array>

struct TOptionCTRLCentrale {
  bool ocDispo = false;
  int ocTypeCentrale = 0;
  QString ocReglageOscillo;
  QString ocReglageGBF1;
  QString ocReglageGBF2;
};

// The default start-up texts of a unit type (1..5): the scope's for every type, the
// generators' for types 1..4 (empty for the sound card).
QString TexteOscilloDefaut(int typeCentrale);
QString TexteGBF1Defaut(int typeCentrale);
QString TexteGBF2Defaut(int typeCentrale);

// True for "RNM" and the empty text: no settings stored.
bool ReglageNonMemorise(const QString& texte);

// Checks a scope start-up text by its count of "|" and repairs it: a text without its final "|"
// gets it first; then 98 or 99 get the fields they lack up to 119, 113 a final "|", 81, 114, 119
// and 121 stay, anything else becomes the default. A repaired text always has a count that is
// kept, so a second call changes nothing. Returns 1 when the text was changed in a way that must
// be written back, else 0.
int controleOpt(QString& srOscillo);

inline const QString kNomFichierOptions = QStringLiteral("PelmoraxV3.opt");
inline const QString kNomFichierOptionsAncien = QStringLiteral("Pelmorax.opt");
inline const QString kEchecRegressi = QStringLiteral("-----ECHEC");
inline const QString kGuidPelmorax = QStringLiteral("{CECB8B7D-791C-48ED-8E22-00708D4AA74D}");

class TOptionsControlees {
 public:
  QStringList SLOptionsControlees;
  int optionControleOptions = 0;
  int optionConfigurations_ = 1;
  int nbCentralesDansOptionsCtrlees = 0;
  std::array<TOptionCTRLCentrale, 6> optionsCtrleesCentrales{};  // index 1..5 by unit type
  QString srOscillo_DEM_;
  QString sRGBF1_DEM;
  QString sRGBF2_DEM;
  int optionModeSpectre2 = 0;
  QString cheminREGRESSI;

  // Reads the file of the folder (the current form, else the older one, else the defaults)
  // for the active unit type.
  void Lecture(const QString& dossierProgramme, int typeCentraleActive);
  // The same from lines already split (header line removed); ancienneForme for "Pelmorax.opt".
  void LectureLignes(const QStringList& lignes, bool ancienneForme, int typeCentraleActive);
  // The list when no file exists.
  void ListeParDefaut(int typeCentraleActive);
  // Writes the header and the list into "PelmoraxV3.opt" of the folder (Windows-1252, CR LF).
  bool Ecriture(const QString& dossierProgramme, const QString& titreVersion) const;
  // The start-up texts of a unit type: into its block (the type line 4i + 3 followed by the
  // scope's and the generators' lines 4i + 4 .. 4i + 6) and its record. False when the list
  // holds no block of that type.
  bool ConfigurationDemarrage(int typeCentrale, const QString& oscillo, const QString& gbf1, const QString& gbf2);
  // An administrator's options: who controls the options (line 0, with "*" and the block count
  // on lines 1 and 2), the configurations file's place and the Regressi folder (lines 4N + 3
  // and 4N + 4).
  void OptionsAdministrateur(int controleOptions, int configurations);
  // The header line of the file.
  static QString Entete(const QString& titreVersion);

 private:
  void ReinitialiseEnregistrements();
  void LectureComplete(int typeCentraleActive);
  void ConversionAncienneForme(int typeCentraleActive);
  // The older form's lines in the current layout: the head lines and one block of unit type 1.
  void DispositionActuelle();
  void LectureFin(int N);
  int LitControleOptions();
  QString& Ligne(int index);  // pads the list with empty lines up to index
};
