#pragma once
// TEcranOscillo: the geometric model of one scope screen (a grid of divisions inside margins
// and a raised bezel) in every general mode - time sweep, XY, spectrum, Bode and impedance -
// with its GDI drawing on any canvas. The OpenGL display lists read the same fields.
//
// Conventions of every field:
//   * pixel coordinates are integers relative to the screen's own origin; drawing adds posXO
//     and posYO to reach the target canvas; y points down;
//   * a division is one grid square, ppd means pixels per division;
//   * OpenGL coordinates use one unit per division, origin at the centre of the grid: the GL y
//     axis runs horizontally (growing toward the left), z upward, x is depth; surfaces facing
//     the viewer have the normal (-1, 0, 0);
//   * the vertical division counts are 8, 10, 16 or 20, chosen by an index 0..3 that is
//     always clamped before use.
//
// Layout operations recompute the derived fields from larTO/hauTO, the division counts, the
// ranges and the mode flags; the fields keep their last values between calls, so a drawing
// uses the geometry of the last layout. A layout never divides by zero: division counts below
// 1 count as 1, and an area smaller than the bezel and margins still gets a grid of at least
// 2 by 2 pixels. Range preparation keeps the previous range when it is given an unusable one
// (non-positive or equal frequency ends, non-positive transmittance, NaN).
#include <QRegion>
#include <QString>
#include <array>
#include <optional>

#include "foundation/scientific_text.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/colour.h"
#include "platform/canvas/font.h"
#include "scope/screen/drawing_preset.h"
#include "scope/screen/gl_font.h"
#include "scope/screen/gl_records.h"

// General modes of the screen.
enum TModeGeneral : int { mgBalayage = 0, mgXY = 1, mgSpectre = 2, mgBode = 3, mgZ = 4 };

// Vertical division counts by index 0..3.
inline constexpr std::array<int, 4> kNbDivVerticales = {8, 10, 16, 20};
// The index brought into 0..3.
int IndexNbDivBorne(int index);

class TEcranOscillo {
 public:
  // The flag is accepted and has no effect.
  explicit TEcranOscillo(bool avecGLList1 = false);
  ~TEcranOscillo() = default;
  TEcranOscillo(const TEcranOscillo&) = delete;
  TEcranOscillo& operator=(const TEcranOscillo&) = delete;

  // ---- General and sweep/XY layout -----------------------------------------------------------

  void setModeGeneralE(int mgE1);
  // Stores the total size and the division choices; recomputes nothing.
  void dimensionnementOX(int larT1, int hauT1, int index_BalXY, int index_Spec);
  // Print and image screens: a screen from division counts and pixels per division.
  void dimensionnementOX(int nbDivV1, int nbDivH1, float ppd1v, float ppd1h);
  // Every resize: the grid with square divisions inside the total area, centred.
  void redimensionnementO(int larT1, int hauT1);
  // Bode / impedance screens from their width; the height follows.
  void redimensionnementOBode(int larT1);
  void redimensionnementOZ(int larT1);
  // The grid rectangle inside the area, the pixels per division unchanged.
  void redimensionnementOZ(int larT1, int hauT1);
  void dimensionnementBordures();
  void dimensionnementBorduresProp();
  // New vertical division count, keeping the area; the horizontal count follows (even).
  void setNbDivVert_BalXY(int index);
  // Recomputes the spectrum (and in modes 3 and 4 the quadrant) geometry; the index is unused.
  void setNbDivVert_Spec(int index_Spec);
  void setNbDiv_BalXY(int index_BalXY, int nbDivH1);
  void setNbDiv_Spec(int index_Spec, int nbDivH1);
  // OpenGL frame: FondEcran and coinsBords.
  void MAJBaseRectGL();
  // Zoomed and panned pixel coordinates.
  int fzmbX(float xe1) const;
  int fzmbY(float ye1) const;

  // ---- Spectrum, Bode and impedance layout -----------------------------------------------------

