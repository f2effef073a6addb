/*
 * Converts between measured values and screen pixels in both directions. The time-sweep and second
 * spectrum formulas written out here compute in long double and narrow only at the end; the other
 * methods pass EcranO or a given screen, with DM1 or channel scales where needed, to the free
 * functions of the same purpose. Channel methods first gather their scales through Voie or
 * VoieSpectre. Nothing is cached or modified: the object holds references, so each call sees the
 * present settings, and the screen, record and channel state must outlive it.
 */
#include "scope/cursors/window_transforms.h"

#include <limits>

#include "scope/cursors/coordinate_transforms.h"
#include "scope/cursors/pixel_rounding.h"

namespace {

using E = long double;
// A quiet NaN passes through the formulas without stopping them, so a reading from a bad channel
// reaches ValeurDeplacee as a non-finite value and is refused there.
constexpr float kNaNFenetre = std::numeric_limits<float>::quiet_NaN();

// Must be tested before an index is cast to std::size_t: -1 would become a huge unsigned index and
// read outside the arrays.
bool CanalFenetreValide(int c) { return c >= 0 && c < 4; }

}  // namespace

// The record is built afresh and returned by value, so it is a snapshot: keep it for one
// conversion, not across a change of settings.
TVoieMesuree TTransformationsOscillo::Voie(int canal) const {
  TVoieMesuree v;
  if (!CanalFenetreValide(canal)) {
    v.sensVM = v.decalVM = v.posVertVM = kNaNFenetre;
    return v;
  }
  const auto c = static_cast<std::size_t>(canal);
  v.sensVM = c_.sensX[c];
  v.decalVM = c_.coDecalSens[c];
  v.posVertVM = c_.posVertX[c];
  return v;
}

// The spectrum has its own sensitivity, zoom and position, so a channel can be scaled there
// without moving its time trace.
TVoieMesureeSpectre TTransformationsOscillo::VoieSpectre(int canal) const {
  TVoieMesureeSpectre v;
  if (!CanalFenetreValide(canal)) {
    v.sensVMS = v.zoomOSpecVMS = v.posVertVMS = kNaNFenetre;
    return v;
  }
  const auto c = static_cast<std::size_t>(canal);
  v.sensVMS = c_.sensSpec[c];
  v.zoomOSpecVMS = c_.zoomOSpec[c];
  v.posVertVMS = c_.posVertSpec[c];
  return v;
}

// ---- Time sweep ------------------------------------------------------------------------------

int TTransformationsOscillo::yeOsc(float U1, int canal1) const {
  const TVoieMesuree v = Voie(canal1);
  // Pixel rows grow downwards, so the height in divisions is subtracted from the origin. With
  // posYO = 0, yOriO = 200, ppdOv = 40, sensVM = decalVM = 1 and posVertVM = 0.5, a U1 of 2 stands
  // 2.5 divisions up, 100 pixels, at row 100.
  return pixels::Moins(static_cast<E>(EcranO.posYO) + EcranO.yOriO,
                       (static_cast<E>(U1) * v.decalVM / v.sensVM + v.posVertVM) * EcranO.ppdOv);
}

float TTransformationsOscillo::yeOscr(float U1, int canal1) const {
  // Same height as yeOsc but with the fraction of a pixel kept. A bad channel gives NaN here, not
  // the origin row.
  const TVoieMesuree v = Voie(canal1);
  return static_cast<float>(static_cast<E>(EcranO.posYO) + EcranO.yOriO -
                            (static_cast<E>(U1) * v.decalVM / v.sensVM + v.posVertVM) * EcranO.ppdOv);
}

int TTransformationsOscillo::yeOsc(float U1, int canal1, const TEcranOscillo& ecran) const {
  // The leading :: is required: without it the name finds the members of this class first, and
  // none of them takes these arguments.
  return ::yeOsc(U1, Voie(canal1), ecran);
}

float TTransformationsOscillo::U1rOsc(float ye1, int canal1) const {
  const TVoieMesuree v = Voie(canal1);
  // Undoes yeOsc step by step: pixels to divisions, then the position, which is itself in
  // divisions, then the scale. With the numbers given there, row 100 gives 2.5, then 2 divisions,
  // then 2.
  return static_cast<float>(((static_cast<E>(EcranO.yOriO) + EcranO.posYO - ye1) / EcranO.ppdOv - v.posVertVM) *
                            v.sensVM / v.decalVM);
}

