#pragma once
// Catalogue fields that hold two variants (a sensor with two quantities) are written as two
// texts joined by "|".
#include <QString>

// Without "|" in `source`, `resultat` := the whole source. Otherwise variant 1 gives the part
// before the first "|" and variant 2 the part after it, to the end of the text; any other
// variant number leaves `resultat` unchanged.
void ExtraitVariante(const QString& source, int variante, QString& resultat);
