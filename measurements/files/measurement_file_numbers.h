#pragma once
// The number texts of the measurement file, written and read without the process locale: the
// reals of the keyed lines, the values of the Bode and impedance points, the samples, and the
// integers.
#include <QByteArray>
#include <cstdint>

// A real of a keyed line: 23 characters, a sign position (blank or "-"), d.dddddddddddddd, "E",
// the exponent's sign and four digits; infinities and NaN as 19 or 20 blanks and "+Inf", "-Inf",
// "Nan".
QByteArray TexteReelPm(double v);
// A value of a Bode or impedance point line: the general form with up to 15 significant digits.
QByteArray TextePointPm(float v);
// A sample: the general form with 6 significant digits and "." (reelVersTexte).
QByteArray TexteEchantillonPm(float v);

// Reads a real written by any of the three forms above (blanks around it allowed, "." only);
// false when the text is no such number or lies beyond the double range.
bool LitReelPm(const QByteArray& texte, double& v);

// An integer in decimal.
QByteArray TexteEntierPm(std::int64_t v);
// Reads a 64-bit integer (blanks around it and a "+" allowed); false for anything else.
bool LitEntier64Pm(const QByteArray& texte, std::int64_t& v);
// The text without its leading and trailing blanks and TABs.
QByteArray SansBlancsPm(const QByteArray& t);
