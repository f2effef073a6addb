// The screen model: construction, the sweep/XY layouts and the OpenGL frame.
#include "scope/screen/scope_screen.h"

#include <algorithm>

#include "foundation/colours.h"
#include "foundation/numbers.h"
#include "platform/numerics.h"
#include "scope/screen/layout_helpers.h"

using ecran_detail::PartiePaireAuMoins2;
using ecran_detail::PpdUtilisable;

using platform::Round32;
using platform::Trunc32;

// Holds the screen's state and turns a total size or a pixel pitch into the grid rectangle, its
// margins and its border. A sizing method settles counts, border and margins, then the grid and
// pitches, and last the origins, edges and region, often through queueCommune. Those that lay out
// the whole screen end in finDimensionnement, which rebuilds the OpenGL frame, the spectrum and
// the diagrams of the current mode. Indexes into the table of vertical division counts are first
// clamped to 0..3, so one out of range picks the nearest end.
int IndexNbDivBorne(int index) { return std::clamp(index, 0, 3); }

// Sets defaults only: no sizing method is called, so the grid rectangle is not computed here.
TEcranOscillo::TEcranOscillo(bool /*avecGLList1*/) {
  modeGeneralE = mgBalayage;
  bd = 1;
  posXO = posYO = 0;
  clEcranOGL = 0x025A3C16;
  clEcranO = 0x006E583B;
  clQuadO = 0x808080;
  clBordOClair = 0xFFFFFF;
  clBordOmoyen = 0x02AAAAAA;
  clBordOFonce = 0x02404040;
  eBordO = 14;
  eBordOe = ArrondiMax(static_cast<float>(Round32(3.0L * eBordO / 14)), 2);
  eBordOr = ArrondiMax(static_cast<float>(Round32(4.0L * eBordO / 14)), 2);
  // The inner part takes what the two others leave, so the three add up to eBordO.
  eBordOi = eBordO - eBordOe - eBordOr;
  mGauO = mSupO = mDroO = mInfO = eBordO + 2;
  ZoomIndexO = 100;
  zoomO = 1.0f;
  // The stored indexes and the division counts on the next line must name the same table entry.
  indexNbDivV_BalXY = indexNbDivV_Spec = 1;
  nbDivVO = nbDivSpec_v = kNbDivVerticales[1];
  fontEcran.Name = QStringLiteral("MS Sans Serif (Latin)");
  fontEcran.SetSize(8);

  const TCouleur noir = CouleurRVBA(0, 0, 0, 1);
  const TCouleur transparent = CouleurRVBA(0, 0, 0, 0);
  const TCouleur ecran = CouleurDepuisTColor(clEcranOGL);
  materiauFondEcran = InitMateriau(noir, ecran, ecran, 4, transparent);
  materiauBordEcran =
      InitMateriau(CouleurRVBA(0.15f, 0.15f, 0.15f, 1), CouleurRVBA(0.59f, 0.59f, 0.59f, 1),
                   CouleurRVBA(0.95f, 0.95f, 0.95f, 1), 0.9f, transparent);
  materiauContourEcran = InitMateriau(noir, noir, noir, 0, transparent);
  materiauGrad = InitMateriau(transparent, CouleurRVBA(0.25f, 0.25f, 0.25f, 1),
                              CouleurRVBA(0.3f, 0.3f, 0.3f, 1), 2, transparent);
  materiauGradPi = InitMateriau(transparent, CouleurRVBA(0.3f, 0.3f, 0.3f, 1),
                                CouleurRVBA(0.35f, 0.35f, 0.35f, 1), 2, transparent);
  modeGainE = true;
  modePhaseE = modeNyquistE = modeBlackE = false;
  espaDiag = 0.04f;
  NyquistOrtho = true;
  NyquistZOrtho = false;
}

// Only stores the mode; the diagrams follow at the next finDimensionnement.
void TEcranOscillo::setModeGeneralE(int mgE1) { modeGeneralE = mgE1; }

// Records sizes and counts without laying anything out; a sizing method has to follow for the grid
// to match.
void TEcranOscillo::dimensionnementOX(int larT1, int hauT1, int index_BalXY, int index_Spec) {
  larTO = larT1;
  hauTO = hauT1;
  indexNbDivV_BalXY = IndexNbDivBorne(index_BalXY);
  indexNbDivV_Spec = IndexNbDivBorne(index_Spec);
  nbDivVO = kNbDivVerticales[static_cast<std::size_t>(indexNbDivV_BalXY)];
  nbDivSpec_v = kNbDivVerticales[static_cast<std::size_t>(indexNbDivV_Spec)];
}

