#pragma once
// Reading back a number that the user typed in the program's display form: digits with the
// decimal separator, an optional exponent ("e", "E", ".10" or "x10"), an optional SI prefix
// letter and the unit, for example "12,5 mV", "2,5.10-3 m" or "3E2 k".
//
// The reader is the program's own: it accepts neither "inf", "nan" nor hexadecimal, and does
// not depend on the C locale.
#include <QString>
#include <cstdint>

// Result codes of ChaineVersNombre.
enum : std::uint8_t {
  kNombreLu = 0,            // read (or the text was empty)
  kExposantVide = 2,        // the exponent marker is not followed by anything
  kExposantIncorrect = 3,   // the exponent is not a whole number, or out of range
  kMantisseIncorrecte = 4,  // the mantissa is not a number
  kRienApresPrefixe = 5,    // nothing is left once the prefix and trailing characters go
};

// Reads texte into valeur; valeur is only written when the result is 0 and the text is not
// empty. unite is the unit that the box appends (may be empty): it is removed first, so that a
// unit such as "p", "T" or "Pa" is never taken for a prefix letter; the prefix letter is then
// looked for only among the letters that follow the number.
//
// With "," as the decimal separator, ".10" (like "x10") stands for "times ten to the power";
// with "." as the separator, ".10" is an ordinary decimal part ("1.105" is 1.105).
std::uint8_t ChaineVersNombre(const QString& texte, long double& valeur,
                              const QString& unite = QString());