  void dimensionnementSpectreGL(float codiv1);
  void dimensionnementSpectre();
  void dimensionnementSpectreOX(int nbDivV1, int nbDivH1, float ppd1v, float ppd1h);
  void dimensionnementBode();
  void dimensionnementBode(bool modeGain1, bool modePhase1, bool modeNyquist1, bool modeBlack1,
                           int typeEchBodeGain1, int typeEchBodeFreq1);
  void dimensionnementZ();
  void dimensionnementZ(bool modeReZ1, bool modeImZ1, bool modeModZ1, bool modePhiZ1,
                        bool modeNyqZ1, int typeEchZFreqZ1, int typeEchZZ1);
  void MAJExtremitesGradBode();
  // OpenGL geometry of the Bode and impedance quadrants (units of one division), with the
  // scales, origins and graduation steps of their axes.
  void dimensionnementBodeGL(float codiv1);
  void dimensionnementBodeGL(bool modeGain1, bool modePhase1, bool modeNyquist1, bool modeBlack1,
                             int typeEchBodeGain1, int typeEchBodeFreq1, float codiv1);
  void dimensionnementZGL(float codiv1);
  void dimensionnementZGL(bool modeReZ1, bool modeImZ1, bool modeModZ1, bool modePhiZ1,
                          bool modeNyqZ1, int typeEchZFreqZ1, int typeEchZZ1, float codiv1);
  // Re[Z], Im[Z] or |Z| shown.
  bool UnModeZZActif() const;
  void MAJExtremitesGradZ();

  // ---- Axis ranges of the analysis quadrants -------------------------------------------------

  void PrepareQuadBodeZV(float fb1, float fb2);
  void PrepareQuadSPECV(float fb1, float fb2, int typeEchFreq1);
  void prepareQuadBodeNyquist(float ReNyq1, float ReNyq2, float ImagNyq1, float ImagNyq2);
  void PrepareQuadBodeHTrGain(float tr1, float tr2, float phase1, float phase2,
                              float propGainPhase1, int typeEchBodeGain1);
  void PrepareQuadBodeHTrGain(float tr1, float tr2, float g1, float g2, float phase1, float phase2,
                              float propGainPhase1, int typeEchBodeGain1);
  void PrepareQuadZHorZ(float Z1, float Z2, float LogZ1, float LogZ2, float phi1, float phi2,
                        float propZZ_Phase1, int typeEchZZ1);
  void prepareQuadZNyq(float ReNyq1, float ReNyq2, float ImagNyq1, float ImagNyq2);
  // The label text of a frequency: "1.5 kHz", "20 Hz", "0 Hz".
  static QString PrepChS3(float v1);

  // ---- GDI drawing ----------------------------------------------------------------------------

  void dessineBordureExterieureO(platform::TCanvas& canvas1, platform::TColor clBordure,
                                 bool option);
  void dessineContourO(platform::TCanvas& canvas1, TParamDessinOsc pDessin);
  // No window draws the left side of the bezel alone: every screen draws its whole bezel with
  // dessineContourO.
  void dessineContourGaucheO(platform::TCanvas& canvas1, TParamDessinOsc pDessin);
  void prepareCouleursCadre(TParamDessinOsc& pdessin) const;
  void dessineBaseBal(platform::TCanvas& canvas1, TParamDessinOsc pdessin, bool optionBordureExt);
  void dessineBaseXY(platform::TCanvas& canvas1, TParamDessinOsc pdessin, bool optionBordureExt);
  void dessineFondCadreBodeZ(platform::TCanvas& canvas1, TParamDessinOsc pdessin,
                             bool optionBordureExt);
  // ModeSpectre1: 0 spectrum alone, 1 spectrum under the curves strip.
  void dessineBaseSpecX(platform::TCanvas& canvas1, TParamDessinOsc pdessin, int ModeSpectre1,
                        bool optionBordureExt);
  // mg1 3: Bode diagrams shown, 4: impedance diagrams shown; others only replace the clipping.
  void DessineQuadBodeZ(platform::TCanvas& canvas1, TParamDessinOsc pdessin, int mg1,
                        const TPolice& police1, const TPolice& police2, const TPolice& police3);
  void dessinePointCritique(platform::TCanvas& canvas1, TParamDessinOsc pDessin);

  // ---- OpenGL display lists (compiled into the list names the window allocated) --------------

