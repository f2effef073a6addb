/*
 * Writes a QString to a stream for GoogleTest's messages.
 */
#include "tests/support/qt_printers.h"
#include "tests/support/qt_printers.h"

// Must stay in QString's global namespace for argument-dependent lookup; null prints like empty.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
