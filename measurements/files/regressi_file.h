#pragma once
// The file of the outside data-processing program (.rw3): CP1252 text with CR LF, its first
// line "EVARISTE REGRESSI WINDOWS 1.0", then blocks, each a header line (a mark "£" or "&", the
// count of its lines, a blank and its key) followed by exactly that many lines. The variables
// are described first, then file-wide items and the graph, then the data as pages. The numbers
// of the uncertainty blocks and of the data rows always carry "."; the memo lines keep the
// locale's separator.
#include <QString>
#include <QStringList>
#include <vector>

#include "measurements/files/export_texts.h"

// What the file needs beyond the record: whether the graph screen shows one of its real-part,
// imaginary-part or modulus impedance diagrams.
struct TContexteRegressi : TContexteExport {
  bool unModeZZActif = true;
};

inline constexpr char kPremiereLigneRegressi[] = "EVARISTE REGRESSI WINDOWS 1.0";
// The value of an empty cell of the merged Bode table.
inline constexpr char kCelluleVideRegressi[] = "1E-26";

// The complete file of the record's general mode; no line for a mode other than the five.
QStringList FichierRegressi(const TDonnees& dm, const TContexteRegressi& c);
// One more page for a file written earlier (sweep, XY, spectrum and Bode); no line in the
// impedance mode, which always makes a new file.
QStringList PageRegressi(const TDonnees& dm, const TContexteRegressi& c);

// The selected Bode series merged by frequency: one row per distinct frequency of their valid
// points, in increasing order within each series; cells that no point fills hold "1E-26".
struct TLigneBodeFusionnee {
  float frequence = 0;
  QStringList cellules;  // the frequency text, then modulus and phase of each selected series
};
std::vector<TLigneBodeFusionnee> TableBodeFusionnee(const TDonnees& dm);

// The meaning text of a series (its raw and cleaned names) for the record's unit type.
QString SignificationSerie(const QString& nomBrut, const QString& nomNettoye, int typeCentrale);

// Writes the complete file. Returns the message to show when it cannot be written (catalogue
// entry 499), empty on success.
QString EnregistrerREGRESSI(const QString& chemin, const TDonnees& dm, const TContexteRegressi& c);
