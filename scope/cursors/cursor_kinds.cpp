/*
 * Updates the cursor pair of one quantity (time, abscissa voltage, frequency, voltage or
 * amplitude) and rewrites its read-outs. MAJ picks the OpenGL or GDI screen from x_.modeGL, builds
 * an axis from that screen's converters, adds its bounds and hands references into the cursor
 * state to MetAJourPaire; the difference and the texts are then derived from the values that call
 * has settled. Slot 0 of the position arrays serves the sweep, 1 XY and 2 the spectrum. Each
 * screen has its own positions, but both share the values.
 */
#include "scope/cursors/cursor_kinds.h"

#include <algorithm>
#include <cmath>

#include "foundation/numbers.h"
#include "foundation/rounding.h"
#include "scope/cursors/cursor_pair.h"
#include "scope/cursors/cursor_update.h"

namespace {

// The gaps of the update: 12 pixels on the GDI screen, 0.26 division in the OpenGL scene.
constexpr float kEcartGDI = 12;
constexpr float kEcartGL = 0.26f;

// A channel outside 0 to 3 gives an uncertainty of 0 instead of reading beyond the array.
float DuCanalCurseur(const std::array<float, 4>& tableau, int c) {
  return c >= 0 && c < 4 ? tableau[static_cast<std::size_t>(c)] : 0.0f;
}

QString TexteLecture(const QString& unite, long double valeur, float incertitude) {
  return FormateValeurIncertitude(unite, valeur, incertitude);
}

// The three texts of a pair of voltages (or amplitudes, or frequencies) and their difference.
void TextesPaire(QString& sMin, QString& sMax, QString& sDelta, long double vMin, long double vMax,
                 const QString& unite, float u) {
  sMin = TexteLecture(unite, vMin, u);
  sMax = TexteLecture(unite, vMax, u);
  // Both readings may be off by u in opposite directions, so the difference carries twice the
  // uncertainty: 0.1 V on each cursor gives 0.2 V here.
  sDelta = TexteLecture(unite, vMax - vMin, 2 * u);
}

// The GDI pair axis with its whole-pixel positions.
TAxePaire AxeGDI(std::function<int(float)> position, std::function<float(float)> valeur, float milieu) {
  // The functions are copied into the axis, but the callers' lambdas hold their converter by
  // reference. The axis must therefore not outlive the block that built it. The value is narrowed
  // to single before the transform, which returns a whole pixel.
  TAxePaire a;
  a.position = [position](long double v) { return static_cast<float>(position(static_cast<float>(v))); };
  a.valeur = [valeur](float p) { return static_cast<long double>(valeur(p)); };
  a.milieu = milieu;
  a.ecart = kEcartGDI;
  a.sens = +1;
  return a;
}

// Positions stay fractional here, unlike AxeGDI, and sens is -1 because the reference cursor has
// the larger coordinate in the scene.
TAxePaire AxeGL(std::function<float(float)> position, std::function<float(float)> valeur, float milieu) {
  TAxePaire a;
  a.position = [position](long double v) { return position(static_cast<float>(v)); };
  a.valeur = [valeur](float p) { return static_cast<long double>(valeur(p)); };
  a.milieu = milieu;
  a.ecart = kEcartGL;
  a.sens = -1;
  return a;
}

}  // namespace

// ---- Sweep: times -------------------------------------------------------------------------------

void TCurseursTemps::MAJ(int priorite) {
  const TEcranOscillo& e = x_.EcranO;
  const long double duree = x_.DM1.dureeTotaleDo;
  if (x_.modeGL) {
    const TConvertisseursGL gl = x_.Convertisseurs();
    TAxePaire a = AxeGL([&gl](float t) { return gl.yGL(t); }, [&gl](float y) { return gl.tGL(y); }, 0);
    // The grid is centred on 0, so 10 divisions give limits of -5 and 5.
    a.borne = BornesCommunes(-e.nbDivHO / 2.0f, e.nbDivHO / 2.0f);
    a.minRef = 0;
    // Only the outer side of each value is limited: t0O cannot fall below 0 nor tFinO exceed the
    // record's duration. The gap between the positions keeps the two apart.
    a.maxAutre = duree;
    MetAJourPaire({c_.yCurVMinGL[0], c_.yCurVMaxGL[0], c_.t0O, c_.tFinO}, a, priorite);
  } else {
    const TTransformationsOscillo t = x_.Transformations();
    TAxePaire a = AxeGDI([&t](float v) { return t.xeOsc(v); }, [&t](float x) { return t.trOsc(x); },
                         e.mGauO + e.larGO / 2.0f);
    // Each cursor is held at its own outer edge only; the gap rule, applied next, deals with the
    // inner side.
    a.borne = BornesExterieuresPixels(static_cast<float>(e.mGauO), static_cast<float>(e.mGauO + e.larGO));
    a.minRef = 0;
    a.maxAutre = duree;
    MetAJourPaire({c_.xCurVMin[0], c_.xCurVMax[0], c_.t0O, c_.tFinO}, a, priorite);
  }
  // The difference must follow MetAJourPaire, which may have changed both times, and precede
  // Textes, which reads it.
  c_.DeltaTO = c_.tFinO - c_.t0O;
  Textes(c_);
}

