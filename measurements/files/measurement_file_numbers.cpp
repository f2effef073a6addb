/*
 * Converts reals and integers between C++ values and the byte texts of the measurement file. The
 * writers give either a fixed-width scientific form or the general form made by FormeGenerale. The
 * readers strip blanks and TABs, drop a leading "+", let std::from_chars parse the rest and accept
 * it when the parse reaches the last byte. Reals also pass a grammar check before the parse, and a
 * result out of the double range is sorted into overflow or underflow by the order of magnitude of
 * the text.
 */
#include "measurements/files/measurement_file_numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "foundation/numbers.h"

namespace {

bool EstBlancPm(char c) { return c == ' ' || c == '\t'; }

}  // namespace

QByteArray TexteEntierPm(std::int64_t v) { return QByteArray::number(static_cast<qlonglong>(v)); }

QByteArray SansBlancsPm(const QByteArray& t) {
  qsizetype a = 0, b = t.size();
  while (a < b && EstBlancPm(t[a])) ++a;
  while (b > a && EstBlancPm(t[b - 1])) --b;
  return t.mid(a, b - a);
}

namespace {

// The number grammar of the file: sign, digits, optionally "." and digits, optionally an
// exponent; at least one digit before the exponent.
bool GrammaireReelPm(const QByteArray& t) {
  qsizetype i = 0;
  const qsizetype n = t.size();
  if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
  int chiffres = 0;
  while (i < n && t[i] >= '0' && t[i] <= '9') ++i, ++chiffres;
  if (i < n && t[i] == '.') {
    ++i;
    while (i < n && t[i] >= '0' && t[i] <= '9') ++i, ++chiffres;
  }
  // Digits before and after the point share one count, so "5." and ".5" pass while ".", "-" and
  // "E5" fail.
  if (chiffres == 0) return false;
  if (i < n && (t[i] == 'E' || t[i] == 'e')) {
    ++i;
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    int exposant = 0;
    while (i < n && t[i] >= '0' && t[i] <= '9') ++i, ++exposant;
    if (exposant == 0) return false;
  }
  return i == n;
}

// The decimal order of magnitude of a number of the file's grammar (sign removed): the power
// of ten of its first significant digit plus one, 0 for zero.
std::int64_t OrdreDeGrandeurPm(const QByteArray& t) {
  // An absent letter gives -1, so the larger index is that of the letter present, or -1 when there
  // is no exponent.
  const qsizetype e = std::max(t.indexOf('E'), t.indexOf('e'));
  const QByteArray mantisse = e < 0 ? t : t.left(e);
  std::int64_t exposant = 0;
  if (e >= 0) {
    QByteArray x = t.mid(e + 1);
    if (x.startsWith('+')) x.remove(0, 1);
    const auto r = std::from_chars(x.constData(), x.constData() + x.size(), exposant);
    // from_chars leaves the variable unchanged on overflow, so a huge exponent with the sign of
    // the text replaces it and outweighs the digit count of the mantissa.
    if (r.ec == std::errc::result_out_of_range) exposant = x.startsWith('-') ? -(std::int64_t{1} << 40) : (std::int64_t{1} << 40);
  }
  const qsizetype point = mantisse.indexOf('.');
  const QByteArray entiere = (point < 0 ? mantisse : mantisse.left(point));
  qsizetype premier = 0;
  while (premier < entiere.size() && (entiere[premier] < '1' || entiere[premier] > '9')) ++premier;
  // "12.5E3" gives 2 + 3 = 5; a leading "-" is skipped along with the leading zeros.
  if (premier < entiere.size()) return static_cast<std::int64_t>(entiere.size() - premier) + exposant;
  const QByteArray fraction = point < 0 ? QByteArray() : mantisse.mid(point + 1);
  qsizetype zeros = 0;
  while (zeros < fraction.size() && fraction[zeros] == '0') ++zeros;
  if (zeros == fraction.size()) return 0;
  // "0.0012" has two zeros after the point and gives -2.
  return -static_cast<std::int64_t>(zeros) + exposant;
}

}  // namespace

bool LitEntier64Pm(const QByteArray& texte, std::int64_t& v) {
  QByteArray t = SansBlancsPm(texte);
  if (t.startsWith('+')) t.remove(0, 1);
  if (t.isEmpty()) return false;
  const char* debut = t.constData();
  const char* fin = debut + t.size();
  const auto r = std::from_chars(debut, fin, v);
  // "12abc" is refused here although v already holds 12, so v counts only when the result is true.
  return r.ec == std::errc() && r.ptr == fin;
}


QByteArray TexteReelPm(double v) {
  if (std::isnan(v)) return QByteArray(20, ' ') + "Nan";
  if (std::isinf(v)) return QByteArray(19, ' ') + (v > 0 ? "+Inf" : "-Inf");
  char tampon[64];
  const auto r = std::to_chars(tampon, tampon + sizeof tampon, v, std::chars_format::scientific, 14);
  const QByteArray t(tampon, r.ptr - tampon);  // "-d.ddddddddddddddesxx"
  const qsizetype e = t.indexOf('e');
  QByteArray mantisse = t.left(e);
  const int exposant = t.mid(e + 1).toInt();
  const bool negatif = mantisse.startsWith('-');
  if (negatif) mantisse.remove(0, 1);
  // Zero, also -0, has the blank sign.
  const bool signeMoins = negatif && v != 0.0;
  // -1234.5 becomes "-1.23450000000000E+0003": the two or three exponent digits of to_chars are
  // padded to four, which keeps the width at 23.
  return (signeMoins ? "-" : " ") + mantisse + 'E' + (exposant < 0 ? '-' : '+') +
         QByteArray::number(std::abs(exposant)).rightJustified(4, '0');
}

QByteArray TextePointPm(float v) { return FormeGenerale(v, 15, 0, QLatin1Char('.')).toLatin1(); }

QByteArray TexteEchantillonPm(float v) { return FormeGenerale(v, 6, 2, QLatin1Char('.')).toLatin1(); }

bool LitReelPm(const QByteArray& texte, double& v) {
  QByteArray t = SansBlancsPm(texte);
  // The texts the writers give infinities and NaN read back as such.
  if (t == "+Inf" || t == "INF") return v = std::numeric_limits<double>::infinity(), true;
  if (t == "-Inf" || t == "-INF") return v = -std::numeric_limits<double>::infinity(), true;
  if (t == "Nan" || t == "NAN") return v = std::numeric_limits<double>::quiet_NaN(), true;
  // from_chars would also take words such as "inf", so the grammar has to refuse them first.
  if (!GrammaireReelPm(t)) return false;
  if (t.startsWith('+')) t.remove(0, 1);
  double x = 0;
  const char* debut = t.constData();
  const char* fin = debut + t.size();
  const auto r = std::from_chars(debut, fin, x, std::chars_format::general);
  if (r.ptr != fin) return false;
  // Below the smallest double the value is 0; above the largest it is no number of the file.
  if (r.ec == std::errc::result_out_of_range) {
    // from_chars reports both directions with the same code: "1E400" has order 401 and is refused,
    // "1E-400" has order -399 and reads as 0.
    if (OrdreDeGrandeurPm(t) > 0) return false;
    x = 0;
  } else if (r.ec != std::errc()) {
    return false;
  }
  v = x;
  return true;
}
