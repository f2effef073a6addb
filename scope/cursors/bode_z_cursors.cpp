/*
 * Keeps the two pairs of measuring cursors of the Bode and impedance diagrams in step with the
 * quantities they read, on a GDI screen in pixels and on an OpenGL screen in scene units. AxeGDI
 * and AxeGL describe the axis that a pair moves along; the general update (MAJPaire) and the
 * reading after a drag (LectureGlissement) both work from that description. Positions, values and
 * read-outs live in the shared TEtatCurseurs, where the positions are indexed by general mode. The
 * bounding functions return a held position without storing it, and the drag reading takes its
 * position from the state, so the caller must store the bounded position before asking for the
 * reading.
 */
#include "scope/cursors/bode_z_cursors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>

#include "foundation/geometry.h"
#include "foundation/numbers.h"
#include "platform/numerics.h"
#include "scope/cursors/bode_z_readouts.h"
#include "scope/cursors/coordinate_transforms.h"
#include "scope/cursors/cursor_pair.h"

namespace {

constexpr float kEcartMiseGDI = 12;
constexpr float kEcartMiseGL = 0.26f;
constexpr float kEcartCurseursBodeZGDI = 12;
// The gap depends on which vertical cursor is dragged. With the left one at 100 the right one can
// be brought to 108, but with the right one at 108 the left one is stopped at 96, since it keeps
// 12 pixels.
constexpr float kEcartGlissementDroitGDI = 8;
constexpr float kEcartGlissementBodeZGL = 0.26f;
// Reach of a press on either side of a line, in pixels, both ends included.
constexpr int kToleranceGDI = 5;
constexpr long double kInfini = std::numeric_limits<long double>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

bool EstVertical(int code) { return code == kCurseurVMin || code == kCurseurVMax; }
// "Lower" is meant in value: the left cursor of the vertical pair and the bottom cursor of the
// horizontal pair. It says nothing of the order of the positions, which differs between pixels and
// scene units.
bool EstInferieur(int code) { return code == kCurseurVMin || code == kCurseurHMin; }

// One axis of the diagram that holds the cursors, on one screen: the quantity, the bounds and
// middle of the positions, the transforms and the scale (per unit of the quantity; pixels or
// scene units).
struct TAxeBodeZ {
  TGrandeurBodeZ g = TGrandeurBodeZ::Aucune;
  // The smallest and largest position a cursor may take, frame margins taken off. They are ordered
  // by position, not by value: on a GDI vertical scale the smaller position is the top of the
  // diagram and so reads the larger value.
  float a = 0, b = 0, milieu = 0;
  float echelle = 1;
  bool logarithmique = false;  // a logarithmic frequency axis
  bool lisible = true;         // false: no scale to read the frequency on
  // Both functions stay empty when no case of AxeGDI or AxeGL matches the diagram, and calling an
  // empty std::function throws. Callers therefore filter the mode and diagram first; an axis
  // without a known scale gets callable functions that give NaN instead.
  std::function<float(long double)> position;
  std::function<long double(float)> valeur;
};

// The limits of the values: the lower (or left) cursor's and the upper (or right) one's.
struct TLimites {
  // Infinite defaults mean no limit at all: Limite then gives a finite value back unchanged.
  long double minInf = -kInfini, maxInf = kInfini, minSup = -kInfini, maxSup = kInfini;
};

// The upper limit is applied last, so it wins if the two are ever crossed. A NaN passes through,
// because its comparisons are false, which is why the drag reading tests for a finite value
// beforehand.
long double Limite(long double v, long double lo, long double hi) { return std::min(std::max(v, lo), hi); }

// ---- GDI axes ---------------------------------------------------------------------------------

template <class P, class V>
void Transforms(TAxeBodeZ& a, P position, V valeur) {
  // The converters work in float while cursor values are held in long double, so the narrowing
  // happens here, in one place. Each lambda keeps its own copy of the converter, but the
  // converters given by the axis builders hold references to the screen, the data or the GL
  // converter object: an axis must not outlive them.
  a.position = [position](long double v) { return static_cast<float>(position(static_cast<float>(v))); };
  a.valeur = [valeur](float p) { return static_cast<long double>(valeur(p)); };
}

// Gives a scale type that has no converter an axis that can still be called. The NaN makes
// LimitesDeLAxe leave the values unlimited, and the cleared flag stops both the update and the
// drag from reading a value off the axis.
void SansTransforms(TAxeBodeZ& a) {
  a.position = [](long double) { return kNaN; };
  a.valeur = [](float) { return static_cast<long double>(kNaN); };
  a.lisible = false;
}

void Bornes(TAxeBodeZ& a, float x1, float x2, float debut, float fin) {
  a.a = debut;
  a.b = fin;
  // The middle is that of the whole frame, margins included, not that of the allowed positions.
  // With a frame from 0 to 400 and margins of 60 and 20, positions run from 60 to 380 but the
  // middle is 200, not 220.
  a.milieu = (x1 + x2) / 2.0f;
}

// The shared frequency axis of the gain and phase (|Z| and phase) diagrams.
void AxeFrequenceGDI(TAxeBodeZ& a, const TEcranOscillo& e, const TDonnees& dm, int mG, int mD) {
  Bornes(a, static_cast<float>(e.xeBodeGainPhaseZ1), static_cast<float>(e.xeBodeGainPhaseZ2),
         static_cast<float>(e.xeBodeGainPhaseZ1 + mG), static_cast<float>(e.xeBodeGainPhaseZ2 - mD));
  // Type 0 is the linear scale and type 1 the logarithmic one. For another type the bounds set
  // above remain valid and the scale factor keeps its default of 1, but nothing can be read.
  if (dm.typeEchBodeZFreq == 0) {
    Transforms(a, [&e, &dm](float f) { return xeBodeZLin(f, e, dm); }, [&e, &dm](float x) { return frBodeZLin(x, e, dm); });
    a.echelle = e.echBodeZFreqLin;
  } else if (dm.typeEchBodeZFreq == 1) {
    Transforms(a, [&e, &dm](float f) { return xeBodeZLog(f, e, dm); }, [&e, &dm](float x) { return frBodeZLog(x, e, dm); });
    a.echelle = e.echBodeZFreqLog;
    // On a logarithmic axis one pixel is worth more hertz as the frequency rises, so PixelAxe
    // needs this flag to make the uncertainty depend on the value.
    a.logarithmique = true;
  } else {
    SansTransforms(a);
  }
}

// A vertical cursor is a vertical line, so it moves along the horizontal axis and its positions
// are abscissas; the horizontal pair uses ordinates. A mode other than mgBode is taken as
// impedance here, so the caller must already have ruled out the remaining modes.
TAxeBodeZ AxeGDI(const TEcranOscillo& e, const TDonnees& dm, int m, int d, bool vertical) {
  TAxeBodeZ a;
  a.g = GrandeurBodeZ(m, d, vertical, dm.typeEchBodeGain, dm.typeEchZZ);
  auto fx = [](int v) { return static_cast<float>(v); };
  if (m == mgBode) {
    if (vertical) {
      switch (d) {
        case 0:
        // Gain and phase take the gain diagram's side margins for both, which keeps a given
        // frequency at the same bounds whichever of the two holds the cursors.
        case 1: AxeFrequenceGDI(a, e, dm, e.mGauBodeGain, e.mDroBodeGain); break;
        case 2:
          Bornes(a, fx(e.xeBodeNyq1), fx(e.xeBodeNyq2), fx(e.xeBodeNyq1 + e.mGauBodeNyq), fx(e.xeBodeNyq2 - e.mDroBodeNyq));
          Transforms(a, [&](float v) { return xeBodeNyqRe(v, e, dm); }, [&](float p) { return trBodeNyqRe(p, e, dm); });
          a.echelle = e.echBodeNyqReel;
          break;
        case 3:
          Bornes(a, fx(e.xeBodeBlack1), fx(e.xeBodeBlack2), fx(e.xeBodeBlack1 + e.mGauBodeBlack),
                 fx(e.xeBodeBlack2 - e.mDroBodeBlack));
          Transforms(a, [&](float v) { return xeBodeBlackPhase(v, e, dm); },
                     [&](float p) { return phiBodeBlackPhase(p, e, dm); });
          a.echelle = e.echBodeBlackPhase;
          break;
        default: break;
      }
      return a;
    }
    switch (d) {
      case 0:
        // Pixel ordinates grow downwards, so the first bound is the top of the plot (top margin)
        // and the second its bottom (bottom margin).
        Bornes(a, fx(e.yeBodeGain1), fx(e.yeBodeGain2), fx(e.yeBodeGain1 + e.mSupBodeGain),
               fx(e.yeBodeGain2 - e.mInfBodeGain));
        // The branch follows the quantity already derived from the scale type, so the transforms
        // and the field that receives the value cannot disagree. Add a new scale type in
        // GrandeurBodeZ and here together.
        if (a.g == TGrandeurBodeZ::Decibels) {
          Transforms(a, [&](float v) { return yeBodeDB(v, 0, e, dm); }, [&](float p) { return ggBodeDB(p, 0, e, dm); });
          a.echelle = e.echBodedB;
        } else if (a.g == TGrandeurBodeZ::Transmittance) {
          Transforms(a, [&](float v) { return yeBodeLin(v, 0, e, dm); }, [&](float p) { return trBodeLin(p, 0, e, dm); });
          a.echelle = e.echBodeTr;
        } else {
          SansTransforms(a);
        }
        break;
      case 1:
        Bornes(a, fx(e.yeBodePhase1), fx(e.yeBodePhase2), fx(e.yeBodePhase1 + e.mSupBodePhase),
               fx(e.yeBodePhase2 - e.mInfBodePhase));
        Transforms(a, [&](float v) { return yeBodePhase(v, 0, e, dm); }, [&](float p) { return phiBodePhase(p, 0, e, dm); });
        a.echelle = e.echBodePhase;
        break;
      case 2:
        Bornes(a, fx(e.yeBodeNyq1), fx(e.yeBodeNyq2), fx(e.yeBodeNyq1 + e.mSupBodeNyq), fx(e.yeBodeNyq2 - e.mInfBodeNyq));
        Transforms(a, [&](float v) { return yeBodeNyqIm(v, 0, e, dm); }, [&](float p) { return trBodeNyqIm(p, 0, e, dm); });
        a.echelle = e.echBodeNyqImag;
        break;
      case 3:
        Bornes(a, fx(e.yeBodeBlack1), fx(e.yeBodeBlack2), fx(e.yeBodeBlack1 + e.mSupBodeBlack),
               fx(e.yeBodeBlack2 - e.mInfBodeBlack));
        Transforms(a, [&](float v) { return yeBodeBlackdB(v, 0, e, dm); },
                   [&](float p) { return ggBodeBlackdB(p, 0, e, dm); });
        a.echelle = e.echBodeBlackDB;
        break;
      default: break;
    }
    return a;
  }
  if (vertical) {
    switch (d) {
      case 0: AxeFrequenceGDI(a, e, dm, e.mGauZZ, e.mDroZZ); break;
      case 3: AxeFrequenceGDI(a, e, dm, e.mGauZPhi, e.mDroZPhi); break;
      case 4:
        Bornes(a, fx(e.xeZNyq1), fx(e.xeZNyq2), fx(e.xeZNyq1 + e.mGauZNyq), fx(e.xeZNyq2 - e.mDroZNyq));
        Transforms(a, [&](float v) { return xeZNyqRe(v, e); }, [&](float p) { return ReZNyq(p, e); });
        a.echelle = e.echZNyqRe;
        break;
      default: break;
    }
    return a;
  }
  switch (d) {
    case 0:
      Bornes(a, fx(e.yeZZ1), fx(e.yeZZ2), fx(e.yeZZ1 + e.mSupZZ), fx(e.yeZZ2 - e.mInfZZ));
      // As for the Bode gain, the quantity decides between the linear and logarithmic modulus. The
      // logarithmic modulus does not set the logarithmic flag, which concerns frequency axes; its
      // pixel part is a constant step.
      if (a.g == TGrandeurBodeZ::ModuleZ) {
        Transforms(a, [&](float v) { return yeZLinZ(v, e); }, [&](float p) { return ZZLinZ(p, e); });
        a.echelle = e.echZZLin;
      } else if (a.g == TGrandeurBodeZ::LogModuleZ) {
        Transforms(a, [&](float v) { return yeZLogZ(v, e); }, [&](float p) { return ZZLogZ(p, e); });
        a.echelle = e.echZZLog;
      } else {
        SansTransforms(a);
      }
      break;
    case 3:
      Bornes(a, fx(e.yeZPhi1), fx(e.yeZPhi2), fx(e.yeZPhi1 + e.mSupZPhi), fx(e.yeZPhi2 - e.mInfZPhi));
      Transforms(a, [&](float v) { return yeZPhiZ(v, e); }, [&](float p) { return phiZZ(p, e); });
      a.echelle = e.echZPhi;
      break;
    case 4:
      Bornes(a, fx(e.yeZNyq1), fx(e.yeZNyq2), fx(e.yeZNyq1 + e.mSupZNyq), fx(e.yeZNyq2 - e.mInfZNyq));
      Transforms(a, [&](float v) { return yeZNyqIm(v, e); }, [&](float p) { return ImZNyq(p, e); });
      a.echelle = e.echZNyqIm;
      break;
    default: break;
  }
  return a;
}

// ---- OpenGL axes ------------------------------------------------------------------------------

void AxeFrequenceGL(TAxeBodeZ& a, const TConvertisseursGL& gl, float mDro, float mGau) {
  const TEcranOscillo& e = gl.EcranO;
  // Scene abscissas run from right to left: the first bound is the right edge plus the right
  // margin and the second the left edge less the left margin. The lower frequency thus has the
  // larger y, the reverse of the pixel screen.
  Bornes(a, e.yBodeZGLGainPhase1, e.yBodeZGLGainPhase2, e.yBodeZGLGainPhase1 + mDro, e.yBodeZGLGainPhase2 - mGau);
  if (gl.DM1.typeEchBodeZFreq == 0) {
    // The lambdas refer to the converter object itself, so it has to be a named object that lives
    // as long as the axis, as it is in both callers.
    Transforms(a, [&gl](float f) { return gl.yGLBodeZLin(f); }, [&gl](float y) { return gl.frGLBodeZLin(y); });
    a.echelle = e.echBodeZFreqLinGL;
  } else if (gl.DM1.typeEchBodeZFreq == 1) {
    Transforms(a, [&gl](float f) { return gl.yGLBodeZLog(f); }, [&gl](float y) { return gl.frGLBodeZLog(y); });
    a.echelle = e.echBodeZFreqLogGL;
    a.logarithmique = true;
  } else {
    SansTransforms(a);
  }
}

// Builds the same description as AxeGDI in scene units: the vertical pair moves along y and the
// horizontal pair along z. The case structure mirrors AxeGDI, so a diagram or scale added to one
// needs its counterpart in the other.
TAxeBodeZ AxeGL(const TConvertisseursGL& gl, int m, int d, bool vertical) {
  const TEcranOscillo& e = gl.EcranO;
  const TDonnees& dm = gl.DM1;
  TAxeBodeZ a;
  a.g = GrandeurBodeZ(m, d, vertical, dm.typeEchBodeGain, dm.typeEchZZ);
  if (m == mgBode) {
    if (vertical) {
      switch (d) {
        case 0:
        case 1: AxeFrequenceGL(a, gl, e.mDroBodeGLGain, e.mGauBodeGLGain); break;
        case 2:
          Bornes(a, e.yBodeGLNyq1, e.yBodeGLNyq2, e.yBodeGLNyq1 + e.mDroBodeGLNyq, e.yBodeGLNyq2 - e.mGauBodeGLNyq);
          Transforms(a, [&gl](float v) { return gl.yGLBodeNyq(v); }, [&gl](float p) { return gl.ReGLBodeNyq(p); });
          a.echelle = e.echBodeGLNyqReel;
          break;
        case 3:
          Bornes(a, e.yBodeGLBlack1, e.yBodeGLBlack2, e.yBodeGLBlack1 + e.mDroBodeGLBlack,
                 e.yBodeGLBlack2 - e.mGauBodeGLBlack);
          Transforms(a, [&gl](float v) { return gl.yGLBodeBlack(v); }, [&gl](float p) { return gl.PhaseGLBodeBlack(p); });
          a.echelle = e.echBodeGLBlackPhase;
          break;
        default: break;
      }
      return a;
    }
    switch (d) {
      case 0:
        // Scene heights grow upwards, so the bottom margin goes with the first bound and the top
        // margin with the second, the opposite of the pixel version.
        Bornes(a, e.zBodeGLGain1, e.zBodeGLGain2, e.zBodeGLGain1 + e.mInfBodeGLGain, e.zBodeGLGain2 - e.mSupBodeGLGain);
        if (a.g == TGrandeurBodeZ::Decibels) {
          Transforms(a, [&gl](float v) { return gl.zGLBodeDB(v); }, [&gl](float p) { return gl.dBGLBode(p); });
          a.echelle = e.echBodeGLdB;
        } else if (a.g == TGrandeurBodeZ::Transmittance) {
          Transforms(a, [&gl](float v) { return gl.zGLBodeLin(v); }, [&gl](float p) { return gl.trGLBode(p); });
          a.echelle = e.echBodeGLTr;
        } else {
          SansTransforms(a);
        }
        break;
      case 1:
        Bornes(a, e.zBodeGLPhase1, e.zBodeGLPhase2, e.zBodeGLPhase1 + e.mInfBodeGLPhase,
               e.zBodeGLPhase2 - e.mSupBodeGLPhase);
        Transforms(a, [&gl](float v) { return gl.zGLBodePhase(v); }, [&gl](float p) { return gl.PhaseGLBode(p); });
        a.echelle = e.echBodeGLPhase;
        break;
      case 2:
        Bornes(a, e.zBodeGLNyq1, e.zBodeGLNyq2, e.zBodeGLNyq1 + e.mInfBodeGLNyq, e.zBodeGLNyq2 - e.mSupBodeGLNyq);
        Transforms(a, [&gl](float v) { return gl.zGLBodeNyq(v); }, [&gl](float p) { return gl.ImGLBodeNyq(p); });
        a.echelle = e.echBodeGLNyqImag;
        break;
      case 3:
        Bornes(a, e.zBodeGLBlack1, e.zBodeGLBlack2, e.zBodeGLBlack1 + e.mInfBodeGLBlack,
               e.zBodeGLBlack2 - e.mSupBodeGLBlack);
        Transforms(a, [&gl](float v) { return gl.zGLBodeBlack(v); }, [&gl](float p) { return gl.ggGLBodeBlack(p); });
        a.echelle = e.echBodeGLBlackdB;
        break;
      default: break;
    }
    return a;
  }
  if (vertical) {
    switch (d) {
      case 0: AxeFrequenceGL(a, gl, e.mDroZGLZ, e.mGauZGLZ); break;
      case 3: AxeFrequenceGL(a, gl, e.mDroZGLPhi, e.mGauZGLPhi); break;
      case 4:
        Bornes(a, e.yZGLNyq1, e.yZGLNyq2, e.yZGLNyq1 + e.mDroZGLNyq, e.yZGLNyq2 - e.mGauZGLNyq);
        Transforms(a, [&gl](float v) { return gl.yGLZNyq(v); }, [&gl](float p) { return gl.ReZGLNyq(p); });
        a.echelle = e.echZGLNyqRe;
        break;
      default: break;
    }
    return a;
  }
  switch (d) {
    case 0:
      Bornes(a, e.zZGLZ1, e.zZGLZ2, e.zZGLZ1 + e.mInfZGLZ, e.zZGLZ2 - e.mSupZGLZ);
      if (a.g == TGrandeurBodeZ::ModuleZ) {
        Transforms(a, [&gl](float v) { return gl.zGLZLinZ(v); }, [&gl](float p) { return gl.ZrGLLinZ(p); });
        a.echelle = e.echZGLZLin;
      } else if (a.g == TGrandeurBodeZ::LogModuleZ) {
        Transforms(a, [&gl](float v) { return gl.zGLZLogZ(v); }, [&gl](float p) { return gl.ZrGLZLogZ(p); });
        a.echelle = e.echZGLZLog;
      } else {
        SansTransforms(a);
      }
      break;
    case 3:
      Bornes(a, e.zZGLPhi1, e.zZGLPhi2, e.zZGLPhi1 + e.mInfZGLPhi, e.zZGLPhi2 - e.mSupZGLPhi);
      Transforms(a, [&gl](float v) { return gl.zGLZPhiZ(v); }, [&gl](float p) { return gl.PhiZGL(p); });
      a.echelle = e.echZGLPhi;
      break;
    case 4:
      Bornes(a, e.zZGLNyq1, e.zZGLNyq2, e.zZGLNyq1 + e.mInfZGLNyq, e.zZGLNyq2 - e.mSupZGLNyq);
      Transforms(a, [&gl](float v) { return gl.zGLZNyq(v); }, [&gl](float p) { return gl.ImZGLNyq(p); });
      a.echelle = e.echZGLNyqIm;
      break;
    default: break;
  }
  return a;
}

// ---- Line extents -----------------------------------------------------------------------------

void LignesGDI(TEtatCurseurs& c, const TEcranOscillo& e, int m, int d) {
  // Stores the bottom and top of the vertical lines, then the left and right ends of the
  // horizontal ones. The horizontal lines start at the frame's left edge and so cross the left
  // margin, but stop short of the right margin. For an unknown diagram the former extents stay in
  // place.
  auto pose = [&c](int bas, int haut, int gauche, int droite) {
    c.yCVbas = bas, c.yCVHaut = haut, c.xCHMin = gauche, c.xCHMax = droite;
  };
  const int x1 = e.xeBodeGainPhaseZ1, x2 = e.xeBodeGainPhaseZ2;
  if (m == mgBode) {
    switch (d) {
      case 0: pose(e.yeBodeGain2 - e.mInfBodeGain, e.yeBodeGain1 + e.mSupBodeGain, x1, x2 - e.mDroBodeGain); break;
      case 1: pose(e.yeBodePhase2 - e.mInfBodePhase, e.yeBodePhase1 + e.mSupBodePhase, x1, x2 - e.mDroBodeGain); break;
      case 2:
        pose(e.yeBodeNyq2 - e.mInfBodeNyq, e.yeBodeNyq1 + e.mSupBodeNyq, e.xeBodeNyq1, e.xeBodeNyq2 - e.mDroBodeNyq);
        break;
      case 3:
        pose(e.yeBodeBlack2 - e.mInfBodeBlack, e.yeBodeBlack1 + e.mSupBodeBlack, e.xeBodeBlack1,
             e.xeBodeBlack2 - e.mDroBodeBlack);
        break;
      default: break;
    }
    return;
  }
  switch (d) {
    case 0: pose(e.yeZZ2 - e.mInfZZ, e.yeZZ1 + e.mSupZZ, x1, x2 - e.mDroZZ); break;
    case 3: pose(e.yeZPhi2 - e.mInfZPhi, e.yeZPhi1 + e.mSupZPhi, x1, x2 - e.mDroZPhi); break;
    case 4: pose(e.yeZNyq2 - e.mInfZNyq, e.yeZNyq1 + e.mSupZNyq, e.xeZNyq1, e.xeZNyq2 - e.mDroZNyq); break;
    default: break;
  }
}

void LignesGL(TEtatCurseurs& c, const TEcranOscillo& e, int m, int d) {
  // Unlike in the GDI version, the vertical lines run up to the top edge of the frame, through the
  // top margin. The horizontal lines go from the left edge, the larger y, to the right margin, the
  // smaller y.
  auto pose = [&c](float bas, float haut, float gauche, float droite) {
    c.zCVbasGL = bas, c.zCVHautGL = haut, c.yCHGauGL = gauche, c.yCHDroGL = droite;
  };
  const float y1 = e.yBodeZGLGainPhase1, y2 = e.yBodeZGLGainPhase2;
  if (m == mgBode) {
    switch (d) {
      case 0: pose(e.zBodeGLGain1 + e.mInfBodeGLGain, e.zBodeGLGain2, y2, y1 + e.mDroBodeGLGain); break;
      case 1: pose(e.zBodeGLPhase1 + e.mInfBodeGLPhase, e.zBodeGLPhase2, y2, y1 + e.mDroBodeGLPhase); break;
      case 2:
        pose(e.zBodeGLNyq1 + e.mInfBodeGLNyq, e.zBodeGLNyq2, e.yBodeGLNyq2, e.yBodeGLNyq1 + e.mDroBodeGLNyq);
        break;
      case 3:
        pose(e.zBodeGLBlack1 + e.mInfBodeGLBlack, e.zBodeGLBlack2, e.yBodeGLBlack2, e.yBodeGLBlack1 + e.mDroBodeGLBlack);
        break;
      default: break;
    }
    return;
  }
  switch (d) {
    case 0: pose(e.zZGLZ1 + e.mInfZGLZ, e.zZGLZ2, y2, y1 + e.mDroZGLZ); break;
    case 3: pose(e.zZGLPhi1 + e.mInfZGLPhi, e.zZGLPhi2, y2, y1 + e.mDroZGLPhi); break;
    case 4: pose(e.zZGLNyq1 + e.mInfZGLNyq, e.zZGLNyq2, e.yZGLNyq2, e.yZGLNyq1 + e.mDroZGLNyq); break;
    default: break;
  }
}

// Accepting a diagram here guarantees that the switches of the axis builders have a case for it.
// Another mode than mgBode is judged by the impedance numbers 0, 3 and 4, so the mode itself has
// to be checked separately.
bool DiagrammeDuMode(int m, int d) { return m == mgBode ? d >= 0 && d <= 3 : (d == 0 || d == 3 || d == 4); }

// Bode and impedance keep separate selectors, so switching modes does not lose the diagram that
// held the cursors in the other one.
int DiagrammeCurseurs(const TDonnees& dm) { return dm.modeGeneral == mgBode ? dm.modeSourisBode : dm.modeSourisZ; }

TRegleLecture Regle(const TContexteCurseurs& x, TOrigineLecture origine, int d) {
  TRegleLecture r;
  r.origine = origine;
  // A drag on the OpenGL screen counts as an OpenGL reading whatever the mode flag says; for the
  // other origins the flag decides.
  r.ecranGL = x.modeGL || origine == TOrigineLecture::GlissementGL;
  r.black = x.DM1.modeGeneral == mgBode && d == 3;
  r.unitePhase = x.DM1.UnitePhase;
  r.sUPhase = x.DM1.sUPhase;
  return r;
}

// The pixel part of a cursor's uncertainty on an axis: one pixel (GDI) or 1/echAAA unit.
float PixelAxe(const TAxeBodeZ& a, long double v, bool gl, float echAAA, TOrigineLecture origine) {
  // On a linear axis one pixel is the inverse of the scale: at 4 pixels per unit it is worth 0.25
  // unit.
  if (!gl) return a.logarithmique ? PixelFrequence(true, v, a.echelle) : static_cast<float>(1.0L / a.echelle);
  // The update divides by echAAA × scale, a drag divides one pixel's worth by the scale.
  if (origine == TOrigineLecture::GlissementGL) {
    const long double pixel = 1.0L / echAAA;
    // The logarithmic case is the slope of a power of ten: a small step in position changes the
    // value by v × ln 10 × step / scale. With v = 1000, echAAA = 100 and 2 scene units per decade,
    // that is 1000 × 2.3026 × 0.01 / 2, about 11.5.
    return static_cast<float>(a.logarithmique ? v * 2.302585092994L * pixel / a.echelle : pixel / a.echelle);
  }
  // With echAAA = 100 and a scale of 2 scene units per unit, the linear pixel part is 1 / 200 =
  // 0.005.
  return a.logarithmique ? PixelFrequence(true, v, echAAA * a.echelle)
                         : static_cast<float>(1.0L / (static_cast<long double>(echAAA) * a.echelle));
}

// What a cursor reads is the value where its line is drawn: its value is held to the range that
// its axis draws between the bounds of its positions, whatever the record's own range (which a
// run under way, a range kept from an earlier run or an orthonormal Nyquist diagram leaves
// narrower than the axis), so that only the rounding at an edge is held back.
TLimites LimitesDeLAxe(const TAxeBodeZ& a) {
  TLimites l;
  // An axis with no transform cannot be asked for its edges, so the values stay unlimited; the
  // same holds below when an edge reads as infinite or NaN.
  if (!a.valeur) return l;
  const long double v1 = a.valeur(a.a), v2 = a.valeur(a.b);
  if (!std::isfinite(v1) || !std::isfinite(v2)) return l;
  // Sorted because the value may fall as the position grows, as with pixel ordinates or scene
  // abscissas. Both cursors get the same range; the gap between them is a matter of positions and
  // is handled elsewhere.
  l.minInf = l.minSup = std::min(v1, v2);
  l.maxInf = l.maxSup = std::max(v1, v2);
  return l;
}

// The update of one pair.
void MAJPaire(TEtatCurseurs& c, const TContexteCurseurs& x, const TAxeBodeZ& a, bool vertical, int d, int priorite) {
  const auto m = static_cast<std::size_t>(x.DM1.modeGeneral);
  const bool gl = x.modeGL;
  TAxePaire axe;
  axe.position = a.position;
  axe.valeur = a.valeur;
  axe.borne = gl ? BornesCommunes(a.a, a.b) : BornesCommunesPixels(a.a, a.b);
  axe.milieu = a.milieu;
  axe.ecart = gl ? kEcartMiseGL : kEcartMiseGDI;
  // Direction from the first position of the pair to the second. The first is the left or the top
  // cursor: in pixels the second lies at a larger coordinate (+1), in the scene at a smaller one
  // (-1). Reordering the pairs below would make this sign wrong.
  axe.sens = gl ? -1 : +1;
  const TRegleLecture r = Regle(x, TOrigineLecture::Mise, d);
  const TLimites l = LimitesDeLAxe(a);
  // Stand in for the stored values when the axis has no quantity, so that the positions can still
  // be handled without touching a value of the state.
  long double inf0 = 0, sup0 = 0;
  long double& inf = a.g == TGrandeurBodeZ::Aucune ? inf0 : ValeurCurseurBodeZ(c, a.g, true);
  long double& sup = a.g == TGrandeurBodeZ::Aucune ? sup0 : ValeurCurseurBodeZ(c, a.g, false);
  if (vertical) {
    // The first cursor of the vertical pair is the lower one, so its limits serve as the reference
    // limits.
    axe.minRef = l.minInf, axe.maxRef = l.maxInf, axe.minAutre = l.minSup, axe.maxAutre = l.maxSup;
    float& p1 = gl ? c.yCurVMinGL[m] : c.xCurVMin[m];
    float& p2 = gl ? c.yCurVMaxGL[m] : c.xCurVMax[m];
    MetAJourPaire({p1, p2, inf, sup}, axe, priorite);
  } else {
    // For the horizontal pair the first cursor is the upper one. Positions, values and limits are
    // therefore swapped together; swapping one of them alone would attach a value to the wrong
    // line.
    axe.minRef = l.minSup, axe.maxRef = l.maxSup, axe.minAutre = l.minInf, axe.maxAutre = l.maxInf;
    float& p1 = gl ? c.zCurHMaxGL[m] : c.yCurHMax[m];
    float& p2 = gl ? c.zCurHMinGL[m] : c.yCurHMin[m];
    MetAJourPaire({p1, p2, sup, inf}, axe, priorite);
  }
  // Comes after MetAJourPaire on purpose: a pair without a readable scale still has its positions
  // handled, and only its read-outs are left as they were.
  if (a.g == TGrandeurBodeZ::Aucune || !a.lisible) return;
  // Copies, because inf and sup may refer to the very state that the reading functions receive.
  // The value and its pixel part are thus computed from the same number.
  const long double vInf = inf, vSup = sup;
  LectureCurseurBodeZ(c, a.g, true, vInf, PixelAxe(a, vInf, gl, x.echAAA, r.origine), r);
  LectureCurseurBodeZ(c, a.g, false, vSup, PixelAxe(a, vSup, gl, x.echAAA, r.origine), r);
  // Has to follow both readings, since it works from what they leave in the state.
  DifferenceBodeZ(c, a.g, r);
}

// ---- GDI pointer geometry -----------------------------------------------------------------------

struct TRectDiagramme {
  // Frame edges, then the left, right, top and bottom margins, then the widths of the left-hand
  // strips that belong to the lower and the upper horizontal cursor.
  int xe1 = 0, xe2 = 0, ye1 = 0, ye2 = 0, mG = 0, mD = 0, mS = 0, mI = 0, mTInf = 0, mTSup = 0;
  bool existe = false;
};

TRectDiagramme RectDiagramme(const TEcranOscillo& e, int m, int d) {
  TRectDiagramme r;
  auto pose = [&r](int xe1, int xe2, int ye1, int ye2, int mG, int mD, int mS, int mI, int mTInf, int mTSup) {
    // Filled by position, so the order of this list must stay that of the member declarations; the
    // closing true marks the diagram as found.
    r = {xe1, xe2, ye1, ye2, mG, mD, mS, mI, mTInf, mTSup, true};
  };
  const int x1 = e.xeBodeGainPhaseZ1, x2 = e.xeBodeGainPhaseZ2;
  if (m == mgBode) {
    switch (d) {
      case 0:
        pose(x1, x2, e.yeBodeGain1, e.yeBodeGain2, e.mGauBodeGain, e.mDroBodeGain, e.mSupBodeGain, e.mInfBodeGain,
             e.mGauBodeGain, e.mGauBodeGain);
        break;
      case 1:
        pose(x1, x2, e.yeBodePhase1, e.yeBodePhase2, e.mGauBodePhase, e.mDroBodeGain, e.mSupBodePhase,
             e.mInfBodePhase, e.mGauBodeGain, e.mGauBodeGain);
        break;
      case 2:
        pose(e.xeBodeNyq1, e.xeBodeNyq2, e.yeBodeNyq1, e.yeBodeNyq2, e.mGauBodeNyq, e.mDroBodeNyq, e.mSupBodeNyq,
             e.mInfBodeNyq, e.mGauBodeNyq, e.mGauBodeNyq);
        break;
      case 3:
        pose(e.xeBodeBlack1, e.xeBodeBlack2, e.yeBodeBlack1, e.yeBodeBlack2, e.mGauBodeBlack, e.mDroBodeBlack,
             e.mSupBodeBlack, e.mInfBodeBlack, e.mGauBodeBlack, e.mGauBodeBlack);
        break;
      default: break;
    }
    return r;
  }
  // Stricter than the axis builders: a mode that is neither Bode nor impedance yields an empty
  // rectangle with existe false, which callers test instead of checking the mode.
  if (m != mgZ) return r;
  switch (d) {
    case 0:
      pose(x1, x2, e.yeZZ1, e.yeZZ2, e.mGauZZ, e.mDroZZ, e.mSupZZ, e.mInfZZ, e.mGauBodeGain, e.mGauZZ);
      break;
    case 3:
      pose(x1, x2, e.yeZPhi1, e.yeZPhi2, e.mGauZPhi, e.mDroZZ, e.mSupZPhi, e.mInfZPhi, e.mGauBodeGain, e.mGauBodeGain);
      break;
    case 4:
      pose(e.xeZNyq1, e.xeZNyq2, e.yeZNyq1, e.yeZNyq2, e.mGauZNyq, e.mDroZNyq, e.mSupZNyq, e.mInfZNyq, e.mGauZNyq,
           e.mGauZNyq);
      break;
    default: break;
  }
  return r;
}

bool DiagrammeMontre(const TEcranOscillo& e, const TDonnees& dm, int d) {
  // The range test comes before the indexing and protects it, as does the test on 3 and 4 below.
  // The impedance modulus is asked of the screen rather than looked up in ModesZ.
  if (dm.modeGeneral == mgBode) return d >= 0 && d <= 3 && dm.ModesBode[static_cast<std::size_t>(d)];
  if (d == 0) return e.UnModeZZActif();
  return (d == 3 || d == 4) && dm.ModesZ[static_cast<std::size_t>(d)];
}

// The right and bottom arguments are exclusive while QRect built from two points includes both
// corners, hence the - 1. Rect(9, 0, 12, 100) covers columns 9 to 11 and rows 0 to 99.
QRect Rect(int gauche, int haut, int droite, int bas) { return QRect(QPoint(gauche, haut), QPoint(droite - 1, bas - 1)); }

// The value the dragged cursor reads at its new place, limited, with the scale's pixel part.
void LectureGlissement(TEtatCurseurs& c, const TContexteCurseurs& x, int code, TOrigineLecture origine) {
  const int m = x.DM1.modeGeneral;
  const int d = DiagrammeCurseurs(x.DM1);
  if ((m != mgBode && m != mgZ) || !DiagrammeDuMode(m, d)) return;
  const bool vertical = EstVertical(code), inferieur = EstInferieur(code);
  const bool gl = origine == TOrigineLecture::GlissementGL;
  // Declared before the axis because an OpenGL axis keeps references to it.
  const TConvertisseursGL convertisseurs = x.Convertisseurs();
  const TAxeBodeZ a = gl ? AxeGL(convertisseurs, m, d, vertical) : AxeGDI(x.EcranO, x.DM1, m, d, vertical);
  if (a.g == TGrandeurBodeZ::Aucune) return;
  TRegleLecture r = Regle(x, origine, d);
  // The difference's uncertainty: the dragged cursor's (the GDI drag and the impedance drags),
  // the lower one's on the OpenGL Bode screen except for the upper phase cursor of the phase
  // diagram.
  const bool superieur = !inferieur;
  if (!gl || m == mgZ) r.deltaDuSuperieur = superieur;
  else r.deltaDuSuperieur = d == 1 && code == kCurseurHMax;
  const auto i = static_cast<std::size_t>(m);
  const float p = gl ? (vertical ? (inferieur ? c.yCurVMinGL[i] : c.yCurVMaxGL[i])
                                 : (inferieur ? c.zCurHMinGL[i] : c.zCurHMaxGL[i]))
                     : (vertical ? (inferieur ? c.xCurVMin[i] : c.xCurVMax[i])
                                 : (inferieur ? c.yCurHMin[i] : c.yCurHMax[i]));
  // Can be called without a further test: the mode and diagram were accepted above, so the axis
  // has its transforms, at worst those that give NaN.
  const long double lu = a.valeur(p);
  if (!a.lisible || !std::isfinite(lu)) {
    // No scale to read on (or nothing finite under the cursor): a frequency keeps its value and
    // pixel part but its read-outs follow the rule again; other quantities change nothing.
    if (a.g == TGrandeurBodeZ::FrequenceBode || a.g == TGrandeurBodeZ::FrequenceZ) {
      RelectureFrequence(c, a.g, inferieur, r);
      DifferenceBodeZ(c, a.g, r);
    }
    return;
  }
  const TLimites l = LimitesDeLAxe(a);
  // A drag may stop one pixel outside the axis bounds, as the upper cursor of the impedance
  // Nyquist diagram does in GDI. The value is then brought back to the one read at the edge, and
  // the pixel part is computed from that held value.
  const long double v = inferieur ? Limite(lu, l.minInf, l.maxInf) : Limite(lu, l.minSup, l.maxSup);
  LectureCurseurBodeZ(c, a.g, inferieur, v, PixelAxe(a, v, gl, x.echAAA, origine), r);
  DifferenceBodeZ(c, a.g, r);
}

}  // namespace

