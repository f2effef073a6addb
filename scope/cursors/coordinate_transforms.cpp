/*
 * Converts between physical values and screen pixels for the sweep, XY, spectrum, Bode and
 * impedance displays. A forward function scales a value by the zoom and the display's scale and
 * places it relative to posXO or posYO plus the diagram's origin; the inverse undoes these steps
 * in reverse order, so a change to one side has to be mirrored in the other. Horizontal terms are
 * added and vertical ones subtracted, because screen y grows downwards. The int versions leave
 * rounding to the pixels helpers, the float versions return the unrounded position. Nothing is
 * stored: results depend on the screen and data structures passed in.
 */
#include "scope/cursors/coordinate_transforms.h"

#include <cmath>
#include <limits>

#include "foundation/rounding.h"
#include "scope/cursors/pixel_rounding.h"

namespace {

using E = long double;  // every expression in extended precision

constexpr float kNaNEnregistre = std::numeric_limits<float>::quiet_NaN();

// A channel that the record does not have reads NaN scales.
TVoieMesuree VoieNaN() {
  // All three scales are NaN, so a float conversion made with this channel gives NaN instead of a
  // plausible but wrong value.
  TVoieMesuree v;
  v.sensVM = v.decalVM = v.posVertVM = kNaNEnregistre;
  return v;
}

const TVoieMesuree& VoieAbscisse(const TDonnees& DM) {
  // Static because the function returns a reference, which must outlive the call. The other result
  // refers into DM.VM and becomes invalid if that container is resized.
  static const TVoieMesuree absente = VoieNaN();
  const int i = DM.VoieAbsDo;
  // The sign is tested before the cast, since a negative index would turn into a huge unsigned
  // one.
  return i >= 0 && static_cast<std::size_t>(i) < DM.VM.size() ? DM.VM[static_cast<std::size_t>(i)] : absente;
}

// Returns NaN for an index outside DM.VMS, so the caller's product or quotient becomes NaN too.
float NormeC(const TDonnees& DM, int voieVM1) {
  return voieVM1 >= 0 && static_cast<std::size_t>(voieVM1) < DM.VMS.size()
             ? DM.VMS[static_cast<std::size_t>(voieVM1)].normeC
             : kNaNEnregistre;
}

// Decades from fg1BodeZ: a quotient that is not positive lies infinitely far to the left.
E DecadesDepuisFg1(float f1, const TEcranOscillo& e) {
  // With fg1BodeZ = 10, a frequency of 1000 gives a quotient of 100 and so 2 decades.
  const E q = static_cast<E>(f1) / e.fg1BodeZ;
  // NaN stays NaN; zero and negative quotients become minus infinity without calling log10 outside
  // its domain.
  if (!(q > 0)) return std::isnan(q) ? q : -std::numeric_limits<E>::infinity();
  return std::log10(q);
}

// Pixels per division including zoom, shared by yeSpecS and UrSpecS so that both directions use
// the same scale.
E EchelleSpecS(const TEcranOscillo& e) { return static_cast<E>(e.ppdSPEC_VertSPEC) * e.zoomO; }

}  // namespace

// ---- Time sweep ------------------------------------------------------------------------------

int xeOsc(float t1, const TEcranOscillo& ecran, const TDonnees& DM) {
  // Origin and offset are passed apart so that the helper does the rounding. With zoomO 1, ppdOh
  // 50, decalBalDo 1 and balayageDo 0.001, t1 = 0.002 is two divisions, or 100 pixels right of the
  // origin. The casts come first in each product so that the whole chain runs in extended
  // precision.
  return pixels::Plus(static_cast<E>(ecran.posXO) + ecran.xOriO,
                      static_cast<E>(ecran.zoomO) * ecran.ppdOh * t1 / DM.balayageDo * DM.decalBalDo);
}

// Same formula as xeOsc without rounding, for callers that need fractions of a pixel.
float xeOSCr(float t1, const TEcranOscillo& ecran, const TDonnees& DM) {
  return static_cast<float>(static_cast<E>(ecran.posXO) + ecran.xOriO +
                            static_cast<E>(ecran.zoomO) * ecran.ppdOh * t1 / DM.balayageDo * DM.decalBalDo);
}

