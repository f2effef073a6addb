#pragma once
// Writes a workbook as an OpenDocument spreadsheet (.ods): every data sheet with its cells,
// merged ranges, fills, bold, centring and number formats. Chart sheets are not part of it.
#include <QString>

#include "measurements/files/workbook_model.h"

// The document's content.xml for the workbook (kept apart so that its XML can be checked).
QByteArray ContenuOds(const TClasseur& classeur);

// Returns the error text, empty on success. The file is written under a temporary name and
// renamed only once complete, so a failed write leaves an earlier file as it was.
QString EcritOds(const TClasseur& classeur, const QString& chemin);
