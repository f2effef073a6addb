#pragma once
// The office-suite sheet layouts: the sheet of the stored record's general mode (sweep and XY,
// spectrum, Bode, impedance), its cells pasted as SYLK blocks at their anchors, in blocks of
// about 500 cells, then merged and formatted range by range. No chart.
#include <QString>
#include <vector>

#include "measurements/files/sylk_data.h"
#include "measurements/files/workbook_layouts.h"

// The number format of the value ranges: six significant digits, as the values are written.
inline constexpr const char* kFormatValeursFeuille = "0.00000E+00";

// The sheet base names: sweep/XY data, spectrum data, spectrum chart, sweep/XY chart, Bode data,
// Bode chart, impedance data, impedance chart.
std::vector<QString> NomsFeuillesTableur();
// The data sheet's base name of a general mode (empty for a mode without a sheet).
QString NomFeuilleTableurMode(int modeGeneral);

// Pastes a block at the anchor (a cell or a range: its top-left cell).
void ColleBloc(TFeuille& feuille, const QString& ancre, const TBlocSylk& bloc);

// The whole sheet as one block anchored at A1: every cell at its own row and column, headers
// included (what the clipboard holds after the transfer).
TBlocSylk BlocFeuille(const TFeuille& feuille);

// Writes the sheet of `dm`'s general mode into `feuille` (which keeps its name). Returns false
// for a mode without a sheet.
bool RemplitFeuilleTableur(TFeuille& feuille, const TDonnees& dm, const TContexteClasseur& c);
