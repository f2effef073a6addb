#pragma once
// Number helpers shared by the whole program: the SI prefix tables, the decimal separator,
// the larger/smaller-of helpers and their rounding to pixel coordinates, and the formatter that
// writes every number the program shows. The rounding helpers (rounding.h) and the parser build
// on these.
#include <QChar>
#include <QString>
#include <array>
#include <cstdint>

// Prefix letters and factors, indexed from -5 ("f", 1e-15) to 4 ("T", 1e12); index 0 is the
// empty prefix and the factor 1. Use PrefixeSI(i) / FacteurPrefixe(i) with the signed index.
constexpr int kIndexPrefixeMin = -5;
constexpr int kIndexPrefixeMax = 4;
extern const std::array<QString, 10> PrefixesSI;            // [i + 5]
extern const std::array<long double, 10> FacteursPrefixes;  // [i + 5]
inline const QString& PrefixeSI(int index) {
  return PrefixesSI[static_cast<std::size_t>(index + 5)];
}
inline long double FacteurPrefixe(int index) {
  return FacteursPrefixes[static_cast<std::size_t>(index + 5)];
}

// The decimal separator of every number shown or typed: a one-character copy of the locale's,
// taken once at start-up by InitialiseSeparateurDecimal. Tests set it directly.
extern QChar SeparateurDecimal;
void InitialiseSeparateurDecimal();

// a when a >= b, otherwise b (equal values give the first argument).
double MaxReel(double a, double b);
// b when b < a, otherwise a.
double MinReel(double a, double b);
// 1 when x > 0, -1 when x < 0, otherwise 0 (for 0, -0 and NaN, which is neither).
int SigneReel(float x);
// The larger / smaller of two singles, rounded to the nearest 32-bit integer (halves to even).
std::int32_t ArrondiMax(float a, float b);
std::int32_t ArrondiMin(float a, float b);
// The same on extended reals, rounded to a 64-bit integer.
std::int64_t ArrondiMaxEtendu(long double a, long double b);
std::int64_t ArrondiMinEtendu(long double a, long double b);

// ---- Conversions to single precision ------------------------------------------------------------

// x converted to a 32-bit single the way the arithmetic unit stores it with exceptions masked:
// magnitudes beyond the single range become infinities of the same sign (C++ leaves that
// conversion undefined), NaN stays NaN, everything else is rounded to nearest.
float VersSimple(long double x);
// The sign the formatter uses: SigneReel of x converted to a single. A magnitude below the
// smallest single counts as 0; a magnitude beyond the largest single keeps its sign.
int SigneSimple(long double x);

// ---- Powers of ten ------------------------------------------------------------------------------

// 10 raised to k, exact for 0 <= k <= 27, correctly rounded for -27 <= k < 0.
long double PuissanceDixEntiere(int k);
// x × 10^k, without letting the factor itself overflow or underflow.
long double MultipliePuissanceDix(long double x, int k);

// ---- Texts of numbers ---------------------------------------------------------------------------

// The general form of v with `precision` significant digits (brought into 2..18) and at least
// `chiffresExposant` exponent digits (above 4 counts as 0), written with `separateur`:
// rounded halves away from zero, fixed notation while the count E of digits before the point
// lies in -3..precision, otherwise "d,dddE-x" (no "+" on the exponent). No trailing zeros.
// Negative values get a leading "-"; NaN gives "NAN", infinities "INF" and "-INF".
QString FormeGenerale(long double v, int precision, int chiffresExposant, QChar separateur);
// The same with the program's separator.
QString FormeGenerale(long double v, int precision, int chiffresExposant);

// The decimal exponent of x written in the exponent form with `precision` significant digits,
// rounded halves away from zero: ExposantFormeExponentielle(9.996, 3) = 1. 0 for x = 0 and for
// NaN and infinities; the sign of x does not matter.
int ExposantFormeExponentielle(long double x, int precision);
// The exponent form with 3 significant digits.
int ExposantDecimal(long double x);

// The formatter of every number shown: the digit count a, the mode (0, 4, 5, 6 or 7) and the
// value. Prefixed modes end with a blank and the SI prefix letter, so that callers append the
// unit ("1,50 m" + "V"). Mode 0 writes the magnitude rounded to a whole number. A negative
// value (sign taken from its single-precision conversion) gets a leading "-". Values beyond a
// 64-bit integer in mode 0 are written in mode 4's form. An unknown mode gives an empty text.
QString FormateNombre(int a, int mode, long double x);
// Engineering form with an SI prefix and six significant digits, padded to a; "0 " for zero.
QString NombreAvecPrefixe(int a, long double x);
// A measured value with its uncertainty u, both with the same prefix and unit:
// "12,3 V ± 0,1 V". The value keeps its digits down to the leading digit of u (cut, not rounded).
// A value below a tenth of u is a zero in u's prefix: "0,00 mV ± 50,0 mV" (one blank before a
// unit without a prefix: "0,00 V ± 5,00 V").
QString FormateValeurIncertitude(const QString& unite, long double x, float u);

#include "foundation/rounding.h"
