#pragma once
// Writes a workbook as an .xlsx file: data sheets with their cells, merges and formatting, and
// chart sheets.
#include <QString>

#include "measurements/files/workbook_model.h"

// Returns the error text, empty on success. The file is written under a temporary name and
// renamed only once complete, so a failed write leaves an earlier file as it was.
QString EcritXlsx(const TClasseur& classeur, const QString& chemin);