// Inverse of xeOSCr. ppdOh, zoomO and decalBalDo end up in the divisor and must not be 0.
float trOsc(float xe1, const TEcranOscillo& ecran, const TDonnees& DM) {
  return static_cast<float>((static_cast<E>(xe1) - ecran.posXO - ecran.xOriO) * DM.balayageDo /
                            (static_cast<E>(ecran.ppdOh) * ecran.zoomO * DM.decalBalDo));
}

int yeOsc(float U1, const TVoieMesuree& VM, const TEcranOscillo& ecran) {
  // posVertVM counts divisions, so it is added before the conversion to pixels. With decalVM 1,
  // sensVM 0.5, posVertVM 1, zoomO 1 and ppdOv 40, U1 = 2 gives (4 + 1) × 40 = 200 pixels above
  // the origin.
  return pixels::Moins(static_cast<E>(ecran.posYO) + ecran.yOriO,
                       (static_cast<E>(U1) * VM.decalVM / VM.sensVM + VM.posVertVM) * ecran.zoomO * ecran.ppdOv);
}

float yeOscr(float U1, const TVoieMesuree& VM, const TEcranOscillo& ecran) {
  return static_cast<float>(static_cast<E>(ecran.posYO) + ecran.yOriO -
                            (static_cast<E>(U1) * VM.decalVM / VM.sensVM + VM.posVertVM) * ecran.zoomO *
                                ecran.ppdOv);
}

// Runs the steps of yeOscr backwards. With the same numbers, 200 pixels / 40 = 5 divisions, less
// the position 1 is 4, times 0.5 is 2. The position must be removed before sensVM is applied.
float U1rOsc(float ye1, const TVoieMesuree& VM, const TEcranOscillo& ecran) {
  return static_cast<float>(((static_cast<E>(ecran.yOriO) + ecran.posYO - ye1) /
                                 (static_cast<E>(ecran.ppdOv) * ecran.zoomO) -
                             VM.posVertVM) *
                            VM.sensVM / VM.decalVM);
}

// ---- XY ----------------------------------------------------------------------------------------

int xeOscXY(float U1, const TVoieMesuree& VMA, const TEcranOscillo& ecran) {
  // The same channel formula as yeOsc turned onto the x axis: it uses ppdOh, its own origin
  // xOriXYO, and adds instead of subtracting.
  return pixels::Plus(static_cast<E>(ecran.posXO) + ecran.xOriXYO,
                      (static_cast<E>(U1) * VMA.decalVM / VMA.sensVM + VMA.posVertVM) * ecran.zoomO * ecran.ppdOh);
}

// Takes the channel named by DM.VoieAbsDo; if the record lacks it, the NaN scales are used.
int xeOscXY(float U1, const TDonnees& DM, const TEcranOscillo& ecran) {
  return xeOscXY(U1, VoieAbscisse(DM), ecran);
}

// Gives back the right value only with the channel that xeOscXY was given.
float U1rOscXY(float xe1, const TVoieMesuree& VM, const TEcranOscillo& ecran) {
  return static_cast<float>(((static_cast<E>(xe1) - ecran.posXO - ecran.xOriXYO) /
                                 (static_cast<E>(ecran.ppdOh) * ecran.zoomO) -
                             VM.posVertVM) *
                            VM.sensVM / VM.decalVM);
}

// ---- Spectrum ----------------------------------------------------------------------------------

int xeSpecLIN(float f1, const TEcranOscillo& ecran, const TDonnees& DM) {
  // posDivFreqSPEC_LIN_Do is the number of divisions scrolled off to the left. At 1000 Hz per
  // division and a position of 1, 3000 Hz lies 3 - 1 = 2 divisions from the origin.
  return pixels::Plus(static_cast<E>(ecran.posXO) + ecran.xOriSpecSpecLIN,
                      (static_cast<E>(f1) / DM.FreqParDivSPEC_LIN_Do - DM.posDivFreqSPEC_LIN_Do) *
                          (static_cast<E>(ecran.ppdSPEC_HoriSPEC) * ecran.zoomO));
}

// Adds the scroll position back while still in divisions, before multiplying by the frequency per
// division.
float frSpecLIN(float xe1, const TEcranOscillo& ecran, const TDonnees& DM) {
  return static_cast<float>(((static_cast<E>(xe1) - ecran.xOriSpecSpecLIN - ecran.posXO) /
                                 (static_cast<E>(ecran.ppdSPEC_HoriSPEC) * ecran.zoomO) +
                             DM.posDivFreqSPEC_LIN_Do) *
                            DM.FreqParDivSPEC_LIN_Do);
}

