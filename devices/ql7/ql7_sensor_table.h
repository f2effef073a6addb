#pragma once
// The QL7 driver's built-in sensor table and the sensitivity lists that its sensors offer.
//
// The table has one row per sensor code 0..69 and eleven columns, stored as texts with "." as
// the decimal separator. A cell of a two-quantity sensor holds both values separated by "|"
// (first quantity before it, second after it); a cell without "|" serves both quantities.
// Rows that describe no sensor are placeholders.
//
// The numeric cells are read with a reader that does not depend on the locale, so a comma
// locale reads "0.0001" as 0.0001. The same table with its "." turned into another separator
// (AvecSeparateur) reads the same with that separator.
#include <QChar>
#include <QString>
#include <array>
#include <vector>

namespace ql7 {

constexpr int kNbCodesCapteurs = 70;

// Columns of the stored table.
enum ColonneCapteur : int {
  kColDesignation = 0,
  kColGrandeurAEtalonner,  // an Integer: -1 none
  kColSymbole,
  kColGrandeur,
  kColUnite,
  kColResolution,
  kColGain,
  kColOffset,
  kColMinimum,
  kColMaximum,
  kColIncertitude,
  kNbColonnesCapteur
};

using TLigneTexteCapteur = std::array<QString, kNbColonnesCapteur>;

// The stored text of the table, row = sensor code.
const std::vector<TLigneTexteCapteur>& TexteTableCapteursQL7();

// The start-up adaptation of the stored table to a locale: every "." of the six numeric
// columns replaced by `separateur` (the text columns keep theirs).
std::vector<TLigneTexteCapteur> AvecSeparateur(std::vector<TLigneTexteCapteur> lignes,
                                               QChar separateur);

// One quantity of a row: the cells reduced to their part 1 or part 2.
struct TGrandeurCapteurQL7 {
  QString designation;
  int grandeurAEtalonner = -1;
  QString symbole;
  QString grandeur;
  QString unite;
  double resolution = 0.0;
  double gain = 0.0;
  double offset = 0.0;
  double minimum = 0.0;
  double maximum = 0.0;
  double incertitude = 0.0;
};

// A number of a numeric cell, written with digits, `separateur` as the decimal separator, an
// optional sign and an optional exponent. False (and 0) for anything else, whatever the
// locale of the program.
bool LitNombreCellule(const QString& texte, QChar separateur, double& valeur);

class TTableCapteursQL7 {
 public:
  // Reads stored rows whose numeric cells use `separateur`.
  TTableCapteursQL7(const std::vector<TLigneTexteCapteur>& lignes, QChar separateur);

  // The built-in table, read once.
  static const TTableCapteursQL7& Integree();

  int nbLignes() const { return static_cast<int>(lignes_.size()); }
  // Quantity `partie` (1 or 2) of the row of `code`; false for a code outside the table.
  bool Grandeur(int code, int partie, TGrandeurCapteurQL7& grandeur) const;
  // Cells that could not be read as numbers (the built-in table has none).
  int cellulesIllisibles() const { return illisibles_; }

 private:
  std::vector<std::array<TGrandeurCapteurQL7, 2>> lignes_;
  int illisibles_ = 0;
};

// A sensitivity list of nine entries: values and their texts.
struct TListeSensibsCapteur {
  std::array<float, 9> valeurs;
  std::array<const char*, 9> textes;  // UTF-8
};

// The list that a sensor code offers of its own (±30 V, ±0.1 A, ±5 A, illuminance), or
// nullptr. The codes 0, 43 and 45 use the unit's standard list instead.
const TListeSensibsCapteur* ListeSensibsPropre(int code);
bool UtiliseListeStandard(int code);

}  // namespace ql7
