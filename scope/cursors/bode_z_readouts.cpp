/*
 * Turns cursor readings into stored values, uncertainties and display texts for the Bode and
 * impedance diagrams, and derives the difference of a pair. GrandeurBodeZ picks the quantity from
 * the mode, diagram and axis, and Champs maps that quantity to pointers into TEtatCurseurs, so the
 * same routines serve them all. LectureCurseurBodeZ or RelectureFrequence fills one cursor at a
 * time. DifferenceBodeZ then works from the stored values and uncertainties, so it has to run
 * after both cursors of the pair are up to date. Results stay in TEtatCurseurs, which the caller
 * owns.
 */
#include "scope/cursors/bode_z_readouts.h"

#include <algorithm>
#include <cmath>

#include "foundation/catalogue_annex.h"
#include "foundation/numbers.h"
#include "foundation/rounding.h"
#include "platform/numerics.h"
#include "scope/screen/scope_screen.h"

namespace {

// Links a frequency step to a step in decades: PixelFrequence multiplies by it, DifferenceBodeZ
// divides by it.
constexpr long double kLn10 = 2.302585092994L;
constexpr long double kDegresParRadian = 57.295779513082320877L;
// Smallest magnitude of the lower cursor's value that may serve as the denominator of a ratio.
constexpr long double kRapportMinimal = 1e-7L;
const QString kOhm = QStringLiteral("//2W//1");

QString NonDefini() { return TexteAnnexe(TAnnexe::NonDefini); }

// Takes its argument by value because ArrondiIncertitude changes its own in place; the caller's
// number stays unrounded.
float Arrondie(float u) {
  ArrondiIncertitude(u);
  return u;
}

// The fields of one pair: values, uncertainties and texts; the degree forms of a phase, the
// span in decades of a frequency.
struct TChamps {
  // The pointers refer to fields of the TEtatCurseurs given to Champs and own nothing. A null vMin
  // marks a quantity without cursors, and callers test it before using the rest.
  long double *vMin = nullptr, *vMax = nullptr, *delta = nullptr;
  float *pixMin = nullptr, *pixMax = nullptr, *mesMin = nullptr, *mesMax = nullptr;
  // icDelta stays null for the transmittance and |Z| pairs, whose ratio carries no uncertainty.
  float *icMin = nullptr, *icMax = nullptr, *icDelta = nullptr;
  QString *sMin = nullptr, *sMax = nullptr, *sDelta = nullptr;
  QString unite;
  // Set for the two phase quantities alone; null otherwise, so test EstPhase first.
  long double *vMinD = nullptr, *vMaxD = nullptr, *deltaD = nullptr;
  float *icMinD = nullptr, *icMaxD = nullptr, *icDeltaD = nullptr;
  // Set for the two frequency quantities alone; null otherwise, so test EstFrequence first.
  long double* decades = nullptr;
  float* icDecades = nullptr;
};

// The result points into c and is valid only as long as c is. Two quantities can share a field:
// the Bode and impedance frequencies have separate values but the same three text fields, so
// writing one replaces the other's text.
TChamps Champs(TEtatCurseurs& c, TGrandeurBodeZ g) {
  TChamps f;
  // The difference's uncertainty is passed as a pointer, unlike the other fields, because the
  // ratio pairs have none and pass nullptr.
  auto paire = [&f](long double& a, long double& b, long double& d, float& pa, float& pb, float& ma, float& mb,
                    float& ia, float& ib, float* id, QString& sa, QString& sb, QString& sd, const QString& u) {
    f.vMin = &a, f.vMax = &b, f.delta = &d;
    f.pixMin = &pa, f.pixMax = &pb, f.mesMin = &ma, f.mesMax = &mb;
    f.icMin = &ia, f.icMax = &ib, f.icDelta = id;
    f.sMin = &sa, f.sMax = &sb, f.sDelta = &sd;
    f.unite = u;
  };
  switch (g) {
    case TGrandeurBodeZ::FrequenceBode:
      paire(c.fMinBodeOGain, c.fMaxBodeOGain, c.deltaFBodeOGain, c.incertFreqBodeGainPixCVMin,
            c.incertFreqBodeGainPixCVMax, c.incertFreqBodeGBFCVMin, c.incertFreqBodeGBFCVMax,
            c.incertFreqBodeGainCVMin, c.incertFreqBodeGainCVMax, &c.incertDeltafBodeOGain, c.sfMinO, c.sfMaxO,
            c.sDeltafO, QStringLiteral("Hz"));
      f.decades = &c.deltaFBodeOGainDec, f.icDecades = &c.incertFreqDecBodeGain;
      break;
    case TGrandeurBodeZ::FrequenceZ:
      paire(c.fMinZZCur, c.fMaxZZCur, c.deltaFZZCur, c.incertFreqZZPixCVMin, c.incertFreqZZPixCVMax,
            c.incertFreqZZGBFCVMin, c.incertFreqZZGBFCVMax, c.incertFreqZZCVMin, c.incertFreqZZCVMax,
            &c.incertDeltafZZ, c.sfMinO, c.sfMaxO, c.sDeltafO, QStringLiteral("Hz"));
      f.decades = &c.deltaFZZDecCur, f.icDecades = &c.incertFreqDecZZ;
      break;
    case TGrandeurBodeZ::Transmittance:
      paire(c.trMinBodeOGain, c.TrMaxBodeOGain, c.deltaTrBodeOGain, c.icTrPixCHMin, c.icTrPixCHMax, c.icTrMesCHMin,
            c.icTrMesCHMax, c.icTrCHMin, c.icTrCHMax, nullptr, c.sTrMinO, c.sTrMaxO, c.sDeltaTr, QString());
      break;
    case TGrandeurBodeZ::Decibels:
      paire(c.dBMinBodeOGain, c.dBMaxBodeOGain, c.deltadBBodeOGain, c.icdBPixCHMin, c.icdBPixCHMax, c.icdBMesCHMin,
            c.icdBMesCHMax, c.icdBCHMin, c.icdBCHMax, &c.icDeltadBBodeOGain, c.sdBMinO, c.sdBMaxO, c.sDeltadB,
            QStringLiteral("dB"));
      break;
    case TGrandeurBodeZ::PhaseBode:
      paire(c.PhaseMinBodeOPhase, c.phaseMaxBodeOPhase, c.deltaPhaseBodeOPhase, c.icPhasePixCHMin, c.icPhasePixCHMax,
            c.icPhaseMesCHMin, c.icPhaseMesCHMax, c.icPhaseCHMin, c.icPhaseCHMax, &c.icDeltaPhaseBodeOPhase,
            c.sPhaseMinO, c.sPhaseMaxO, c.sDeltaPhase, QString());
      // The radian fields stay the reference; these hold the same phase in degrees and are written
      // only when unitePhase is 1.
      f.vMinD = &c.PhaseMinBodeOPhaseD, f.vMaxD = &c.phaseMaxBodeOPhaseD, f.deltaD = &c.deltaPhaseBodeOPhaseD;
      f.icMinD = &c.icPhaseCHMinD, f.icMaxD = &c.icPhaseCHMaxD, f.icDeltaD = &c.icDeltaPhaseBodeOPhaseD;
      break;
    case TGrandeurBodeZ::ReelBode:
      paire(c.ReMinBodeO, c.ReMaxBodeO, c.DeltaReBodeO, c.icRePixCVMin, c.icRePixCVMax, c.icReMesCVMin,
            c.icReMesCVMax, c.icReCVMin, c.icReCVMax, &c.icDeltaRe, c.sReMinO, c.sReMaxO, c.sDeltaRe, QString());
      break;
    case TGrandeurBodeZ::ImagBode:
      paire(c.ImMinBodeO, c.ImMaxBodeO, c.DeltaImBodeO, c.icImPixCHMin, c.icImPixCHMax, c.icImMesCHMin,
            c.icImMesCHMax, c.icImCHMin, c.icImCHMax, &c.icDeltaIm, c.sImMinO, c.sImMaxO, c.sDeltaIm, QString());
      break;
    case TGrandeurBodeZ::ModuleZ:
      paire(c.ZZMinZZCur, c.ZZMaxZZCur, c.deltaZZCur, c.icZZPixCHMin, c.icZZPixCHMax, c.icZZMesCHMin,
            c.icZZMesCHMax, c.icZZCHMin, c.icZZCHMax, nullptr, c.sZZMinO, c.sZZMaxO, c.sDeltaZZ, kOhm);
      break;
    case TGrandeurBodeZ::LogModuleZ:
      paire(c.LogZMinZZCur, c.LogZMaxZZCur, c.deltaLogZZCur, c.icZLogZPixCHMin, c.icZLogZPixCHMax,
            c.icZLogZMesCHMin, c.icZLogZMesCHMax, c.icZLogZCHMin, c.icZLogZCHMax, &c.icDeltaZLogZZ, c.sZLogZMinO,
            c.sZlogZMaxO, c.sDeltaZlogZ, QString());
      break;
    case TGrandeurBodeZ::PhaseZ:
      paire(c.PhaseMinZPhiCur, c.phaseMaxZPhiCur, c.deltaPhaseZCur, c.icZPhiZPixCHMin, c.icZPhiZPixCHMax,
            c.icZPhiZMesCHMin, c.icZPhiZMesCHMax, c.icZPhiZCHMin, c.icZPhiZCHMax, &c.icDeltaZPhiZOPhiZ, c.sZPhiZMinO,
            c.sZPhiZMaxO, c.sDeltaZPhiZ, QString());
      f.vMinD = &c.PhaseMinZPhiDCur, f.vMaxD = &c.phaseMaxZPhiDCur, f.deltaD = &c.deltaPhaseZDCur;
      f.icMinD = &c.icZPhiZCHMinD, f.icMaxD = &c.icZPhiZCHMaxD, f.icDeltaD = &c.icDeltaZPhiZOPhiZD;
      break;
    case TGrandeurBodeZ::ReelZ:
      paire(c.ReMinZCur, c.ReMaxZCur, c.DeltaReZCur, c.icZReZPixCVMin, c.icZReZPixCVMax, c.icZReZMesCVMin,
            c.icZReZMesCVMax, c.icZReZCVMin, c.icZReZCVMax, &c.icDeltaZReZ, c.sZReZMinO, c.sZReZMaxO, c.sDeltaZReZ,
            kOhm);
      break;
    case TGrandeurBodeZ::ImagZ:
      paire(c.ImMinZCur, c.ImMaxZCur, c.DeltaImZCur, c.icZImZPixCHMin, c.icZImZPixCHMax, c.icZImZMesCHMin,
            c.icZImZMesCHMax, c.icZImZCHMin, c.icZImZCHMax, &c.icDeltaZImZ, c.sZImZMinO, c.sZImZMaxO, c.sDeltaZImZ,
            kOhm);
      break;
    // Leaves every pointer null, which the public functions take as nothing to read or write.
    case TGrandeurBodeZ::Aucune:
      break;
  }
  return f;
}

bool EstFrequence(TGrandeurBodeZ g) { return g == TGrandeurBodeZ::FrequenceBode || g == TGrandeurBodeZ::FrequenceZ; }
bool EstPhase(TGrandeurBodeZ g) { return g == TGrandeurBodeZ::PhaseBode || g == TGrandeurBodeZ::PhaseZ; }
// These pairs show upper divided by lower instead of a difference. This is separate from
// SansPrefixe: |Z| is a ratio pair too, yet its own values keep an SI prefix.
bool EstRapport(TGrandeurBodeZ g) { return g == TGrandeurBodeZ::Transmittance || g == TGrandeurBodeZ::ModuleZ; }

// The quantities without a unit (transmittance, real and imaginary parts of H) and the
// logarithmic ones (decibels, log |Z|) take no SI prefix: "930 mdB" or "-189 m" read as nothing
// a teacher writes; "0,93 dB" and "-0,189" do.
bool SansPrefixe(TGrandeurBodeZ g) {
  return g == TGrandeurBodeZ::Transmittance || g == TGrandeurBodeZ::Decibels || g == TGrandeurBodeZ::ReelBode ||
         g == TGrandeurBodeZ::ImagBode || g == TGrandeurBodeZ::LogModuleZ;
}

// A value with its unit's prefix; a value that its uncertainty makes zero is a plain "0" in the
// unit ("0 Ω ± 2,00 mΩ", not "0,00 mΩ ± 2,00 mΩ").
QString Texte(const QString& unite, long double v, float u) {
  const long double incertitude = std::fabs(static_cast<long double>(u));
  // The limit is a tenth of the uncertainty: with u = 0.002, a value of 0.0001 is under 0.0002 and
  // is written as 0, while 0.0003 keeps its digits. A value or uncertainty that is not finite
  // skips this branch.
  if (std::isfinite(v) && std::isfinite(incertitude) && (v == 0 || std::fabs(v) < incertitude / 10)) {
    // The trailing space of "0 " separates the zero from the unit appended next.
    const QString texteU = incertitude > 0 ? FormateNombre(3, 4, incertitude) : QStringLiteral("0 ");
    return QStringLiteral("0 ") + unite + QStringLiteral(" \u00B1 ") + texteU + unite;
  }
  return FormateValeurIncertitude(unite, v, u);
}

// The text of quantity g, with or without a prefix.
QString TexteDe(TGrandeurBodeZ g, const QString& unite, long double v, float u) {
  return SansPrefixe(g) ? TexteDecimales(v, u, unite) : Texte(unite, v, u);
}

// A ratio of two readings with three significant digits, without a prefix ("0,500", not
// "500 m").
QString TexteRapport(long double r) {
  // Leaves before the logarithm below, whose result could not be turned into a number of decimals.
  if (!std::isfinite(r)) return FormateNombre(3, 5, r);
  const long double m = std::fabs(r);
  // Decimals are 2 minus the decade of r. For 0.5, log10 is -0.30 and its floor -1, giving 3
  // decimals and "0,500"; for 250 the floor is 2, giving none. For 1234 the count would be -1 and
  // is clamped to 0, so all digits show. Zero has no logarithm and takes 2 decimals.
  const int decimales = m > 0 ? std::clamp(2 - platform::Trunc32(std::floor(std::log10(m))), 0, 12) : 2;
  return QString::number(static_cast<double>(r), 'f', decimales).replace(QLatin1Char('.'), SeparateurDecimal);
}

// The frequency cursor's generator part, uncertainty and text from its frequency and pixel part.
void TexteFrequence(const TChamps& f, bool inferieur) {
  // The frequency and its pixel part must already be stored, since both are read from the fields
  // and not passed in.
  const long double v = *(inferieur ? f.vMin : f.vMax);
  float& gen = *(inferieur ? f.mesMin : f.mesMax);
  // A frequency of 1000 Hz gives a generator part of 0.5 Hz.
  gen = static_cast<float>(v / 2000);
  // The larger part wins; they are not added. At 1000 Hz, a pixel worth 23 Hz hides the 0.5 Hz of
  // the generator.
  const float u = Arrondie(static_cast<float>(MaxReel(gen, *(inferieur ? f.pixMin : f.pixMax))));
  *(inferieur ? f.icMin : f.icMax) = u;
  *(inferieur ? f.sMin : f.sMax) = Texte(f.unite, v, u);
}

}  // namespace

