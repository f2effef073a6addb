#pragma once
// Number helpers shared by the whole program: the SI prefix tables, the decimal separator,
// the larger/smaller-of helpers and their rounding to pixel coordinates. The formatter, the
// rounding helpers and the parser build on these.
#include <QChar>
#include <QString>
#include <array>
#include <cstdint>

// Prefix letters and factors, indexed from -5 ("f", 1e-15) to 4 ("T", 1e12); index 0 is the
// empty prefix and the factor 1. Use PrefixeSI(i) / FacteurPrefixe(i) with the signed index.
constexpr int kIndexPrefixeMin = -5;
constexpr int kIndexPrefixeMax = 4;
extern const std::array<QString, 10> PrefixesSI;          // [i + 5]
extern const std::array<long double, 10> FacteursPrefixes;  // [i + 5]
inline const QString& PrefixeSI(int index) { return PrefixesSI[static_cast<std::size_t>(index + 5)]; }
inline long double FacteurPrefixe(int index) { return FacteursPrefixes[static_cast<std::size_t>(index + 5)]; }

// The decimal separator of every number shown or typed: a one-character copy of the locale's,
// taken once at start-up by InitialiseSeparateurDecimal. Tests set it directly.
extern QChar SeparateurDecimal;
void InitialiseSeparateurDecimal();

// a when a >= b, otherwise b (equal values give the first argument).
double MaxReel(double a, double b);
// b when b < a, otherwise a.
double MinReel(double a, double b);
// 1, 0 or -1.
int SigneReel(float x);
// The larger / smaller of two singles, rounded to the nearest 32-bit integer (halves to even).
std::int32_t ArrondiMax(float a, float b);
std::int32_t ArrondiMin(float a, float b);
// The same on extended reals, rounded to a 64-bit integer.
std::int64_t ArrondiMaxEtendu(long double a, long double b);
std::int64_t ArrondiMinEtendu(long double a, long double b);
