#pragma once
// Rounding of values to a few significant digits before they are shown or used as settings:
// uncertainties, range limits, frequency steps, zoom factors. Free functions without state;
// most change their first argument in place. Rounding to nearest breaks ties to even, and the
// integer part of a value is its truncation toward zero.
//
// NaN and infinities (which reach these helpers because floating-point exceptions are masked)
// are returned unchanged at once.
#include <QString>

// u rounded up to one significant digit, keeping its sign: 0.0234 gives 0.03, 0.002 (as a
// single) 0.003, 1.4 gives 1 (1 to 10: nearest), 25.5 and 25 give 30. Below 1e-9: unchanged.
void ArrondiIncertitude(float& u);

// v rounded to one / two / n significant digits, toward plus infinity when versLeHaut is true,
// toward minus infinity otherwise. A mantissa within 0.05 % of a whole number counts as that
// number (2.0009 stays 2 upward). Magnitudes below 1e-9 are left unchanged. n is limited to 1..7.
void ArrondiUnChiffre(float& v, bool versLeHaut);
void ArrondiDeuxChiffres(float& v, bool versLeHaut);
void ArrondiNChiffres(float& v, int n, bool versLeHaut);

// x = mantisse × puissance, puissance a power of ten taken from the 10-digit exponent form of x
// (so 9.9999999999 gives the power 10). The mantissa keeps the sign of x. x = 0 gives the
// power 1 and the mantissa 0; NaN and infinities give the power 1 and the mantissa x.
void MantisseExposant(long double& mantisse, long double& puissance, long double x);

// x rounded to n significant digits, halves to even.
void ArrondiSignificatif(long double& x, int n);

// v becomes pas × round(v / pas). A step of 0 (or not finite) leaves v unchanged.
void ArrondiMultiple(float& v, float pas);

// The value moved toward plus infinity to one significant digit when that stays within
// `tolerance` percent of it, otherwise to two digits: with 5, 0.98 gives 1, 12345 gives 13000.
float ArrondiTolerance(float valeur, float tolerance);

// x raised to y for x > 0, else 0.
long double Puissance(long double x, long double y);
// 10 raised to y, computed as e^(y × ln 10).
long double PuissanceDix(long double y);

// The text of a number (as the general form writes it) rounded to n significant digits by
// working on its characters: "1,10000002384186" gives "1,1", "2" gives "2,0", "15,7" gives "16,"
// (the separator stays after the integer digits). Exponent notation is expanded; a text that is
// not a number is returned upper-cased and otherwise unchanged.
QString NormaliseChaineNombre(const QString& texte, int n);