// The empty unit also drops the space that would come before it.
QString TexteLogarithme(long double v, float u) { return TexteDecimales(v, u, QString()); }

QString TexteDecimales(long double v, float u, const QString& unite) {
  const long double incertitude = std::fabs(static_cast<long double>(u));
  // Decimals down to the uncertainty's first digit (three without an uncertainty).
  int decimales = 3;
  // For 0.05, log10 is -1.30 and its floor -2, giving 2 decimals; for 20 the count is negative and
  // clamped to 0. The factor 1 + 1e-6 covers float error: 0.01 stored as a float is slightly under
  // 0.01, and without the factor its floor would be -3 and add a needless third decimal.
  if (incertitude > 0 && std::isfinite(incertitude))
    decimales = std::clamp(platform::Trunc32(-std::floor(std::log10(incertitude * (1 + 1e-6L)))), 0, 12);
  // With 2 decimals, -0.004 scales to 0.4, under one half, so it becomes 0 and prints "0,00"
  // instead of "-0,00".
  auto ecrit = [&](long double x) {
    // A value that rounds to zero is written without its sign.
    if (std::fabs(x) * std::pow(10.0L, decimales) < 0.5L) x = 0;
    return QString::number(static_cast<double>(x), 'f', decimales).replace(QLatin1Char('.'), SeparateurDecimal);
  };
  const QString u1 = unite.isEmpty() ? QString() : QLatin1Char(' ') + unite;
  return ecrit(v) + u1 + QStringLiteral(" \u00B1 ") + ecrit(incertitude) + u1;
}

