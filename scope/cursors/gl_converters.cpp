/*
 * Converts between physical values (times, voltages, frequencies, gains, phases, impedances) and
 * OpenGL scene positions, and turns mouse pixels into scene positions. Each converter is an affine
 * map, or a logarithmic one for frequency, built from the origins and scales in EcranO, DM1 and
 * the channel state, which it reads afresh at every call and never changes. Most come in pairs
 * that must stay exact inverses, or a cursor placed from its value would read back another one.
 * Sums run in long double and are narrowed to float at the end.
 */
#include "scope/cursors/gl_converters.h"

#include <cmath>
#include <limits>

#include "foundation/rounding.h"

namespace {

using E = long double;
constexpr float kNaNGL = std::numeric_limits<float>::quiet_NaN();

// Entry c of a per-channel array, NaN outside 0..3.
float DeCanalGL(const std::array<float, 4>& tableau, int c) {
  // The NaN spreads through the arithmetic, so a converter given an invalid channel returns NaN
  // rather than a plausible position, and the array is not read out of bounds.
  return c >= 0 && c < 4 ? tableau[static_cast<std::size_t>(c)] : kNaNGL;
}

// Narrowing once, on the final result, keeps rounding errors from building up between the steps.
float SimpleGL(E x) { return static_cast<float>(x); }

// log10(f1 ÷ fg1): a quotient that is not positive lies infinitely far to the left.
E DecadesGL(float f1, float fg1) {
  const E q = static_cast<E>(f1) / fg1;
  // The negated test also catches NaN, which is passed on as it is. Zero and negative quotients
  // both give minus infinity, where log10 would make NaN of a negative one.
  if (!(q > 0)) return std::isnan(q) ? q : -std::numeric_limits<E>::infinity();
  return std::log10(q);
}

}  // namespace

// ---- Time sweep and XY -------------------------------------------------------------------------

float TConvertisseursGL::yGL(float t1) const {
  // Time 0 falls on the left edge, at +nbDivHO/2. With 10 divisions, balayageDo 0.001 and
  // decalBalDo 1, t1 = 0.002 gives 5 - 2 = 3; decalBalDo 2 doubles the distance from the edge and
  // gives 1.
  return SimpleGL(static_cast<E>(EcranO.nbDivHO) / 2 - static_cast<E>(t1) / DM1.balayageDo * DM1.decalBalDo);
}

float TConvertisseursGL::tGL(float yGL1) const {
  // Undoes yGL: y = 3 in the same setting gives (5 - 3) * 0.001 / 1 = 0.002.
  return SimpleGL((static_cast<E>(EcranO.nbDivHO) / 2 - yGL1) * DM1.balayageDo / DM1.decalBalDo);
}

float TConvertisseursGL::zGL(float U1, int canal1) const {
  // posVertX is added unscaled, so it is in scene units. With coDecalSens 1, sensX 0.5 and
  // posVertX -1, 2 V lies at 4 - 1 = 3.
  return SimpleGL(static_cast<E>(U1) * DeCanalGL(c_.coDecalSens, canal1) / DeCanalGL(c_.sensX, canal1) + DeCanalGL(c_.posVertX, canal1));
}

float TConvertisseursGL::uGL(float zGL1, int canal1) const {
  // The offset has to come off before the scaling is undone: (3 + 1) * 0.5 / 1 = 2 V.
  return SimpleGL((static_cast<E>(zGL1) - DeCanalGL(c_.posVertX, canal1)) * DeCanalGL(c_.sensX, canal1) / DeCanalGL(c_.coDecalSens, canal1));
}

float TConvertisseursGL::yGLXY(float U1) const {
  const int a = c_.CanalAbsPhys;
  // This is zGL of the abscissa channel with its sign turned, because y grows to the left: the 2 V
  // that zGL puts at 3 lies at -3 here, right of the centre.
  return SimpleGL(-(static_cast<E>(U1) * DeCanalGL(c_.coDecalSens, a) / DeCanalGL(c_.sensX, a)) - DeCanalGL(c_.posVertX, a));
}

