#include "telmar/wire_format.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/numerics.h"

namespace telmar {

std::string Hexa(std::int64_t valeur, int chiffres) {
  char texte[32];
  if (valeur < 0) {
    std::snprintf(texte, sizeof texte, "%08X", static_cast<std::uint32_t>(valeur));
  } else {
    std::snprintf(texte, sizeof texte, "%0*llX", chiffres, static_cast<unsigned long long>(valeur));
  }
  return texte;
}

std::string Decimal(std::int64_t valeur) { return std::to_string(valeur); }

std::string FormatePeriode(double secondes, char separateur) {
  constexpr std::int64_t kDixMillionieme = 10'000'000;
  // Tenths of microseconds (saturated far beyond any period of the board).
  const long double echelle = static_cast<long double>(std::fabs(secondes)) * kDixMillionieme;
  const std::int64_t unites = platform::Round(echelle);
  char texte[48];
  std::snprintf(texte, sizeof texte, "%s%05lld%c%07lld", secondes < 0 && unites != 0 ? "-" : "",
                static_cast<long long>(unites / kDixMillionieme), separateur,
                static_cast<long long>(unites % kDixMillionieme));
  return texte;
}

char SeparateurDecimalLocal() {
  const std::lconv* conventions = std::localeconv();
  if (conventions == nullptr || conventions->decimal_point == nullptr ||
      conventions->decimal_point[0] == '\0') {
    return '.';
  }
  return conventions->decimal_point[0];
}

std::optional<std::int32_t> LitHexa(std::string_view texte) {
  if (texte.empty() || texte.size() > 8) return std::nullopt;
  std::uint32_t valeur = 0;
  for (char c : texte) {
    int chiffre = 0;
    if (c >= '0' && c <= '9') {
      chiffre = c - '0';
    } else if (c >= 'A' && c <= 'F') {
      chiffre = c - 'A' + 10;
    } else if (c >= 'a' && c <= 'f') {
      chiffre = c - 'a' + 10;
    } else {
      return std::nullopt;
    }
    valeur = valeur * 16 + static_cast<std::uint32_t>(chiffre);
  }
  if (valeur > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(valeur);
}

}  // namespace telmar
