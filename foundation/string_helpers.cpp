#include "foundation/string_helpers.h"

#include <algorithm>
#include <limits>

namespace {

// k counted from 1 ("A" = 1, "Z" = 26, "AA" = 27); nothing for k <= 0.
QString Lettres(long long k, char16_t premiere) {
  QString lettres;
  while (k > 0) {
    lettres.prepend(QChar(static_cast<char16_t>(premiere + (k - 1) % 26)));
    k = (k - 1) / 26;
  }
  return lettres;
}

}  // namespace

QString NumeroVersColonne(int numero) {
  return Lettres(std::max(static_cast<long long>(numero) + 1, 1LL), u'A');
}

QString NumeroVersColonneMinuscule(int numero) {
  return Lettres(std::max(static_cast<long long>(numero) + 1, 0LL), u'a');
}

QString ColonneEnMinuscules(const QString& lettres) {
  // Read in base 26 with "a" = 1 .. "z" = 26, the last letter the units. Columns that long
  // do not exist: the value stops growing at the largest column number.
  constexpr long long kPlafond = std::numeric_limits<int>::max();
  long long valeur = 0;
  for (const QChar c : lettres.toLower()) {
    valeur = valeur * 26 + (static_cast<long long>(c.unicode()) - u'a' + 1);
    valeur = std::clamp(valeur, -kPlafond, kPlafond);
  }
  return NumeroVersColonneMinuscule(static_cast<int>(valeur));
}

QString MajusculesAscii(const QString& texte) {
  QString resultat = texte;
  for (QChar& c : resultat)
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
      c = QChar(static_cast<char16_t>(c.unicode() - 32));
  return resultat;
}
