/*
 * Splits a two-variant text at its first bar: "a|b|c" gives "a" for variant 1, "b|c" for variant
 * 2.
 */
#include "devices/waveforms/text_variants.h"

void ExtraitVariante(const QString& source, int variante, QString& resultat) {
  const qsizetype barre = source.indexOf(QLatin1Char('|'));
  if (barre < 0) {
    resultat = source;
  } else if (variante == 1) {
    resultat = source.left(barre);
  } else if (variante == 2) {
    resultat = source.mid(barre + 1);
  }
}
