// The K4 driver's sensor channels (4 to 7, "Capt. 1" to "Capt. 4"): the sensor catalogue, the
// identification of the connected sensors, the loading of a sensor's description into its
// channel record, the calibre ranges of a sensor, the default records of channels 3 to 7, the
// choice of the shown quantity and the trigger threshold on a sensor channel.
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "devices/k4/k4_conversion_functions.h"
#include "devices/k4/k4_driver.h"
#include "devices/waveforms/text_variants.h"
#include "foundation/numbers.h"
#include "platform/numerics.h"

namespace k4 {

namespace {

// Connector i, counted from 0, belongs to channel i + 4, so connector 3 is channel 7.
constexpr int kPremiereVoieCapteur = 4;
constexpr int kNbConnecteurs = 4;
constexpr int kVoieCourant = 3;
// Eight characters, the same length as a number put together in litCapteurs from four
// two-character pairs.
constexpr const char* kPasDeNumero = "00000000";
constexpr const char* kReponseSansCapteur = "0000000000000000";
// Four groups of four hexadecimal digits, one group per connector.
constexpr int kLongueurReponseJ = 16;
// Shortest answer from which all the pairs can be cut: the last one read, for connector 3, starts
// at 40 + 2 × 3 = 46 and ends at index 47.
constexpr int kLongueurNumeros = 48;

// One described sensor. Numbers are kept as text with a point, and "|" separates the variants for
// a first and a second quantity. The code is used directly as an index into the catalogue, so it
// must stay below kNbCapteursCatalogue.
struct CapteurDecrit {
  int code;
  const char16_t* symbole;
  const char16_t* grandeur;
  const char16_t* unite;
  const char* resolution;
  const char* a;
  const char* b;
  const char* min;
  const char* max;
  const char* incertitude;
  int aEtalonner;
};

// The entries that describe a sensor; every other entry is a placeholder.
constexpr std::array<CapteurDecrit, 8> kCapteursDecrits{{
    {0, u"u", u"Tension", u"V", "0.0001", "1.000", "0.000", "-25.00", "+25.00", "0.025", -1},
    {33, u"G|symbol:s", u"Conductance|Conductivité", u"S|S/m", "25.00e-6|2.5e-3",
     "1.68e-3|23.5e-6", "-314e-3|0.000", "0.000", "25e-3", "2.0|2.0", -1},
    {40, u"T|A", u"Transmittance|Absorbance", u"%|", "0.2|0.003", "0.120000", "0.000", "0.01",
     "120.00", "0.12|0.003", 2},
    {42, u"symbol:q", u"Température", u"°C", "0.15", "0.1500000", "-25.000", "-25.000",
     "125.000", "0.5", -1},
    {43, u"u[son]", u"Signal sonore", u"V", "0.01", "0.018", "-9.000", "-9.000", "9.000", "0.1",
     -1},
    {50, u"P", u"Pression absolue", u"Pa", "200.0", "200.0", "0.000", "0.000", "200000.00", "0.5",
     -1},
    {62, u"u[±2V]", u"Tension", u"V", "0.004", "0.0040000", "-2.000", "-2.000", "2.000", "1.000",
     -1},
    {69, u"i", u"intensité", u"A", "0.001", "1.000", "0.000", "-0.10000", "0.1000", "0.5", -1},
}};

// Puts a catalogue number into the chosen decimal separator; VarianteNombre undoes this with the
// same separator before it converts the text.
QString AvecSeparateur(const char* texte, QChar separateur) {
  QString t = QString::fromLatin1(texte);
  if (separateur != QLatin1Char('.')) t.replace(QLatin1Char('.'), separateur);
  return t;
}

// Variant 1 or 2 of a catalogue number text, read with the catalogue's separator.
double VarianteNombre(const QString& texte, int variante, QChar separateur) {
  QString v;
  ExtraitVariante(texte, variante, v);
  if (separateur != QLatin1Char('.')) v.replace(separateur, QLatin1Char('.'));
  bool ok = false;
  const double x = v.trimmed().toDouble(&ok);
  return ok ? x : 0.0;
}

double Puissance10(int e) { return std::pow(10.0, e); }

// Decimal exponent of x > 0 (x = m × 10^e, 1 ≤ m < 10), corrected for the rounding of log10.
int Exposant(double x) {
  // The argument must be finite and above 0, since the logarithm of 0 has no integer value to
  // convert; callers test this first. If log10(1000) came out just under 3, floor would give 2,
  // then 1000 / 100 = 10 brings the exponent back to 3.
  int e = static_cast<int>(std::floor(std::log10(x)));
  if (x / Puissance10(e) >= 10.0) ++e;
  if (x / Puissance10(e) < 1.0) --e;
  return e;
}

// x rounded (halves to even) to the nearest multiple of 10^k.
double ArrondiMultiple(double x, int k) {
  // k may be negative: 3.14159 with k = -2 becomes 314.159 steps of 0.01, rounded to 314, thus
  // 3.14.
  const double pas = Puissance10(k);
  return static_cast<double>(platform::Round(static_cast<long double>(x / pas))) * pas;
}

// The four hexadecimal digits of a "J" group; false when one is not a hexadecimal digit.
bool LitGroupeHexa(const QString& groupe, int& valeur) {
  // Upper and lower case digits are both accepted. An empty group is read as 0 with success, so
  // the caller checks the length of the whole answer first; after a failure the value holds only
  // the digits read so far.
  valeur = 0;
  for (const QChar c : groupe) {
    const char16_t u = c.unicode();
    int chiffre = -1;
    if (u >= u'0' && u <= u'9') chiffre = u - u'0';
    if (u >= u'A' && u <= u'F') chiffre = u - u'A' + 10;
    if (u >= u'a' && u <= u'f') chiffre = u - u'a' + 10;
    if (chiffre < 0) return false;
    valeur = valeur * 16 + chiffre;
  }
  return true;
}

}  // namespace

// Works in two passes: each entry first gets placeholder texts built from its own code, then the
// described sensors overwrite theirs. The designation is not part of the second pass, so it stays
// the code number even for a described sensor.
TCatalogueCapteursK4 ConstruitCatalogueCapteursK4(QChar separateur) {
  TCatalogueCapteursK4 catalogue;
  // The separator is stored beside the texts so that readers convert them back with the one they
  // were written with, not with whatever the global setting has become.
  catalogue.separateur = separateur;
  for (int code = 0; code < kNbCapteursCatalogue; ++code) {
    TEntreeCatalogueCapteurK4& e = catalogue.entrees[static_cast<std::size_t>(code)];
    const QString numero = QString::number(code);
    e.designation = numero;
    e.symbole = numero;
    e.grandeur = numero;
    e.unite = numero;
    e.resolution = AvecSeparateur("0.000", separateur);
    e.a = AvecSeparateur(code == 41 ? "1.0000" : "1.000", separateur);
    e.b = AvecSeparateur("0.000", separateur);
    e.min = AvecSeparateur("-1.000", separateur);
    e.max = AvecSeparateur("1.000", separateur);
    e.incertitude = AvecSeparateur("0.5", separateur);
    e.aEtalonner = code == 30 ? 1 : -1;
  }
  for (const CapteurDecrit& d : kCapteursDecrits) {
    TEntreeCatalogueCapteurK4& e = catalogue.entrees[static_cast<std::size_t>(d.code)];
    e.symbole = QString::fromUtf16(d.symbole);
    e.grandeur = QString::fromUtf16(d.grandeur);
    e.unite = QString::fromUtf16(d.unite);
    e.resolution = AvecSeparateur(d.resolution, separateur);
    e.a = AvecSeparateur(d.a, separateur);
    e.b = AvecSeparateur(d.b, separateur);
    e.min = AvecSeparateur(d.min, separateur);
    e.max = AvecSeparateur(d.max, separateur);
    e.incertitude = AvecSeparateur(d.incertitude, separateur);
    e.aEtalonner = d.aEtalonner;
  }
  return catalogue;
}

// The catalogue is built once, at the first call, with the decimal separator in force at that
// moment; a later change of SeparateurDecimal does not alter it.
const TCatalogueCapteursK4& CatalogueCapteursK4() {
  static const TCatalogueCapteursK4 catalogue = ConstruitCatalogueCapteursK4(SeparateurDecimal);
  return catalogue;
}

// Fills four descending calibres from a full scale x: x itself to three significant digits, then
// three steps of the 1-2-5 series below it. For x = 25 the exponent is 1 and the mantissa 2.5, so
// the result is 25, 10, 5, 2.
void EchelleCalibres125(std::array<float, 4>& cal, float x) {
  const double v = x;
  // Zero, negative, infinite and not-a-number inputs would break Exposant, so all four calibres
  // simply take the input value. Callers with a negative limit pass its magnitude and change the
  // sign afterwards.
  if (!(v > 0.0) || !std::isfinite(v)) {
    cal.fill(x);
    return;
  }
  const int e = Exposant(v);
  const double m = v / Puissance10(e);
  const int d = static_cast<int>(m);
  double c1 = 0.0;
  int chiffre = 0;  // leading digit of the current calibre: 5, 2 or 1
  if (d == 1) {
    // A first step of 1 would lie too close to a mantissa near 1, so 120 goes on with 50, 20, 10
    // while 150 goes on with 100, 50, 20. The bound just under 1.25 keeps a nominal 1.25 that lost
    // a little in float on the second side.
    if (m < 1.249) {
      c1 = 5.0 * Puissance10(e - 1);
      chiffre = 5;
    } else {
      c1 = Puissance10(e);
      chiffre = 1;
    }
  } else if (d == 2) {
    c1 = Puissance10(e);
    chiffre = 1;
  } else if (d <= 5) {
    c1 = 2.0 * Puissance10(e);
    chiffre = 2;
  } else {
    c1 = 5.0 * Puissance10(e);
    chiffre = 5;
  }
  // Rounding at exponent e - 2 keeps three significant digits: 123.4 has e = 2 and gives 123.
  cal[0] = static_cast<float>(ArrondiMultiple(v, e - 2));
  cal[1] = static_cast<float>(c1);
  double c = c1;
  for (std::size_t k = 2; k < cal.size(); ++k) {
    // Going down the series, 5 is divided by 2.5 to reach 2, while 2 and 1 are halved to reach 1
    // and 0.5. The leading digit is tracked separately so that it need not be recovered from a
    // rounded quotient.
    if (chiffre == 5) {
      c /= 2.5;
      chiffre = 2;
    } else {
      c /= 2.0;
      chiffre = chiffre == 2 ? 1 : 5;
    }
    cal[k] = static_cast<float>(c);
  }
}

// Spreads four calibres evenly from a down to twice b, for a range whose near end b is too far
// from 0 for the 1-2-5 series. With a = 10 and b = 3 the step is 4/3, the inner values 8.67 and
// 7.33 are rounded to units, and the result is 10, 9, 7, 6.
void EchelleCalibresAjustee(std::array<float, 4>& cal, float a, float b) {
  const double s = (static_cast<double>(a) - 2.0 * b) / 3.0;
  cal[3] = 2.0f * b;
  cal[0] = a;
  double c2 = 2.0 * b + s;
  double c1 = static_cast<double>(a) - s;
  // With a equal to 2b the step is 0 and has no exponent, so the inner values are left unrounded.
  // The magnitude is taken because the step is negative when a is below 2b.
  if (s != 0.0 && std::isfinite(s)) {
    const int k = Exposant(std::fabs(s));
    c2 = ArrondiMultiple(c2, k);
    c1 = ArrondiMultiple(c1, k);
  }
  cal[2] = static_cast<float>(c2);
  cal[1] = static_cast<float>(c1);
}

// Derives the four ranges from the sensor's limits according to where 0 lies; entry k of calMin
// pairs with entry k of calMax. Note the argument order: the maximum comes before the minimum.
void CalibresCapteur(std::array<float, 4>& calMin, std::array<float, 4>& calMax, float vmax,
                     float vmin) {
  // The span serves to judge whether a limit is 0 relative to the range, not in absolute terms.
  // These tests come before the sign tests, so a minute residue in a limit is not taken for a real
  // offset.
  const double etendue = static_cast<double>(vmax) - vmin;
  const float absMin = std::fabs(vmin);
  const float absMax = std::fabs(vmax);
  if (std::fabs(vmin / etendue) < 1e-8) {  // the range starts at 0
    EchelleCalibres125(calMax, vmax);
    calMin.fill(0.0f);
  } else if (vmin > 0.0f) {
    EchelleCalibres125(calMax, vmax);
    calMin.fill(vmin);
    // Steps below vmin would give empty or inverted ranges. For 4 to 10 the series gives 10, 5, 2,
    // 1, and 1 is under twice 4, so the adjusted scale replaces it with 10, 9.3, 8.7, 8. The
    // factor 1.999 instead of 2 leaves room for float rounding.
    if (calMax[3] < 1.999f * vmin) EchelleCalibresAjustee(calMax, vmax, vmin);
  } else if (std::fabs(vmax / etendue) < 1e-8) {  // the range ends at 0
    EchelleCalibres125(calMin, absMin);
    for (float& c : calMin) c = -c;
    calMax.fill(0.0f);
  } else if (vmax > 0.0f) {  // around 0
    EchelleCalibres125(calMin, absMin);
    for (float& c : calMin) c = -c;
    EchelleCalibres125(calMax, vmax);
  } else {
    // Both ends negative: the mirror image of a range above 0, the widest range reaching the
    // sensor's minimum and the narrowest twice its maximum.
    EchelleCalibres125(calMin, absMin);
    if (std::fabs(calMin[3]) < 1.999f * absMax) EchelleCalibresAjustee(calMin, absMin, absMax);
    for (float& c : calMin) c = -c;
    calMax.fill(vmax);
  }
}

// Copies a catalogue entry into the channel record, turning its texts into numbers, then sets the
// ranges and conversions particular to the code. A code outside the catalogue leaves the channel
// untouched.
void ChargeCapteurCatalogue(TVoie& voie, int code) {
  if (code < 0 || code >= kNbCapteursCatalogue) return;
  const TCatalogueCapteursK4& catalogue = CatalogueCapteursK4();
  const TEntreeCatalogueCapteurK4& e = catalogue.entrees[static_cast<std::size_t>(code)];
  const QChar sep = catalogue.separateur;
  TCapteur& cap = voie.cap;
  voie.bloqueeParCapteur = true;
  cap.CodeCapteur = code;
  cap.a = {VarianteNombre(e.a, 1, sep), VarianteNombre(e.a, 2, sep)};
  cap.b = {VarianteNombre(e.b, 1, sep), VarianteNombre(e.b, 2, sep)};
  // The channel's working coefficients are float copies counted from 1, while those of the sensor
  // record are doubles counted from 0; litCapteurs copies them again in the same way.
  voie.ca[1] = static_cast<float>(cap.a[0]);
  voie.ca[2] = static_cast<float>(cap.a[1]);
  voie.cb[1] = static_cast<float>(cap.b[0]);
  voie.cb[2] = static_cast<float>(cap.b[1]);
  const auto min = static_cast<float>(VarianteNombre(e.min, 1, sep));
  const auto max = static_cast<float>(VarianteNombre(e.max, 1, sep));
  cap.ValMinCapteur = min;
  cap.ValMaxCapteur = max;
  cap.sDesignation = QStringLiteral("Dovantrix - ") + e.designation;
  cap.sSymboleGrandeur = e.symbole;
  cap.sTypeGrandeur = e.grandeur;
  cap.sUnite = e.unite;
  cap.ResolutionsCapteur = {static_cast<float>(VarianteNombre(e.resolution, 1, sep)),
                            static_cast<float>(VarianteNombre(e.resolution, 2, sep))};
  cap.incertitudes = {static_cast<float>(VarianteNombre(e.incertitude, 1, sep)),
                      static_cast<float>(VarianteNombre(e.incertitude, 2, sep))};
  cap.sGrandeur = e.symbole;
  cap.ValMinUt = min;
  cap.ValMaxUt = max;
  cap.GrAEtalonner_ = e.aEtalonner;
  cap.etalonne = false;
  cap.parProp = 1.0f;
  voie.grCap[0] = &FcIdentite;
  voie.grCap[2] = &FcIdentite;

  auto calibres = [&cap](std::array<float, 4> mins, std::array<float, 4> maxs) {
    cap.calCAPMin = mins;
    cap.calCAPMax = maxs;
  };
  switch (code) {
    case 33:
      // Only the first range follows the catalogue maximum; the other three are fixed here and
      // have to be changed by hand if the catalogue entry changes.
      calibres({min, min, min, min}, {max, 0.01f, 0.005f, 0.002f});
      cap.nbGrPhyX = 2;
      cap.parProp = 100.0f;
      voie.grCap[1] = &FcProduit;
      voie.grCap[3] = &FcQuotient;
      voie.sensConv = 1;
      voie.FcUUp = &FcRapportDoublet;
      cap.codeEtalonnage = 2;
      break;
    case 40:
      // Here the upper limit stays at 120 and the lower one rises, from 0.3 to 50. It stays above
      // 0 in each range because absorbance is a logarithm of transmittance and has no value at 0.
      calibres({0.3f, 1.0f, 10.0f, 50.0f}, {120.0f, 120.0f, 120.0f, 120.0f});
      cap.nbGrPhyX = 2;
      voie.grCap[1] = &FcAbsorbance;
      voie.grCap[3] = &FcTransmittance;
      voie.sensConv = -1;
      voie.FcUUp = &FcDoubletIdentite;
      cap.codeEtalonnage = 1;
      break;
    case 42:
    case 43:
    case 50:
    case 62:
      if (code == 42) calibres({min, -10.0f, -10.0f, -25.0f}, {max, 60.0f, 30.0f, 25.0f});
      // Both sensors are symmetrical around 0, so the 1-2-5 series applies on each side: code 43
      // gets ±9, ±5, ±2, ±1 and code 62 gets ±2, ±1, ±0.5, ±0.2.
      if (code == 43 || code == 62) CalibresCapteur(cap.calCAPMin, cap.calCAPMax, max, min);
      if (code == 50) {
        calibres({min, 50000.0f, 80000.0f, 80000.0f}, {max, 150000.0f, 120000.0f, 180000.0f});
      }
      cap.nbGrPhyX = 1;
      voie.grCap[1] = &FcIdentite;
      voie.grCap[3] = &FcIdentite;
      voie.sensConv = 1;
      voie.FcUUp = &FcDoubletIdentite;
      cap.codeEtalonnage = 0;
      break;
    default:
      cap.nbGrPhyX = 1;
      voie.FcUUp = &FcDoubletIdentite;
      break;
  }
  // Whatever the sensor can offer, a newly loaded channel shows one quantity, the first;
  // activeVoieA changes this later.
  voie.nbGUCapX = 1;
  voie.gUt = 0;
}

}  // namespace k4

