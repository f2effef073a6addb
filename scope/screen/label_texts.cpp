#include "scope/screen/label_texts.h"

#include "foundation/numbers.h"

QString reelVersTexte5(float x) { return FormeGenerale(static_cast<long double>(x), 5, 3); }

void SupprimeJusquaBarre(QString& s) {
  const qsizetype barre = s.indexOf(QLatin1Char('/'));
  if (barre < 0) return;
  // The slash and the character after it (usually a blank) go too; a slash at the very end
  // leaves an empty text.
  s.remove(0, barre + 2);
}

void SupprimeCrochets(QString& s) {
  const qsizetype ouvrant = s.indexOf(QLatin1Char('['));
  if (ouvrant < 0) return;
  s.remove(ouvrant, 1);
  const qsizetype fermant = s.indexOf(QLatin1Char(']'));
  if (fermant >= 0) s.remove(fermant, 1);
}