  // Bezel strips and the black contour round the screen (GLLCadre).
  void GenListCadre();
  // The screen background, one list per mode family.
  void GenListFondEcranBalXY();
  void GenListFondEcranSpectreAC();
  void GenListFondEcranSpectreSC();
  void GenListFondEcranBodeZ();
  // Division lines and fifth-of-division ticks of the sweep and XY grid (GLLQuadBalXY).
  void GenListQuadBalXY();
  // Spectrum grids with their frequency lines and labels, under the curves strip (GLLQuadSpecAC)
  // or alone (GLLQuadSpecSC). police2 is not used.
  void GenListQuadSpecAvecCourbe(const TPoliceGL& Police1, const TPoliceGL& police2, float ech1);
  void GenListQuadSpecSansCourbe(const TPoliceGL& Police1, const TPoliceGL& police2, float ech1);
  // Frames, axes, labels and titles of the Bode (mg1 3, GLLQuadBodeVert) or impedance (mg1 4,
  // GLLQuadZVert) diagrams, from the OpenGL quadrant geometry. Police1 writes the labels and
  // titles, police2 the Greek letters of the titles; ech1 is the pixels per unit.
  void GenListQuadBodeZ(const TPoliceGL& Police1, const TPoliceGL& police2, float ech1, int mg1);

  // ---- General and sweep/XY geometry ---------------------------------------------------------

  int optionCL = 0;  // bezel: 0 three-tone with dark outlines, 1 or 2 shaded, other none
  int modeGeneralE = mgBalayage;
  int posXO = 0, posYO = 0;
  int eBordO = 0;
  int eBordOi = 0, eBordOr = 0, eBordOe = 0;  // inner, middle, outer bands
  int mGauO = 0, mSupO = 0, mDroO = 0, mInfO = 0;
  int mGauSpecSpecLIN = 0, mDroSpecSpecLIN = 0;
  int mGauSpecSpecLOG = 0, mDroSpecSpecLOG = 0;
  int mGauSpecCourbes = 0, mDroSpecCourbes = 0;
  int mInfSpec = 0, mInfSpecC = 0;
  int mGradSpec = 0;
  int larTO = 0, hauTO = 0;
  int larGO = 0, hauGO = 0;
  int larGSpec = 0, larGSpecC = 0;
  int hauGSpec = 0, hauGSpecc = 0, hauGSpecs = 0;
  int indexNbDivV_BalXY = 1, indexNbDivV_Spec = 1;
  int nbDivVO = 10, nbDivHO = 10;
  int nbDivSpec_h = 10, nbDivSpec_v = 10;
  int nbDivSpec_vS = 0, nbDivSpec_vC = 0;
  int xOriO = 0;
  int xOriXYO = 0;
  int xOriSpecSpecLIN = 0, xOriSpecSpecLOG = 0, xOriSpecCourbeX = 0;
  int yOriO = 0;
  int yOriSpecX = 0, yOriSpecS = 0, yOriSpecC = 0;
  int xOriMinO = 0, yOriMinO = 0, xOriMaxO = 0, yOriMaxO = 0;  // kept by the measurement graph
  int x1eO_ = 0, y1eO_ = 0, x2eO_ = 0, y2eO_ = 0;              // grid rectangle
  int xeCentre = 0, yeCentre = 0;  // canvas centre of the graph as last drawn
  float codivE = 0;                // size coefficient of the owning window
  float ppdOh = 0, ppdOv = 0;
  float nbPPPO = 0;
  float zoomO = 1.0f;
  int ZoomIndexO = 100;
  float dxZ = 0, dyZ = 0;

  // ---- Spectrum rectangles and scales --------------------------------------------------------

