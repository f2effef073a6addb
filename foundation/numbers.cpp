#include "foundation/numbers.h"

#include <QLocale>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/numerics.h"

const std::array<QString, 10> PrefixesSI = {
    QStringLiteral("f"), QStringLiteral("p"), QStringLiteral("n"), QStringLiteral("µ"),
    QStringLiteral("m"), QString(),           QStringLiteral("k"), QStringLiteral("M"),
    QStringLiteral("G"), QStringLiteral("T")};

const std::array<long double, 10> FacteursPrefixes = {1e-15L, 1e-12L, 1e-9L, 1e-6L, 1e-3L,
                                                      1.0L,   1e3L,   1e6L,  1e9L,  1e12L};

QChar SeparateurDecimal = QLatin1Char(',');

void InitialiseSeparateurDecimal() {
  const QString point = QLocale::system().decimalPoint();
  SeparateurDecimal = point.isEmpty() ? QLatin1Char('.') : point.front();
}

double MaxReel(double a, double b) { return a >= b ? a : b; }
double MinReel(double a, double b) { return b < a ? b : a; }

int SigneReel(float x) {
  if (x > 0) return 1;
  if (x < 0) return -1;
  return 0;
}

std::int32_t ArrondiMax(float a, float b) { return platform::Round32(a >= b ? a : b); }
std::int32_t ArrondiMin(float a, float b) { return platform::Round32(b < a ? b : a); }
std::int64_t ArrondiMaxEtendu(long double a, long double b) {
  return platform::Round(a >= b ? a : b);
}
std::int64_t ArrondiMinEtendu(long double a, long double b) {
  return platform::Round(b < a ? b : a);
}

// ---- Conversions to single precision ------------------------------------------------------------

float VersSimple(long double x) {
  constexpr long double kMaxSimple = std::numeric_limits<float>::max();
  // Half a unit in the last place of the largest single: from there on, rounding to nearest
  // gives an infinity.
  constexpr long double kLimite = kMaxSimple + 0x1p103L;
  if (std::isnan(x)) return std::numeric_limits<float>::quiet_NaN();
  if (x >= kLimite) return std::numeric_limits<float>::infinity();
  if (x <= -kLimite) return -std::numeric_limits<float>::infinity();
  if (x > kMaxSimple) return std::numeric_limits<float>::max();
  if (x < -kMaxSimple) return -std::numeric_limits<float>::max();
  return static_cast<float>(x);
}

int SigneSimple(long double x) { return SigneReel(VersSimple(x)); }

// ---- Powers of ten ------------------------------------------------------------------------------

namespace {

constexpr std::array<long double, 28> kPuissancesDix = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
    1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
    1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};

constexpr std::array<std::uint64_t, 20> kPuissancesDixEntieres = {1ULL,
                                                                  10ULL,
                                                                  100ULL,
                                                                  1000ULL,
                                                                  10000ULL,
                                                                  100000ULL,
                                                                  1000000ULL,
                                                                  10000000ULL,
                                                                  100000000ULL,
                                                                  1000000000ULL,
                                                                  10000000000ULL,
                                                                  100000000000ULL,
                                                                  1000000000000ULL,
                                                                  10000000000000ULL,
                                                                  100000000000000ULL,
                                                                  1000000000000000ULL,
                                                                  10000000000000000ULL,
                                                                  100000000000000000ULL,
                                                                  1000000000000000000ULL,
                                                                  10000000000000000000ULL};

// 10^k for k >= 0 (exact up to 27).
long double PuissancePositive(int k) {
  if (k < static_cast<int>(kPuissancesDix.size()))
    return kPuissancesDix[static_cast<std::size_t>(k)];
  return std::pow(10.0L, static_cast<long double>(k));
}

}  // namespace

long double PuissanceDixEntiere(int k) {
  if (k >= 0) return PuissancePositive(k);
  if (k >= -27) return 1.0L / kPuissancesDix[static_cast<std::size_t>(-k)];
  return std::pow(10.0L, static_cast<long double>(k));
}

long double MultipliePuissanceDix(long double x, int k) {
  // An extended real spans about 10^±4932; split larger factors so none of them overflows.
  while (k > 4000) {
    x *= 1e4000L;
    k -= 4000;
  }
  while (k < -4000) {
    x /= 1e4000L;
    k += 4000;
  }
  return k >= 0 ? x * PuissancePositive(k) : x / PuissancePositive(-k);
}

