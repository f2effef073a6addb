#pragma once
// A measurement file keeps the stored series of one general mode, that of the graph (sweep and
// XY share theirs): what the window tells of the others. Before a save, the series the file will
// not hold, with the choice not to save; after an opening, the series that were in the window
// before and stay there beside the file's, so that none looks as if it came from the file.
#include <QString>
#include <QStringList>

#include "scope/acquisition/measurement_record.h"

// The name of the kind of series of a general mode (sweep and XY for 0 and 1), in the language
// loaded.
QString FamilleSeries(int modeGeneral);

// The stored series of the kinds other than that of `modeGeneral`: one line for each kind that
// has some, its name and the series' headers (label prefix and brackets removed), in the order
// sweep and XY, spectrum, Bode, impedance.
QStringList SeriesDesAutresModes(const TDonnees& dm, int modeGeneral);

// The question before a measurement file of the record's mode is written; empty when the record
// holds no series of another kind.
QString QuestionSeriesNonEnregistrees(const TDonnees& dm);

// The notice after a file of the record's mode was read into it; empty when no series of another
// kind stayed.
QString AvisSeriesAutresModes(const TDonnees& dm);