// Updates the line extents and then both pairs of the diagram that holds the cursors, for the
// active screen alone. Other modes and unknown diagrams return before anything is written.
void MAJCurseursBodeZ(TEtatCurseurs& c, TContexteCurseurs& x, int priorite) {
  const int m = x.DM1.modeGeneral;
  const int d = DiagrammeCurseurs(x.DM1);
  if ((m != mgBode && m != mgZ) || !DiagrammeDuMode(m, d)) return;
  if (x.modeGL) {
    LignesGL(c, x.EcranO, m, d);
    // A named object rather than a temporary inside the calls, as the transforms of both axes
    // refer to it.
    const TConvertisseursGL gl = x.Convertisseurs();
    MAJPaire(c, x, AxeGL(gl, m, d, true), true, d, priorite);
    MAJPaire(c, x, AxeGL(gl, m, d, false), false, d, priorite);
  } else {
    LignesGDI(c, x.EcranO, m, d);
    MAJPaire(c, x, AxeGDI(x.EcranO, x.DM1, m, d, true), true, d, priorite);
    MAJPaire(c, x, AxeGDI(x.EcranO, x.DM1, m, d, false), false, d, priorite);
  }
}

// Returns the number of the shown diagram whose whole frame, margins included, contains the point,
// or -1. If frames share a point, the first in the order of the tables wins; hidden diagrams are
// skipped, so they cannot catch a press.
int DiagrammeSousPointeurGDI(const TEcranOscillo& e, const TDonnees& dm, int X, int Y) {
  const int m = dm.modeGeneral;
  if (m != mgBode && m != mgZ) return -1;
  static constexpr std::array<int, 4> kOrdreBode = {0, 1, 2, 3};
  static constexpr std::array<int, 3> kOrdreZ = {0, 3, 4};
  const int* debut = m == mgBode ? kOrdreBode.data() : kOrdreZ.data();
  const int* fin = m == mgBode ? debut + kOrdreBode.size() : debut + kOrdreZ.size();
  for (const int* k = debut; k != fin; ++k) {
    const int d = *k;
    if (!DiagrammeMontre(e, dm, d)) continue;
    const TRectDiagramme r = RectDiagramme(e, m, d);
    if (PointDansRectReel(static_cast<float>(X), static_cast<float>(Y), static_cast<float>(r.xe1),
                          static_cast<float>(r.ye1), static_cast<float>(r.xe2), static_cast<float>(r.ye2)))
      return d;
  }
  return -1;
}

