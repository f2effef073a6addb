#pragma once
// Which spreadsheet files the desktop can open: a program is registered as the default
// application of the .ods type (the office-suite sheet transfer) or of the .xlsx type (the
// workbook transfer).
#include <QString>
#include <functional>

inline const QString kTypeMimeOds = QStringLiteral("application/vnd.oasis.opendocument.spreadsheet");
inline const QString kTypeMimeXlsx = QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");

// The desktop file of the default application of a MIME type (xdg-mime), empty when none.
QString ApplicationParDefaut(const QString& typeMime);

struct TTableursEnregistres {
  bool ods = false;
  bool xlsx = false;
};
// Asks `requete` (ApplicationParDefaut by default) for both types.
TTableursEnregistres DetecteTableurs(const std::function<QString(const QString&)>& requete = ApplicationParDefaut);