// Needs hauTO up to date. A height of 400 gives 11.6, rounded to 12; bd multiplies the result, so
// a bd of 0 gives a border of 0.
void TEcranOscillo::dimensionnementBordures() {
  eBordO = Round32(0.29L * hauTO / 10) * bd;
  dimensionnementBorduresProp();
}

void TEcranOscillo::dimensionnementBorduresProp() {
  eBordOe = ArrondiMax(static_cast<float>(Round32(5.0L * eBordO / 14)), 2);
  eBordOr = ArrondiMax(static_cast<float>(Round32(4.0L * eBordO / 14)), 2);
  eBordOi = eBordO - eBordOe - eBordOr;
}

// Called before the counts serve as divisors: a count of 0 or less becomes 1, a negative size
// becomes 0.
void TEcranOscillo::bornesGrille() {
  nbDivVO = std::max(nbDivVO, 1);
  nbDivHO = std::max(nbDivHO, 1);
  nbDivSpec_v = std::max(nbDivSpec_v, 1);
  nbDivSpec_h = std::max(nbDivSpec_h, 1);
  larTO = std::max(larTO, 0);
  hauTO = std::max(hauTO, 0);
}

void TEcranOscillo::queueCommune() {
  xOriO = mGauO;
  // The integer half keeps the XY origin on a division line: 5 divisions give 2, not 2.5.
  xOriXYO = xOriO + Trunc32((nbDivHO / 2) * static_cast<long double>(ppdOh));
  yOriO = mSupO + hauGO / 2;
  x1eO_ = xOriO;
  x2eO_ = xOriO + larGO;
  y1eO_ = yOriO - hauGO / 2;
  y2eO_ = yOriO + hauGO / 2;
  // As in the Win32 call of that name, the right and bottom bounds are excluded, so the added 1
  // keeps the last column and row in the region.
  rgnEcran =
      platform::CreateRectRgn(posXO + x1eO_, posYO + y1eO_, posXO + x2eO_ + 1, posYO + y2eO_ + 1);
}

// The spectrum is laid out in every mode, the Bode or impedance diagrams only in their own, so a
// change of mode needs a new layout.
void TEcranOscillo::finDimensionnement() {
  MAJBaseRectGL();
  dimensionnementSpectre();
  if (modeGeneralE == mgBode)
    dimensionnementBode();
  else if (modeGeneralE == mgZ)
    dimensionnementZ();
}

// Here the pitch decides and the total size follows: 8 by 10 divisions of 50 pixels with bd 1 give
// a border of 14, a grid 500 wide and 400 high, and a total of 528 by 428.
void TEcranOscillo::dimensionnementOX(int nbDivV1, int nbDivH1, float ppd1v, float ppd1h) {
  // A pixel pitch that is not a positive number gives the smallest usable one.
  ppd1h = PpdUtilisable(ppd1h);
  ppd1v = PpdUtilisable(ppd1v);
  ppdOh = ppd1h;
  eBordO = Round32(0.28L * ppd1h) * bd;
  dimensionnementBorduresProp();
  mGauO = mSupO = mDroO = mInfO = eBordO;
  ppdOv = ppd1v;
  ppdOh = ppd1h;
  nbDivVO = nbDivV1;
  nbDivHO = nbDivH1;
  bornesGrille();
  hauGO = Round32(static_cast<long double>(nbDivVO) * ppdOv);
  larGO = Round32(static_cast<long double>(nbDivHO) * ppdOh);
  hauTO = hauGO + 2 * eBordO;
  larTO = larGO + 2 * eBordO;
  queueCommune();
  nbDivSpec_h = nbDivHO;
  nbDivSpec_v = nbDivVO;
  nbDivSpec_vS = Round32(5.0L * nbDivVO / 8);
  nbDivSpec_vC = 2;
  finDimensionnement();
}

