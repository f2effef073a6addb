// The value ranges shown by the spectrum, Bode and impedance quadrants, and the parameters of
// their frequency axes. An unusable range (frequency ends that are not positive or not in
// order, a transmittance that is not positive, equal ends, NaN) leaves the previous range in
// place, so that no logarithm of 0 and no infinite scale reaches the layout.
#include <cmath>
#include <limits>

#include "devices/unit/acquisition_unit.h"
#include "devices/unit/active_unit.h"
#include "foundation/numbers.h"
#include "foundation/rounding.h"
#include "platform/numerics.h"
#include "scope/screen/layout_helpers.h"
#include "scope/screen/scope_screen.h"
#include "scope/screen/step_table.h"

using ecran_detail::EchelleOuPrecedente;
using platform::Round32;
using platform::Trunc32;

double ArrondiPasSuperieur125(double v) {
  for (std::size_t i = kIndexPas1; i < TablePas125.size(); ++i)
    if (TablePas125[i] >= v) return TablePas125[i];
  return TablePas125.back();
}

namespace {

bool Fini(double v) { return std::isfinite(v); }

// A range that can be shown: both ends numbers and low below high.
bool PlageValide(double bas, double haut) { return Fini(bas) && Fini(haut) && bas < haut; }

// Zero included: a pair on one side of zero is stretched to reach it.
void ZeroInclus(float& bas, float& haut) {
  if (bas < 0 && haut < 0)
    haut = 0;
  else if (bas > 0 && haut > 0)
    bas = 0;
}

// The pair replaces the field pair only when it can be shown.
void AffectePlage(float& champBas, float& champHaut, float bas, float haut) {
  if (!PlageValide(bas, haut)) return;
  champBas = bas;
  champHaut = haut;
}

// A phase range: x100, two digits down / up, /100, zero included.
void PlagePhase(float& champBas, float& champHaut, float phase1, float phase2) {
  float bas = phase1 * 100;
  ArrondiDeuxChiffres(bas, false);
  bas /= 100;
  float haut = phase2 * 100;
  ArrondiDeuxChiffres(haut, true);
  haut /= 100;
  ZeroInclus(bas, haut);
  AffectePlage(champBas, champHaut, bas, haut);
}

// The gain limits of the active unit; without a unit, none.
struct LimitesGain {
  float trMinAbs = 0;
  float dBMinAbs = -std::numeric_limits<float>::infinity();
  float dBMaxAbs = std::numeric_limits<float>::infinity();
};
LimitesGain LimitesCentraleActive() {
  LimitesGain l;
  if (const TCentrale* u = CentraleActive()) {
    l.trMinAbs = u->trMinAbs;
    l.dBMinAbs = u->dBMinAbs;
    l.dBMaxAbs = u->dBMaxAbs;
  }
  return l;
}

// Lower and upper whole-decade exponents of the spectrum axis: a logarithm within 0.001 of an
// integer counts as that integer.
bool PresqueEntier(float l) {
  const double f = std::fabs(platform::Frac(static_cast<double>(l)));
  return f > 0.999 || f < 0.001;
}

}  // namespace