int TTransformationsOscillo::xeOsc(float t1) const {
  // With ppdOh = 50, balayageDo = 0.001 and decalBalDo = 1, a t1 of 0.002 lies 100 pixels right of
  // the origin; decalBalDo = 2 would make it 200.
  return pixels::Plus(EcranO.xOriO, static_cast<E>(EcranO.ppdOh) * t1 / DM1.balayageDo * DM1.decalBalDo);
}

float TTransformationsOscillo::xeOSCr(float t1) const {
  return static_cast<float>(static_cast<E>(EcranO.posXO) + EcranO.xOriO +
                            static_cast<E>(EcranO.ppdOh) * t1 / DM1.balayageDo * DM1.decalBalDo);
}

int TTransformationsOscillo::xeOsc(float t1, const TEcranOscillo& ecran) const { return ::xeOsc(t1, ecran, DM1); }

float TTransformationsOscillo::trOsc(float xe1) const {
  // Inverse of xeOSCr, posXO included. A pixel left of the origin gives a negative time; ValeurGDI
  // does the limiting to the record, not this method.
  return static_cast<float>((static_cast<E>(xe1) - EcranO.posXO - EcranO.xOriO) * DM1.balayageDo / EcranO.ppdOh /
                            DM1.decalBalDo);
}

float TTransformationsOscillo::trOsc(float xe1, const TEcranOscillo& ecran) const {
  return ::trOsc(xe1, ecran, DM1);
}

// ---- XY ----------------------------------------------------------------------------------------

int TTransformationsOscillo::xeOscXY(float U1) const { return xeOscXY(U1, EcranO); }

int TTransformationsOscillo::xeOscXY(float U1, const TEcranOscillo& ecran) const {
  // The abscissa channel is looked up at each call, so choosing another one takes effect at the
  // next conversion.
  return ::xeOscXY(U1, Voie(c_.CanalAbsPhys), ecran);
}

float TTransformationsOscillo::U1rOscXY(float xe1) const { return ::U1rOscXY(xe1, Voie(c_.CanalAbsPhys), EcranO); }

// ---- Spectrum ----------------------------------------------------------------------------------

int TTransformationsOscillo::xeSpecLIN(float f1) const { return ::xeSpecLIN(f1, EcranO, DM1); }
float TTransformationsOscillo::frSpecLIN(float xe1) const { return ::frSpecLIN(xe1, EcranO, DM1); }
int TTransformationsOscillo::yeSpec(float U1, int canal1) const { return ::yeSpec(U1, EcranO, VoieSpectre(canal1)); }
float TTransformationsOscillo::UrSpec(float ye1, int canal1) const {
  // ValeurGDI reads horizontal cursors through this form when ModeSpectre is 0 and through UrSpecS
  // otherwise; a change to one scale must keep that choice in step.
  return ::UrSpec(ye1, EcranO, VoieSpectre(canal1), DM1);
}
int TTransformationsOscillo::yeSpecS(float U1, int canal1) const {
  const TVoieMesureeSpectre v = VoieSpectre(canal1);
  // The origin here is yOriSpecS, not yOriO. The channel zoom multiplies the value but not
  // posVertVMS, so zooming leaves the zero line in place. With yOriSpecS = 300, 20 pixels per
  // division, zoomO = 1, zoom 2, sensitivity 1 and position 1, a U1 of 3 gives 7 divisions, row
  // 160.
  return pixels::Moins(static_cast<E>(EcranO.posYO) + EcranO.yOriSpecS,
                       static_cast<E>(EcranO.ppdSPEC_VertSPEC) * EcranO.zoomO *
                           (static_cast<E>(v.zoomOSpecVMS) * U1 / v.sensVMS + v.posVertVMS));
}
float TTransformationsOscillo::UrSpecS(float ye1, int canal1) const {
  return ::UrSpecS(ye1, EcranO, VoieSpectre(canal1), DM1);
}

// ---- Bode --------------------------------------------------------------------------------------