// ---- Driver operations -----------------------------------------------------------------------

void TTORVAK4::CapDefautCapteur(int voieA) {
  // Only channels 3 to 7 that exist in VoiesX are handled; for others the call does nothing.
  if (voieA < k4::kVoieCourant || voieA > 7 || voieA >= static_cast<int>(VoiesX.size())) return;
  TCapteur& cap = VoiesX[static_cast<std::size_t>(voieA)].cap;
  cap.a = {1.0, 1.0};
  cap.b = {0.0, 0.0};
  if (voieA == k4::kVoieCourant) {
    cap.CodeCapteur = 69;
    cap.sTypeGrandeur = QStringLiteral("intensité");
    cap.sSymboleGrandeur = QStringLiteral("i");
    cap.sGrandeur = QStringLiteral("i");
    cap.sUnite = QStringLiteral("A");
    cap.ValMinCapteur = -0.1f;
    cap.ValMaxCapteur = 0.1f;
    cap.ValMinUt = -0.1f;
    cap.ValMaxUt = 0.1f;
    // The span of 0.2 A divided by 4000 gives a resolution of 0.00005 A.
    cap.ResolutionsCapteur = {0.1f * 2.0f / 4000.0f, 0.0f};
  } else {
    cap.CodeCapteur = 0;
    cap.sTypeGrandeur = QString();
    cap.sSymboleGrandeur = QString();
    cap.sGrandeur = QString();
    cap.sUnite = QString();
    cap.ValMinCapteur = -1.0f;
    cap.ValMaxCapteur = 1.0f;
    cap.ValMinUt = -1.0f;
    cap.ValMaxUt = 1.0f;
    cap.ResolutionsCapteur = {0.005f, 0.0f};
  }
}