void TEcranOscillo::PrepareQuadBodeZV(float fb1, float fb2) {
  if (!(Fini(fb1) && Fini(fb2) && fb1 > 0 && fb2 > fb1)) return;
  fg1BodeZ = fb1;
  fg2BodeZ = fb2;
  nbDecadesBodeZ = static_cast<float>(std::log10(double(fb2) / fb1));
  nbDecadesEntBodeZ = Trunc32(1.00001L * std::log10(static_cast<long double>(fb2))) -
                      (Trunc32(0.99999L * std::log10(static_cast<long double>(fb1))) + 1);
  nbGradParDecadeBodeZ =
      ArrondiMin(static_cast<float>(Round32(3.0L * nbDivHO / nbDecadesBodeZ)), 9);
  f1DecEntBodeZ = static_cast<float>(
      PuissanceDixEntiere(Trunc32(0.9999L * std::log10(static_cast<long double>(fb1))) + 1));

  const double largeurGL = double(larBodeZGLGainPhase) - mGauBodeGLGain - mDroBodeGLGain;
  const double largeur = double(larBodeGainPhaseZ) - mGauBodeGain - mDroBodeGain;
  echBodeZFreqLogGL = EchelleOuPrecedente(largeurGL, nbDecadesBodeZ, echBodeZFreqLogGL);
  echBodeZFreqLog = EchelleOuPrecedente(largeur, nbDecadesBodeZ, echBodeZFreqLog);
  echBodeZFreqLinGL = EchelleOuPrecedente(largeurGL, double(fb2) - fb1, echBodeZFreqLinGL);
  echBodeZFreqLin = EchelleOuPrecedente(largeur, double(fb2) - fb1, echBodeZFreqLin);

  dfDivLinBodeZ = static_cast<float>(ArrondiPasSuperieur125((double(fb2) - fb1) / 10));
  if (nbDecadesBodeZ >= 0.98f) {
    modeDessinDecadesBodeZ = 0;
  } else {
    modeDessinDecadesBodeZ = 1;
    dfDivLogBodeZ = static_cast<float>(ArrondiPasSuperieur125((double(fb2) - fb1) / 10));
  }
}

void TEcranOscillo::PrepareQuadSPECV(float fb1, float fb2, int typeEchFreq1) {
  if (typeEchFreq1 == 0) {
    if (!(Fini(fb1) && Fini(fb2) && fb1 >= 0 && fb2 > fb1)) return;
    fg1SPECLin = fb1;
    fg2SPECLin = fb2;
    return;
  }
  if (typeEchFreq1 != 1) return;
  if (!(Fini(fb1) && Fini(fb2) && fb1 > 0 && fb2 > fb1)) return;
  fg1SPECLog = fb1;
  fg2SPECLog = fb2;
  nbDecadesSPEC = static_cast<float>(std::log10(double(fb2) / fb1));
  const float l1 = static_cast<float>(std::log10(double(fb1)));
  const int a = PresqueEntier(l1) ? Round32(l1) : static_cast<int>(std::floor(l1)) + 1;
  const float l2 = static_cast<float>(std::log10(double(fb2)));
  const int b = PresqueEntier(l2) ? Round32(l2) : static_cast<int>(std::floor(l2));
  nbDecadesEntSPEC = b - a;
  nbGradParDecadeSPEC = ArrondiMin(static_cast<float>(Round32(3.0L * nbDivHO / nbDecadesSPEC)), 9);
  f1DecEntSPEC = static_cast<float>(PuissanceDixEntiere(a));
  echSPECFreqLogGL = EchelleOuPrecedente(double(nbDivHO) - mGauSpecSpecGLLog - mDroSpecSpecGLLog,
                                         nbDecadesSPEC, echSPECFreqLogGL);
  echSPECFreqLog = EchelleOuPrecedente(larGSpec, nbDecadesSPEC, echSPECFreqLog);
}

void TEcranOscillo::prepareQuadBodeNyquist(float ReNyq1, float ReNyq2, float ImagNyq1,
                                           float ImagNyq2) {
  AffectePlage(ReNyqG1, ReNyqG2, ReNyq1, ReNyq2);
  AffectePlage(ImagNyqG1, ImagNyqG2, ImagNyq1, ImagNyq2);
}

void TEcranOscillo::PrepareQuadBodeHTrGain(float tr1, float tr2, float phase1, float phase2,
                                           float propGainPhase1, int typeEchBodeGain1) {
  typeEchBodeGainE = typeEchBodeGain1;
  propGainPhase = propGainPhase1;
  const LimitesGain unite = LimitesCentraleActive();
  if (Fini(tr2) && tr2 > 0) {
    float t1 = unite.trMinAbs;
    ArrondiDeuxChiffres(t1, false);
    // A lower transmittance of 0 or below means no lower gain from it: the unit's limit.
    float g1 = unite.dBMinAbs;
    if (Fini(tr1) && tr1 > 0)
      g1 = static_cast<float>(MaxReel(unite.dBMinAbs, 20 * std::log10(double(tr1))));
    float t2 = tr2;
    ArrondiDeuxChiffres(t2, true);
    float g2 = static_cast<float>(20 * std::log10(double(t2)));
    if (typeEchBodeGain1 == 1) ZeroInclus(g1, g2);
    if (typeEchBodeGain1 == 0) t1 = 0;
    AffectePlage(Trg1, Trg2, t1, t2);
    AffectePlage(gg1, gg2, g1, g2);
  }
  PlagePhase(phaseG1, phaseG2, phase1, phase2);
}

