// OpenGL geometry of the Bode and impedance quadrants: one unit per division, y horizontal
// (larger y further left), z upward. Each quadrant has its y ends, z ends and margins; each axis
// its scale (units per value unit), origin (position of the value 0) and graduation step.
#include <algorithm>
#include <cmath>

#include "platform/numerics.h"
#include "scope/screen/scope_screen.h"
#include "scope/screen/step_table.h"

namespace {

// A quadrant: left and right ends in y, bottom and top in z.
struct QuadGL {
  // Since y grows to the left, gauche is greater than droite and the width is gauche - droite.
  float gauche, droite, bas, haut;
};

// Vertical scale of low..high between the margins of a quadrant, and the z of the value 0.
void EchelleVerticaleGL(float bas, float haut, float mInf, float mSup, double v1, double v2,
                        float& echelle, float& origine) {
  const double d = v2 - v1;
  // Written as a negation so that a NaN difference is refused as well. On refusal the scale and
  // origin keep their former values.
  if (!(std::abs(d) > 0) || !std::isfinite(d)) return;
  echelle = static_cast<float>((haut - bas - mSup - mInf) / d);
  // For z from -4 to 4, margins 0.4 and 0.25 and values -20 to 40, the scale is 7.35 / 60 = 0.1225
  // and the origin -3.6 + 2.45 = -1.15. The value 40 then lands at 3.75, just under the top
  // margin.
  origine = static_cast<float>(bas + mInf - v1 * echelle);
}

// Horizontal scale: y decreases as the value grows; the origin is the y of the value 0.
void EchelleHorizontaleGL(float gauche, float droite, float mGau, float mDro, double v1, double v2,
                          float& echelle, float& origine) {
  const double d = v2 - v1;
  if (!(std::abs(d) > 0) || !std::isfinite(d)) return;
  echelle = static_cast<float>((gauche - droite - mGau - mDro) / d);
  // A value v is placed at origine - v * echelle. For y from 5 to -5, margins 0.6 and 0.1 and
  // values 10 to 103, the scale is 0.1 and the origin 5.4, so 103 falls at -4.9.
  origine = static_cast<float>(gauche - mGau + v1 * echelle);
}

// The first step of the 1-2-5 table (from 5e-4) with d/I <= 6.5, or with I >= minimum and
// I * echelle >= k.
double PasGraduationGL(double d, double minimum, double echelle, double k) {
  std::size_t i = kIndexPas5em4;
  // The loop stops on the last entry at the latest, so the index returned stays inside the table.
  // For d = 60, minimum = 3 and k = 0.9, a scale of 0.2 accepts step 5 (5 * 0.2 = 1), while a
  // scale of 0.1 refuses it and goes on to 10, where 60 / 10 is within 6.5.
  for (; i + 1 < TablePas125.size(); ++i) {
    const double pas = TablePas125[i];
    if (d / pas <= 6.5) break;
    if (pas >= minimum && pas * echelle >= k) break;
  }
  return TablePas125[i];
}

// Where the frequency axis carries its ticks for a range low..high of a quadrant.
float NiveauSousGradGL(double bas, double haut, float origine, float zBasInt, float zHautInt) {
  // When the range crosses zero, the ticks sit on the zero line. Otherwise they go to the end
  // nearest zero: 10 to 40 gives the bottom, -40 to -10 the top.
  if (bas * haut < 0) return origine;
  if (std::abs(bas) < 1e-6) return zBasInt;
  if (std::abs(haut) < 1e-6) return zHautInt;
  return haut > 0 ? zBasInt : zHautInt;
}

}  // namespace

// The real part, imaginary part and modulus share one quadrant, so any of them is enough to need
// it.
bool TEcranOscillo::UnModeZZActif() const { return modeZReZE || modeZImZE || modeZModZE; }

void TEcranOscillo::cadreBodeZGL() {
  // The frame is centred on the origin, 0.03 inside the grid on each side. With 10 by 8 divisions
  // it is 9.94 by 7.94, with y from 4.97 down to -4.97 and z from -3.97 up to 3.97.
  mGauBodeZGL = mDroBodeZGL = mSupBodeZGL = mInfBodeZGL = 0.03f;
  larBodeZGL = static_cast<float>(nbDivHO) - 0.06f;
  hauBodeZGL = static_cast<float>(nbDivVO) - 0.06f;
  yOriBodeZGL = static_cast<float>(nbDivHO) / 2 - 0.03f;
  zOriBodeZGL = -static_cast<float>(nbDivVO) / 2 + 0.03f;
}

