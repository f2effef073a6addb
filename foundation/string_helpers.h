#pragma once
// Spreadsheet column letters, ASCII upper case and ASCII digits.
#include <QString>

// Column number counted from 0 to letters: 0 "A", 25 "Z", 26 "AA", 701 "ZZ", 702 "AAA".
// A negative number gives "A".
QString NumeroVersColonne(int numero);
// The same in lower case; a negative number gives the empty text.
QString NumeroVersColonneMinuscule(int numero);
// The lower-case letters of the column after the given one: "A" gives "b", "Z" "aa", "AZ" "ba".
QString ColonneEnMinuscules(const QString& lettres);
// "a" to "z" become "A" to "Z"; every other character, accented letters included, is kept.
QString MajusculesAscii(const QString& texte);

// True for the ASCII digits 0 to 9 only (other scripts' digits are not part of a number here).
inline bool EstChiffreAscii(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