float TConvertisseursGL::UGLXY(float yGL1) const {
  const int a = c_.CanalAbsPhys;
  return SimpleGL(-(static_cast<E>(yGL1) + DeCanalGL(c_.posVertX, a)) * DeCanalGL(c_.sensX, a) / DeCanalGL(c_.coDecalSens, a));
}

// ---- Mouse position ----------------------------------------------------------------------------

float TConvertisseursGL::yROscGL(int xe1) const {
  // echAAA is the number of pixels per scene unit. With larGO 600, mGauO + posXO = 50, echAAA 50
  // and coDiv 1, the last term is 4 pixels and xe1 = 96 gives (300 + 50 - 96 - 4) / 50 = 5.
  return SimpleGL((static_cast<E>(EcranO.larGO) / 2 + (EcranO.mGauO + EcranO.posXO) - xe1 -
            (10 - 4 * static_cast<E>(coDiv)) / 1.5L) /
           echAAA);
}

float TConvertisseursGL::zROscGL(int ye1) const {
  // ye1 is subtracted because pixels count downwards while z grows upwards.
  return SimpleGL((static_cast<E>(EcranO.hauGO) / 2 + (EcranO.posYO + EcranO.mSupO) - ye1 - 2) / echAAA);
}

// ---- Spectrum ----------------------------------------------------------------------------------

float TConvertisseursGL::yGLSpecSLIN(float f1) const {
  // posDivFreqSPEC_LIN_Do shifts the diagram by whole or partial divisions. With origin 4, 1000 Hz
  // per division, a shift of 1 and dvSpecSpecGLLin 0.8, 3000 Hz lies at 4 - (3 - 1) * 0.8 = 2.4.
  return SimpleGL(static_cast<E>(EcranO.yOriSpecSpecGLLin) -
           (static_cast<E>(f1) / DM1.FreqParDivSPEC_LIN_Do - DM1.posDivFreqSPEC_LIN_Do) * EcranO.dvSpecSpecGLLin);
}

float TConvertisseursGL::frGLSpecLIN(float yGL1) const {
  // The shift is added back before the scaling by frequency: ((4 - 2.4) / 0.8 + 1) * 1000 = 3000.
  return SimpleGL(((static_cast<E>(EcranO.yOriSpecSpecGLLin) - yGL1) / EcranO.dvSpecSpecGLLin + DM1.posDivFreqSPEC_LIN_Do) *
           DM1.FreqParDivSPEC_LIN_Do);
}

float TConvertisseursGL::zGLSpec(float u1, int canal1) const {
  // Unlike in zGL, the vertical position is multiplied by the division size too, so it counts in
  // divisions. The linear division size sets the height here.
  return SimpleGL((static_cast<E>(DeCanalGL(c_.zoomOSpec, canal1)) * u1 / DeCanalGL(c_.sensSpec, canal1) + DeCanalGL(c_.posVertSpecUt_, canal1)) *
               EcranO.dvSpecSpecGLLin +
           EcranO.zOriSpecSpecGL);
}

float TConvertisseursGL::uGLSpec(float zGL1, int canal1) const {
  // Takes the steps of zGLSpec in reverse order; a change to one must be mirrored in the other.
  return SimpleGL(((static_cast<E>(zGL1) - EcranO.zOriSpecSpecGL) / EcranO.dvSpecSpecGLLin - DeCanalGL(c_.posVertSpecUt_, canal1)) /
           DeCanalGL(c_.zoomOSpec, canal1) * DeCanalGL(c_.sensSpec, canal1));
}

// In the scene the spectrum keeps its scale when the signal curves are shown.
float TConvertisseursGL::zGLSpecS(float u1, int canal1) const { return zGLSpec(u1, canal1); }
float TConvertisseursGL::uGLSpecS(float zGL1, int canal1) const { return uGLSpec(zGL1, canal1); }

float TConvertisseursGL::yGLSpecC(float t1) const {
  // Same form as yGLSpecSLIN, with a time and the signal curves' own origin and division size.
  return SimpleGL(static_cast<E>(EcranO.yOriSpecCourbeGL) -
           (static_cast<E>(t1) / DM1.tParDivSpecDo - DM1.posDivtSpecDo) * EcranO.dvSpecCourbeGL);
}

