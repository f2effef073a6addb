/*
 * Holds a comma until initialisation reads the system locale.
 */
#include "foundation/decimal_separator.h"

#include <QLocale>

QChar SeparateurDecimal = QLatin1Char(',');

void InitialiseSeparateurDecimal() {
  const QString point = QLocale::system().decimalPoint();
  // Keeps only the first UTF-16 unit.
  SeparateurDecimal = point.isEmpty() ? QLatin1Char('.') : point.front();
}