// ---- Decimal digits -----------------------------------------------------------------------------

namespace {

// A positive value as significant decimal digits: value = 0.d1d2...dn × 10^exposant, with
// `chiffres` holding d1...dn as an integer (no trailing zero, n >= 1).
struct Decimal {
  std::uint64_t chiffres;
  int nombre;
  int exposant;  // count of digits before the decimal point of the value written out in full
};

// Digits of v > 0 (finite) rounded to `precision` (1..18) significant digits, halves away from
// zero. Like the arithmetic unit's own conversion, the value is first brought to 18 digits
// (rounded to nearest, ties to even) and those are then rounded to the precision.
Decimal Decompose(long double v, int precision) {
  int e2 = 0;
  std::frexp(v, &e2);  // v lies in [2^(e2-1), 2^e2)
  // floor(log10(2^(e2-1))): the decimal exponent of v or one less.
  int e10 = static_cast<int>(std::floor((e2 - 1) * 0.30102999566398119521));
  long double s = MultipliePuissanceDix(v, 17 - e10);
  if (s >= 1e18L) {
    ++e10;
    s = MultipliePuissanceDix(v, 17 - e10);
  }
  std::uint64_t d = static_cast<std::uint64_t>(platform::ToInt64(platform::RoundHalfEven(s)));
  if (d >= kPuissancesDixEntieres[18]) {
    d /= 10;
    ++e10;
  } else if (d < kPuissancesDixEntieres[17]) {  // only after an inexact power of ten
    d *= 10;
    --e10;
  }
  const int retire = 18 - precision;
  if (retire > 0) {
    const std::uint64_t q = kPuissancesDixEntieres[static_cast<std::size_t>(retire)];
    const std::uint64_t reste = d % q;
    d /= q;
    if (reste >= q / 2) ++d;
    if (d == kPuissancesDixEntieres[static_cast<std::size_t>(precision)]) {
      d = kPuissancesDixEntieres[static_cast<std::size_t>(precision - 1)];
      ++e10;
    }
  }
  int n = precision;
  while (n > 1 && d % 10 == 0) {
    d /= 10;
    --n;
  }
  return {d, n, e10 + 1};
}

// A UTF-16 text built on the stack; only the final QString allocates.
class Tampon {
 public:
  void ajoute(char16_t c) { c_.append(c); }
  void ajoute(QChar c) { c_.append(c.unicode()); }
  void ajoute(const QString& s) {
    c_.append(reinterpret_cast<const char16_t*>(s.constData()), s.size());
  }
  void ajouteAscii(const char* s) {
    while (*s) c_.append(static_cast<char16_t>(static_cast<unsigned char>(*s++)));  // Latin-1
  }
  void ajouteEntier(std::uint64_t n, int chiffresMin = 1) {
    char16_t tmp[24];
    int k = 0;
    do {
      tmp[k++] = static_cast<char16_t>(u'0' + n % 10);
      n /= 10;
    } while (n != 0);
    while (k < chiffresMin) tmp[k++] = u'0';
    while (k > 0) c_.append(tmp[--k]);
  }
  void ajouteTampon(const Tampon& t, int debut, int fin) {
    c_.append(t.c_.constData() + debut, fin - debut);
  }
  void tronque(int n) { c_.resize(n); }
  int taille() const { return static_cast<int>(c_.size()); }
  char16_t operator[](int i) const { return c_[i]; }
  // Position of c at or after `debut`, or -1.
  int cherche(char16_t c, int debut = 0) const {
    for (int i = debut; i < taille(); ++i) {
      if (c_[i] == c) return i;
    }
    return -1;
  }
  QString texte() const {
    return QString(reinterpret_cast<const QChar*>(c_.constData()), c_.size());
  }