float TConvertisseursGL::zGLSpecC(float U1, int canalPhys1) const {
  // A voltage equal to the channel's norm lies one dvsCGL above the origin.
  return SimpleGL(static_cast<E>(U1) / DeCanalGL(c_.normesCSpec, canalPhys1) * EcranO.dvsCGL + EcranO.zOriSpecCourbeGL);
}

float TConvertisseursGL::zGLSpecC(float U1) const {
  // One norm for all channels, so curves placed this way can be compared in height.
  return SimpleGL(static_cast<E>(U1) / DM1.normeCComDo * EcranO.dvsCGL + EcranO.zOriSpecCourbeGL);
}

// ---- Bode and impedance ------------------------------------------------------------------------

namespace {

// A y converter: origin − value × scale, inverted as (origin − y) ÷ scale; a z converter:
// value × scale + origin, inverted as (z − origin) ÷ scale.
float VersY(float valeur, float origine, float echelle) {
  // Origin and scale are both floats, so swapping them in a call compiles silently; the callers
  // pass the origin first. With origin 4 and scale 0.5, the value 2 gives y = 3, and DepuisY turns
  // 3 back into 2.
  return static_cast<float>(static_cast<E>(origine) - static_cast<E>(valeur) * echelle);
}
float DepuisY(float y, float origine, float echelle) {
  return static_cast<float>((static_cast<E>(origine) - y) / echelle);
}
float VersZ(float valeur, float origine, float echelle) {
  return static_cast<float>(static_cast<E>(valeur) * echelle + origine);
}
float DepuisZ(float z, float origine, float echelle) {
  return static_cast<float>((static_cast<E>(z) - origine) / echelle);
}

}  // namespace

float TConvertisseursGL::yGLBodeZLog(float f1) const {
  // With origin 5, scale 2 and fg1BodeZ 10, 1000 Hz is two decades up and lies at 5 - 2 * 2 = 1.
  // For a positive scale, a frequency of 0 gives plus infinity, beyond the left edge.
  return SimpleGL(static_cast<E>(EcranO.yOriBodeZGLdBTr) - DecadesGL(f1, EcranO.fg1BodeZ) * EcranO.echBodeZFreqLogGL);
}

float TConvertisseursGL::frGLBodeZLog(float yGL1) const {
  // Divides out the scale to get decades, then multiplies by the start frequency: y = 1 gives two
  // decades above 10 Hz, so 1000 Hz.
  return SimpleGL(PuissanceDix((static_cast<E>(EcranO.yOriBodeZGLdBTr) - yGL1) / EcranO.echBodeZFreqLogGL) *
           EcranO.fg1BodeZ);
}

float TConvertisseursGL::yGLBodeZLin(float f1) const {
  // fg1BodeZ sits at the origin here as well, but is subtracted instead of divided by.
  return SimpleGL(static_cast<E>(EcranO.yOriBodeZGLdBTr) - (static_cast<E>(f1) - EcranO.fg1BodeZ) * EcranO.echBodeZFreqLinGL);
}

float TConvertisseursGL::frGLBodeZLin(float yGL1) const {
  return SimpleGL((static_cast<E>(EcranO.yOriBodeZGLdBTr) - yGL1) / EcranO.echBodeZFreqLinGL + EcranO.fg1BodeZ);
}

