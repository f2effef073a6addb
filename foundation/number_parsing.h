#pragma once
// Reading back a number that the user typed in the program's display form: digits with the
// decimal separator, an optional exponent ("e", "E", ".10" or "x10"), an optional SI prefix
// letter and the unit, for example "12,5 mV", "2,5.10-3 m" or "3E2 k".
//
// The reader is the program's own: it accepts neither "inf", "nan" nor hexadecimal, and does
// not depend on the C locale.
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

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
// with "." as the separator, ".10" is an ordinary decimal part ("1.105" is 1.105), a thousands
// separator "," is dropped ("1,000" is 1000, "12,345.6" is 12345.6, see SeparateursDeMilliers)
// and, without a ".", the first other "," is the decimal separator ("1,5" is 1.5).
std::uint8_t ChaineVersNombre(const QString& texte, long double& valeur,
                              const QString& unite = QString());

// The value typed into a box, as every box of the program reads it when Enter is released: the
// text read by ChaineVersNombre, nothing when the text is empty or refused. A number beyond what
// a single holds (the reader takes the extended range: "1e999") is held at the largest single
// of its sign, so that the box's range clamps it as any other value beyond it.
std::optional<long double> ValeurSaisie(const QString& texte, const QString& unite = QString());

// The thousands separators of a number typed where "." is the decimal separator (the English
// interface): each "," that follows a digit, with exactly three digits after it and then
// anything but a digit or a "," (the end, a ".", an exponent, a prefix letter, the unit), or
// then another such ",". None after a "." or an exponent "E", "e". Their positions in s, in
// order. "1,000" and "12,345.6" have one; "1,5", "1,2345" and "2,5.10-1" none.
std::vector<qsizetype> SeparateursDeMilliers(const QString& s);
