/*
 * Turns numbers into text and back; the readers return nullopt for text they cannot take whole.
 * TexteReel and LitReel work with a point inside: the caller's separator is put in last when
 * writing and replaced before parsing when reading.
 */
#include "telmar/wire_format.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/numerics.h"

namespace telmar {

// The width applies only from zero up: Hexa(10, 4) gives 000A, while -1 gives FFFFFFFF, which
// LitHexa refuses.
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

// Works on a whole count of units, so the locale's decimal point plays no part: 0.00025 s is 2500
// units and, with a point, gives 00000.0002500. The minus sign is dropped when the count rounds to
// zero.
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

std::string TexteReel(double valeur, char separateur) {
  // Infinities and NaN leave here because their printed form has no E to search for; negative zero
  // gives 0.
  if (valeur == 0.0 || !std::isfinite(valeur)) return valeur == 0.0 ? "0" : "NAN";
  constexpr int kChiffres = 15;
  char scientifique[64];
  std::snprintf(scientifique, sizeof scientifique, "%.*E", kChiffres - 1, valeur);
  const std::string_view texte(scientifique);
  const std::size_t e = texte.find('E');
  // Read from the rounded text, so a value that rounds up to the next power of ten gets its
  // decimals from the new exponent. 1234.5 has exponent 3, hence 11 decimals, trimmed back to
  // 1234.5.
  const int exposant = std::atoi(scientifique + e + 1);
  std::string resultat;
  if (exposant < kChiffres && std::fabs(valeur) >= 1e-5) {
    char fixe[96];
    std::snprintf(fixe, sizeof fixe, "%.*f", std::max(0, kChiffres - 1 - exposant), valeur);
    resultat = fixe;
    // Without a point the trailing zeros are integer digits and must stay.
    if (resultat.find('.') != std::string::npos) {
      resultat.erase(resultat.find_last_not_of('0') + 1);
      if (resultat.back() == '.') resultat.pop_back();
    }
  } else {
    std::string mantisse(texte.substr(0, e));
    mantisse.erase(mantisse.find_last_not_of('0') + 1);
    if (mantisse.back() == '.') mantisse.pop_back();
    resultat = mantisse + "E" + std::to_string(exposant);
  }
  std::replace(resultat.begin(), resultat.end(), '.', separateur);
  return resultat;
}

std::optional<double> LitReel(std::string_view texte, char separateur) {
  const std::size_t debut = texte.find_first_not_of(' ');
  if (debut == std::string_view::npos) return std::nullopt;
  texte = texte.substr(debut, texte.find_last_not_of(' ') - debut + 1);
  std::string normal(texte);
  if (separateur != '.') {
    if (normal.find('.') != std::string::npos) return std::nullopt;
    std::replace(normal.begin(), normal.end(), separateur, '.');
  }
  // from_chars accepts no leading plus.
  if (!normal.empty() && normal.front() == '+') normal.erase(0, 1);
  double valeur = 0.0;
  const char* fin = normal.data() + normal.size();
  const auto [position, erreur] =
      std::from_chars(normal.data(), fin, valeur, std::chars_format::general);
  // from_chars may stop before the end or read inf and nan, so both are tested.
  if (erreur != std::errc() || position != fin || !std::isfinite(valeur)) return std::nullopt;
  return valeur;
}

std::optional<std::int32_t> LitHexa(std::string_view texte) {
  // Eight digits fill 32 bits exactly, so the sum below cannot overflow; 80000000 and above are
  // refused at the end.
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