// Fits square divisions into a given total size, trying the height first. For 600 by 400 pixels, 8
// vertical and 10 horizontal divisions and bd 1, the border is 12, the margins 14, hauGO 372 and
// the pitch 46.5; larGO is then 465 + 1 = 466, which fits, and the side margins become 67.
void TEcranOscillo::redimensionnementO(int larT1, int hauT1) {
  larTO = larT1;
  hauTO = hauT1;
  bornesGrille();
  dimensionnementBordures();
  mGauO = mSupO = mDroO = mInfO = eBordO + 2;
  hauGO = PartiePaireAuMoins2(hauTO - mSupO - mInfO);
  mInfO = hauTO - hauGO - mSupO;
  ppdOv = static_cast<float>(static_cast<long double>(hauGO) / nbDivVO);
  ppdOh = ppdOv;
  larGO = Round32(static_cast<long double>(nbDivHO) * ppdOh) + 1;
  // The grid may exceed the room between the margins by up to 8 pixels; the side margins are then
  // narrowed to absorb it.
  if (larGO - 8 + mGauO + mDroO <= larTO) {
    mGauO = (larTO - larGO) / 2;
    mDroO = larTO - larGO - mGauO;
  } else {
    // The width decides.
    larGO = PartiePaireAuMoins2(larTO - mGauO - mDroO);
    mDroO = larTO - larGO - mGauO;
    ppdOh = static_cast<float>(static_cast<long double>(larGO) / nbDivHO);
    ppdOv = ppdOh;
    hauGO = Round32(static_cast<long double>(nbDivVO) * ppdOv);
    // hauGO is provisional here: it sizes the border, which changes the margins, so width, pitch
    // and height are computed a second time below.
    eBordO = Round32(0.32L * hauGO / 10) * bd;
    dimensionnementBorduresProp();
    mGauO = mSupO = mDroO = mInfO = eBordO + 2;
    larGO = PartiePaireAuMoins2(larTO - mGauO - mDroO);
    mDroO = larTO - larGO - mGauO;
    ppdOh = static_cast<float>(static_cast<long double>(larGO) / nbDivHO);
    ppdOv = ppdOh;
    hauGO = std::max(Round32(static_cast<long double>(nbDivVO) * ppdOv), 2);
    mSupO = (hauTO - hauGO) / 2;
    mInfO = hauTO - hauGO - mSupO;
  }
  queueCommune();
  finDimensionnement();
}

void TEcranOscillo::redimensionnementOBode(int larT1) {
  dimensionnementLargeur(larT1);
  dimensionnementBode();
}

void TEcranOscillo::redimensionnementOZ(int larT1) {
  dimensionnementLargeur(larT1);
  dimensionnementZ();
}

// Derives the height from the width. The first hauTO uses the border of the previous layout and is
// replaced at the end: for 500 pixels, 8 vertical and 10 horizontal divisions, bd 1 and an old
// border of 10, it is 480 * 8 / 10 + 20 = 404, then the grid is 472 by 378 and hauTO 406.
void TEcranOscillo::dimensionnementLargeur(int larT1) {
  larTO = larT1;
  bornesGrille();
  hauTO = Round32(static_cast<long double>(larT1 - 2 * eBordO) * nbDivVO / nbDivHO + 2 * eBordO);
  hauTO = std::max(hauTO, 0);
  dimensionnementBordures();
  mGauO = mSupO = mDroO = mInfO = eBordO + 2;
  larGO = PartiePaireAuMoins2(larTO - mGauO - mDroO);
  ppdOh = static_cast<float>(static_cast<long double>(larGO) / nbDivHO);
  ppdOv = ppdOh;
  hauGO = std::max(Round32(static_cast<long double>(nbDivVO) * ppdOv), 2);
  hauTO = hauGO + mSupO + mInfO;
  queueCommune();
}

// Width and height are filled independently, and ppdOh and ppdOv keep their last values. The
// impedance diagrams are not laid out here; dimensionnementZ does that.
void TEcranOscillo::redimensionnementOZ(int larT1, int hauT1) {
  larTO = larT1;
  hauTO = hauT1;
  bornesGrille();
  dimensionnementBordures();
  mGauO = mSupO = mDroO = mInfO = eBordO + 2;
  hauGO = PartiePaireAuMoins2(hauTO - mSupO - mInfO);
  mInfO = hauTO - hauGO - mSupO;
  larGO = PartiePaireAuMoins2(larTO - mGauO - mDroO);
  mDroO = larTO - larGO - mGauO;
  eBordO = Round32(0.32L * hauGO / 10) * bd;
  dimensionnementBorduresProp();
  xOriO = mGauO;
  yOriO = mSupO + hauGO / 2;
  x1eO_ = xOriO;
  x2eO_ = xOriO + larGO;
  y1eO_ = yOriO - hauGO / 2;
  y2eO_ = yOriO + hauGO / 2;
  rgnEcran =
      platform::CreateRectRgn(posXO + x1eO_, posYO + y1eO_, posXO + x2eO_ + 1, posYO + y2eO_ + 1);
  MAJBaseRectGL();
}