// Returns the code of the cursor seized, or 0. A press on a diagram that does not hold the cursors
// merely moves them to it, and a second press is needed to seize one.
int AppuiDiagrammesGDI(const TEtatCurseurs& c, TDonnees& dm, const TEcranOscillo& e, int X, int Y, int& modeSouris,
                       THoteDiagrammesGDI& hote) {
  const int m = dm.modeGeneral;
  const int d = DiagrammeSousPointeurGDI(e, dm, X, Y);
  if (d < 0) return 0;
  // A diagram was found, so the mode is Bode or impedance and the choice between two selectors is
  // complete.
  int& selecteur = m == mgBode ? dm.modeSourisBode : dm.modeSourisZ;
  if (d != selecteur) {
    // Written before the host is called, because MAJCurseursBodeZ picks its diagram from this
    // selector. The redraw comes last so that it follows the update.
    selecteur = d;
    modeSouris = 0;
    hote.MAJCurseurs(1);
    hote.dessinNormalEcran(false);
    return 0;
  }
  return CurseurDiagrammeGDI(c, m, X, Y);
}

int CurseurDiagrammeGDI(const TEtatCurseurs& c, int m, int X, int Y) {
  // The mode indexes the position arrays, so a value outside 0 to 4 is answered with no cursor.
  if (m < 0 || m > 4) return 0;
  const auto i = static_cast<std::size_t>(m);
  auto pres = [](float position, int pointeur) { return std::fabs(pointeur - position) <= kToleranceGDI; };
  // The order settles ties. Where two lines cross, the vertical cursor is taken; with vertical
  // cursors at 100 and 108 a press at 104 is within reach of both and seizes the left one. Only
  // one coordinate is compared for each cursor, so the caller must already know that the pointer
  // is in the right diagram.
  if (pres(c.xCurVMin[i], X)) return kCurseurVMin;
  if (pres(c.xCurVMax[i], X)) return kCurseurVMax;
  if (pres(c.yCurHMax[i], Y)) return kCurseurHMax;
  if (pres(c.yCurHMin[i], Y)) return kCurseurHMin;
  return 0;
}

