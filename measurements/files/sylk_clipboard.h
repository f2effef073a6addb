#pragma once
// The office-suite sheet transfer's blocks of cells on the system clipboard, as the suites on
// Linux paste them: SYLK data under the suites' own clipboard type, and the same bytes as plain
// text.
#include <QByteArray>
#include <QString>

class QMimeData;

inline const QString kTypeMimeSylk = QStringLiteral("application/x-openoffice-sylk;windows_formatname=\"Sylk\"");

// "ID;PSCALC3", the cell records and the trailer, as the clipboard's data of both types (the
// caller owns it).
QMimeData* DonneesPressePapiersSylk(const QByteArray& enregistrements);

// Puts one block on the clipboard, replacing its whole content.
void PassageVersPP(const QByteArray& enregistrements);
