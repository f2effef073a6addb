#include "measurements/files/sylk_data.h"

#include <algorithm>
#include <cmath>

#include "foundation/numbers.h"
#include "platform/windows1252.h"

namespace {

const QByteArray kFinEnregistrement = QByteArrayLiteral("\r\n");

}  // namespace

QByteArray TexteValeurSylk(long double valeur) {
  const double v = VersSimple(valeur);
  const double a = std::fabs(v);
  // Fixed notation from 0.00001 on while at most 6 digits stand before the point; otherwise
  // the scientific form with at least two exponent digits.
  if (std::isfinite(v) && v != 0 && a >= 0.00001 && FormeGenerale(v, 6, 2, QLatin1Char('.')).contains(QLatin1Char('E'))) {
    const int avant = static_cast<int>(std::floor(std::log10(a))) + 1;
    if (avant <= 6) {
      QByteArray t = QByteArray::number(v, 'f', std::max(0, 6 - avant));
      if (t.contains('.')) {
        while (t.endsWith('0')) t.chop(1);
        if (t.endsWith('.')) t.chop(1);
      }
      return t;
    }
  }
  return FormeGenerale(v, 6, 2, QLatin1Char('.')).toLatin1();
}

void TBlocSylk::texte(int x, int y, const QString& t) {
  // Inside a field ";" is written twice, so that a name cannot end the record; a line break
  // would start another record and becomes a blank.
  QString propre = t;
  propre.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  QByteArray octets = platform::toWindows1252(propre);
  octets.replace(";", ";;");
  sT_ += "C;X" + QByteArray::number(x) + ";Y" + QByteArray::number(y) + ";K\"" + octets + "\"" + kFinEnregistrement;
  cellules_.push_back({x, y, true, propre, 0});
  lignes_ = std::max(lignes_, y);
}

void TBlocSylk::valeur(int x, int y, long double v) {
  const QByteArray texte = TexteValeurSylk(v);
  sT_ += "C;X" + QByteArray::number(x) + ";Y" + QByteArray::number(y) + ";K" + texte + kFinEnregistrement;
  cellules_.push_back({x, y, false, {}, texte.toDouble()});
  lignes_ = std::max(lignes_, y);
}

QByteArray DonneesSYLKCalc(const QByteArray& enregistrements) {
  QByteArray d = QByteArrayLiteral("ID;PSCALC3") + kFinEnregistrement + enregistrements;
  d += QByteArray(8, '"');
  d += '\xEE';
  d += '\xFE';
  d += '\0';
  return d;
}
