#pragma once
// The text and CSV export of the measurement window's record: a few header lines that say what
// was measured, then one line per sample or point, the values separated by TAB (.txt) or ";"
// (.csv). The numbers carry the locale's decimal separator; nothing reads these files back.
#include <QString>
#include <QStringList>

#include "measurements/files/export_texts.h"

// At most this many sweep series, and spectrum, Bode or impedance series, are written.
inline constexpr int kSeriesTexteMaxBalayage = 500;
inline constexpr int kSeriesTexteMax = 100;

// The lines of the export of `dm` in its general mode with the separator `separateur`; no line
// for a mode other than the five.
QStringList LignesExportTexte(const TDonnees& dm, const TContexteExport& c, QChar separateur);

// Writes the export to `chemin`. Returns the message to show when the file cannot be written
// (catalogue entry 499), empty on success.
QString EnregistrerTXT(const QString& chemin, const TDonnees& dm, const TContexteExport& c, QChar separateur);
