#include "foundation/rounding.h"

#include <algorithm>
#include <cmath>

#include "foundation/numbers.h"
#include "platform/numerics.h"

namespace {

constexpr long double kNegligeable = 1e-9L;

// One significant-digit scheme for ArrondiUnChiffre / DeuxChiffres / NChiffres: the magnitude is
// scaled by a power of ten G into [bas, haut), then its mantissa is rounded up or down.
void ArrondiDansBande(float& v, bool versLeHaut, long double bas, long double haut) {
  if (!std::isfinite(v)) return;
  const long double f = std::fabs(static_cast<long double>(v));
  if (f < kNegligeable) return;
  const int signe = v < 0 ? -1 : 1;
  if (signe < 0) versLeHaut = !versLeHaut;  // upward always means toward plus infinity
  long double g = 1;
  if (f >= haut) {
    do g /= 10;
    while (f * g >= haut);
  } else if (f < bas) {
    do g *= 10;
    while (f * g < bas);
  }
  const long double m = f * g;
  // A mantissa within 0.05 % of a whole number counts as that number.
  const long double r = versLeHaut ? std::trunc(m * 0.9995L) + 1 : std::trunc(m * 1.0005L);
  v = VersSimple(r * signe / g);
}

}  // namespace

void ArrondiIncertitude(float& u) {
  if (!std::isfinite(u)) return;
  const long double a = std::fabs(static_cast<long double>(u));
  if (a < kNegligeable) return;
  const int s = SigneReel(u);
  long double r;
  if (a < 1) {
    // Smallest whole power of ten V with a × V >= 1; m is exact (single × power of ten).
    long double puissance = 1;
    while (a * puissance < 1) puissance *= 10;
    const long double m = a * puissance;
    const long double chiffre = m < 1.0001L ? 1 : std::trunc(m) + 1;
    r = s * chiffre / puissance;
  } else if (a < 10) {
    r = s * platform::RoundHalfEven(a);
  } else {
    long double g = 1;
    while (a * g > 10) g /= 10;
    const long double m = a * g;  // in (1, 10]
    long double chiffre;
    if (platform::Frac(a) > 1e-14L) {
      chiffre = std::trunc(m) + 1;
    } else {
      // A whole-number uncertainty is rounded up too (25 gives 30, 12 gives 20): rounding it
      // down would understate the error. One that already has a single digit (20, 300) stays.
      const long double proche = platform::RoundHalfEven(m);
      chiffre = std::fabs(m - proche) <= 1e-12L * m ? proche : std::trunc(m) + 1;
    }
    r = s * chiffre / g;
  }
  u = VersSimple(r);
}

void ArrondiUnChiffre(float& v, bool versLeHaut) { ArrondiDansBande(v, versLeHaut, 1, 10); }

void ArrondiDeuxChiffres(float& v, bool versLeHaut) { ArrondiDansBande(v, versLeHaut, 10, 100); }

void ArrondiNChiffres(float& v, int n, bool versLeHaut) {
  // The mantissa band is [10^(n-1), 10^n), so that every magnitude keeps exactly n digits.
  const int chiffres = std::clamp(n, 1, 7);
  ArrondiDansBande(v, versLeHaut, PuissanceDixEntiere(chiffres - 1), PuissanceDixEntiere(chiffres));
}

void MantisseExposant(long double& mantisse, long double& puissance, long double x) {
  if (x == 0 || !std::isfinite(x)) {
    puissance = 1;
    mantisse = x == 0 ? 0 : x;
    return;
  }
  const int e = ExposantFormeExponentielle(x, 10);
  puissance = PuissanceDixEntiere(e);
  // Near the bottom of the range the power itself loses its precision (or vanishes).
  mantisse = std::isnormal(puissance) ? x / puissance : MultipliePuissanceDix(x, -e);
}

void ArrondiSignificatif(long double& x, int n) {
  if (!std::isfinite(x)) return;
  // An extended real holds about 19 significant digits; more leaves x as it is.
  if (n > 40) return;
  long double k = 0.1L;
  for (int i = 0; i < n; ++i) k *= 10;
  const int s = SigneSimple(x);
  long double m = 0;
  long double p = 1;
  MantisseExposant(m, p, std::fabs(x));
  x = platform::RoundHalfEven(k * m) / k * s * p;
}

void ArrondiMultiple(float& v, float pas) {
  // A zero (or not finite) step has no multiples: 0 × round(v / 0) would be NaN.
  if (!std::isfinite(v) || !std::isfinite(pas) || pas == 0) return;
  const long double p = pas;
  v = VersSimple(p * platform::RoundHalfEven(v / p));
}