  int x1eO_SpecSpecSC = 0, y1eO_SpecSpecSC = 0, x2eO_SpecSpecSC = 0, y2eO_SpecSpecSC = 0;
  int x1eO_SpecCourbe = 0, y1eO_SpecCourbe = 0, x2eO_SpecCourbe = 0, y2eO_SpecCourbe = 0;
  int x1eO_SpecSpec = 0, y1eO_SpecSpec = 0, x2eO_SpecSpec = 0, y2eO_SpecSpec = 0;
  float ppdSPEC_HoriSPEC = 0, ppdSPEC_HoriCOURBE = 0;
  float ppdSPEC_VertSansC = 0, ppdSPEC_VertCourbe = 0, ppdSPEC_VertSPEC = 0;
  int typeEchSPECAmplE = 0, typeEchSPECFreqE = 0;  // 0 linear, 1 logarithmic
  float fg1SPECLin = 0, fg2SPECLin = 0, fg1SPECLog = 0, fg2SPECLog = 0;
  float f1DecEntSPEC = 0, nbDecadesSPEC = 0;
  int nbDecadesEntSPEC = 0, nbGradParDecadeSPEC = 0;
  float dfDivLinSPEC = 0, dfDivLogSPEC = 0;
  int modeDessinDecadesSPEC = 0;
  float echSPECFreqLog = 0, echSPECFreqLin = 0;
  float ySPECFreq1GL = 0, ySPECFreq2GL = 0;

  // ---- Bode and impedance modes, ranges and scales -------------------------------------------

  bool modeGainE = true, modePhaseE = false, modeNyquistE = false, modeBlackE = false;
  int typeEchBodeGainE = 0, typeEchBodeFreqE = 0;
  bool modeZReZE = false, modeZImZE = false, modeZModZE = false, modeZPhiZE = false,
       modeZNyquistE = false;
  int typeEchZZE = 0, typeEchZFreqE = 0;
  float fg1BodeZ = 0, fg2BodeZ = 0;
  float f1DecEntBodeZ = 0, nbDecadesBodeZ = 0;
  int nbDecadesEntBodeZ = 0, nbGradParDecadeBodeZ = 0;
  float dfDivLinBodeZ = 0, dfDivLogBodeZ = 0;
  int modeDessinDecadesBodeZ = 0;
  float gg1 = 0, gg2 = 0;
  float Trg1 = 0, Trg2 = 0;
  float dgg = 0, dggDiv_ = 0, dtr = 0, dtrDiv = 0;
  float dggDiv = 0;  // decibel step of the OpenGL gain axis
  float phaseG1 = 0, phaseG2 = 0;
  float dPhase = 0, dPhaseDiv = 0;
  float coPhaseE = 0;
  QString sUPhaseE;
  float ReNyqG1 = 0, ReNyqG2 = 0, ImagNyqG1 = 0, ImagNyqG2 = 0;
  float ReNyqG1Ut = 0, ReNyqG2Ut = 0, ImagNyqG1Ut = 0, ImagNyqG2Ut = 0;
  float dReNyq = 0, dReNyqDiv = 0, dImagNyq = 0, dImagNyqDiv = 0;
  float dgBlack = 0, dgBlackDiv = 0, dPhaseBlack = 0, dPhaseBlackDiv = 0;
  float ReZ1 = 0, ReZ2 = 0, ImZ1 = 0, ImZ2 = 0, ModZ1 = 0, ModZ2 = 0;
  float Z1Ut = 0, Z2Ut = 0, dZUt = 0, dZUtDiv = 0;
  float LogZ1Ut = 0, LogZ2Ut = 0, dLogZUt = 0, dLogZUtDiv = 0;
  float PhiZ1 = 0, PhiZ2 = 0, dZPhi = 0, dZPhiDiv = 0;
  float ReNyqZ1Ut = 0, ReNyqZ2Ut = 0, ImNyqZ1Ut = 0, ImNyqZ2Ut = 0;
  float dZReNyq = 0, dZReNyqDiv = 0, dZImNyq = 0, dZImNyqDiv = 0;

  // ---- Bode and impedance quadrant geometry in pixels ----------------------------------------

