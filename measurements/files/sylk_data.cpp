#include "measurements/files/sylk_data.h"

#include <QList>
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
  lignes_ = std::max(lignes_, y);
}

void TBlocSylk::valeur(int x, int y, long double v) {
  sT_ += "C;X" + QByteArray::number(x) + ";Y" + QByteArray::number(y) + ";K" + TexteValeurSylk(v) + kFinEnregistrement;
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

std::vector<TCelluleSylk> LitSylk(const QByteArray& donnees) {
  std::vector<TCelluleSylk> cellules;
  for (const QByteArray& enregistrement : donnees.split('\n')) {
    QByteArray e = enregistrement;
    if (e.endsWith('\r')) e.chop(1);
    if (!e.startsWith("C;")) continue;
    TCelluleSylk c;
    bool valeurLue = false;
    qsizetype i = 2;
    while (i < e.size()) {
      // A field runs to the next single ";"; ";;" stands for one ";" inside it.
      QByteArray champ;
      while (i < e.size()) {
        if (e[i] == ';') {
          if (i + 1 < e.size() && e[i + 1] == ';') {
            champ += ';';
            i += 2;
            continue;
          }
          break;
        }
        champ += e[i++];
      }
      ++i;
      if (champ.isEmpty()) continue;
      const QByteArray reste = champ.mid(1);
      switch (champ[0]) {
        case 'X': c.x = reste.toInt(); break;
        case 'Y': c.y = reste.toInt(); break;
        case 'K':
          valeurLue = true;
          if (reste.startsWith('"')) {
            c.texte = true;
            c.t = platform::fromWindows1252(reste.mid(1, reste.endsWith('"') && reste.size() > 1 ? reste.size() - 2 : -1));
          } else {
            c.v = reste.toDouble();
          }
          break;
        default: break;
      }
    }
    if (valeurLue && c.x > 0 && c.y > 0) cellules.push_back(c);
  }
  return cellules;
}