 private:
  QVarLengthArray<char16_t, 64> c_;
};

// The general form of v (see FormeGenerale) appended to t.
void EcritFormeGenerale(Tampon& t, long double v, int precision, int chiffresExposant,
                        char16_t sep) {
  if (std::isnan(v)) {
    t.ajouteAscii("NAN");
    return;
  }
  if (v < 0) {
    t.ajoute(u'-');
    v = -v;
  }
  if (std::isinf(v)) {
    t.ajouteAscii("INF");
    return;
  }
  if (v == 0) {
    t.ajoute(u'0');
    return;
  }
  const int p = std::clamp(precision, 2, 18);
  const int dMin = (chiffresExposant > 4 || chiffresExposant < 0) ? 0 : chiffresExposant;
  const Decimal dec = Decompose(v, p);
  char16_t chiffres[20];
  std::uint64_t d = dec.chiffres;
  for (int i = dec.nombre - 1; i >= 0; --i) {
    chiffres[i] = static_cast<char16_t>(u'0' + d % 10);
    d /= 10;
  }
  const int n = dec.nombre;
  const int e = dec.exposant;
  if (e >= -3 && e <= p) {
    if (e <= 0) {
      t.ajoute(u'0');
      t.ajoute(sep);
      for (int i = 0; i < -e; ++i) t.ajoute(u'0');
      for (int i = 0; i < n; ++i) t.ajoute(chiffres[i]);
    } else {
      for (int i = 0; i < e; ++i) t.ajoute(i < n ? chiffres[i] : u'0');
      if (n > e) {
        t.ajoute(sep);
        for (int i = e; i < n; ++i) t.ajoute(chiffres[i]);
      }
    }
    return;
  }
  t.ajoute(chiffres[0]);
  if (n > 1) {
    t.ajoute(sep);
    for (int i = 1; i < n; ++i) t.ajoute(chiffres[i]);
  }
  t.ajoute(u'E');
  const int x = e - 1;
  if (x < 0) t.ajoute(u'-');
  t.ajouteEntier(static_cast<std::uint64_t>(x < 0 ? -x : x), dMin);
}

// Padding to a digit count a of the text that starts at `debut`: with a separator, zeros until
// a + 1 characters; without one and shorter than a, the separator then zeros until a + 1.
void Complete(Tampon& t, int debut, int a, char16_t sep) {
  const int voulu = a + 1;
  if (t.cherche(sep, debut) < 0) {
    if (t.taille() - debut >= a) return;
    t.ajoute(sep);
  }
  while (t.taille() - debut < voulu) t.ajoute(u'0');
}

// Thresholds of a prefix choice: the loop is entered above hautEntree (below basEntree) and
// repeated while the scaled value stays above hautRepete (below basRepete).
struct Seuils {
  long double hautEntree;
  long double basEntree;
  long double hautRepete;
  long double basRepete;
};

// Scales m by steps of 1000 and returns the prefix index, limited to -5..4 inclusive.
int ChoisitPrefixe(long double& m, const Seuils& s) {
  int f = 0;
  if (m > s.hautEntree) {
    do {
      m /= 1000;
      ++f;
    } while (m > s.hautRepete && f < kIndexPrefixeMax);
  }
  if (m < s.basEntree) {
    do {
      m *= 1000;
      --f;
    } while (m < s.basRepete && f > kIndexPrefixeMin);
  }
  return f;
}

constexpr long double kZero = 1e-15L;

constexpr Seuils kSeuilsModes45 = {999.995L, 0.999995L, 999.995L, 0.999995L};
constexpr Seuils kSeuilsMode6 = {999.999999L, 0.00999999L, 999.9999L, 0.0999999999L};
constexpr Seuils kSeuilsMode7 = {999.999999L, 0.999999999L, 999.9999L, 0.999999999L};
constexpr Seuils kSeuilsAvecPrefixe = {999.999999L, 0.999999L, 999.9999L, 0.999999999L};
constexpr Seuils kSeuilsIncertitude = {1000.0L, 0.9999999999999L, 999.9999999999999L,
                                       0.9999999999999L};

// A magnitude m (not zero, not NaN) with its prefix: general form, optional padding to a, then
// " " and the prefix. Infinities are written "INF " without prefix.
void EcritAvecPrefixe(Tampon& t, long double m, int a, int precision, bool complete,
                      const Seuils& s) {
  const char16_t sep = SeparateurDecimal.unicode();
  if (std::isinf(m)) {
    t.ajouteAscii("INF ");
    return;
  }
  const int f = ChoisitPrefixe(m, s);
  const int debut = t.taille();
  EcritFormeGenerale(t, m, precision, std::max(a - 4, 0), sep);
  if (complete) Complete(t, debut, a, sep);
  t.ajoute(u' ');
  t.ajoute(PrefixeSI(f));
}

bool EstZero(long double m) { return !(m >= kZero); }  // NaN counts as zero

// What a prefixed mode writes for a magnitude below 1e-15 (or NaN).
enum class TexteZero {
  ZeroVirguleZeros,  // "0" + separator + "00 "
  ZeroBlanc,         // "0 "
  Zero,              // "0"
};

void EcritModePrefixe(Tampon& t, int a, long double m, TexteZero zero, int precision, bool complete,
                      const Seuils& s) {
  if (!EstZero(m)) {
    EcritAvecPrefixe(t, m, a, precision, complete, s);
    return;
  }
  t.ajoute(u'0');
  switch (zero) {
    case TexteZero::ZeroVirguleZeros:
      t.ajoute(SeparateurDecimal);
      t.ajouteAscii("00 ");
      break;
    case TexteZero::ZeroBlanc:
      t.ajoute(u' ');
      break;
    case TexteZero::Zero:
      break;
  }
}

void EcritMode4(Tampon& t, int a, long double m) {
  EcritModePrefixe(t, a, m, TexteZero::ZeroVirguleZeros, a, true, kSeuilsModes45);
}

// A text of digits and at most one separator read back as a value (empty: 0).
long double ValeurDuTexte(const Tampon& t, int debut, int fin, char16_t sep) {
  std::uint64_t mantisse = 0;
  int chiffres = 0;
  int exposant = 0;
  bool apresSeparateur = false;
  for (int i = debut; i < fin; ++i) {
    const char16_t c = t[i];
    if (c == sep) {
      apresSeparateur = true;
      continue;
    }
    if (c < u'0' || c > u'9') continue;
    if (chiffres < 19) {
      mantisse = mantisse * 10 + static_cast<std::uint64_t>(c - u'0');
      if (mantisse != 0) ++chiffres;
      if (apresSeparateur) --exposant;
    } else if (!apresSeparateur) {
      ++exposant;  // digits beyond 19 only scale the value
    }
  }
  return MultipliePuissanceDix(static_cast<long double>(mantisse), exposant);
}

}  // namespace