  int mGauBodeZ = 0, mDroBodeZ = 0, mSupBodeZ = 0, mInfBodeZ = 0;
  int larGBodeZ = 0, hauGBodeZ = 0;
  int xOriBodeZ = 0, yOriBodeZ = 0;
  int larBodeGainPhaseZ = 0, xeBodeGainPhaseZ1 = 0, xeBodeGainPhaseZ2 = 0;
  int xOriBodeDbTrZ = 0;
  float echBodeZFreqLin = 0, echBodeZFreqLog = 0;
  int mGauBodeGain = 0, mDroBodeGain = 0, mSupBodeGain = 0, mInfBodeGain = 0;
  int yOriBodeGaindb = 0, yOriBodeGainTr = 0;
  int hauBodeGain = 0, yeBodeGain1 = 0, yeBodeGain2 = 0;
  int ySousGradGainV = 0;
  float echBodedB = 0, echBodeTr = 0;
  int mGauBodePhase = 0, mDroBodePhase = 0, mSupBodePhase = 0, mInfBodePhase = 0;
  int hauBodePhase = 0, xOriBodePhase = 0, yOriBodePhase = 0, yeBodePhase1 = 0, yeBodePhase2 = 0;
  int ySousGradPhaseV = 0;
  float echBodePhase = 0;
  int mGauBodeNyq = 0, mDroBodeNyq = 0, mSupBodeNyq = 0, mInfBodeNyq = 0;
  int larBodeNyq = 0, hauBodeNyq = 0, xOriBodeNyq = 0, yOriBodeNyq = 0;
  int xeBodeNyq1 = 0, xeBodeNyq2 = 0, yeBodeNyq1 = 0, yeBodeNyq2 = 0;
  int xSousGradNyqIm = 0, ySousGradNyqRe = 0;
  float echBodeNyqImag = 0, echBodeNyqReel = 0;
  int mGauBodeBlack = 0, mDroBodeBlack = 0, mSupBodeBlack = 0, mInfBodeBlack = 0;
  int larBodeBlack = 0, hauBodeBlack = 0, xOriBodeBlack = 0, yOriBodeBlack = 0;
  int xeBodeBlack1 = 0, xeBodeBlack2 = 0, yeBodeBlack1 = 0, yeBodeBlack2 = 0;
  int xSousGradBlackdB = 0, ySousGradBlackPhase = 0;
  float echBodeBlackDB = 0, echBodeBlackPhase = 0;
  int mGauZZ = 0, mDroZZ = 0, mSupZZ = 0, mInfZZ = 0;
  int hauZZ = 0, xOriZZ = 0, yOriZZLin = 0, yOriZZLog = 0;
  int yeZZ1 = 0, yeZZ2 = 0, ySousGradZZV = 0;
  float echZZLog = 0, echZZLin = 0;
  int mGauZPhi = 0, mDroZPhi = 0, mSupZPhi = 0, mInfZPhi = 0;
  int hauZPhi = 0, xOriZPhi = 0, yOriZPhi = 0, yeZPhi1 = 0, yeZPhi2 = 0, ySousGradZPhiV = 0;
  float echZPhi = 0;
  int mGauZNyq = 0, mDroZNyq = 0, mSupZNyq = 0, mInfZNyq = 0;
  int larZNyq = 0, hauZNyq = 0, xOriZNyq = 0, yOriZNyq = 0;
  int xeZNyq1 = 0, xeZNyq2 = 0, yeZNyq1 = 0, yeZNyq2 = 0;
  float echZNyqIm = 0, echZNyqRe = 0;
  int xSousGradZNyqIm = 0, ySousGradZNyqRe = 0;
  float ppReZGL = 0, lpReZGL = 0, ppReZe = 0, lpReZe = 0, fraclpReZ = 0;
  float ppImZGL = 0, lpImZGL = 0, ppImZe = 0, lpImZe = 0, fraclpImZ = 0;

  // ---- Colours and drawing objects -----------------------------------------------------------

  platform::TColor clBordOClair = 0, clBordOmoyen = 0, clBordOFonce = 0;
  platform::TColor clEcranO = 0, clEcranOGL = 0;
  platform::TColor clQuadO = 0;
  platform::TFont fontEcran;
  int bd = 1;  // 1 the bezel exists, 0 none
  // Clipping region of the grid rectangle (canvas coordinates); none before the first layout.
  std::optional<QRegion> rgnEcran;
  // The spectrum rectangles' regions are never created: selecting them removes clipping.
  std::optional<QRegion> rgnEcranSpecSpecSC, rgnEcranSpecSpec, rgnEcranSpecCourbe;
  std::array<TParametresRectGL, 4> FondEcran{};
  std::array<TParametresRectGL, 16> coinsBords{};
  TMateriau materiauFondEcran, materiauBordEcran, materiauContourEcran, materiauGrad,
      materiauGradPi;

