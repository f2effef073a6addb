#pragma once
// The configurations file of a unit type: named sets of the scope's and the generators'
// settings texts, one per line, kept sorted without regard to case, after a header line that
// carries the program's version and the file's format marker. Text in Windows-1252, CR LF.
//
//   <version text> {CECB8B7D-791C-48ED-8E22-00708D4AA74D}
//   <name>({[]})<scope text>|\<generator 1 text>|\<generator 2 text>|\<CR><LF>
//
// A generator with nothing stored is written "RNM|". Two older markers are read: one with the
// same line layout, and the first format, whose scope texts have the older field layout and are
// converted as they are read (the file is then written at once in the present format).
//
// A file that exists but cannot be read, or whose header carries no known marker, is never
// written over: its configurations would be lost.
#include <QString>
#include <QStringList>
#include <functional>

inline const QString kSeparateurConfiguration = QStringLiteral("({[]})");
inline const QString kMarqueurConfigurations = QStringLiteral("{CECB8B7D-791C-48ED-8E22-00708D4AA74D}");
inline const QString kMarqueurConfigurationsV2 = QStringLiteral("{50D8BE5E-4D2D-449D-AB3F-C52B9EDDE752}");
inline const QString kMarqueurConfigurationsV1 = QStringLiteral("{643EE72A-1E56-4B7E-9919-EC6D7EFDCD5D}");
inline const QString kSansReglageConfiguration = QStringLiteral("RNM");

// The file of each unit type (1 QL7, 2 K4, 3 Telmar, 4 simulated QL7, 5 sound card); other
// types take the QL7's.
QString NomFichierConfigurations(int typeCentrale);

// The parts of a configuration line; the texts without their final "|".
struct TConfiguration {
  QString nom;
  QString oscillo;
  QString gbf1;
  QString gbf2;
  // Whether the line has the layout of a configuration: its name, the separator, then at least
  // the scope text ended by "|\".
  bool lisible = true;
};

// The line of a configuration (empty generator texts are written "RNM").
QString LigneConfiguration(const TConfiguration& c);
// The parts of a line; the texts a line lacks are empty, and a line without the separator or
// without the end of its scope text is not readable.
TConfiguration DecoupeLigneConfiguration(const QString& ligne);
// The name of a line: its text before the first separator.
QString NomLigneConfiguration(const QString& ligne);
// A name that can be saved: not only blanks, and nothing that would break the line format
// (the separator, "\", a line break).
bool NomConfigurationValide(const QString& nom);
// Whether a name only holds something other than leading blanks.
bool NomConfigurationNonVide(const QString& nom);

enum class TEtatFichierConfigurations {
  Absent,     // no file: an empty list, the next save creates it
  Lu,         // read in the present or the earlier format
  Converti,   // read in the first format, converted and written back
  Illisible,  // exists but could not be read or carries no known marker: never written over
};

class TFichierConfigurations {
 public:
  // The older scope text of a first-format line turned into the present one.
  using TConversion = std::function<QString(const QString&)>;

  // Reads the file; the list is emptied first. A first-format file is converted with
  // `conversion` and written back at once with `titreVersion` in its header.
  TEtatFichierConfigurations Lecture(const QString& chemin, const TConversion& conversion,
                                     const QString& titreVersion);
  // Writes the header and the lines (only the header for an empty list). False, the file left
  // as it is, when the file read last could not be read, or when writing failed.
  bool Ecriture(const QString& chemin, const QString& titreVersion) const;
  static QString Entete(const QString& titreVersion);

  // The lines, sorted by their text without regard to case; the names in the same order.
  const QStringList& Lignes() const { return slConfig_; }
  QStringList Noms() const;
  int Nombre() const { return static_cast<int>(slConfig_.size()); }
  // The index of a name compared without regard to case; -1 when none.
  int IndexNom(const QString& nom) const;
  // Adds a line in its sorted place; returns its index.
  int Ajoute(const QString& ligne);
  void Supprime(int index);
  TEtatFichierConfigurations Etat() const { return etat_; }
  bool Protege() const { return etat_ == TEtatFichierConfigurations::Illisible; }

 private:
  void Trie();
  QStringList slConfig_;
  TEtatFichierConfigurations etat_ = TEtatFichierConfigurations::Absent;
};