// Works from the state alone, so it needs no screen, but t0O, tFinO, DeltaTO and incertT must
// already be up to date.
void TCurseursTemps::Textes(TEtatCurseurs& c) {
  // This also catches a zero or negative span, so the divisions below never meet a zero.
  if (c.DeltaTO <= 1e-9L) {
    c.st0O.clear();
    c.stFinO.clear();
    c.sDeltaTO.clear();
    c.sUnSurDeltaTO.clear();
    return;
  }
  c.st0O = TexteLecture(QStringLiteral("s"), c.t0O, c.incertT);
  c.stFinO = TexteLecture(QStringLiteral("s"), c.tFinO, c.incertT);
  c.sDeltaTO = TexteLecture(QStringLiteral("s"), c.DeltaTO, 2 * c.incertT);
  c.UnSurDeltaTO = 1.0L / c.DeltaTO;
  // Error propagation for 1/Δt: the uncertainty of Δt, 2 × incertT, divided by Δt². With incertT =
  // 1 µs and Δt = 1 ms, the frequency is 1000 Hz and its uncertainty 2 Hz.
  c.incert1surDeltaT_ = static_cast<float>(2.0L * c.incertT / (c.DeltaTO * c.DeltaTO));
  ArrondiIncertitude(c.incert1surDeltaT_);
  c.sUnSurDeltaTO = TexteLecture(QStringLiteral("Hz"), c.UnSurDeltaTO, c.incert1surDeltaT_);
}

// ---- XY: abscissa voltages ----------------------------------------------------------------------

void TCurseursTensionX::MAJ(int priorite) {
  const TEcranOscillo& e = x_.EcranO;
  if (x_.modeGL) {
    const TConvertisseursGL gl = x_.Convertisseurs();
    TAxePaire a = AxeGL([&gl](float u) { return gl.yGLXY(u); }, [&gl](float y) { return gl.UGLXY(y); }, 0);
    a.borne = BornesCommunes(-e.nbDivHO / 2.0f, e.nbDivHO / 2.0f);
    MetAJourPaire({c_.yCurVMinGL[1], c_.yCurVMaxGL[1], c_.UMinOX, c_.UMaxOX}, a, priorite);
  } else {
    const TTransformationsOscillo t = x_.Transformations();
    TAxePaire a = AxeGDI([&t](float u) { return t.xeOscXY(u); }, [&t](float x) { return t.U1rOscXY(x); },
                         e.mGauO + e.larGO / 2.0f);
    a.borne = BornesExterieuresPixels(static_cast<float>(e.mGauO), static_cast<float>(e.mGauO + e.larGO));
    MetAJourPaire({c_.xCurVMin[1], c_.xCurVMax[1], c_.UMinOX, c_.UMaxOX}, a, priorite);
  }
  c_.DeltaUOX = c_.UMaxOX - c_.UMinOX;
  // The uncertainty is that of the channel on the abscissa, not of the grid channel used for the
  // horizontal cursors.
  TextesPaire(c_.sUMinOX, c_.sUmaxOX, c_.sDeltaUOX, c_.UMinOX, c_.UMaxOX, QStringLiteral("V"),
              DuCanalCurseur(x_.canaux.incert, x_.canaux.CanalAbsPhys));
}

// ---- Spectrum: frequencies ------------------------------------------------------------------------

