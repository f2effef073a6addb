#pragma once
// The neutral workbook that the spreadsheet transfers fill and the .xlsx and .ods writers write:
// sheets of cells (numbers or texts), merged ranges, formatting applied to ranges in order,
// and chart sheets whose series point at ranges of a data sheet. Rows and columns count from 0.
#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

// A rectangle of cells, both corners included.
struct TZoneCellules {
  int ligne1 = 0, colonne1 = 0, ligne2 = 0, colonne2 = 0;
  bool contient(int ligne, int colonne) const {
    return ligne >= ligne1 && ligne <= ligne2 && colonne >= colonne1 && colonne <= colonne2;
  }
  bool operator==(const TZoneCellules&) const = default;
};

// A spreadsheet reference ("A1", "$A$3:$G$4", "$B$7:$B$100") read into a zone; nothing for a
// text that names no cell or range of cells.
std::optional<TZoneCellules> ZoneDepuisReference(const QString& reference);
// "A1" of a cell; "A1:C4" of a range.
QString ReferenceCellule(int ligne, int colonne);

struct TCellule {
  bool texte = false;
  QString t;     // the text of a text cell
  double v = 0;  // the value of a number cell
};

// Formatting set on a range; what is not set leaves the earlier formatting of the cell alone.
struct TMiseEnForme {
  TZoneCellules zone;
  std::optional<std::uint32_t> fond;  // 0xRRGGBB
  std::optional<bool> gras;
  std::optional<bool> centre;
  std::optional<QString> formatNombre;  // a number format code ("0.00000E+00")
  // The characters from this index on are written as a bold subscript (the header "UEA2"
  // reads U with the channel below it).
  std::optional<int> indiceDepuis;
};

// The formatting of one cell once every range that covers it was applied.
struct TStyleCellule {
  std::optional<std::uint32_t> fond;
  bool gras = false;
  bool centre = false;
  QString formatNombre;
  int indiceDepuis = -1;
  bool operator<(const TStyleCellule& o) const;
  bool operator==(const TStyleCellule& o) const = default;
};

enum class TTypeGraphique { NuageLisse, Colonnes };

struct TSerieGraphique {
  TZoneCellules x;    // abscissas (categories of a column chart)
  TZoneCellules y;    // values
  std::optional<std::pair<int, int>> nom;  // the cell that holds the series name
};

struct TGraphique {
  TTypeGraphique type = TTypeGraphique::NuageLisse;
  QString feuilleDonnees;  // the sheet the series read
  std::vector<TSerieGraphique> series;
  QString titre, titreX, titreY;
  bool legende = true;
  bool grilleXPrincipale = false, grilleXSecondaire = false;
  bool grilleYPrincipale = true, grilleYSecondaire = false;
  bool xLogarithmique = false;
  std::optional<double> xMin, xMax;
  int ecartColonnes = 150;  // gap between the columns of a column chart, % of a column
};

struct TFeuille {
  QString nom;
  std::map<std::pair<int, int>, TCellule> cellules;  // (row, column)
  std::vector<TZoneCellules> fusions;
  std::vector<TMiseEnForme> formats;
  std::optional<TGraphique> graphique;  // a chart sheet holds no cells

  void texte(int ligne, int colonne, const QString& t);
  void nombre(int ligne, int colonne, double v);
  // The last row and column that hold a cell or formatting (-1 when none).
  int derniereLigne() const;
  int derniereColonne() const;
  TStyleCellule style(int ligne, int colonne) const;
};

struct TClasseur {
  std::vector<TFeuille> feuilles;
  TFeuille* feuille(const QString& nom);
  // True when a sheet has this name, compared without regard to the case of a..z.
  bool nomPris(const QString& nom) const;
};

// The longest sheet name that spreadsheets accept, and the characters they refuse in one.
inline constexpr int kLongueurNomFeuilleMax = 31;
// A base name made fit to carry a suffix of `reserve` characters: refused characters become "_",
// and the name is cut so that base and suffix stay within the limit.
QString BaseNomFeuille(const QString& base, int reserve);

// The next variant of a sheet name that begins with one of `bases` (the first that occurs in the
// name, in their order): the base alone gets "a"; a suffix of digits gets "a"; a run of lower-case
// letters counts on ("a" → "b", "z" → "aa"); any other suffix gives the base alone.
QString NomSuivant(const QString& nom, const std::vector<QString>& bases);
// `nom` changed by NomSuivant until no sheet of `classeur` has it (any case of a..z).
QString NomUnique(QString nom, const TClasseur& classeur, const std::vector<QString>& bases);