  // ---- OpenGL geometry -----------------------------------------------------------------------

  float eBordGL = 0, larTGL = 0, hauTGL = 0;
  int hauTglE = 0, larTglE = 0, xglVue = 0, yglVue = 0;
  float dvSpecCourbeGL = 0, dvSpecSpecGLLin = 0, dvSpecSpecGLLog = 0;
  float mGauSpecSpecGLLin = 0, mGauSpecSpecGLLog = 0, mDroSpecSpecGLLin = 0, mDroSpecSpecGLLog = 0,
        mGauSpecCourbeGL = 0, mDroSpecCourbeGL = 0;
  float mGradSpecGL = 0, hauSpecGL = 0, mInfSpecGL = 0, hauSpecSGL = 0, mInfSpecCGL = 0,
        hauSpecCGL = 0;
  float yOriSpecCourbeGL = 0, yOriSpecSpecGLLin = 0, yOriSpecSpecGLLog = 0, zOriSpecSpecGL = 0,
        zOriSpecCourbeGL = 0, zSousGradFreqSpecV = 0, dvsCGL = 0;
  float echSPECFreqLogGL = 0, echSPECFreqLinGL = 0;
  float mGauBodeZGL = 0, mDroBodeZGL = 0, mSupBodeZGL = 0, mInfBodeZGL = 0, larBodeZGL = 0,
        hauBodeZGL = 0, yOriBodeZGL = 0, zOriBodeZGL = 0, yBodeZGLGainPhase1 = 0,
        yBodeZGLGainPhase2 = 0, larBodeZGLGainPhase = 0, yOriBodeZGLdBTr = 0, echBodeZFreqLogGL = 0,
        echBodeZFreqLinGL = 0;
  float espaDiag = 0.04f;
  float zBodeGLGain1 = 0, zBodeGLGain2 = 0, mGauBodeGLGain = 0, mDroBodeGLGain = 0,
        mSupBodeGLGain = 0, mInfBodeGLGain = 0, hauBodeGLGain = 0, zOriBodeGLdB = 0,
        zOriBodeGLTr = 0, echBodeGLdB = 0, echBodeGLTr = 0, ySousGradGainH = 0, zSousGradGainV = 0,
        zBodeGLPhase1 = 0, zBodeGLPhase2 = 0, mGauBodeGLPhase = 0, mDroBodeGLPhase = 0,
        mSupBodeGLPhase = 0, mInfBodeGLPhase = 0, zOriBodeGLPhase = 0, hauBodeGLPhase = 0,
        propGainPhase = 0, ySousGradGLPhaseH = 0, zSousGradGLPhaseV = 0, echBodeGLPhase = 0,
        yBodeGLNyq1 = 0, yBodeGLNyq2 = 0, zBodeGLNyq1 = 0, zBodeGLNyq2 = 0, mGauBodeGLNyq = 0,
        mDroBodeGLNyq = 0, mSupBodeGLNyq = 0, mInfBodeGLNyq = 0, yOriBodeGLNyq = 0,
        zOriBodeGLNyq = 0, hauBodeGLNyq = 0, larBodeGLNyq = 0, echBodeGLNyqReel = 0,
        echBodeGLNyqImag = 0, zSousGradGLNyqRe = 0, ySousGradGLNyqIm = 0;
  bool NyquistOrtho = true, voirPointCritiqueE = false;
  float yBodeGLBlack1 = 0, yBodeGLBlack2 = 0, zBodeGLBlack1 = 0, zBodeGLBlack2 = 0,
        mGauBodeGLBlack = 0, mDroBodeGLBlack = 0, mSupBodeGLBlack = 0, mInfBodeGLBlack = 0,
        yOriBodeGLBlack = 0, zOriBodeGLBlack = 0, hauBodeGLBlack = 0, larBodeGLBlack = 0,
        echBodeGLBlackdB = 0, echBodeGLBlackPhase = 0, ySousGradGLBlackdB = 0,
        zSousGradGLBlackPhase = 0;
  float zZGLZ1 = 0, zZGLZ2 = 0, mGauZGLZ = 0, mDroZGLZ = 0, mSupZGLZ = 0, mInfZGLZ = 0, hauZGLZ = 0,
        yOriZGLZ = 0, zOriZGLZLog = 0, zOriZGLZLin = 0, echZGLZLog = 0, echZGLZLin = 0,
        ySousGradZGLZH = 0, zSousGradZGLZV = 0, zZGLPhi1 = 0, zZGLPhi2 = 0, mGauZGLPhi = 0,
        mDroZGLPhi = 0, mSupZGLPhi = 0, mInfZGLPhi = 0, yOriZGLPhi = 0, zOriZGLPhi = 0,
        hauZGLPhi = 0, propZZ_Phase = 0, ySousGradZGLPhiH = 0, zSousGradZGLPhiV = 0, echZGLPhi = 0,
        yZGLNyq1 = 0, yZGLNyq2 = 0, zZGLNyq1 = 0, zZGLNyq2 = 0, mGauZGLNyq = 0, mDroZGLNyq = 0,
        mSupZGLNyq = 0, mInfZGLNyq = 0, yOriZGLNyq = 0, zOriZGLNyq = 0, hauZGLNyq = 0,
        larZGLNyq = 0, echZGLNyqRe = 0, echZGLNyqIm = 0, zSousGradZGLNyqRe = 0,
        ySousGradZGLNyqIm = 0;
  bool NyquistZOrtho = false;
  int GLLCadre = 0, GLLFondEcranBalXY = 0, GLLFondEcranSpectreAC = 0, GLLFondEcranSpectreSC = 0,
      GLLFondEcranBode = 0, GLLQuadBalXY = 0, GLLQuadSpecAC = 0, GLLQuadSpecSC = 0,
      GLLQuadBodeVert = 0, GLLQuadZVert = 0;
  // The texts that the lists of the spectrum's (with its signals, without) and the analysers'
  // quadrants write, as they were last compiled.
  std::vector<TTexteEcritGL> textesQuadSpecACGL, textesQuadSpecSCGL, textesQuadBodeGL, textesQuadZGL;
  TTexteScientifique tsc;           // scientific text on a canvas
  TTexteScientifiqueGL tscGL;       // scientific text of the OpenGL lists
  int pw_ = 0, pw1_ = 0, pw2_ = 0;  // Bode/impedance grid thickness and its split

