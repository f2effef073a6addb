#pragma once
// Small text helpers of the acquisition, analysis and measurement code: a short text of a real,
// and the trimming of quantity labels ("Tension / V", "Re[H]").
#include <QString>

// x in the general form with 5 significant digits and at least 3 exponent digits, with the
// program's decimal separator: 1234.5678 gives "1234,6" with ',' as separator.
QString reelVersTexte5(float x);

// When s holds a '/', removes everything up to the first one and the character right after it
// ("Tension / V" becomes "V"); otherwise s is unchanged.
void SupprimeJusquaBarre(QString& s);

// When s holds a '[', removes the first '[' and then the first ']' left, if any ("Re[H]" becomes
// "ReH"); a text without '[' is unchanged.
void SupprimeCrochets(QString& s);
