/*
 * Converts between measured values (time, voltage, frequency) and screen pixels for the sweep, XY
 * and spectrum displays. A value is first expressed in grid divisions, then multiplied by pixels
 * per division and zoom, then moved by the screen position and the origin. Vertical results are
 * subtracted from the origin because pixel rows grow downwards. The inverse functions undo these
 * steps in reverse order, so a change to one direction must be made in the other.
 */
#include "scope/display/coordinate_transforms.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/numerics.h"

float xeOSCr(float t1, const TEcranOscillo& ecran, const TDonnees& DM) {
  return static_cast<float>(ecran.zoomO * ecran.ppdOh * t1 / DM.balayageDo * DM.decalBalDo) +
         static_cast<float>(ecran.posXO + ecran.xOriO);
}

// Only the scaled part is rounded; the integer origins are added afterwards, so moving the screen
// never changes the rounding.
int xeOsc(float t1, const TEcranOscillo& ecran, const TDonnees& DM) {
  return platform::Round32(static_cast<long double>(ecran.zoomO) * ecran.ppdOh * t1 / DM.balayageDo *
                           DM.decalBalDo) +
         ecran.posXO + ecran.xOriO;
}

float trOsc(float xe1, const TEcranOscillo& ecran, const TDonnees& DM) {
  return static_cast<float>((xe1 - ecran.posXO - ecran.xOriO) * DM.balayageDo /
                            (static_cast<double>(ecran.zoomO) * ecran.ppdOh * DM.decalBalDo));
}

float yeOscr(float U1, const TVoieMesuree& VM, const TEcranOscillo& ecran) {
  return static_cast<float>(ecran.posYO + ecran.yOriO) -
         (U1 * VM.decalVM / VM.sensVM + VM.posVertVM) * ecran.zoomO * ecran.ppdOv;
}

// For example 2 V at 0.5 V per division, decalVM 1 and posVertVM 1 gives 2 / 0.5 + 1 = 5
// divisions; with 40 pixels per division and zoom 1 the point lies 200 pixels above the origin.
int yeOsc(float U1, const TVoieMesuree& VM, const TEcranOscillo& ecran) {
  return ecran.posYO + ecran.yOriO -
         platform::Round32((static_cast<long double>(U1) * VM.decalVM / VM.sensVM + VM.posVertVM) *
                           ecran.zoomO * ecran.ppdOv);
}

// Undoes yeOscr: 200 pixels above the origin gives 200 / 40 - 1 = 4 divisions, times 0.5 gives 2
// V. The sensitivity, decalVM, zoom and pixels per division must be non-zero.
float U1rOsc(float ye1, const TVoieMesuree& VM, const TEcranOscillo& ecran) {
  return ((ecran.yOriO + ecran.posYO - ye1) / (ecran.ppdOv * ecran.zoomO) - VM.posVertVM) * VM.sensVM /
         VM.decalVM;
}

int xeOscXY(float U1, const TVoieMesuree& VMA, const TEcranOscillo& ecran) {
  return platform::Round32((static_cast<long double>(U1) * VMA.decalVM / VMA.sensVM + VMA.posVertVM) *
                           ecran.zoomO * ecran.ppdOh) +
         ecran.posXO + ecran.xOriXYO;
}

float U1rOscXY(float xe1, const TVoieMesuree& VMA, const TEcranOscillo& ecran) {
  return ((xe1 - ecran.posXO - ecran.xOriXYO) / (ecran.ppdOh * ecran.zoomO) - VMA.posVertVM) *
         VMA.sensVM / VMA.decalVM;
}

// VoieAbsDo must be the index of an existing entry of DM.VM.
int xeOscXY(float U1, const TDonnees& DM, const TEcranOscillo& ecran) {
  return xeOscXY(U1, DM.VM[static_cast<std::size_t>(DM.VoieAbsDo)], ecran);
}

namespace {
// A rounded pixel moved by the screen's integer origins, saturated instead of overflowing.
int PixelSature(std::int64_t p) {
  return static_cast<int>(std::clamp<std::int64_t>(p, std::numeric_limits<std::int32_t>::min(),
                                                    std::numeric_limits<std::int32_t>::max()));
}
}  // namespace

int xeSpecLIN(float f1, const TEcranOscillo& ecran, const TDonnees& DM) {
  return PixelSature(
      static_cast<std::int64_t>(platform::Round32((static_cast<long double>(f1) / DM.FreqParDivSPEC_LIN_Do -
                                                   DM.posDivFreqSPEC_LIN_Do) *
                                                  ecran.ppdSPEC_HoriSPEC * ecran.zoomO)) +
      ecran.posXO + ecran.xOriSpecSpecLIN);
}

// The origins are summed in 64 bits, so a value rounded near the 32-bit limit saturates in
// PixelSature instead of wrapping to the other side of the screen.
int yeSpec(float U1, const TEcranOscillo& ecran, const TVoieMesureeSpectre& VM) {
  return PixelSature(static_cast<std::int64_t>(ecran.posYO) + ecran.yOriSpecX -
                     platform::Round32(static_cast<long double>(ecran.ppdSPEC_VertSansC) * ecran.zoomO *
                                       (VM.zoomOSpecVMS * static_cast<long double>(U1) / VM.sensVMS +
                                        VM.posVertVMS)));
}