void TCurseursFrequence::MAJ(int priorite) {
  const TEcranOscillo& e = x_.EcranO;
  if (x_.modeGL) {
    const TConvertisseursGL gl = x_.Convertisseurs();
    TAxePaire a = AxeGL([&gl](float f) { return gl.yGLSpecSLIN(f); }, [&gl](float y) { return gl.frGLSpecLIN(y); },
                        0);
    if (e.typeEchSPECFreqE != 0) {
      // On the logarithmic axis the linear positions are only placed again from the values:
      // neither limited nor read back.
      if (priorite == 1) {
        for (auto [p, v] : {std::pair<float*, long double>{&c_.yCurVMinGL[2], c_.fMinOSPEC_LIN},
                            {&c_.yCurVMaxGL[2], c_.fMaxOSPEC_LIN}}) {
          // NAN stands for a value that cannot be placed, so the single test below leaves the old
          // position in both cases.
          const float q = std::isfinite(v) ? a.position(v) : NAN;
          if (std::isfinite(q)) *p = q;
        }
      }
      // Leaving here also skips the difference and the three texts, which keep their previous
      // contents.
      return;
    }
    // y grows to the left, so the left edge L is the larger number and R lies nbDivSpec_h
    // divisions below it.
    const float L = e.yOriSpecSpecGLLin;
    const float R = L - e.nbDivSpec_h * e.dvSpecSpecGLLin;
    a.borne = [L, R](float& gauche, float& droite) {
      // The left cursor stops one gap short of R to leave room for the right one. With L = 5 and R
      // = -5, a left cursor at -4.9 moves to -4.74 and the right one is then held at -5.
      gauche = std::min(std::max(gauche, R + kEcartGL), L);
      droite = std::max(std::min(droite, gauche - kEcartGL), R);
    };
    a.minRef = 0;
    MetAJourPaire({c_.yCurVMinGL[2], c_.yCurVMaxGL[2], c_.fMinOSPEC_LIN, c_.fMaxOSPEC_LIN}, a, priorite);
  } else {
    // The GDI spectrum reads its frequencies on the linear axis whatever the scale.
    const TTransformationsOscillo t = x_.Transformations();
    TAxePaire a = AxeGDI([&t](float f) { return t.xeSpecLIN(f); }, [&t](float x) { return t.frSpecLIN(x); },
                         e.mGauO + e.larGO / 2.0f);
    // The margin mDroSpecSpecLIN to the right of the diagram is out of reach of both cursors.
    a.borne = BornesCommunesPixels(static_cast<float>(e.mGauO),
                                   static_cast<float>(e.mGauO + e.larGO - e.mDroSpecSpecLIN));
    // A column left of the zero frequency would read as negative; the value is held at 0 while the
    // cursor keeps its column.
    a.minRef = 0;
    MetAJourPaire({c_.xCurVMin[2], c_.xCurVMax[2], c_.fMinOSPEC_LIN, c_.fMaxOSPEC_LIN}, a, priorite);
  }
  c_.DeltafOSpecLIN = c_.fMaxOSPEC_LIN - c_.fMinOSPEC_LIN;
  TextesPaire(c_.sfMinO, c_.sfMaxO, c_.sDeltafO, c_.fMinOSPEC_LIN, c_.fMaxOSPEC_LIN, QStringLiteral("Hz"),
              x_.incertFreqSpec);
}

// ---- Sweep and XY: voltages of the grid channel ---------------------------------------------------

void TCurseursTension::MAJ(int priorite) {
  const TEcranOscillo& e = x_.EcranO;
  // The channel follows the general mode, and the same index selects the converter and, below, the
  // uncertainty; the two must not diverge.
  const int c = x_.DM1.modeGeneral == mgXY ? x_.canalQuadrilleeXYPhys : x_.canalQuadrilleeBalPhys;
  // The mode is used directly as the position slot, so sweep and XY keep separate cursor places
  // although both write UMinOY and UMaxOY.
  const auto m = static_cast<std::size_t>(x_.DM1.modeGeneral);
  if (x_.modeGL) {
    const TConvertisseursGL gl = x_.Convertisseurs();
    TAxePaire a = AxeGL([&gl, c](float u) { return gl.zGL(u, c); }, [&gl, c](float z) { return gl.uGL(z, c); }, 0);
    // The factor 0.499 stops the cursors just inside the grid's edge: with 8 divisions the limit
    // is 3.992 instead of 4.
    a.borne = BornesCommunes(-0.499f * e.nbDivVO, 0.499f * e.nbDivVO);
    MetAJourPaire({c_.zCurHMaxGL[m], c_.zCurHMinGL[m], c_.UMaxOY, c_.UMinOY}, a, priorite);
  } else {
    const TTransformationsOscillo t = x_.Transformations();
    TAxePaire a = AxeGDI([&t, c](float u) { return t.yeOsc(u, c); }, [&t, c](float y) { return t.U1rOsc(y, c); },
                         e.mSupO + e.hauGO / 2.0f);
    a.borne = BornesCommunesPixels(static_cast<float>(e.mSupO), static_cast<float>(e.mSupO + e.hauGO));
    // The upper cursor comes first as the reference, so UMaxOY goes with the smaller row.
    MetAJourPaire({c_.yCurHMax[m], c_.yCurHMin[m], c_.UMaxOY, c_.UMinOY}, a, priorite);
  }
  c_.DeltaUOY = c_.UMaxOY - c_.UMinOY;
  TextesPaire(c_.sUMinOY, c_.sUMaxOY, c_.sDeltaUOY, c_.UMinOY, c_.UMaxOY, x_.uniteCursH,
              DuCanalCurseur(x_.canaux.incert, c));
}