// Asks the unit which sensors are connected, returns their codes and updates only the channels
// whose code differs from the one remembered in capteurs0. A missing, misshapen or unreadable
// answer counts as four empty connectors, so channels that had a sensor are then reset.
void TTORVAK4::litCapteurs(std::array<int, 4>& TableauIDF) {
  // Samples and command answers arrive over the same link, so a periodic acquisition is stopped
  // before the exchange; it is not restarted here.
  if (acqPeriodiqueEnCours || acqPeriodiqueContinueEnCours) arreteAcq();
  TableauIDF.fill(0);
  const QString reponse = Echange(QStringLiteral("J"));
  if (reponse.size() == k4::kLongueurReponseJ) {
    std::array<int, 4> codes{};
    bool lisible = true;
    for (int i = 0; i < k4::kNbConnecteurs && lisible; ++i) {
      int groupe = 0;
      lisible = k4::LitGroupeHexa(reponse.mid(4 * i, 4), groupe);
      // Dividing by 64 drops the six low bits of the group: "0A80" is 2688, which gives code 42.
      codes[static_cast<std::size_t>(i)] = groupe / 64;
    }
    // A garbled answer is taken as no sensor at all, like one of the wrong length.
    if (lisible) TableauIDF = codes;
  }
  // With the same codes as last time, neither the serial numbers nor the channel records are
  // touched.
  if (TableauIDF == capteurs0) return;

  codeNS = Echange(QStringLiteral("5FFFFFFFF0100"));
  if (codeNS != QLatin1String(k4::kReponseSansCapteur)) {
    for (int i = 0; i < k4::kNbConnecteurs; ++i) {
      QString ns = QLatin1String(k4::kPasDeNumero);
      // A number is read only from an answer of full length whose pair for this connector is "01";
      // otherwise the connector gets eight zeros.
      if (codeNS.size() >= k4::kLongueurNumeros && codeNS.mid(2 * i, 2) == QLatin1String("01")) {
        // The answer holds one pair per connector in each block of eight characters, and the
        // blocks are joined from the last to the first. Connector 1 takes the pairs at 42, 34, 26
        // and 18.
        ns = codeNS.mid(40 + 2 * i, 2) + codeNS.mid(32 + 2 * i, 2) + codeNS.mid(24 + 2 * i, 2) +
             codeNS.mid(16 + 2 * i, 2);
      }
      const auto c = static_cast<std::size_t>(i + k4::kPremiereVoieCapteur);
      if (c < VoiesX.size()) VoiesX[c].cap.ns = ns;
    }
  }

  for (int i = 0; i < k4::kNbConnecteurs; ++i) {
    const int code = TableauIDF[static_cast<std::size_t>(i)];
    const int c = i + k4::kPremiereVoieCapteur;
    // A code without catalogue entry is handled as no sensor; its code is still remembered.
    const bool connu = code > 0 && code < k4::kNbCapteursCatalogue;
    if (c < static_cast<int>(VoiesX.size())) {
      TVoie& voie = VoiesX[static_cast<std::size_t>(c)];
      if (connu) {
        // For a sensor that has not changed, this puts back the coefficients of its record; for a
        // new one, ChargeCapteurCatalogue overwrites them just below.
        voie.ca[1] = static_cast<float>(voie.cap.a[0]);
        voie.ca[2] = static_cast<float>(voie.cap.a[1]);
        voie.cb[1] = static_cast<float>(voie.cap.b[0]);
        voie.cb[2] = static_cast<float>(voie.cap.b[1]);
      } else {
        voie.ca[1] = 1.0f;
        voie.ca[2] = 1.0f;
        voie.cb[1] = 0.0f;
        voie.cb[2] = 0.0f;
      }
      if (code != capteurs0[static_cast<std::size_t>(i)]) {
        if (connu) {
          // The new record is loaded before calibre 0 is selected, so that the selection finds
          // this sensor's ranges and not those of the previous one.
          k4::ChargeCapteurCatalogue(voie, code);
          setCal(static_cast<std::uint8_t>(c), 0, true);
        } else {
          // The sensor is gone: the channel gets back its default record and is switched off.
          CapDefaut(c);
          desactiveVoieA(static_cast<std::uint8_t>(c), false);
          TVoie& libre = VoiesX[static_cast<std::size_t>(c)];
          libre.grCap[0] = &k4::FcIdentite;
          libre.grCap[2] = &k4::FcIdentite;
          // A null entry means that the channel has no second conversion. setSeuilDeclCapteur
          // replaces it with the identity; other code must test it before calling.
          libre.grCap[1] = nullptr;
          libre.grCap[3] = nullptr;
        }
      }
    }
    // The code is remembered even if it is unknown or its channel does not exist, otherwise the
    // next identical answer would count as a change again.
    capteurs0[static_cast<std::size_t>(i)] = code;
  }
}

