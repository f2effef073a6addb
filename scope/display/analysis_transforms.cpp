/*
 * Turns measured values into pixel coordinates for the spectrum, Bode and impedance screens. The
 * integer transforms compute an offset in long double, then hand it with a 64-bit origin to one of
 * two helpers, which rounds it, adds it for columns or subtracts it for rows, and saturates the
 * result. The real-valued variants do the same sums without rounding. Nothing is stored: each
 * result depends just on the arguments, so the screen model and the record must already hold their
 * scales and origins.
 */
#include "scope/display/analysis_transforms.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/numerics.h"

namespace {

// origin + round(v), saturated to the 32-bit range.
int PixelApresOrigineAnalyse(std::int64_t origine, long double v) {
  // The sum is made in 64 bits, so it cannot wrap before the clamp: origin 2147483600 plus 100
  // gives 2147483700, which is held at 2147483647.
  const std::int64_t p = origine + platform::Round32(v);
  return static_cast<int>(std::clamp<std::int64_t>(p, std::numeric_limits<std::int32_t>::min(),
                                                    std::numeric_limits<std::int32_t>::max()));
}
// origin - round(v), saturated.
int PixelAvantOrigineAnalyse(std::int64_t origine, long double v) {
  // Rows grow downwards, so a positive value is subtracted to go up. The value is rounded before
  // the origin is applied, which keeps its offset the same wherever the origin lies: 2.5 becomes 2
  // at origin 300 and at 301, giving rows 298 and 299.
  const std::int64_t p = origine - platform::Round32(v);
  return static_cast<int>(std::clamp<std::int64_t>(p, std::numeric_limits<std::int32_t>::min(),
                                                    std::numeric_limits<std::int32_t>::max()));
}

// The cast comes before the addition, so that a position and an origin near the int limits add
// without overflow.
std::int64_t OrigineXAnalyse(const TEcranOscillo& e, int ori) { return static_cast<std::int64_t>(e.posXO) + ori; }
std::int64_t OrigineYAnalyse(const TEcranOscillo& e, int ori) { return static_cast<std::int64_t>(e.posYO) + ori; }

}  // namespace

int yeSpecS(float U1, const TEcranOscillo& ecran, const TVoieMesureeSpectre& VM) {
  // The bracket is a height in divisions, and posVertVMS inside it is not magnified by
  // zoomOSpecVMS. With 40 pixels per division, ecran.zoomO 1, zoomOSpecVMS 2, U1 3, sensVMS 2 and
  // posVertVMS 1, it is 2 x 3 / 2 + 1 = 4 divisions, 160 pixels above the origin.
  const long double v = static_cast<long double>(ecran.ppdSPEC_VertSPEC) * ecran.zoomO *
                        (VM.zoomOSpecVMS * static_cast<long double>(U1) / VM.sensVMS + VM.posVertVMS);
  // Zero amplitude over zero sensitivity has no number; the 0 returned is an absolute row, not the
  // origin's row.
  if (std::isnan(v)) return 0;
  return PixelAvantOrigineAnalyse(OrigineYAnalyse(ecran, ecran.yOriSpecS), v);
}

int xeSpecC(float t1, const TEcranOscillo& ecran, const TDonnees& DM) {
  // The shift posDivtSpecDo is in divisions, so it is turned into pixels before it is subtracted,
  // and the zoom applies to both terms. A time worth 20 pixels, shifted by 1 division of 50 pixels
  // at zoom 2, lands (20 - 50) x 2 = 60 pixels left of the origin.
  const long double v = (static_cast<long double>(t1) * DM.echTempsSpecDo -
                         static_cast<long double>(DM.posDivtSpecDo) * ecran.ppdSPEC_HoriCOURBE) *
                        ecran.zoomO;
  return PixelApresOrigineAnalyse(OrigineXAnalyse(ecran, ecran.xOriSpecCourbeX), v);
}

int yeSpecC(float U1, int voieVM1, const TEcranOscillo& ecran, const TDonnees& DM) {
  // An index outside VMS gives a norm of 0 instead of reading past the vector; the division then
  // yields a non-finite value, which is left to the rounding conversion.
  const float norme = voieVM1 >= 0 && static_cast<std::size_t>(voieVM1) < DM.VMS.size()
                          ? DM.VMS[static_cast<std::size_t>(voieVM1)].normeC
                          : 0.0f;
  const long double v = static_cast<long double>(ecran.ppdSPEC_VertCourbe) * ecran.zoomO * U1 / norme;
  return PixelAvantOrigineAnalyse(OrigineYAnalyse(ecran, ecran.yOriSpecC), v);
}

int yeSpecC(float U1, const TEcranOscillo& ecran, const TDonnees& DM) {
  const long double v = static_cast<long double>(ecran.ppdSPEC_VertCourbe) * ecran.zoomO * U1 / DM.normeCComDo;
  return PixelAvantOrigineAnalyse(OrigineYAnalyse(ecran, ecran.yOriSpecC), v);
}