// DM is not used; this overload only forwards to the one below.
int yeSpec(float U1, const TEcranOscillo& ecran, const TVoieMesureeSpectre& VM, const TDonnees& /*DM*/) {
  return yeSpec(U1, ecran, VM);
}

int yeSpec(float U1, const TEcranOscillo& ecran, const TVoieMesureeSpectre& VM) {
  // zoomOSpecVMS magnifies the value but not posVertVMS, so enlarging a channel leaves its
  // baseline where it is.
  return pixels::Moins(static_cast<E>(ecran.posYO) + ecran.yOriSpecX,
                       static_cast<E>(ecran.ppdSPEC_VertSansC) * ecran.zoomO *
                           (static_cast<E>(VM.zoomOSpecVMS) * U1 / VM.sensVMS + VM.posVertVMS));
}

// Inverse of yeSpec: the baseline is removed first, then the channel's zoom and sensitivity are
// undone. A zoomOSpecVMS of 0 has no inverse.
float UrSpec(float ye1, const TEcranOscillo& ecran, const TVoieMesureeSpectre& VM, const TDonnees& /*DM*/) {
  return static_cast<float>(((static_cast<E>(ecran.posYO) + ecran.yOriSpecX - ye1) /
                                 (static_cast<E>(ecran.ppdSPEC_VertSansC) * ecran.zoomO) -
                             VM.posVertVMS) *
                            VM.sensVMS / VM.zoomOSpecVMS);
}

int yeSpecS(float U1, const TEcranOscillo& ecran, const TVoieMesureeSpectre& VM, const TDonnees& /*DM*/) {
  return yeSpecS(U1, ecran, VM);
}

int yeSpecS(float U1, const TEcranOscillo& ecran, const TVoieMesureeSpectre& VM) {
  const E terme = EchelleSpecS(ecran) * (static_cast<E>(VM.zoomOSpecVMS) * U1 / VM.sensVMS + VM.posVertVMS);
  // A NaN or infinite term, as a zero sensitivity gives, returns a plain 0. That is not a position
  // relative to posYO or yOriSpecS, and yeSpec has no such check.
  if (!std::isfinite(terme)) return 0;
  return pixels::Moins(static_cast<E>(ecran.posYO) + ecran.yOriSpecS, terme);
}

// Undoes the regular case of yeSpecS; the 0 returned there for a term that is not finite cannot be
// turned back into its value.
float UrSpecS(float ye1, const TEcranOscillo& ecran, const TVoieMesureeSpectre& VM, const TDonnees& /*DM*/) {
  return static_cast<float>(((static_cast<E>(ecran.posYO) + ecran.yOriSpecS - ye1) / EchelleSpecS(ecran) -
                             VM.posVertVMS) *
                            VM.sensVMS / VM.zoomOSpecVMS);
}

// Scales by the channel's own norm: a value equal to normeC lies ppdSPEC_VertCourbe × zoomO pixels
// above the origin, half of it at half that height.
int yeSpecC(float U1, int voieVM1, const TEcranOscillo& ecran, const TDonnees& DM) {
  return pixels::Moins(static_cast<E>(ecran.posYO) + ecran.yOriSpecC,
                       static_cast<E>(ecran.ppdSPEC_VertCourbe) * ecran.zoomO * (static_cast<E>(U1) / NormeC(DM, voieVM1)));
}

// Uses the common norm normeCComDo in place of a channel's own, so curves drawn with it can be
// compared in height.
int yeSpecC(float U1, const TEcranOscillo& ecran, const TDonnees& DM) {
  return pixels::Moins(static_cast<E>(ecran.posYO) + ecran.yOriSpecC,
                       static_cast<E>(ecran.ppdSPEC_VertCourbe) * ecran.zoomO * U1 / DM.normeCComDo);
}

// Inverse of the yeSpecC that takes a channel, and needs the same voieVM1. It does not undo the
// overload with the common norm.
float UrSpecC(float ye1, int voieVM1, const TEcranOscillo& ecran, const TDonnees& DM) {
  return static_cast<float>((static_cast<E>(ecran.posYO) + ecran.yOriSpecC - ye1) * NormeC(DM, voieVM1) /
                            (static_cast<E>(ecran.ppdSPEC_VertCourbe) * ecran.zoomO));
}