// Returns p held between the frame's margins and the other cursor of the pair, or p unchanged when
// the mode has no such diagram. In the steps below the last bound applied prevails if two of them
// conflict, so their order matters.
float BorneGlissementBodeZGDI(const TEtatCurseurs& c, const TEcranOscillo& e, int m, int d, int code, float p) {
  const TRectDiagramme r = RectDiagramme(e, m, d);
  if (!r.existe || !DiagrammeDuMode(m, d)) return p;
  const auto i = static_cast<std::size_t>(m);
  // The auPlus helpers apply an upper bound and the auMoins ones a lower bound. The Px forms go
  // through the Arrondi functions and the others through the Reel ones, so they are not
  // interchangeable.
  auto auPlusPx = [&p](float b) { p = static_cast<float>(ArrondiMin(p, b)); };
  auto auMoinsPx = [&p](float b) { p = static_cast<float>(ArrondiMax(p, b)); };
  auto auPlus = [&p](float b) { p = static_cast<float>(MinReel(p, b)); };
  auto auMoins = [&p](float b) { p = static_cast<float>(MaxReel(p, b)); };
  auto fx = [](int v) { return static_cast<float>(v); };
  switch (code) {
    case kCurseurVMin:
      auMoinsPx(fx(r.xe1 + r.mG));
      // Applied after the frame's bound, so keeping clear of the right cursor takes precedence
      // over staying inside the left margin.
      auPlusPx(c.xCurVMax[i] - kEcartCurseursBodeZGDI);
      break;
    case kCurseurVMax:
      auPlusPx(fx(r.xe2 - r.mD));
      auMoinsPx(c.xCurVMin[i] + kEcartGlissementDroitGDI);
      break;
    case kCurseurHMin:
      // The lower value is drawn further down, at a larger ordinate, so the gap is added to the
      // upper cursor's position. Here the frame is applied afterwards and takes precedence over
      // the gap.
      auMoins(c.yCurHMax[i] + kEcartCurseursBodeZGDI);
      if (m == mgZ && d == 3) {
        auPlus(fx(r.ye2 - r.mI));
        auMoinsPx(fx(r.ye1 + r.mS));
      } else {
        // Stops one pixel higher than in the impedance phase diagram: with a frame bottom at 300
        // and a margin of 30 the limit is 269 instead of 270.
        auPlus(fx(r.ye2 - r.mI - 1));
      }
      break;
    case kCurseurHMax:
      auPlus(c.yCurHMin[i] - kEcartCurseursBodeZGDI);
      // The impedance Nyquist diagram lets the upper cursor go one pixel above the plot;
      // LectureGlissement holds its value to the edge.
      auMoins(fx(m == mgZ && d == 4 ? r.ye1 + r.mS - 1 : r.ye1 + r.mS));
      auPlusPx(fx(r.ye2 - r.mI));
      break;
    default: break;
  }
  return p;
}