// Keeps the total size and adapts the horizontal count. With 600 pixels, margins of 14 and a pitch
// of 46.5, 572 / 46.5 gives 12 divisions; a quotient of 13.9 would also give 12, because the count
// is kept even.
void TEcranOscillo::setNbDivVert_BalXY(int index) {
  bornesGrille();
  yOriO = hauTO / 2;
  dimensionnementBordures();
  mGauO = mSupO = mDroO = mInfO = eBordO + 2;
  hauGO = PartiePaireAuMoins2(hauTO - mSupO - mInfO);
  mInfO = hauTO - hauGO - mSupO;

  indexNbDivV_BalXY = IndexNbDivBorne(index);
  nbDivVO = kNbDivVerticales[static_cast<std::size_t>(indexNbDivV_BalXY)];
  ppdOv = static_cast<float>(static_cast<long double>(hauGO) / nbDivVO);
  ppdOh = ppdOv;

  const int demi = Round32((nbDivVO / 2) * static_cast<long double>(ppdOv));
  // yOriO is still the centre of the total height. hauGO becomes twice demi, so while the grid
  // fits, y1eO_ equals the mSupO computed below and the two edges need no second pass.
  y1eO_ = yOriO - demi;
  y2eO_ = yOriO + demi;
  hauGO = y2eO_ - y1eO_;
  mSupO = (hauTO - hauGO) / 2;
  mInfO = hauTO - hauGO - mSupO;

  // The largest even count that fits, at least 2.
  nbDivHO = 2 * (Trunc32((larTO - mGauO - mDroO) / static_cast<long double>(ppdOh)) / 2);
  nbDivHO = std::max(nbDivHO, 2);
  nbDivSpec_h = nbDivHO;
  nbDivSpec_v = nbDivVO;
  nbDivSpec_vS = Round32(nbDivVO * 0.625L);
  nbDivSpec_vC = 2;

  larGO = std::max(Round32(nbDivHO * static_cast<long double>(ppdOh)), 2);
  // Recomputed from the rounded width, so nbDivHO divisions fill larGO; ppdOh may then differ
  // slightly from ppdOv.
  ppdOh = static_cast<float>(static_cast<long double>(larGO) / nbDivHO);
  mGauO = (larTO - larGO) / 2;
  mDroO = larTO - larGO - mGauO;

  xOriO = mGauO;
  xOriXYO = xOriO + larGO / 2;
  yOriO = mSupO + hauGO / 2;
  x1eO_ = xOriO;
  x2eO_ = xOriO + larGO;
  rgnEcran =
      platform::CreateRectRgn(posXO + x1eO_, posYO + y1eO_, posXO + x2eO_ + 1, posYO + y2eO_ + 1);
  finDimensionnement();
}

void TEcranOscillo::setNbDivVert_Spec(int /*index_Spec*/) {
  dimensionnementSpectre();
  if (modeGeneralE == mgBode)
    dimensionnementBode();
  else if (modeGeneralE == mgZ)
    dimensionnementZ();
}

void TEcranOscillo::setNbDiv_BalXY(int index_BalXY, int nbDivH1) {
  indexNbDivV_BalXY = IndexNbDivBorne(index_BalXY);
  nbDivVO = kNbDivVerticales[static_cast<std::size_t>(indexNbDivV_BalXY)];
  // Stored unchecked; bornesGrille raises it to at least 1 inside redimensionnementO.
  nbDivHO = nbDivH1;
  redimensionnementO(larTO, hauTO);
}

void TEcranOscillo::setNbDiv_Spec(int index_Spec, int nbDivH1) {
  indexNbDivV_Spec = IndexNbDivBorne(index_Spec);
  nbDivSpec_h = nbDivH1;
  nbDivSpec_v = kNbDivVerticales[static_cast<std::size_t>(indexNbDivV_Spec)];
  nbDivSpec_vS = Round32(nbDivSpec_v * 0.625L);
  nbDivSpec_vC = 2;
  redimensionnementO(larTO, hauTO);
}