// Switches a channel on and chooses what it shows: 0 for the sensor's own quantity, 1 for the
// converted quantity alone, any higher value for both.
void TTORVAK4::activeVoieA(std::uint8_t numV, std::uint8_t gu, bool /*applique*/) {
  if (numV >= VoiesX.size()) return;
  CentralePretePourAcq = false;
  VoiesX[numV].active = true;
  // The list is rebuilt from the active flags rather than extended, so activating a channel twice
  // adds no duplicate and the order stays ascending. With 0 and 4 active, activating 2 gives 0, 2,
  // 4, then -1 in the unused places.
  std::fill(VoiesActivesX.begin(), VoiesActivesX.end(), -1);
  int n = 0;
  for (std::size_t v = 0; v < VoiesX.size(); ++v) {
    if (!VoiesX[v].active) continue;
    if (static_cast<std::size_t>(n) < VoiesActivesX.size()) VoiesActivesX[n] = static_cast<int>(v);
    ++n;
  }
  nbVoiesActivesX = n;
  VoiesActivesSignaux = VoiesActivesX;
  nbVoiesSignaux = nbVoiesActivesX;
  ccV_VoiesAAcqMod = true;
  determine_tSkipAcquisition();

  TVoie& voie = VoiesX[numV];
  const int code = voie.cap.CodeCapteur;
  voie.gUt = gu;
  if (gu == 0) {
    voie.nbGUCapX = 1;
    voie.grCap.fill(&k4::FcIdentite);
    voie.sensConv = 1;
  } else {
    // Both conversions start as the identity, so a sensor other than codes 33 and 40 shows the
    // same value whichever choice is made.
    TFcConversion premiere = &k4::FcIdentite;
    TFcConversion seconde = &k4::FcIdentite;
    voie.sensConv = 1;
    voie.FcUUp = &k4::FcDoubletIdentite;
    if (code == 33) {
      premiere = &k4::FcProduit;
      seconde = &k4::FcQuotient;
      voie.sensConv = -1;
      voie.FcUUp = &k4::FcRapportDoublet;
    } else if (code == 40) {
      premiere = &k4::FcAbsorbance;
      seconde = &k4::FcTransmittance;
      voie.sensConv = -1;
    }
    if (gu == 1) {
      voie.nbGUCapX = 1;
      // Shown alone, the converted quantity takes the place of the first one, in entries 0 and 2;
      // shown together with the sensor's own quantity, it moves to entries 1 and 3.
      voie.grCap = {premiere, &k4::FcIdentite, seconde, &k4::FcIdentite};
    } else {
      voie.nbGUCapX = 2;
      voie.grCap = {&k4::FcIdentite, premiere, &k4::FcIdentite, seconde};
    }
  }
  // The series of the active channels and the interleaved sensor mode follow the choice.
  MAJListeSeries();
  ModeCapteursEntrelaces();
}