QString FormeGenerale(long double v, int precision, int chiffresExposant, QChar separateur) {
  Tampon t;
  EcritFormeGenerale(t, v, precision, chiffresExposant, separateur.unicode());
  return t.texte();
}

QString FormeGenerale(long double v, int precision, int chiffresExposant) {
  return FormeGenerale(v, precision, chiffresExposant, SeparateurDecimal);
}

int ExposantFormeExponentielle(long double x, int precision) {
  if (x == 0 || !std::isfinite(x)) return 0;
  return Decompose(std::fabs(x), std::clamp(precision, 1, 18)).exposant - 1;
}

int ExposantDecimal(long double x) { return ExposantFormeExponentielle(x, 3); }

QString FormateNombre(int a, int mode, long double x) {
  Tampon t;
  // The sign comes first, from the single-precision value, so that a negative value too small
  // to show still gets its "-" in front of the zero text.
  const int signe = SigneSimple(x);
  const long double m = std::fabs(x);
  if (signe == -1) t.ajoute(u'-');
  switch (mode) {
    case 0:
      // Beyond a 64-bit integer (and for NaN and infinities) the whole number is undefined:
      // such values are written in mode 4's form instead.
      if (m < 0x1p63L) {
        t.ajouteEntier(static_cast<std::uint64_t>(platform::Round(m)));
      } else {
        EcritMode4(t, a, m);
      }
      break;
    case 4:
      EcritMode4(t, a, m);
      break;
    case 5:
      EcritModePrefixe(t, a, m, TexteZero::ZeroBlanc, a, true, kSeuilsModes45);
      break;
    case 6:
      EcritModePrefixe(t, a, m, TexteZero::Zero, 6, true, kSeuilsMode6);
      break;
    case 7:
      EcritModePrefixe(t, a, m, TexteZero::ZeroBlanc, a, false, kSeuilsMode7);
      break;
    default:
      return QString();
  }
  return t.texte();
}

QString NombreAvecPrefixe(int a, long double x) {
  const long double m = std::fabs(x);
  if (EstZero(m)) return QStringLiteral("0 ");
  Tampon t;
  if (SigneSimple(x) == -1) t.ajoute(u'-');
  EcritAvecPrefixe(t, m, a, 6, true, kSeuilsAvecPrefixe);
  return t.texte();
}