// Works in divisions around a centre at 0, so the counts and ppdOh must be final.
void TEcranOscillo::MAJBaseRectGL() {
  const int v = std::max(nbDivVO, 1);
  const int h = std::max(nbDivHO, 1);
  eBordGL = static_cast<float>(v * 0.30701756477 / 10);
  larTGL = h + 2 * eBordGL;
  hauTGL = v + 2 * eBordGL;
  const double L = larTGL / 2.0;
  const double H = hauTGL / 2.0;
  const double b = eBordGL;
  // One pixel expressed in divisions, or 0 without a positive pitch, which avoids a division by
  // zero. It moves the left corners outward.
  const double p = ppdOh > 0 ? 1.0 / ppdOh : 0.0;

  const double fond[4][2] = {{-L + b, H - b}, {L - b, H - b}, {L - b, -H + b}, {-L + b, -H + b}};
  for (std::size_t i = 0; i < 4; ++i) {
    FondEcran[i] = TParametresRectGL{};
    InitParametresRectGL(FondEcran[i], 4, static_cast<float>(fond[i][0]),
                         static_cast<float>(fond[i][1]), 1, -1, 0, 0);
  }

  struct Coin {
    double y, z;                       // outer corner
    double sy, sz;                     // direction toward the centre
    float n0[3], m0[3], n3[3], m3[3];  // normals of the outer and inner vertices
  };
  const Coin coins[4] = {
      {-L - p, H, 1, -1, {1, 0, 1}, {1, -1, 0}, {1, 0, -1}, {1, 1, 0}},
      {L, H, -1, -1, {1, 1, 0}, {1, 0, 1}, {1, -1, 0}, {1, 0, -1}},
      {L, -H, -1, 1, {1, 0, -1}, {1, 1, 0}, {1, 0, 1}, {1, -1, 0}},
      {-L - p, -H, 1, 1, {1, -1, 0}, {1, 0, -1}, {1, 1, 0}, {1, 0, 1}},
  };
  for (std::size_t c = 0; c < 4; ++c) {
    const Coin& k = coins[c];
    for (int j = 0; j < 4; ++j) {
      // Each corner has four points from the outer to the inner edge, b / 3 apart. The two middle
      // ones get x -4.4 instead of -4, which gives the border its relief.
      const double pas = j * b / 3;
      const float y = static_cast<float>(k.y + k.sy * pas);
      const float z = static_cast<float>(k.z + k.sz * pas);
      const float x = (j == 0 || j == 3) ? -4.0f : -4.4f;
      TParametresRectGL& s = coinsBords[c * 4 + static_cast<std::size_t>(j)];
      s = TParametresRectGL{};
      if (j == 0)
        InitParametresRectGLComplet(s, x, y, z, 1, k.n0[0], k.n0[1], k.n0[2], k.m0[0], k.m0[1],
                                    k.m0[2]);
      else if (j == 3)
        InitParametresRectGLComplet(s, x, y, z, 1, k.n3[0], k.n3[1], k.n3[2], k.m3[0], k.m3[1],
                                    k.m3[2]);
      else
        InitParametresRectGLComplet(s, x, y, z, 1, -1, 0, 0, -1, 0, 0);
    }
  }
}

// The zoom is centred on the left margin, then shifted by dxZ: with mGauO 20, zoom 2 and dxZ 0,
// column 70 goes to 120.
int TEcranOscillo::fzmbX(float xe1) const {
  return Round32(mGauO + (static_cast<long double>(xe1) - mGauO) * zoomO + dxZ);
}

int TEcranOscillo::fzmbY(float ye1) const {
  return Round32(mSupO + (static_cast<long double>(ye1) - mSupO) * zoomO + dyZ);
}

TParamDessinOsc PresetEcran(const TEcranOscillo& ecran) {
  TParamDessinOsc p;
  p.epCourbes = 1;
  p.epQuad = 1;
  // The colours are positional, so one inserted in the middle would shift those after it.
  p.clsDB = {platform::clBlack,  platform::clWhite,
             ecran.clBordOClair, ecran.clBordOmoyen,
             ecran.clBordOFonce, ecran.clEcranO,
             ecran.clQuadO,      AssombritCouleur(ecran.clEcranO, 30),
             platform::clWhite,  platform::clBlack,
             platform::clBlack};
  return p;
}
