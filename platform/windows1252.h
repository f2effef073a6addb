#pragma once
// The Windows-1252 ("ANSI") code page, for texts that the program converts through it:
// language files without a byte-order mark and the few places that hand texts to 8-bit
// interfaces. Bytes without a character (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1
// controls of the same value, as Windows does; characters outside the page encode as '?'.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

QString fromWindows1252(const QByteArray& bytes);
QByteArray toWindows1252(const QString& text);
// The text as it survives a round trip through the code page.
QString throughWindows1252(const QString& text);
// The characters of the text that the code page lacks (those written '?'), each once, in the
// order they come; a character beyond the 16-bit range counts as one.
QStringList outsideWindows1252(const QString& text);

}  // namespace platform