// The vertical converters share VersZ and DepuisZ and differ only in their origin and scale; each
// pair must name the same two fields.
float TConvertisseursGL::zGLBodeDB(float ggX) const { return VersZ(ggX, EcranO.zOriBodeGLdB, EcranO.echBodeGLdB); }
float TConvertisseursGL::dBGLBode(float z1) const { return DepuisZ(z1, EcranO.zOriBodeGLdB, EcranO.echBodeGLdB); }
float TConvertisseursGL::zGLBodeLin(float trX) const { return VersZ(trX, EcranO.zOriBodeGLTr, EcranO.echBodeGLTr); }
float TConvertisseursGL::trGLBode(float z1) const { return DepuisZ(z1, EcranO.zOriBodeGLTr, EcranO.echBodeGLTr); }
float TConvertisseursGL::zGLBodePhase(float PhaseX) const {
  return VersZ(PhaseX, EcranO.zOriBodeGLPhase, EcranO.echBodeGLPhase);
}
float TConvertisseursGL::PhaseGLBode(float z1) const {
  return DepuisZ(z1, EcranO.zOriBodeGLPhase, EcranO.echBodeGLPhase);
}
float TConvertisseursGL::yGLBodeNyq(float ReX) const {
  // The real part goes through VersY so that it grows to the right, while the imaginary part goes
  // through VersZ and grows upwards, each with its own scale.
  return VersY(ReX, EcranO.yOriBodeGLNyq, EcranO.echBodeGLNyqReel);
}
float TConvertisseursGL::ReGLBodeNyq(float y1) const {
  return DepuisY(y1, EcranO.yOriBodeGLNyq, EcranO.echBodeGLNyqReel);
}
float TConvertisseursGL::zGLBodeNyq(float ImX) const {
  return VersZ(ImX, EcranO.zOriBodeGLNyq, EcranO.echBodeGLNyqImag);
}
float TConvertisseursGL::ImGLBodeNyq(float z1) const {
  return DepuisZ(z1, EcranO.zOriBodeGLNyq, EcranO.echBodeGLNyqImag);
}
float TConvertisseursGL::yGLBodeBlack(float PhaseX) const {
  // Here the phase runs along the horizontal axis and the gain in dB along the vertical one.
  return VersY(PhaseX, EcranO.yOriBodeGLBlack, EcranO.echBodeGLBlackPhase);
}
float TConvertisseursGL::PhaseGLBodeBlack(float y1) const {
  return DepuisY(y1, EcranO.yOriBodeGLBlack, EcranO.echBodeGLBlackPhase);
}
float TConvertisseursGL::zGLBodeBlack(float ggX) const {
  return VersZ(ggX, EcranO.zOriBodeGLBlack, EcranO.echBodeGLBlackdB);
}
float TConvertisseursGL::ggGLBodeBlack(float z1) const {
  return DepuisZ(z1, EcranO.zOriBodeGLBlack, EcranO.echBodeGLBlackdB);
}
// Expects the logarithm, not the modulus: the caller takes it beforehand, and ZrGLZLogZ returns a
// logarithm too, so a reading of 3 stands for |Z| = 1000.
float TConvertisseursGL::zGLZLogZ(float LogZ1) const { return VersZ(LogZ1, EcranO.zOriZGLZLog, EcranO.echZGLZLog); }
float TConvertisseursGL::ZrGLZLogZ(float z1) const { return DepuisZ(z1, EcranO.zOriZGLZLog, EcranO.echZGLZLog); }
float TConvertisseursGL::zGLZLinZ(float zX) const { return VersZ(zX, EcranO.zOriZGLZLin, EcranO.echZGLZLin); }
float TConvertisseursGL::ZrGLLinZ(float z1) const { return DepuisZ(z1, EcranO.zOriZGLZLin, EcranO.echZGLZLin); }
float TConvertisseursGL::zGLZPhiZ(float PhaseX) const { return VersZ(PhaseX, EcranO.zOriZGLPhi, EcranO.echZGLPhi); }
float TConvertisseursGL::PhiZGL(float z1) const { return DepuisZ(z1, EcranO.zOriZGLPhi, EcranO.echZGLPhi); }
float TConvertisseursGL::yGLZNyq(float ReX) const { return VersY(ReX, EcranO.yOriZGLNyq, EcranO.echZGLNyqRe); }
float TConvertisseursGL::ReZGLNyq(float y1) const { return DepuisY(y1, EcranO.yOriZGLNyq, EcranO.echZGLNyqRe); }
float TConvertisseursGL::zGLZNyq(float ImX) const { return VersZ(ImX, EcranO.zOriZGLNyq, EcranO.echZGLNyqIm); }
float TConvertisseursGL::ImZGLNyq(float z1) const { return DepuisZ(z1, EcranO.zOriZGLNyq, EcranO.echZGLNyqIm); }