// ---- Spectrum: amplitudes of the grid channel -----------------------------------------------------

void TCurseursAmplitude::MAJ(int priorite) {
  const TEcranOscillo& e = x_.EcranO;
  const int ms = x_.DM1.ModeSpectre;
  // Any other spectrum mode leaves positions, values and texts as they were.
  if (ms != 0 && ms != 1) return;
  const int c = x_.canaux.CanalQuadrilleeSpectrePhys;
  if (x_.modeGL) {
    const TConvertisseursGL gl = x_.Convertisseurs();
    const int n = ms == 0 ? e.nbDivSpec_v : e.nbDivSpec_vS;
    // The diagram starts at zOriSpecSpecGL and rises n divisions: from -4 with 8 divisions of 1,
    // its top is at 4.
    const float haut = e.zOriSpecSpecGL + n * e.dvSpecSpecGLLin;
    TAxePaire a = ms == 0 ? AxeGL([&gl, c](float u) { return gl.zGLSpecS(u, c); },
                                  [&gl, c](float z) { return gl.uGLSpec(z, c); }, 0)
                          : AxeGL([&gl, c](float u) { return gl.zGLSpec(u, c); },
                                  [&gl, c](float z) { return gl.uGLSpecS(z, c); }, 0);
    // The diagram need not be centred on 0, so its real middle replaces the 0 given to AxeGL; the
    // gap rule uses it to choose which cursor gives way.
    a.milieu = e.zOriSpecSpecGL + n * e.dvSpecSpecGLLin / 2;
    a.borne = BornesCommunes(e.zOriSpecSpecGL, haut);
    MetAJourPaire({c_.zCurHMaxGL[2], c_.zCurHMinGL[2], c_.UMaxOY, c_.UMinOY}, a, priorite);
  } else {
    const TTransformationsOscillo t = x_.Transformations();
    const float milieu = e.mSupO + e.hauGO / 2.0f;
    TAxePaire a = ms == 0 ? AxeGDI([&t, c](float u) { return t.yeSpec(u, c); },
                                   [&t, c](float y) { return t.UrSpec(y, c); }, milieu)
                          : AxeGDI([&t, c](float u) { return t.yeSpecS(u, c); },
                                   [&t, c](float y) { return t.UrSpecS(y, c); }, milieu);
    // The lower limit is the spectrum's origin row in both modes. In mode 1 the upper limit drops
    // below the signal curves and their margin, so the cursors stay out of that strip.
    a.borne = ms == 0 ? BornesCommunesPixels(static_cast<float>(e.y1eO_ + 1), static_cast<float>(e.yOriSpecX))
                      : BornesCommunesPixels(static_cast<float>(e.y1eO_ + e.hauGSpecc + e.mInfSpecC),
                                             static_cast<float>(e.yOriSpecS));
    MetAJourPaire({c_.yCurHMax[2], c_.yCurHMin[2], c_.UMaxOY, c_.UMinOY}, a, priorite);
  }
  c_.DeltaUOY = c_.UMaxOY - c_.UMinOY;
  TextesPaire(c_.sUMinOY, c_.sUMaxOY, c_.sDeltaUOY, c_.UMinOY, c_.UMaxOY, x_.uniteCursH,
              DuCanalCurseur(x_.canaux.incertUSpec_, c));
}