// Gives the areas that one cursor's line and its marks occupy for a position, whether or not that
// position is the stored one. The list is empty when the mode has no such diagram.
std::vector<QRect> RectanglesCurseurBodeZGDI(const TEcranOscillo& e, int m, int d, int code, float pos) {
  const TRectDiagramme r = RectDiagramme(e, m, d);
  if (!r.existe) return {};
  // Rounded once, so that the line and its marks stay aligned with each other.
  const int c = platform::Round32(pos);
  if (EstVertical(code)) {
    // For a position of 100 the line's area covers columns 99 to 101 over the full frame height,
    // and the mark covers columns 97 to 103 on the six rows below the top margin.
    std::vector<QRect> v{Rect(c - 1, r.ye1, c + 2, r.ye2), Rect(c - 3, r.ye1 + r.mS, c + 4, r.ye1 + r.mS + 6)};
    if (m == mgBode && (d == 2 || d == 3) && code == kCurseurVMin) v.push_back(Rect(c - 4, r.ye1 + 1, c + 4, r.ye1 + r.mS));
    return v;
  }
  const int mT = code == kCurseurHMin ? r.mTInf : r.mTSup;
  // The line's area is three rows high across the whole frame; the strip at the left edge is eight
  // rows high, from c - 4 to c + 3, and as wide as the margin chosen for that cursor.
  return {Rect(r.xe1, c - 1, r.xe2, c + 2), Rect(r.xe1, c - 4, r.xe1 + mT, c + 4)};
}