float ArrondiTolerance(float valeur, float tolerance) {
  if (!std::isfinite(valeur)) return valeur;
  const long double tol = std::fabs(static_cast<long double>(tolerance));
  long double m = 0;
  long double p = 1;
  MantisseExposant(m, p, valeur);
  if (m > -1e-15L && m < 1e-15L) return 0;
  // Both signs move the value toward plus infinity: up for positive mantissas, toward zero for
  // negative ones. A mantissa within 1e-5 of a whole number (or of a tenth) is kept.
  const bool positif = m > 0;
  const auto arrondi = [positif](long double x) {
    return positif ? std::trunc(x) + 1 : std::trunc(x);
  };
  const auto significatif = [](long double x) {
    return std::fabs(platform::Frac(x)) >= 1e-5L * std::fabs(x);
  };
  long double r = significatif(m) ? arrondi(m) : m;
  if (tol >= std::fabs(r - m) / std::fabs(r) * 100) return VersSimple(r * p);
  const long double m10 = m * 10;
  r = significatif(m10) ? arrondi(m10) / 10 : m;
  return VersSimple(r * p);
}

long double Puissance(long double x, long double y) {
  if (x > 0) return std::exp(y * std::log(x));
  return 0;
}

long double PuissanceDix(long double y) { return std::exp(y * 2.302585092994L); }

namespace {

// A number text split into its significant digits: value = 0.chiffres × 10^entiers.
struct ChaineNombre {
  bool negatif = false;
  QString chiffres;  // without leading zeros; empty for zero
  int entiers = 0;   // digits before the separator, counting from the first significant one
  bool separateur = false;
};

// Reads [sign] digits [separator digits] [E [sign] digits]; false for anything else.
bool LitChaineNombre(const QString& t, QChar sep, ChaineNombre& n) {
  int i = 0;
  const int taille = static_cast<int>(t.size());
  if (i < taille && (t[i] == u'-' || t[i] == u'+')) n.negatif = t[i++] == u'-';
  int avant = 0;
  bool chiffreVu = false;
  for (; i < taille; ++i) {
    const QChar c = t[i];
    if (c.unicode() >= u'0' && c.unicode() <= u'9') {
      chiffreVu = true;
      if (n.chiffres.isEmpty() && c == u'0') {  // leading zero
        if (n.separateur) --n.entiers;
        continue;
      }
      n.chiffres.append(c);
      if (!n.separateur) ++avant;
    } else if (c == sep && !n.separateur) {
      n.separateur = true;
    } else {
      break;
    }
  }
  if (!chiffreVu) return false;
  n.entiers += avant;
  if (i < taille) {
    if (t[i] != u'E' || ++i >= taille) return false;
    bool expNegatif = false;
    if (t[i] == u'-' || t[i] == u'+') expNegatif = t[i++] == u'-';
    if (i >= taille) return false;
    int exposant = 0;
    for (; i < taille; ++i) {
      if (t[i].unicode() < u'0' || t[i].unicode() > u'9') return false;
      exposant = exposant * 10 + (t[i].unicode() - u'0');
      if (exposant > 5000) return false;  // beyond any extended real
    }
    n.entiers += expNegatif ? -exposant : exposant;
  }
  return true;
}

}  // namespace

QString NormaliseChaineNombre(const QString& texte, int n) {
  const QString t = texte.toUpper();
  const QChar sep = SeparateurDecimal;
  ChaineNombre nombre;
  if (!LitChaineNombre(t, sep, nombre)) return t;
  const int garde = std::clamp(n, 1, 18);
  QString chiffres = nombre.chiffres;
  int entiers = nombre.entiers;
  if (chiffres.isEmpty()) {  // zero
    chiffres = QStringLiteral("0");
    entiers = 1;
    nombre.negatif = false;
  }
  if (chiffres.size() > garde) {
    const bool plusUn = chiffres[garde].unicode() >= u'5';
    chiffres.truncate(garde);
    if (plusUn) {
      int i = garde - 1;
      while (i >= 0 && chiffres[i] == u'9') chiffres[i--] = u'0';
      if (i >= 0) {
        chiffres[i] = QChar(chiffres[i].unicode() + 1);
      } else {  // the carry ran past the first digit: 99.6 becomes 100
        chiffres.prepend(u'1');
        chiffres.truncate(garde);
        ++entiers;
      }
    }
  }
  while (chiffres.size() < garde) chiffres.append(u'0');

  QString r;
  if (nombre.negatif) r.append(u'-');
  if (entiers >= garde) {
    // No decimals left: the digits, zeros up to the point, and the separator kept after the
    // integer digits when the text had one and they are exactly the kept digits ("16,").
    r.append(chiffres);
    for (int i = garde; i < entiers; ++i) r.append(u'0');
    if (entiers == garde && nombre.separateur) r.append(sep);
  } else if (entiers > 0) {
    r.append(chiffres.left(entiers));
    r.append(sep);
    r.append(chiffres.mid(entiers));
  } else {
    r.append(u'0');
    r.append(sep);
    for (int i = 0; i < -entiers; ++i) r.append(u'0');
    r.append(chiffres);
  }
  return r;
}