 private:
  void queueCommune();        // origins, grid rectangle and region
  void finDimensionnement();  // OpenGL frame, spectrum, then the quadrants of modes 3 and 4
  void dimensionnementLargeur(int larT1);  // the common part of the Bode and impedance layouts
  void bornesGrille();                     // guards of a layout: counts >= 1, grid >= 2 x 2 pixels
  // The frame shared by the Bode and impedance quadrants, from the division pitches dh and dv.
  void cadreBodeZ(double dh, double dv);
  void cadreBodeZGL();  // the same frame in OpenGL units (divisions)
  // Surroundings, bezel and the screen region selected; then the filled screen rectangle.
  void ouvertureEcran(platform::TCanvas& canvas1, const TParamDessinOsc& pdessin,
                      bool optionBordureExt);
  void fondEcran(platform::TCanvas& canvas1, const TParamDessinOsc& pdessin);
  void ouvertureGrille(platform::TCanvas& canvas1, const TParamDessinOsc& pdessin,
                       bool optionBordureExt);
  // Spectrum grid parts.
  void grilleLogSpectre(platform::TCanvas& canvas1, int y1, int y2, bool bandes,
                        const TParamDessinOsc& pdessin);
  void etiquettesLinSpectre(platform::TCanvas& canvas1, const TParamDessinOsc& pdessin);
  // OpenGL spectrum grid parts: frequency lines and labels between zBas and zHaut, and the
  // horizontal lines k = 0 .. nbDiv.
  void frequencesSpecGL(const TPoliceGL& Police1, float ech1, float zBas, float zHaut);
  void lignesHorizontalesSpecGL(int nbDiv, float pas);
  void pasBode();
  void pasZ();
};

// The screen preset: the roles of TParamDessinOsc::clsDB filled from the screen's own colours
// (light, medium, dark bezel; background; grid; background darkened by 30 % for the shadows;
// white labels; black surroundings), grid and curve widths 1.
TParamDessinOsc PresetEcran(const TEcranOscillo& ecran);