int TTransformationsOscillo::xeBodeZLog(float f1) const { return ::xeBodeZLog(f1, EcranO, DM1); }
float TTransformationsOscillo::frBodeZLog(float xe1) const { return ::frBodeZLog(xe1, EcranO, DM1); }
int TTransformationsOscillo::xeBodeZLin(float f1) const { return ::xeBodeZLin(f1, EcranO, DM1); }
float TTransformationsOscillo::frBodeZLin(float xe1) const { return ::frBodeZLin(xe1, EcranO, DM1); }
int TTransformationsOscillo::yeBodeDB(float ggX, int voie1) const { return ::yeBodeDB(ggX, voie1, EcranO, DM1); }
float TTransformationsOscillo::ggBodeDB(float ye1, int voie1) const { return ::ggBodeDB(ye1, voie1, EcranO, DM1); }
int TTransformationsOscillo::yeBodeLin(float trX, int voie1) const { return ::yeBodeLin(trX, voie1, EcranO, DM1); }
float TTransformationsOscillo::trBodeLin(float ye1, int voie1) const { return ::trBodeLin(ye1, voie1, EcranO, DM1); }
int TTransformationsOscillo::yeBodePhase(float phiX, int voie1) const {
  return ::yeBodePhase(phiX, voie1, EcranO, DM1);
}
float TTransformationsOscillo::phiBodePhase(float ye1, int voie1) const {
  return ::phiBodePhase(ye1, voie1, EcranO, DM1);
}
int TTransformationsOscillo::xeBodeNyqRe(float trReX) const { return ::xeBodeNyqRe(trReX, EcranO, DM1); }
// The member starts with a capital T and the free function with a small one; both spellings are
// needed, as C++ tells them apart.
float TTransformationsOscillo::TrBodeNyqRe(float xe1) const { return ::trBodeNyqRe(xe1, EcranO, DM1); }
int TTransformationsOscillo::yeBodeNyqIm(float trImX, int voie1) const {
  return ::yeBodeNyqIm(trImX, voie1, EcranO, DM1);
}
float TTransformationsOscillo::trBodeNyqIm(float ye1, int voie1) const {
  return ::trBodeNyqIm(ye1, voie1, EcranO, DM1);
}
int TTransformationsOscillo::xeBodeBlackPhase(float phiX) const { return ::xeBodeBlackPhase(phiX, EcranO, DM1); }
float TTransformationsOscillo::phiBodeBlackPhase(float xe1) const { return ::phiBodeBlackPhase(xe1, EcranO, DM1); }
int TTransformationsOscillo::yeBodeBlackdB(float ggX, int voie1) const {
  return ::yeBodeBlackdB(ggX, voie1, EcranO, DM1);
}
float TTransformationsOscillo::ggBodeBlackdB(float ye1, int voie1) const {
  return ::ggBodeBlackdB(ye1, voie1, EcranO, DM1);
}

// ---- Impedance ---------------------------------------------------------------------------------

int TTransformationsOscillo::yeZLogZ(float LogZX) const { return ::yeZLogZ(LogZX, EcranO); }
// The impedance forms take the screen alone, so their scales come from EcranO and a new record in
// DM1 does not by itself move them.
float TTransformationsOscillo::ZZLogZ(float ye1) const { return ::ZZLogZ(ye1, EcranO); }
int TTransformationsOscillo::yeZLinZ(float ZX) const { return ::yeZLinZ(ZX, EcranO); }
float TTransformationsOscillo::ZZLinZ(float ye1) const { return ::ZZLinZ(ye1, EcranO); }
int TTransformationsOscillo::yeZPhiZ(float phiX) const { return ::yeZPhiZ(phiX, EcranO); }
float TTransformationsOscillo::phiZZ(float ye1) const { return ::phiZZ(ye1, EcranO); }
int TTransformationsOscillo::xeZNyqRe(float ReZX) const { return ::xeZNyqRe(ReZX, EcranO); }
float TTransformationsOscillo::ReZNyq(float xe1) const { return ::ReZNyq(xe1, EcranO); }
int TTransformationsOscillo::yeZNyqIm(float trImX) const { return ::yeZNyqIm(trImX, EcranO); }
float TTransformationsOscillo::ImZNyq(float ye1) const { return ::ImZNyq(ye1, EcranO); }