// The diagram numbers differ between the modes: phase is 1 in Bode but 3 in impedance, and Nyquist
// is 2 but 4. A number must therefore be read together with its own mode.
TGrandeurBodeZ GrandeurBodeZ(int m, int d, bool vertical, int typeEchBodeGain, int typeEchZZ) {
  using G = TGrandeurBodeZ;
  if (m == mgBode) {
    switch (d) {
      case 0:
        // Tested before the scale type, so the frequency cursors keep working when the gain scale
        // is neither 0 nor 1.
        if (vertical) return G::FrequenceBode;
        return typeEchBodeGain == 0 ? G::Transmittance : typeEchBodeGain == 1 ? G::Decibels : G::Aucune;
      case 1: return vertical ? G::FrequenceBode : G::PhaseBode;
      case 2: return vertical ? G::ReelBode : G::ImagBode;
      // The Black diagram reuses the phase and decibel quantities, so its cursors write the same
      // fields as those of the phase and gain diagrams.
      case 3: return vertical ? G::PhaseBode : G::Decibels;
      default: return G::Aucune;
    }
  }
  if (m == mgZ) {
    switch (d) {
      case 0:
        if (vertical) return G::FrequenceZ;
        return typeEchZZ == 0 ? G::ModuleZ : typeEchZZ == 1 ? G::LogModuleZ : G::Aucune;
      case 3: return vertical ? G::FrequenceZ : G::PhaseZ;
      case 4: return vertical ? G::ReelZ : G::ImagZ;
      default: return G::Aucune;
    }
  }
  return G::Aucune;
}