float xeBodeZLinr(float f1, const TEcranOscillo& e) {
  return static_cast<float>(static_cast<long double>(e.zoomO) * e.echBodeZFreqLin * (f1 - e.fg1BodeZ) +
                            e.posXO + e.xOriBodeDbTrZ);
}
// The abscissa counts decades from fg1BodeZ, which itself falls on the origin. With fg1BodeZ 10
// and 100 pixels per decade at zoom 1, 1000 Hz lies 200 pixels to its right.
float xeBodeZLogr(float f1, const TEcranOscillo& e) {
  return static_cast<float>(std::log10(static_cast<long double>(f1) / e.fg1BodeZ) * e.zoomO * e.echBodeZFreqLog +
                            e.posXO + e.xOriBodeDbTrZ);
}
int xeBodeZLin(float f1, const TEcranOscillo& e) {
  return PixelApresOrigineAnalyse(OrigineXAnalyse(e, e.xOriBodeDbTrZ), static_cast<long double>(e.zoomO) * e.echBodeZFreqLin * (f1 - e.fg1BodeZ));
}
int xeBodeZLog(float f1, const TEcranOscillo& e) {
  return PixelApresOrigineAnalyse(OrigineXAnalyse(e, e.xOriBodeDbTrZ),
                    std::log10(static_cast<long double>(f1) / e.fg1BodeZ) * e.zoomO * e.echBodeZFreqLog);
}
int yeBodeDB(float ggX, const TEcranOscillo& e) {
  return PixelAvantOrigineAnalyse(OrigineYAnalyse(e, e.yOriBodeGaindb), static_cast<long double>(ggX) * e.zoomO * e.echBodedB);
}
int yeBodeLin(float trX, const TEcranOscillo& e) {
  return PixelAvantOrigineAnalyse(OrigineYAnalyse(e, e.yOriBodeGainTr), static_cast<long double>(trX) * e.zoomO * e.echBodeTr);
}
int yeBodePhase(float phiX, const TEcranOscillo& e) {
  return PixelAvantOrigineAnalyse(OrigineYAnalyse(e, e.yOriBodePhase), static_cast<long double>(phiX) * e.zoomO * e.echBodePhase);
}
int xeBodeNyqRe(float trReX, const TEcranOscillo& e) {
  return PixelApresOrigineAnalyse(OrigineXAnalyse(e, e.xOriBodeNyq), static_cast<long double>(trReX) * e.zoomO * e.echBodeNyqReel);
}
int yeBodeNyqIm(float trImX, const TEcranOscillo& e) {
  return PixelAvantOrigineAnalyse(OrigineYAnalyse(e, e.yOriBodeNyq), static_cast<long double>(trImX) * e.zoomO * e.echBodeNyqImag);
}
int xeBodeBlackPhase(float phiX, const TEcranOscillo& e) {
  return PixelApresOrigineAnalyse(OrigineXAnalyse(e, e.xOriBodeBlack), static_cast<long double>(phiX) * e.zoomO * e.echBodeBlackPhase);
}
int yeBodeBlackdB(float ggX, const TEcranOscillo& e) {
  return PixelAvantOrigineAnalyse(OrigineYAnalyse(e, e.yOriBodeBlack), static_cast<long double>(ggX) * e.zoomO * e.echBodeBlackDB);
}
float yeZLinZr(float ZX, const TEcranOscillo& e) {
  return static_cast<float>(e.posYO + e.yOriZZLin - static_cast<long double>(ZX) * e.zoomO * e.echZZLin);
}
float yeZLogZr(float LogZX, const TEcranOscillo& e) {
  return static_cast<float>(e.posYO + e.yOriZZLog - static_cast<long double>(LogZX) * e.zoomO * e.echZZLog);
}
int yeZLinZ(float ZX, const TEcranOscillo& e) {
  return PixelAvantOrigineAnalyse(OrigineYAnalyse(e, e.yOriZZLin), static_cast<long double>(ZX) * e.zoomO * e.echZZLin);
}
// LogZX is already a logarithm: none is taken here, unlike for the frequencies. Negative values
// fall below the origin.
int yeZLogZ(float LogZX, const TEcranOscillo& e) {
  return PixelAvantOrigineAnalyse(OrigineYAnalyse(e, e.yOriZZLog), static_cast<long double>(LogZX) * e.zoomO * e.echZZLog);
}
int yeZPhiZ(float phiX, const TEcranOscillo& e) {
  return PixelAvantOrigineAnalyse(OrigineYAnalyse(e, e.yOriZPhi), static_cast<long double>(phiX) * e.zoomO * e.echZPhi);
}
int xeZNyqRe(float ReZX, const TEcranOscillo& e) {
  return PixelApresOrigineAnalyse(OrigineXAnalyse(e, e.xOriZNyq), static_cast<long double>(ReZX) * e.zoomO * e.echZNyqRe);
}
int yeZNyqIm(float ImZX, const TEcranOscillo& e) {
  return PixelAvantOrigineAnalyse(OrigineYAnalyse(e, e.yOriZNyq), static_cast<long double>(ImZX) * e.zoomO * e.echZNyqIm);
}