QString FormateValeurIncertitude(const QString& unite, long double x, float u) {
  const char16_t sep = SeparateurDecimal.unicode();
  const long double incertitude = std::fabs(static_cast<long double>(u));
  Tampon t;
  if (!std::isfinite(x) || !std::isfinite(incertitude)) {
    // Nothing to align: both values as they are.
    EcritFormeGenerale(t, x, 15, 0, sep);
    t.ajoute(u' ');
    t.ajoute(unite);
    t.ajouteAscii(" \xB1 ");
    EcritFormeGenerale(t, platform::RoundHalfEven(incertitude * 10000) / 10000, 15, 0, sep);
    t.ajoute(u' ');
    t.ajoute(unite);
    return t.texte();
  }
  const int signe = SigneSimple(x);
  long double m = std::fabs(x);
  if (m < incertitude / 10) {
    // The value is not significant: a zero with two decimals in the uncertainty's prefix and
    // unit, without a sign ("0,00 mV ± 50,0 mV"). Without a prefix, one blank before the unit
    // ("0,00 V ± 5,00 V", "0,00 % ± 5,00 %"), none when there is no unit either.
    const QString texteU = FormateNombre(3, 4, incertitude);
    const QChar prefixe = texteU.back();
    t.ajoute(u'0');
    t.ajoute(sep);
    t.ajouteAscii("00");
    if (prefixe != QLatin1Char(' ') || !unite.isEmpty()) {
      t.ajoute(u' ');
      if (prefixe != QLatin1Char(' ')) t.ajoute(prefixe);
      t.ajoute(unite);
    }
    t.ajouteAscii(" \xB1 ");
    t.ajoute(texteU);
    t.ajoute(unite);
    return t.texte();
  }
  const int f = ChoisitPrefixe(m, kSeuilsIncertitude);

  // The plain text of the scaled value, with a separator and zeros to cut from.
  Tampon brut;
  EcritFormeGenerale(brut, m, 15, 0, sep);
  const int chiffresGardes = ExposantDecimal(x) - ExposantDecimal(incertitude) + 1;  // K
  if (signe == -1) t.ajoute(u'-');
  const int debut = t.taille();
  if (brut.cherche(u'E') >= 0) {
    // Beyond the fixed notation (only at the ends of the prefix range): rounded to K digits.
    EcritFormeGenerale(t, m, chiffresGardes, 2, sep);
  } else {
    if (brut.cherche(sep) < 0) {
      brut.ajoute(sep);
      for (int i = 0; i < 18; ++i) brut.ajoute(u'0');
    }
    const int q = brut.cherche(sep) + 1;  // position counted from 1
    // Integer part longer than K digits: keep the integer part; otherwise cut after K + 1
    // characters, which keeps K + 1 - q decimals.
    const int fin =
        chiffresGardes + 1 < q ? q - 1 : std::clamp(chiffresGardes + 1, 0, brut.taille());
    const long double coupe = ValeurDuTexte(brut, 0, fin, sep);
    // k = 10^(K + 1 - q) built in single precision, as the value's digits are brought in front
    // of the separator by it; beyond the single range the cut value needs no round trip.
    float k = 1e-6f;
    const int pas = chiffresGardes + 7 - q;
    for (int i = 0; i < pas && std::isfinite(k); ++i) k *= 10.0f;
    long double valeur = coupe;
    if (std::isfinite(k)) valeur = platform::RoundHalfEven(coupe * k) / k;
    EcritFormeGenerale(t, valeur, 6, 2, sep);
    // Padding to K significant characters.
    if (t.cherche(sep, debut) >= 0) {
      while (t.taille() - debut < chiffresGardes + 1) t.ajoute(u'0');
    } else if (t.taille() - debut < chiffresGardes) {
      t.ajoute(sep);
      while (t.taille() - debut < chiffresGardes + 1) t.ajoute(u'0');
    }
  }
  const QString& prefixe = PrefixeSI(f);
  t.ajoute(u' ');
  t.ajoute(prefixe);
  t.ajoute(unite);
  t.ajouteAscii(" \xB1 ");
  EcritFormeGenerale(t, platform::RoundHalfEven(incertitude / FacteurPrefixe(f) * 10000) / 10000,
                     15, 0, sep);
  t.ajoute(u' ');
  t.ajoute(prefixe);
  t.ajoute(unite);
  return t.texte();
}