int xeSpecC(float t1, const TEcranOscillo& ecran, const TDonnees& DM) {
  // Both terms are in unzoomed pixels and the zoom applies to their difference. With
  // echTempsSpecDo 30, a position of 1, 50 pixels per division and zoom 2, t1 = 2 gives (60 - 50)
  // × 2 = 20 pixels.
  return pixels::Plus(static_cast<E>(ecran.posXO) + ecran.xOriSpecCourbeX,
                      (static_cast<E>(t1) * DM.echTempsSpecDo -
                       static_cast<E>(DM.posDivtSpecDo) * ecran.ppdSPEC_HoriCOURBE) *
                          ecran.zoomO);
}

// Removes the zoom before adding the scroll position back: 20 / 2 = 10, plus 50 is 60, divided by
// 30 is 2.
float trSpecC(float xe1, const TEcranOscillo& ecran, const TDonnees& DM) {
  return static_cast<float>(((static_cast<E>(xe1) - ecran.posXO - ecran.xOriSpecCourbeX) / ecran.zoomO +
                             static_cast<E>(DM.posDivtSpecDo) * ecran.ppdSPEC_HoriCOURBE) /
                            DM.echTempsSpecDo);
}

// ---- Bode diagrams ---------------------------------------------------------------------------

int xeBodeZLog(float f1, const TEcranOscillo& ecran, const TDonnees& /*DM*/) {
  // fg1BodeZ lies exactly on the origin. With fg1BodeZ 10, 100 pixels per decade and zoom 1, 1000
  // Hz is 200 pixels to the right.
  return pixels::Plus(static_cast<E>(ecran.posXO) + ecran.xOriBodeDbTrZ,
                      DecadesDepuisFg1(f1, ecran) * (static_cast<E>(ecran.zoomO) * ecran.echBodeZFreqLog));
}

// Not rounded and not limited: a frequency of 0 or less gives minus infinity at a positive scale,
// so the result has to be checked before it is used as a coordinate.
float xeBodeZLogr(float f1, const TEcranOscillo& ecran, const TDonnees& /*DM*/) {
  return static_cast<float>(DecadesDepuisFg1(f1, ecran) * (static_cast<E>(ecran.zoomO) * ecran.echBodeZFreqLog) +
                            (static_cast<E>(ecran.posXO) + ecran.xOriBodeDbTrZ));
}

// Turns pixels into decades, then raises 10 to that power: 200 pixels at 100 per decade is 10²,
// times a fg1BodeZ of 10 is 1000 Hz.
float frBodeZLog(float xe1, const TEcranOscillo& ecran, const TDonnees& /*DM*/) {
  return static_cast<float>(PuissanceDix((static_cast<E>(xe1) - ecran.posXO - ecran.xOriBodeDbTrZ) /
                                         (static_cast<E>(ecran.zoomO) * ecran.echBodeZFreqLog)) *
                            ecran.fg1BodeZ);
}

int xeBodeZLin(float f1, const TEcranOscillo& ecran, const TDonnees& /*DM*/) {
  // fg1BodeZ is subtracted before scaling, which puts it on the origin as on the logarithmic axis;
  // both axes share xOriBodeDbTrZ.
  return pixels::Plus(static_cast<E>(ecran.posXO) + ecran.xOriBodeDbTrZ,
                      static_cast<E>(ecran.zoomO) * ecran.echBodeZFreqLin * (static_cast<E>(f1) - ecran.fg1BodeZ));
}

float xeBodeZLinr(float f1, const TEcranOscillo& ecran, const TDonnees& /*DM*/) {
  return static_cast<float>(static_cast<E>(ecran.zoomO) * ecran.echBodeZFreqLin *
                                (static_cast<E>(f1) - ecran.fg1BodeZ) +
                            (static_cast<E>(ecran.posXO) + ecran.xOriBodeDbTrZ));
}

// Inverse of xeBodeZLinr; fg1BodeZ is added last, in hertz, after the pixels have been divided by
// the scale.
float frBodeZLin(float xe1, const TEcranOscillo& ecran, const TDonnees& /*DM*/) {
  return static_cast<float>((static_cast<E>(xe1) - ecran.posXO - ecran.xOriBodeDbTrZ) /
                                (static_cast<E>(ecran.zoomO) * ecran.echBodeZFreqLin) +
                            ecran.fg1BodeZ);
}

