#include "foundation/numbers.h"

#include <QLocale>

#include "platform/numerics.h"

const std::array<QString, 10> PrefixesSI = {
    QStringLiteral("f"), QStringLiteral("p"), QStringLiteral("n"), QStringLiteral("µ"), QStringLiteral("m"),
    QString(),           QStringLiteral("k"), QStringLiteral("M"), QStringLiteral("G"), QStringLiteral("T")};

const std::array<long double, 10> FacteursPrefixes = {1e-15L, 1e-12L, 1e-9L, 1e-6L, 1e-3L,
                                                       1.0L,   1e3L,   1e6L,  1e9L,  1e12L};

QChar SeparateurDecimal = QLatin1Char(',');

void InitialiseSeparateurDecimal() {
  const QString point = QLocale::system().decimalPoint();
  SeparateurDecimal = point.isEmpty() ? QLatin1Char('.') : point.front();
}

double MaxReel(double a, double b) { return a >= b ? a : b; }
double MinReel(double a, double b) { return b < a ? b : a; }

int SigneReel(float x) {
  if (x > 0) return 1;
  if (x < 0) return -1;
  return 0;
}

std::int32_t ArrondiMax(float a, float b) { return platform::Round32(a >= b ? a : b); }
std::int32_t ArrondiMin(float a, float b) { return platform::Round32(b < a ? b : a); }
std::int64_t ArrondiMaxEtendu(long double a, long double b) { return platform::Round(a >= b ? a : b); }
std::int64_t ArrondiMinEtendu(long double a, long double b) { return platform::Round(b < a ? b : a); }