void TEcranOscillo::PrepareQuadBodeHTrGain(float /*tr1*/, float tr2, float g1, float g2,
                                           float phase1, float phase2, float propGainPhase1,
                                           int typeEchBodeGain1) {
  typeEchBodeGainE = typeEchBodeGain1;
  propGainPhase = propGainPhase1;
  const LimitesGain unite = LimitesCentraleActive();
  float t1 = unite.trMinAbs;
  float bas = Fini(g1) ? static_cast<float>(MaxReel(g1, unite.dBMinAbs)) : unite.dBMinAbs;
  float haut = Fini(g2) ? static_cast<float>(MinReel(g2, unite.dBMaxAbs)) : unite.dBMaxAbs;
  float t2 = tr2;
  if (typeEchBodeGain1 == 1) ZeroInclus(bas, haut);
  if (typeEchBodeGain1 == 0) t1 = 0;
  AffectePlage(Trg1, Trg2, t1, t2);
  AffectePlage(gg1, gg2, bas, haut);
  PlagePhase(phaseG1, phaseG2, phase1, phase2);
}

void TEcranOscillo::PrepareQuadZHorZ(float Z1, float Z2, float LogZ1, float LogZ2, float phi1,
                                     float phi2, float propZZ_Phase1, int typeEchZZ1) {
  propZZ_Phase = propZZ_Phase1;
  typeEchZZE = typeEchZZ1;
  float z1 = Fini(Z1) ? static_cast<float>(MaxReel(Z1, -2e6)) : Z1;
  ArrondiDeuxChiffres(z1, false);
  float z2 = Fini(Z2) ? static_cast<float>(MinReel(Z2, 2e6)) : Z2;
  ArrondiDeuxChiffres(z2, true);
  float l1 = LogZ1;
  float l2 = LogZ2;
  ZeroInclus(l1, l2);
  AffectePlage(LogZ1Ut, LogZ2Ut, l1, l2);
  ZeroInclus(z1, z2);
  AffectePlage(Z1Ut, Z2Ut, z1, z2);
  PlagePhase(PhiZ1, PhiZ2, phi1, phi2);
}

void TEcranOscillo::prepareQuadZNyq(float ReNyq1, float ReNyq2, float ImagNyq1, float ImagNyq2) {
  AffectePlage(ReZ1, ReZ2, ReNyq1, ReNyq2);
  AffectePlage(ImZ1, ImZ2, ImagNyq1, ImagNyq2);
  AffectePlage(ReNyqZ1Ut, ReNyqZ2Ut, ReNyq1, ReNyq2);
  AffectePlage(ImNyqZ1Ut, ImNyqZ2Ut, ImagNyq1, ImagNyq2);
}

QString TEcranOscillo::PrepChS3(float v1) {
  long double v = v1;
  QString unite;
  if (v1 > 999999) {
    v /= 1e6L;
    unite = QStringLiteral(" MHz");
  } else if (v1 > 999) {
    v /= 1000;
    unite = QStringLiteral(" kHz");
  } else if (v1 > 0.0009f) {
    unite = QStringLiteral(" Hz");
  } else {
    return QStringLiteral("0 Hz");
  }
  // Five significant digits, four decimals, then the trailing zeros and a bare separator go.
  ArrondiSignificatif(v, 5);
  QString s = QString::number(static_cast<double>(v), 'f', 4);
  while (s.endsWith(QLatin1Char('0'))) s.chop(1);
  if (s.endsWith(QLatin1Char('.'))) s.chop(1);
  s.replace(QLatin1Char('.'), SeparateurDecimal);
  return s + unite;
}