float PixelFrequence(bool logarithmique, long double f, float echelle) {
  return static_cast<float>(logarithmique ? f * kLn10 / echelle : 1.0L / echelle);
}

long double& ValeurCurseurBodeZ(TEtatCurseurs& c, TGrandeurBodeZ g, bool inferieur) {
  // Stand-by target for a quantity without cursors, so a reference can still be returned. It is
  // shared by all calls and set back to 0 each time, so a value written to it does not last.
  static long double aucune = 0;
  const TChamps f = Champs(c, g);
  if (f.vMin == nullptr) return aucune = 0;
  return *(inferieur ? f.vMin : f.vMax);
}

// Stores the value and pixel part first, then rebuilds what depends on them. It touches one cursor
// only; the pair's difference stays as it was until DifferenceBodeZ is called.
void LectureCurseurBodeZ(TEtatCurseurs& c, TGrandeurBodeZ g, bool inferieur, long double v, float upix,
                         const TRegleLecture& r) {
  const TChamps f = Champs(c, g);
  if (f.vMin == nullptr) return;
  *(inferieur ? f.vMin : f.vMax) = v;
  *(inferieur ? f.pixMin : f.pixMax) = upix;
  // Frequencies leave here because their mes field holds the generator part, which the reset to 0
  // below would erase.
  if (EstFrequence(g)) {
    TexteFrequence(f, inferieur);
    return;
  }
  float& mes = *(inferieur ? f.mesMin : f.mesMax);
  mes = 0;
  float& ic = *(inferieur ? f.icMin : f.icMax);
  const float u = static_cast<float>(MaxReel(upix, mes));
  if (!EstPhase(g)) {
    ic = Arrondie(u);
    *(inferieur ? f.sMin : f.sMax) = TexteDe(g, f.unite, v, ic);
    return;
  }
  // Phases: radians as they are, or degrees from the radian value and uncertainty. The update
  // rounds the radian uncertainty first; a drag rounds only the degree one.
  if (r.unitePhase == 0) {
    ic = Arrondie(u);
    *(inferieur ? f.sMin : f.sMax) = Texte(r.sUPhase, v, ic);
  } else if (r.unitePhase == 1) {
    // Example with u = 0.0123 rad: the update rounds up to 0.02 rad, which is 1.15° and becomes
    // 2°; a drag converts 0.0123 directly to 0.70°, which becomes 0.8°.
    ic = r.origine == TOrigineLecture::Mise ? Arrondie(u) : u;
    long double& vD = *(inferieur ? f.vMinD : f.vMaxD);
    float& icD = *(inferieur ? f.icMinD : f.icMaxD);
    vD = v * kDegresParRadian;
    icD = Arrondie(static_cast<float>(ic * kDegresParRadian));
    *(inferieur ? f.sMin : f.sMax) = Texte(r.sUPhase, vD, icD);
  } else {
    // With another unit the value and the raw uncertainty are stored, but the text and the degree
    // fields keep their former content.
    ic = u;
  }
}