namespace {

// The y members of the diagrams: origin − R(value × zoomO × scale), and back.
int YeDiagramme(float valeur, int origine, float echelle, const TEcranOscillo& e) {
  // A positive value goes up the screen, hence the subtraction. A scale of 50 pixels per unit at
  // zoom 2 puts 1.5 at 150 pixels above the origin.
  return pixels::Moins(static_cast<E>(e.posYO) + origine, static_cast<E>(valeur) * e.zoomO * echelle);
}
// Inverse of YeDiagramme apart from its rounding: 150 pixels / (2 × 50) gives 1.5 again. A zero
// zoom or scale would divide by 0.
float ValeurY(float ye1, int origine, float echelle, const TEcranOscillo& e) {
  return static_cast<float>((static_cast<E>(e.posYO) + origine - ye1) / (static_cast<E>(e.zoomO) * echelle));
}
// The x members: R(value × zoomO × scale) + posXO + origin, and back.
int XeDiagramme(float valeur, int origine, float echelle, const TEcranOscillo& e) {
  // Horizontal counterpart of YeDiagramme: the term is added, so positive values go right.
  return pixels::Plus(static_cast<E>(e.posXO) + origine, static_cast<E>(valeur) * e.zoomO * echelle);
}
// Inverse of XeDiagramme apart from its rounding; origine and echelle must be the pair used on the
// way out.
float ValeurX(float xe1, int origine, float echelle, const TEcranOscillo& e) {
  return static_cast<float>((static_cast<E>(xe1) - e.posXO - origine) / (static_cast<E>(e.zoomO) * echelle));
}

}  // namespace

// The channel number and DM are ignored: channels share one dB scale and origin.
int yeBodeDB(float ggX, int /*voie1*/, const TEcranOscillo& ecran, const TDonnees& /*DM*/) {
  return YeDiagramme(ggX, ecran.yOriBodeGaindb, ecran.echBodedB, ecran);
}
float ggBodeDB(float ye1, int /*voie1*/, const TEcranOscillo& ecran, const TDonnees& /*DM*/) {
  return ValeurY(ye1, ecran.yOriBodeGaindb, ecran.echBodedB, ecran);
}
// Linear gain has its own origin and scale, so a pixel from here must be read back with trBodeLin
// and not ggBodeDB.
int yeBodeLin(float trX, int /*voie1*/, const TEcranOscillo& ecran, const TDonnees& /*DM*/) {
  return YeDiagramme(trX, ecran.yOriBodeGainTr, ecran.echBodeTr, ecran);
}
float trBodeLin(float ye1, int /*voie1*/, const TEcranOscillo& ecran, const TDonnees& /*DM*/) {
  return ValeurY(ye1, ecran.yOriBodeGainTr, ecran.echBodeTr, ecran);
}
// The phase is scaled as it comes, without conversion, so phiX must be in the unit echBodePhase is
// expressed in.
int yeBodePhase(float phiX, int /*voie1*/, const TEcranOscillo& ecran, const TDonnees& /*DM*/) {
  return YeDiagramme(phiX, ecran.yOriBodePhase, ecran.echBodePhase, ecran);
}
float phiBodePhase(float ye1, int /*voie1*/, const TEcranOscillo& ecran, const TDonnees& /*DM*/) {
  return ValeurY(ye1, ecran.yOriBodePhase, ecran.echBodePhase, ecran);
}
// The real and imaginary axes have separate scales; if these differ, a circle in the complex plane
// is drawn as an ellipse.
int xeBodeNyqRe(float trReX, const TEcranOscillo& ecran, const TDonnees& /*DM*/) {
  return XeDiagramme(trReX, ecran.xOriBodeNyq, ecran.echBodeNyqReel, ecran);
}
float trBodeNyqRe(float xe1, const TEcranOscillo& ecran, const TDonnees& /*DM*/) {
  return ValeurX(xe1, ecran.xOriBodeNyq, ecran.echBodeNyqReel, ecran);
}
int yeBodeNyqIm(float trImX, int /*voie1*/, const TEcranOscillo& ecran, const TDonnees& /*DM*/) {
  return YeDiagramme(trImX, ecran.yOriBodeNyq, ecran.echBodeNyqImag, ecran);
}
float trBodeNyqIm(float ye1, int /*voie1*/, const TEcranOscillo& ecran, const TDonnees& /*DM*/) {
  return ValeurY(ye1, ecran.yOriBodeNyq, ecran.echBodeNyqImag, ecran);
}
// Phase runs along x in the Black diagram, with a scale and origin apart from those of
// yeBodePhase.
int xeBodeBlackPhase(float phiX, const TEcranOscillo& ecran, const TDonnees& /*DM*/) {
  return XeDiagramme(phiX, ecran.xOriBodeBlack, ecran.echBodeBlackPhase, ecran);
}
float phiBodeBlackPhase(float xe1, const TEcranOscillo& ecran, const TDonnees& /*DM*/) {
  return ValeurX(xe1, ecran.xOriBodeBlack, ecran.echBodeBlackPhase, ecran);
}
int yeBodeBlackdB(float ggX, int /*voie1*/, const TEcranOscillo& ecran, const TDonnees& /*DM*/) {
  return YeDiagramme(ggX, ecran.yOriBodeBlack, ecran.echBodeBlackDB, ecran);
}
// Reads dB on the Black diagram's scale; the gain diagram's ggBodeDB would give another value for
// the same pixel.
float ggBodeBlackdB(float ye1, int /*voie1*/, const TEcranOscillo& ecran, const TDonnees& /*DM*/) {
  return ValeurY(ye1, ecran.yOriBodeBlack, ecran.echBodeBlackDB, ecran);
}

