#pragma once
// Number formats of the Telmar board's questions and replies.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace telmar {

// Upper-case hexadecimal with at least `chiffres` digits (more when the value needs them); a
// negative value gives the eight digits of its 32-bit two's complement.
std::string Hexa(std::int64_t valeur, int chiffres);

// Decimal text without sign or padding.
std::string Decimal(std::int64_t valeur);

// A period in seconds as the board reads it: at least five integer digits, the separator, then
// seven decimals (halves to even on the last one).
std::string FormatePeriode(double secondes, char separateur);

// The decimal separator of the process's current locale settings.
char SeparateurDecimalLocal();

// A real as the locale's standard conversion writes it: up to 15 significant digits, trailing
// zeros dropped, fixed notation from 1e-5 up to 15 integer digits, otherwise a mantissa, "E" and
// the exponent without sign or leading zeros ("1.5E-6", "1E20").
std::string TexteReel(double valeur, char separateur);
// A real written with the given decimal separator (blanks around it allowed, an exponent too);
// nothing when the text is not one or the value is not finite.
std::optional<double> LitReel(std::string_view texte, char separateur);

// A value in hexadecimal (1 to 8 digits, either case, nothing else); nothing when the text is not
// one or the value does not fit a positive 32-bit integer.
std::optional<std::int32_t> LitHexa(std::string_view texte);

}  // namespace telmar