// For a change that leaves the cursor without a scale: nothing but the generator part, the
// uncertainty and the text is written. Other quantities are ignored.
void RelectureFrequence(TEtatCurseurs& c, TGrandeurBodeZ g, bool inferieur, const TRegleLecture& /*r*/) {
  if (!EstFrequence(g)) return;
  TexteFrequence(Champs(c, g), inferieur);
}

void DifferenceBodeZ(TEtatCurseurs& c, TGrandeurBodeZ g, const TRegleLecture& r) {
  const TChamps f = Champs(c, g);
  if (f.vMin == nullptr) return;
  // Copies of the two values; the subtraction keeps its sign, so the difference is negative if the
  // upper cursor reads less than the lower one.
  const long double vMin = *f.vMin, vMax = *f.vMax;
  if (EstFrequence(g)) {
    *f.delta = vMax - vMin;
    *f.icDelta = Arrondie(*f.icMin + *f.icMax);
    *f.sDelta = Texte(f.unite, *f.delta, *f.icDelta);
    const QString unite = r.origine == TOrigineLecture::GlissementGL ? QStringLiteral("dec.") : QStringLiteral("dec");
    const long double rapport = vMax / vMin;
    // Written as !(x > 0) so that NaN is refused along with zero and negatives. The difference in
    // hertz above is already stored by now; only the decades keep their old value.
    if (!(vMin > 0) || !(vMax > 0) || !std::isfinite(vMin) || !std::isfinite(vMax) || !std::isfinite(rapport)) {
      c.sDeltaFODec = NonDefini();
      return;
    }
    const long double decades = std::log10(rapport);
    // Two positive operands can still give a quotient that underflows to 0, whose logarithm is
    // minus infinity.
    if (!std::isfinite(decades)) {
      c.sDeltaFODec = NonDefini();
      return;
    }
    *f.decades = decades;
    // For 100 Hz ± 1 and 1000 Hz ± 10 the relative sum is 0.01 + 0.01 = 0.02; divided by ln 10 it
    // is 0.0087, rounded up to 0.009, and the text reads "1,000 dec ± 0,009 dec".
    const long double relative = *f.icMin / vMin + *f.icMax / vMax;
    // d(log10 f) = df / (f ln 10).
    *f.icDecades = Arrondie(static_cast<float>(relative / kLn10));
    c.sDeltaFODec = TexteDecimales(decades, *f.icDecades, unite);
    return;
  }
  // delta receives the quotient here: 2 below and 1 above give 0.5 and "0,500". The branch must
  // return before the code that writes icDelta, which is null for these pairs.
  if (EstRapport(g)) {
    const long double rapport = vMax / vMin;
    // The negated comparison also refuses a NaN denominator.
    if (!(std::fabs(vMin) >= kRapportMinimal) || !std::isfinite(vMin) || !std::isfinite(vMax) ||
        !std::isfinite(rapport)) {
      *f.sDelta = NonDefini();
      return;
    }
    *f.delta = rapport;
    *f.sDelta = TexteRapport(rapport);
    return;
  }
  const bool superieur = r.deltaDuSuperieur;
  // Only the form in the displayed unit is refreshed: with degrees the radian difference is left
  // alone, and the degree fields must come from a reading made with unitePhase 1.
  if (EstPhase(g)) {
    if (r.unitePhase == 0) {
      *f.delta = vMax - vMin;
      *f.icDelta = Arrondie(2 * *(superieur ? f.icMax : f.icMin));
      *f.sDelta = Texte(r.sUPhase, *f.delta, *f.icDelta);
    } else if (r.unitePhase == 1) {
      *f.deltaD = *f.vMaxD - *f.vMinD;
      *f.icDeltaD = Arrondie(2 * *(superieur ? f.icMaxD : f.icMinD));
      *f.sDelta = Texte(r.sUPhase, *f.deltaD, *f.icDeltaD);
    }
    return;
  }
  *f.delta = vMax - vMin;
  switch (g) {
    case TGrandeurBodeZ::Decibels:
      // Twice the cursor's rounded uncertainty; rounded again only in the OpenGL Black diagram.
      *f.icDelta = 2 * *f.icMin;
      if (r.black && r.ecranGL) ArrondiIncertitude(*f.icDelta);
      break;
    case TGrandeurBodeZ::LogModuleZ:
      // Not rounded again: the sum of the two (the update) or twice the lower one (a drag).
      *f.icDelta = r.origine == TOrigineLecture::Mise ? *f.icMin + *f.icMax : 2 * *f.icMin;
      break;
    // Real and imaginary parts of H and Z. The doubling comes before the rounding: 0.06 gives
    // 0.12, then 0.2.
    default:
      *f.icDelta = Arrondie(2 * *(superieur ? f.icMax : f.icMin));
      break;
  }
  *f.sDelta = TexteDe(g, f.unite, *f.delta, *f.icDelta);
}
