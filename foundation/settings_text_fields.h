#pragma once
// The fields of the one-line settings texts (the scope's and the generators'): every field is
// followed by "|"; an int in decimal, a real in the general form with up to 15 significant
// digits of its single value, a bool as "TRUE" or "FALSE". The decimal separator is always "."
// in the stored text: the writers replace the program's separator by it at the end, and the
// readers turn "." into the program's separator before a field is read.
#include <QString>
#include <cstdint>

// The text of a real field with the program's separator ("0.100000001490116" for the single
// 0.1 under ".").
QString TexteReelReglage(float v);
inline QString TexteBooleenReglage(bool b) { return b ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); }

// A decimal integer within the 32-bit range, nothing else.
bool LitEntierTexte(const QString& t, std::int32_t& v);

// A real written with the program's separator, with an optional exponent; it must fit a single
// and be finite ("inf", "nan" and hexadecimal forms are refused).
bool LitReelTexte(QString t, float& v);

// A bool field is true exactly when it reads "TRUE".
inline bool LitBooleenTexte(const QString& t) { return t == QStringLiteral("TRUE"); }