// Acts only when the trigger source is one of the sensor channels 4 to 7; with another source the
// stored threshold stays as it was.
void TTORVAK4::setSeuilDeclCapteur(float ValSeuilDecl1) {
  if (voieSynchro < k4::kPremiereVoieCapteur || voieSynchro > 7 ||
      voieSynchro >= static_cast<int>(VoiesX.size())) {
    return;
  }
  const TVoie& voie = VoiesX[static_cast<std::size_t>(voieSynchro)];
  // Both indices are forced into the bounds of their arrays, so an unset or outdated selection
  // still reads a valid entry.
  const int g = std::clamp(GrPhysSynchroX, 0, 1);
  const auto idx = static_cast<std::size_t>(std::clamp(voie.idxCalibreCap, 0, 3));
  const float lo = voie.cap.calCAPMin[idx];
  const float hi = voie.cap.calCAPMax[idx];
  // The threshold is kept 3 % of the range away from each end: for -9 to 9 the margin is 0.54 and
  // the limits are ±8.46.
  const float marge = 0.03f * (hi - lo);
  // A missing conversion (a channel whose sensor was removed) shows the value itself.
  const TFcConversion versNominal =
      voie.grCap[static_cast<std::size_t>(2 + g)] != nullptr
          ? voie.grCap[static_cast<std::size_t>(2 + g)]
          : &k4::FcIdentite;
  const TFcConversion versMontre = voie.grCap[static_cast<std::size_t>(1 + g)] != nullptr
                                       ? voie.grCap[static_cast<std::size_t>(1 + g)]
                                       : &k4::FcIdentite;
  float v = versNominal(0.0f, ValSeuilDecl1);
  // The comparison is written so that its false branch gives the limit. std::clamp would let a
  // not-a-number value through, because its comparisons would both be false.
  v = v < hi - marge ? v : hi - marge;  // not a number gives the upper limit
  v = v > lo + marge ? v : lo + marge;
  VSeuilDeclNom = v;
  vSeuilDecl = versMontre(voie.cap.parProp, VSeuilDeclNom);
  USeuilDecl = vSeuilDecl;
  // The threshold passed to ValUx is the limited nominal value, so this must come after the limits
  // have been applied.
  VNESeuilDecl = ValUx(voieSynchro, VSeuilDeclNom, 0);
}
