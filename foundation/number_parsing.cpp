#include "foundation/number_parsing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstdint>
#include <optional>

#include "foundation/numbers.h"
#include "foundation/string_helpers.h"

namespace {


QString sansBlancs(const QString& texte) {
  QString s;
  s.reserve(texte.size());
  for (QChar c : texte)
    if (!c.isSpace()) s.append(c);
  return s;
}

// Index (-5 .. 4) of a prefix letter, or nothing; the empty prefix never matches.
std::optional<int> indexPrefixe(QChar c) {
  for (int i = kIndexPrefixeMin; i <= kIndexPrefixeMax; ++i) {
    const QString& lettre = PrefixeSI(i);
    if (lettre.size() == 1 && lettre.front() == c) return i;
  }
  return std::nullopt;
}

// A whole number: optional sign, then at least one decimal digit. Values that cannot be an
// exponent of an extended real (far beyond ±5000) are refused without being accumulated.
std::optional<int> lisExposant(const QString& s) {
  qsizetype i = 0;
  bool negatif = false;
  if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) {
    negatif = s[i] == QLatin1Char('-');
    ++i;
  }
  if (i == s.size()) return std::nullopt;
  constexpr int kPlafond = 100'000;
  int valeur = 0;
  for (; i < s.size(); ++i) {
    if (!EstChiffreAscii(s[i])) return std::nullopt;
    if (valeur < kPlafond) valeur = valeur * 10 + (s[i].unicode() - u'0');
  }
  return negatif ? -valeur : valeur;
}

// A decimal mantissa: optional sign, digits, optional separator and digits, at least one
// digit in all. Kept as up to 19 significant digits and a power of ten.
struct Mantisse {
  bool negative = false;
  std::uint64_t chiffres = 0;
  int exposant10 = 0;
};

std::optional<Mantisse> lisMantisse(const QString& s, QChar separateur) {
  Mantisse m;
  qsizetype i = 0;
  if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) {
    m.negative = s[i] == QLatin1Char('-');
    ++i;
  }
  int nombreChiffres = 0;
  int significatifs = 0;
  bool apresSeparateur = false;
  for (; i < s.size(); ++i) {
    const QChar c = s[i];
    if (c == separateur && !apresSeparateur) {
      apresSeparateur = true;
      continue;
    }
    if (!EstChiffreAscii(c)) return std::nullopt;
    ++nombreChiffres;
    const int chiffre = c.unicode() - u'0';
    if (significatifs == 0 && chiffre == 0) {
      if (apresSeparateur) --m.exposant10;  // leading zeros of the decimals
      continue;
    }
    if (significatifs < 19) {
      m.chiffres = m.chiffres * 10 + static_cast<std::uint64_t>(chiffre);
      ++significatifs;
      if (apresSeparateur) --m.exposant10;
    } else if (!apresSeparateur) {
      ++m.exposant10;  // integer digits beyond the 19th only scale the value
    }
  }
  if (nombreChiffres == 0) return std::nullopt;
  return m;
}

}  // namespace

std::optional<long double> ValeurSaisie(const QString& texte, const QString& unite) {
  long double v = 0;
  if (texte.trimmed().isEmpty() || ChaineVersNombre(texte, v, unite) != kNombreLu || std::isnan(v))
    return std::nullopt;
  constexpr long double kPlusGrandSimple = std::numeric_limits<float>::max();
  return std::clamp(v, -kPlusGrandSimple, kPlusGrandSimple);
}

std::vector<qsizetype> SeparateursDeMilliers(const QString& s) {
  // The mantissa's commas: up to the first ".", "E" or "e".
  qsizetype fin = s.size();
  for (qsizetype i = 0; i < s.size(); ++i)
    if (s[i] == QLatin1Char('.') || s[i] == QLatin1Char('E') || s[i] == QLatin1Char('e')) {
      fin = i;
      break;
    }
  // From the last comma back, as each one depends on the one after it.
  std::vector<qsizetype> groupes;
  bool suivanteEstUnGroupe = false;
  qsizetype suivante = -1;
  for (qsizetype i = fin - 1; i >= 0; --i) {
    if (s[i] != QLatin1Char(',')) continue;
    bool groupe = i >= 1 && EstChiffreAscii(s[i - 1]);
    for (qsizetype k = 1; groupe && k <= 3; ++k) groupe = i + k < s.size() && EstChiffreAscii(s[i + k]);
    if (groupe && i + 4 < s.size()) {
      const QChar apres = s[i + 4];
      groupe = !EstChiffreAscii(apres) && (apres != QLatin1Char(',') || (suivante == i + 4 && suivanteEstUnGroupe));
    }
    if (groupe) groupes.insert(groupes.begin(), i);
    suivante = i;
    suivanteEstUnGroupe = groupe;
  }
  return groupes;
}

