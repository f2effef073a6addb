/*
 * Writes and reads single fields of the settings texts; both readers check the whole field against
 * a pattern before converting it, and set v only on success.
 */
#include "foundation/settings_text_fields.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <limits>

#include "foundation/numbers.h"

QString TexteReelReglage(float v) {
  return FormeGenerale(static_cast<long double>(v), 15, 0, SeparateurDecimal);
}

bool LitEntierTexte(const QString& t, std::int32_t& v) {
  static const QRegularExpression forme(QStringLiteral("^[+-]?[0-9]+$"));
  if (!forme.match(t).hasMatch()) return false;
  bool ok = false;
  const qlonglong n = t.toLongLong(&ok);
  // Going through 64 bits lets 2147483648 be seen and refused instead of wrapping round.
  if (!ok || n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())
    return false;
  v = static_cast<std::int32_t>(n);
  return true;
}

bool LitReelTexte(QString t, float& v) {
  if (SeparateurDecimal != QLatin1Char('.')) {
    // With "," as separator "1.5" is refused, while "1,5" becomes "1.5" for the pattern and the C
    // locale.
    if (t.contains(QLatin1Char('.'))) return false;
    t.replace(SeparateurDecimal, QLatin1Char('.'));
  }
  static const QRegularExpression forme(
      QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
  if (!forme.match(t).hasMatch()) return false;
  bool ok = false;
  const double d = QLocale::c().toDouble(t, &ok);
  // Tested as a double, because converting a value beyond the float range is undefined.
  if (!ok || !std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
  v = static_cast<float>(d);
  return true;
}