void TEcranOscillo::dimensionnementBodeGL(float codiv1) {
  // Lays everything out again with the modes kept from the last full call; only the size factor
  // changes.
  dimensionnementBodeGL(modeGainE, modePhaseE, modeNyquistE, modeBlackE, typeEchBodeGainE,
                        typeEchBodeFreqE, codiv1);
}

void TEcranOscillo::dimensionnementBodeGL(bool modeGain1, bool modePhase1, bool modeNyquist1,
                                          bool modeBlack1, int typeEchBodeGain1,
                                          int typeEchBodeFreq1, float codiv1) {
  // The arguments are stored before any computation because the layout below reads the fields, and
  // so does the short overload on a later call.
  codivE = codiv1;
  modeGainE = modeGain1;
  modePhaseE = modePhase1;
  modeNyquistE = modeNyquist1;
  modeBlackE = modeBlack1;
  typeEchBodeGainE = typeEchBodeGain1;
  typeEchBodeFreqE = typeEchBodeFreq1;
  const float c = codivE;

  cadreBodeZGL();
  const float haut = zOriBodeZGL + hauBodeZGL;
  const float droite = yOriBodeZGL - larBodeZGL;

  mGauBodeGLGain = mGauBodeGLPhase = 0.6f * c;
  mGauBodeGLNyq = mGauBodeGLBlack = 0.53f * c;
  mDroBodeGLGain = mDroBodeGLPhase = mDroBodeGLNyq = mDroBodeGLBlack = 0.1f * c;
  mSupBodeGLGain = mSupBodeGLPhase = mSupBodeGLNyq = mSupBodeGLBlack = 0.25f * c;
  mInfBodeGLGain = mInfBodeGLPhase = mInfBodeGLNyq = mInfBodeGLBlack = 0.4f * c;

  // Gain and phase take the left part of the frame and share one frequency axis. Nyquist and Black
  // start with the whole frame, which they keep when shown alone.
  const bool FP = modeGainE || modePhaseE;
  QuadGL nyq{yOriBodeZGL, droite, zOriBodeZGL, haut};
  QuadGL black = nyq;
  float cote = 0;  // width of the side diagrams
  if (FP && (modeNyquistE != modeBlackE)) {
    // One side diagram beside gain or phase takes the full height and a width of two thirds of it:
    // 5.29 for a height of 7.94.
    cote = 2.0f / 3.0f * hauBodeZGL;
    const QuadGL q{droite + cote, droite, zOriBodeZGL, haut};
    nyq = black = q;
  } else if (FP && modeNyquistE && modeBlackE) {
    // Both side diagrams become equal squares stacked at the right edge, Nyquist on top. With a
    // height of 7.94 and a gap of 0.1, each side is 3.92.
    cote = (hauBodeZGL - espaDiag) / 2;
    nyq = {droite + cote, droite, haut - cote, haut};
    black = {droite + cote, droite, zOriBodeZGL, zOriBodeZGL + cote};
  } else if (!FP && modeNyquistE && modeBlackE) {
    // Without gain or phase, Nyquist and Black stand side by side with equal widths, Nyquist on
    // the left.
    const float l = (larBodeZGL - espaDiag) / 2;
    nyq = {yOriBodeZGL, yOriBodeZGL - l, zOriBodeZGL, haut};
    black = {yOriBodeZGL - l - espaDiag, droite, zOriBodeZGL, haut};
  }
  if (FP && (modeNyquistE || modeBlackE)) {
    // What the side diagrams and the gap leave on the left goes to gain and phase; the right end
    // moves left by the same amount.
    yBodeZGLGainPhase1 = droite + cote + espaDiag;
    larBodeZGLGainPhase = larBodeZGL - cote - espaDiag;
  } else {
    yBodeZGLGainPhase1 = droite;
    larBodeZGLGainPhase = larBodeZGL;
  }
  // In y, suffix 2 is the left end and 1 the right one; in z, 1 is the bottom and 2 the top.
  yBodeGLNyq2 = nyq.gauche;
  yBodeGLNyq1 = nyq.droite;
  zBodeGLNyq1 = nyq.bas;
  zBodeGLNyq2 = nyq.haut;
  larBodeGLNyq = nyq.gauche - nyq.droite;
  hauBodeGLNyq = nyq.haut - nyq.bas;
  yBodeGLBlack2 = black.gauche;
  yBodeGLBlack1 = black.droite;
  zBodeGLBlack1 = black.bas;
  zBodeGLBlack2 = black.haut;
  larBodeGLBlack = black.gauche - black.droite;
  hauBodeGLBlack = black.haut - black.bas;

  if (FP) {
    yBodeZGLGainPhase2 = yOriBodeZGL;
    yOriBodeZGLdBTr = yOriBodeZGL - mGauBodeGLGain;
    const float W = larBodeZGLGainPhase - mGauBodeGLGain - mDroBodeGLGain;
    // The number of decades and the frequency ends must be set before this call; an empty range
    // keeps the former scale. With 9.24 units of usable width, 4 decades give 2.31 units per
    // decade.
    if (nbDecadesBodeZ > 0) echBodeZFreqLogGL = W / nbDecadesBodeZ;
    if (fg2BodeZ > fg1BodeZ) echBodeZFreqLinGL = W / (fg2BodeZ - fg1BodeZ);
  }
  if (modeGainE && modePhaseE) {
    // propGainPhase is the gain's share of the height left after the gap. For 0.5, a height of
    // 7.94 and a gap of 0.1, the gain spans 0.05 to 3.97 and the phase -3.97 to -0.05.
    const float hg = (hauBodeZGL - espaDiag) * propGainPhase;
    zBodeGLGain1 = haut - hg;
    zBodeGLGain2 = haut;
    zBodeGLPhase1 = zOriBodeZGL;
    zBodeGLPhase2 = haut - hg - espaDiag;
  } else {
    zBodeGLGain1 = zBodeGLPhase1 = zOriBodeZGL;
    zBodeGLGain2 = zBodeGLPhase2 = haut;
  }
  hauBodeGLGain = zBodeGLGain2 - zBodeGLGain1;
  hauBodeGLPhase = zBodeGLPhase2 - zBodeGLPhase1;

  // The dB and linear gain scales are both computed for the same quadrant, whichever one
  // typeEchBodeGainE selects.
  EchelleVerticaleGL(zBodeGLGain1, zBodeGLGain2, mInfBodeGLGain, mSupBodeGLGain, gg1, gg2,
                     echBodeGLdB, zOriBodeGLdB);
  EchelleVerticaleGL(zBodeGLGain1, zBodeGLGain2, mInfBodeGLGain, mSupBodeGLGain, Trg1, Trg2,
                     echBodeGLTr, zOriBodeGLTr);
  EchelleVerticaleGL(zBodeGLPhase1, zBodeGLPhase2, mInfBodeGLPhase, mSupBodeGLPhase, phaseG1,
                     phaseG2, echBodeGLPhase, zOriBodeGLPhase);
  EchelleHorizontaleGL(yBodeGLNyq2, yBodeGLNyq1, mGauBodeGLNyq, mDroBodeGLNyq, ReNyqG1, ReNyqG2,
                       echBodeGLNyqReel, yOriBodeGLNyq);
  EchelleVerticaleGL(zBodeGLNyq1, zBodeGLNyq2, mInfBodeGLNyq, mSupBodeGLNyq, ImagNyqG1, ImagNyqG2,
                     echBodeGLNyqImag, zOriBodeGLNyq);
  ReNyqG1Ut = ReNyqG1;
  ReNyqG2Ut = ReNyqG2;
  ImagNyqG1Ut = ImagNyqG1;
  ImagNyqG2Ut = ImagNyqG2;
  // Both axes take the smaller scale, so that a circle stays round and the requested range still
  // fits. The origins stay put and the ends are read back from the quadrant's inner edges: with 6
  // units for values 0 to 3 and a scale cut from 2 to 1, the range becomes 0 to 6.
  if (NyquistOrtho && echBodeGLNyqReel > 0 && echBodeGLNyqImag > 0) {
    const float e = std::min(echBodeGLNyqReel, echBodeGLNyqImag);
    echBodeGLNyqReel = echBodeGLNyqImag = e;
    ReNyqG1Ut = (yOriBodeGLNyq - (yBodeGLNyq2 - mGauBodeGLNyq)) / e;
    ReNyqG2Ut = (yOriBodeGLNyq - (yBodeGLNyq1 + mDroBodeGLNyq)) / e;
    ImagNyqG1Ut = (zBodeGLNyq1 + mInfBodeGLNyq - zOriBodeGLNyq) / e;
    ImagNyqG2Ut = (zBodeGLNyq2 - mSupBodeGLNyq - zOriBodeGLNyq) / e;
  }
  EchelleVerticaleGL(zBodeGLBlack1, zBodeGLBlack2, mInfBodeGLBlack, mSupBodeGLBlack, gg1, gg2,
                     echBodeGLBlackdB, zOriBodeGLBlack);
  // Black shares its value ranges with the other diagrams: gain in dB upward, phase growing to the
  // right.
  EchelleHorizontaleGL(yBodeGLBlack2, yBodeGLBlack1, mGauBodeGLBlack, mDroBodeGLBlack, phaseG1,
                       phaseG2, echBodeGLBlackPhase, yOriBodeGLBlack);

  // Graduation steps.
  const double co = c > 0 ? c : 1;
  // Phase steps are chosen on values multiplied by coPh and then divided by it, so that they are
  // round in the converted unit. With coPh = 10 and a range of 6, the step for 60 is 10, stored as
  // 1. A zero factor counts as 1 to keep the division valid.
  const double coPh = coPhaseE != 0 ? coPhaseE : 1;
  // Steps are renewed only for the diagrams shown; the others keep their former values.
  if (modeGainE) {
    dgg = gg2 - gg1;
    dggDiv = static_cast<float>(PasGraduationGL(dgg, dgg / 20.0, echBodeGLdB / co, 0.9));
    dtr = Trg2 - Trg1;
    dtrDiv = static_cast<float>(PasGraduationGL(dtr, dtr / 20.0, echBodeGLTr / co, 0.4));
  }
  if (modePhaseE) {
    dPhase = static_cast<float>((double(phaseG2) - phaseG1) * coPh);
    dPhaseDiv = static_cast<float>(
        PasGraduationGL(dPhase, coPh * dPhase / 20.0, echBodeGLPhase / co, 0.8) / coPh);
  }
  if (modeNyquistE) {
    // The range used here is the one widened by the equal-scale block, so this step must come
    // after it.
    dImagNyq = ImagNyqG2Ut - ImagNyqG1Ut;
    dImagNyqDiv =
        static_cast<float>(PasGraduationGL(dImagNyq, dImagNyq / 20.0, echBodeGLNyqImag / co, 0.6));
    dReNyq = ReNyqG2Ut - ReNyqG1Ut;
    dReNyqDiv =
        static_cast<float>(PasGraduationGL(dReNyq, dReNyq / 20.0, echBodeGLNyqReel / co, 0.6));
  }
  if (modeBlackE) {
    dgBlack = gg2 - gg1;
    dgBlackDiv =
        static_cast<float>(PasGraduationGL(dgBlack, dgBlack / 20.0, echBodeGLBlackdB / co, 0.9));
    dPhaseBlack = static_cast<float>((double(phaseG2) - phaseG1) * coPh);
    dPhaseBlackDiv = static_cast<float>(
        PasGraduationGL(dPhaseBlack, coPh * dPhaseBlack / 20.0, echBodeGLBlackPhase / co, 0.8) /
        coPh);
  }

  // Where the frequency axes carry their ticks.
  if (typeEchBodeGainE == 0)
    zSousGradGainV = zBodeGLGain1 + mInfBodeGLGain;
  else
    zSousGradGainV = NiveauSousGradGL(gg1, gg2, zOriBodeGLdB, zBodeGLGain1 + mInfBodeGLGain,
                                      zBodeGLGain2 - mSupBodeGLGain);
  // The zero line comes from zOriBodeGLPhase, so the phase scale must be computed before this.
  zSousGradGLPhaseV =
      NiveauSousGradGL(phaseG1, phaseG2, zOriBodeGLPhase, zBodeGLPhase1 + mInfBodeGLPhase,
                       zBodeGLPhase2 - mSupBodeGLPhase);
}