std::uint8_t ChaineVersNombre(const QString& texte, long double& valeur, const QString& unite) {
  if (texte.isEmpty()) return kNombreLu;
  QString s = sansBlancs(texte);
  const QChar separateur = SeparateurDecimal;
  const bool pointSeparateur = separateur == QLatin1Char('.');

  // The unit goes first, where it ends the text ("12 V3" is not a number in volts).
  const QString unit = sansBlancs(unite);
  if (!unit.isEmpty() && s.endsWith(unit)) s.chop(unit.size());

  // With "." as the separator, the thousands separators go, and the first other "," of the
  // mantissa is the decimal separator when it holds no ".".
  if (pointSeparateur) {
    const std::vector<qsizetype> groupes = SeparateursDeMilliers(s);
    for (auto i = groupes.rbegin(); i != groupes.rend(); ++i) s.remove(*i, 1);
    const qsizetype virgule = s.indexOf(QLatin1Char(','));
    const qsizetype point = s.indexOf(QLatin1Char('.'));
    if (virgule >= 0 && point < 0) s[virgule] = QLatin1Char('.');
  }

  // "x" and "E" stand for "." and "e". With "." as the decimal separator an "x" stays until
  // the exponent markers are looked for, so that "2x10-3" keeps its meaning.
  const qsizetype iE = s.indexOf(QLatin1Char('E'));
  if (iE >= 0) s[iE] = QLatin1Char('e');
  if (!pointSeparateur) {
    const qsizetype iX = s.indexOf(QLatin1Char('x'));
    if (iX >= 0) s[iX] = QLatin1Char('.');
  }

  // The prefix letter: the first prefix letter among the characters that follow the last
  // digit (those between the number and the unit).
  int prefixe = 0;
  {
    qsizetype debutQueue = s.size();
    while (debutQueue > 0 && !EstChiffreAscii(s[debutQueue - 1])) --debutQueue;
    for (qsizetype i = debutQueue; i < s.size(); ++i) {
      if (const auto index = indexPrefixe(s[i])) {
        prefixe = *index;
        s.truncate(i);
        break;
      }
    }
  }

  // Trailing characters that are not digits: a unit, a separator, an "e" or a "-".
  while (s.size() >= 2 && !EstChiffreAscii(s.back())) s.chop(1);
  if (s.isEmpty()) return kRienApresPrefixe;

  if (pointSeparateur) {
    qsizetype i = s.indexOf(QLatin1String("x10"));
    if (i >= 0) {
      s.replace(i, 3, QLatin1Char('e'));
    } else if ((i = s.indexOf(QLatin1Char('x'))) >= 0) {
      s[i] = QLatin1Char('.');
    }
  } else {
    qsizetype i = s.indexOf(QLatin1String(".10"));
    if (i < 0) i = s.indexOf(QLatin1String("x10"));
    if (i >= 0) s.replace(i, 3, QLatin1Char('e'));
  }

  int exposant = 0;
  const qsizetype iExposant = s.indexOf(QLatin1Char('e'));
  if (iExposant >= 0) {
    const QString texteExposant = s.mid(iExposant + 1);
    if (texteExposant.isEmpty()) return kExposantVide;
    const auto lu = lisExposant(texteExposant);
    if (!lu) return kExposantIncorrect;
    exposant = *lu;
    s.truncate(iExposant);
  }

  if (!pointSeparateur) {
    const qsizetype iPoint = s.indexOf(QLatin1Char('.'));
    if (iPoint >= 0) s[iPoint] = separateur;
  }
  const auto mantisse = lisMantisse(s, separateur);
  if (!mantisse) return kMantisseIncorrecte;

  // The prefix factors are powers of ten (10^(3 × index)): the whole value is the digits
  // times one power of ten, which keeps it as exact as extended precision allows.
  constexpr int kLimiteExposant = 6000;  // far beyond the extended range either way
  if (exposant > kLimiteExposant || exposant < -kLimiteExposant) return kExposantIncorrect;
  long double v = 0.0L;
  if (mantisse->chiffres != 0) {
    v = MultipliePuissanceDix(static_cast<long double>(mantisse->chiffres),
                              mantisse->exposant10 + 3 * prefixe + exposant);
    // Beyond the extended range the exponent is refused rather than giving an infinity or a
    // silent zero.
    if (std::isinf(v) || v == 0.0L) return kExposantIncorrect;
  }
  valeur = mantisse->negative ? -v : v;
  return kNombreLu;
}
