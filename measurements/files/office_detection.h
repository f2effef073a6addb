#pragma once
// Which program the desktop opens a spreadsheet file with: the default application of the .ods
// type (the office-suite sheet transfer) or of the .xlsx type (the workbook transfer).
#include <QString>

inline const QString kTypeMimeOds = QStringLiteral("application/vnd.oasis.opendocument.spreadsheet");
inline const QString kTypeMimeXlsx = QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");

// The desktop file of the default application of a MIME type (xdg-mime), empty when none.
QString ApplicationParDefaut(const QString& typeMime);