// ---- Impedance diagrams ----------------------------------------------------------------------

int yeZLogZ(float LogZX, const TEcranOscillo& ecran) {
  // Expects the logarithm of |Z|, already taken by the caller; passing ohms would place the point
  // wrongly.
  return YeDiagramme(LogZX, ecran.yOriZZLog, ecran.echZZLog, ecran);
}
// Written out because YeDiagramme returns a rounded int; the scale and origin must stay the same
// as in yeZLogZ.
float yeZLogZr(float LogZX, const TEcranOscillo& ecran) {
  return static_cast<float>((static_cast<E>(ecran.posYO) + ecran.yOriZZLog) -
                            static_cast<E>(LogZX) * ecran.zoomO * ecran.echZZLog);
}
// Returns the logarithm, not ohms.
float ZZLogZ(float ye1, const TEcranOscillo& ecran) { return ValeurY(ye1, ecran.yOriZZLog, ecran.echZZLog, ecran); }
int yeZLinZ(float ZX, const TEcranOscillo& ecran) { return YeDiagramme(ZX, ecran.yOriZZLin, ecran.echZZLin, ecran); }
// Unrounded form of yeZLinZ, with the same origin and scale.
float yeZLinZr(float ZX, const TEcranOscillo& ecran) {
  return static_cast<float>((static_cast<E>(ecran.posYO) + ecran.yOriZZLin) -
                            static_cast<E>(ZX) * ecran.zoomO * ecran.echZZLin);
}
float ZZLinZ(float ye1, const TEcranOscillo& ecran) { return ValeurY(ye1, ecran.yOriZZLin, ecran.echZZLin, ecran); }
// Phase of Z, on a scale separate from that of the Bode phase.
int yeZPhiZ(float phiX, const TEcranOscillo& ecran) { return YeDiagramme(phiX, ecran.yOriZPhi, ecran.echZPhi, ecran); }
float phiZZ(float ye1, const TEcranOscillo& ecran) { return ValeurY(ye1, ecran.yOriZPhi, ecran.echZPhi, ecran); }
int xeZNyqRe(float ReZX, const TEcranOscillo& ecran) {
  return XeDiagramme(ReZX, ecran.xOriZNyq, ecran.echZNyqRe, ecran);
}
float ReZNyq(float xe1, const TEcranOscillo& ecran) { return ValeurX(xe1, ecran.xOriZNyq, ecran.echZNyqRe, ecran); }
// The imaginary part is drawn upwards when positive, without a change of sign.
int yeZNyqIm(float trImX, const TEcranOscillo& ecran) {
  return YeDiagramme(trImX, ecran.yOriZNyq, ecran.echZNyqIm, ecran);
}
float ImZNyq(float ye1, const TEcranOscillo& ecran) { return ValeurY(ye1, ecran.yOriZNyq, ecran.echZNyqIm, ecran); }