void LectureGlissementBodeZGDI(TEtatCurseurs& c, const TContexteCurseurs& x, int code) {
  LectureGlissement(c, x, code, TOrigineLecture::GlissementGDI);
}

// Holds a scene position as the GDI version holds a pixel, with yL, the left limit, greater than
// yR, the right one. A mode or diagram without cursors gives p back unchanged.
float BorneGlissementBodeZGL(const TEtatCurseurs& c, const TEcranOscillo& e, int m, int d, int code, float p) {
  if ((m != mgBode && m != mgZ) || !DiagrammeDuMode(m, d)) return p;
  float yL = 0, yR = 0, zB = 0, zT = 0;
  if (m == mgBode) {
    switch (d) {
      case 0:
      case 1:
        yL = e.yBodeZGLGainPhase2 - e.mGauBodeGLGain, yR = e.yBodeZGLGainPhase1 + e.mDroBodeGLGain;
        if (d == 0) zB = e.zBodeGLGain1 + e.mInfBodeGLGain, zT = e.zBodeGLGain2 - e.mSupBodeGLGain;
        else zB = e.zBodeGLPhase1 + e.mInfBodeGLPhase, zT = e.zBodeGLPhase2 - e.mSupBodeGLPhase;
        break;
      case 2:
        yL = e.yBodeGLNyq2 - e.mGauBodeGLNyq, yR = e.yBodeGLNyq1 + e.mDroBodeGLNyq;
        zB = e.zBodeGLNyq1 + e.mInfBodeGLNyq, zT = e.zBodeGLNyq2 - e.mSupBodeGLNyq;
        break;
      // Can only be diagram 3 here, since the test at the top let through 0 to 3 for Bode;
      // likewise the default of the impedance switch is diagram 4.
      default:
        yL = e.yBodeGLBlack2 - e.mGauBodeGLBlack, yR = e.yBodeGLBlack1 + e.mDroBodeGLBlack;
        zB = e.zBodeGLBlack1 + e.mInfBodeGLBlack, zT = e.zBodeGLBlack2 - e.mSupBodeGLBlack;
        break;
    }
  } else {
    switch (d) {
      case 0:
      case 3:
        yL = e.yBodeZGLGainPhase2 - e.mGauZGLZ, yR = e.yBodeZGLGainPhase1 + e.mDroZGLZ;
        if (d == 0) zB = e.zZGLZ1 + e.mInfZGLZ, zT = e.zZGLZ2 - e.mSupZGLZ;
        else zB = e.zZGLPhi1 + e.mInfZGLPhi, zT = e.zZGLPhi2 - e.mSupZGLPhi;
        break;
      default:
        yL = e.yZGLNyq2 - e.mGauZGLNyq, yR = e.yZGLNyq1 + e.mDroZGLNyq;
        zB = e.zZGLNyq1 + e.mInfZGLNyq, zT = e.zZGLNyq2 - e.mSupZGLNyq;
        break;
    }
  }
  const auto i = static_cast<std::size_t>(m);
  const float g = kEcartGlissementBodeZGL;
  switch (code) {
    // The gap is applied first and the frame last, so the frame prevails. With the right cursor at
    // 1.00 and yL at 3.00, a drag to 1.10 gives 1.26 and one to 3.50 gives 3.00; with the right
    // cursor at 2.90 the result is 3.00 and the gap shrinks to 0.10.
    case kCurseurVMin: p = std::min(std::max(p, c.yCurVMaxGL[i] + g), yL); break;
    case kCurseurVMax: p = std::max(std::min(p, c.yCurVMinGL[i] - g), yR); break;
    // Heights grow upwards, so the lower cursor stays below the upper one by subtracting the gap,
    // then is kept above the bottom limit; the upper cursor does the reverse.
    case kCurseurHMin: p = std::max(std::min(p, c.zCurHMaxGL[i] - g), zB); break;
    case kCurseurHMax: p = std::min(std::max(p, c.zCurHMinGL[i] + g), zT); break;
    default: break;
  }
  return p;
}

void LectureGlissementBodeZGL(TEtatCurseurs& c, const TContexteCurseurs& x, int code) {
  LectureGlissement(c, x, code, TOrigineLecture::GlissementGL);
}