void TEcranOscillo::dimensionnementZGL(float codiv1) {
  dimensionnementZGL(modeZReZE, modeZImZE, modeZModZE, modeZPhiZE, modeZNyquistE, typeEchZFreqE,
                     typeEchZZE, codiv1);
}

void TEcranOscillo::dimensionnementZGL(bool modeReZ1, bool modeImZ1, bool modeModZ1, bool modePhiZ1,
                                       bool modeNyqZ1, int typeEchZFreqZ1, int typeEchZZ1,
                                       float codiv1) {
  // As for Bode, the arguments become the stored state that the short overload reuses.
  codivE = codiv1;
  modeZReZE = modeReZ1;
  modeZImZE = modeImZ1;
  modeZModZE = modeModZ1;
  modeZPhiZE = modePhiZ1;
  modeZNyquistE = modeNyqZ1;
  typeEchZFreqE = typeEchZFreqZ1;
  typeEchZZE = typeEchZZ1;
  const float c = codivE;

  cadreBodeZGL();
  const float haut = zOriBodeZGL + hauBodeZGL;
  const float droite = yOriBodeZGL - larBodeZGL;

  mGauZGLZ = mGauZGLPhi = 0.6f * c;
  mGauZGLNyq = 0.65f * c;
  mDroZGLZ = mDroZGLPhi = mDroZGLNyq = 0.1f * c;
  mSupZGLZ = mSupZGLPhi = mSupZGLNyq = 0.25f * c;
  mInfZGLZ = mInfZGLPhi = mInfZGLNyq = 0.4f * c;

  const bool ZZ = UnModeZZActif();
  const bool FP = ZZ || modeZPhiZE;
  if (FP && modeZNyquistE) {
    // The width is rounded to a whole number of units here, unlike in the Bode layout: a height of
    // 7.94 gives 5.29, hence 5.
    larZGLNyq = static_cast<float>(platform::Round32(2.0L / 3.0L * hauBodeZGL));
    yZGLNyq2 = droite + larZGLNyq;
    yBodeZGLGainPhase1 = yZGLNyq2 + espaDiag;
    larBodeZGLGainPhase = larBodeZGL - larZGLNyq - espaDiag;
  } else {
    // Alone, Nyquist has the whole frame. Without Nyquist, gain-type and phase diagrams have it,
    // and these Nyquist bounds are still filled in.
    larZGLNyq = larBodeZGL;
    yZGLNyq2 = yOriBodeZGL;
    yBodeZGLGainPhase1 = droite;
    larBodeZGLGainPhase = larBodeZGL;
  }
  yZGLNyq1 = droite;
  zZGLNyq1 = zOriBodeZGL;
  zZGLNyq2 = haut;
  hauZGLNyq = hauBodeZGL;

  yBodeZGLGainPhase2 = yOriBodeZGL;
  // This origin and the frequency scales below are the same fields that the Bode layout writes, so
  // they hold the result of whichever layout ran last.
  yOriBodeZGLdBTr = yOriBodeZGL - mGauZGLZ;
  yOriZGLZ = yOriZGLPhi = yOriBodeZGLdBTr;
  const float W = larBodeZGLGainPhase - mGauZGLZ - mDroZGLZ;
  if (nbDecadesBodeZ > 0) echBodeZFreqLogGL = W / nbDecadesBodeZ;
  if (fg2BodeZ > fg1BodeZ) echBodeZFreqLinGL = W / (fg2BodeZ - fg1BodeZ);

  if (ZZ && modeZPhiZE) {
    // The Bode diagrams' share of the height, for the impedance too; half until one is set (a
    // share of 0 would leave the |Z| quadrant without height).
    const float part = propGainPhase > 0 && propGainPhase <= 1 ? propGainPhase : 0.5f;
    const float hz = (hauBodeZGL - espaDiag) * part;
    zZGLZ1 = haut - hz;
    zZGLZ2 = haut;
    zZGLPhi1 = zOriBodeZGL;
    zZGLPhi2 = haut - hz - espaDiag;
  } else {
    // With at most one of the two quadrants shown, both get the full height, so either can be
    // drawn without a further case.
    zZGLZ1 = zZGLPhi1 = zOriBodeZGL;
    zZGLZ2 = zZGLPhi2 = haut;
  }
  hauZGLZ = zZGLZ2 - zZGLZ1;
  hauZGLPhi = zZGLPhi2 - zZGLPhi1;

  // Linear and logarithmic scales are both kept ready for the same quadrant, each with its own z
  // for the value 0.
  EchelleVerticaleGL(zZGLZ1, zZGLZ2, mInfZGLZ, mSupZGLZ, Z1Ut, Z2Ut, echZGLZLin, zOriZGLZLin);
  EchelleVerticaleGL(zZGLZ1, zZGLZ2, mInfZGLZ, mSupZGLZ, LogZ1Ut, LogZ2Ut, echZGLZLog, zOriZGLZLog);
  EchelleVerticaleGL(zZGLPhi1, zZGLPhi2, mInfZGLPhi, mSupZGLPhi, PhiZ1, PhiZ2, echZGLPhi,
                     zOriZGLPhi);
  EchelleHorizontaleGL(yZGLNyq2, yZGLNyq1, mGauZGLNyq, mDroZGLNyq, ReZ1, ReZ2, echZGLNyqRe,
                       yOriZGLNyq);
  EchelleVerticaleGL(zZGLNyq1, zZGLNyq2, mInfZGLNyq, mSupZGLNyq, ImZ1, ImZ2, echZGLNyqIm,
                     zOriZGLNyq);
  ReNyqZ1Ut = ReZ1;
  ReNyqZ2Ut = ReZ2;
  ImNyqZ1Ut = ImZ1;
  ImNyqZ2Ut = ImZ2;
  // Same equal-scale rule as for the Bode Nyquist: the smaller scale serves both axes and the
  // usable ends widen to fill the quadrant.
  if (NyquistZOrtho && echZGLNyqRe > 0 && echZGLNyqIm > 0) {
    const float e = std::min(echZGLNyqRe, echZGLNyqIm);
    echZGLNyqRe = echZGLNyqIm = e;
    ReNyqZ1Ut = (yOriZGLNyq - (yZGLNyq2 - mGauZGLNyq)) / e;
    ReNyqZ2Ut = (yOriZGLNyq - (yZGLNyq1 + mDroZGLNyq)) / e;
    ImNyqZ1Ut = (zZGLNyq1 + mInfZGLNyq - zOriZGLNyq) / e;
    ImNyqZ2Ut = (zZGLNyq2 - mSupZGLNyq - zOriZGLNyq) / e;
  }

  // Dash patterns of the Re[Z] and Im[Z] curves and their legend.
  ppReZGL = larBodeZGL / 120;
  lpReZGL = ppReZGL * fraclpReZ;
  // The base length for Im[Z] is 2.4 times that of Re[Z], which keeps the two curves apart: 0.199
  // against 0.083 for a width of 9.94.
  ppImZGL = larBodeZGL / 50;
  lpImZGL = ppImZGL * fraclpImZ;

  // Graduation steps, tested on the pixel scales of the screen.
  const double co = c > 0 ? c : 1;
  const double coPh = coPhaseE != 0 ? coPhaseE : 1;
  if (ZZ) {
    dZUt = Z2Ut - Z1Ut;
    // The test uses echZZLin, a scale this method does not compute, so the screen's pixel scales
    // must be up to date before the call.
    dZUtDiv = static_cast<float>(PasGraduationGL(dZUt, dZUt / 20.0, echZZLin / co, 0.4 * ppdOv));
    dLogZUt = LogZ2Ut - LogZ1Ut;
    dLogZUtDiv =
        static_cast<float>(PasGraduationGL(dLogZUt, dLogZUt / 20.0, echZZLog / co, 0.4 * ppdOv));
  }
  if (modeZPhiZE) {
    dZPhi = static_cast<float>((double(PhiZ2) - PhiZ1) * coPh);
    // The step is chosen in the converted unit and divided back by coPh, as for the Bode phase.
    dZPhiDiv = static_cast<float>(
        PasGraduationGL(dZPhi, coPh * dZPhi / 20.0, echZPhi / co, 0.4 * ppdOv) / coPh);
  }
  if (modeZNyquistE) {
    dZImNyq = ImNyqZ2Ut - ImNyqZ1Ut;
    // A minimum of a tenth of the range means the spacing rule can accept no more than 10 steps,
    // against 20 where the divisor is 20.
    dZImNyqDiv =
        static_cast<float>(PasGraduationGL(dZImNyq, dZImNyq / 10.0, echZNyqIm / co, 0.6 * ppdOv));
    // The horizontal axis is tested against ppdOh, the vertical ones against ppdOv.
    dZReNyq = ReNyqZ2Ut - ReNyqZ1Ut;
    dZReNyqDiv =
        static_cast<float>(PasGraduationGL(dZReNyq, dZReNyq / 10.0, echZNyqRe / co, 0.6 * ppdOh));
  }

  // On a linear scale the ticks follow the z of the value 0. On a logarithmic one that place is
  // the logarithm 0, used only when the range crosses it.
  zSousGradZGLZV = typeEchZZE == 0 ? zOriZGLZLin
                                   : NiveauSousGradGL(LogZ1Ut, LogZ2Ut, zOriZGLZLog,
                                                      zZGLZ1 + mInfZGLZ, zZGLZ2 - mSupZGLZ);
  zSousGradZGLPhiV =
      NiveauSousGradGL(PhiZ1, PhiZ2, zOriZGLPhi, zZGLPhi1 + mInfZGLPhi, zZGLPhi2 - mSupZGLPhi);
}
