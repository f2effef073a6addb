// Set-up and sizing of the OpenGL scene of the scope screen.
#include "scope/display/gl_scene.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "foundation/colours.h"
#include "platform/numerics.h"

namespace {

float Degres(double radians) { return static_cast<float>(radians * 180.0 / std::numbers::pi); }

TCouleur Alpha(platform::TColor c, float a) { return CouleurDepuisTColorAlpha(c, a); }

// The white material of the fonts.
TMateriau MateriauPolice() {
  return InitMateriau(CouleurRVBA(1, 1, 1, 1), CouleurRVBA(1, 1, 1, 1), CouleurRVBA(1, 1, 1, 1), 2,
                      CouleurRVBA(0.9f, 0.9f, 0.9f, 1));
}

}  // namespace

// Brightness rises in proportion to the column's height and stops at 80. With 8 divisions the
// slope is 20 / (4 - 1), about 6.67 per unit: a column 3 units high gives 20, one of 6 gives 40,
// and from 12 upward the result stays 80.
int ClarteColonneGL(float hauteur, int nbDivVO) {
  // With 2 divisions and a height of 0 the product is infinity times zero, a NaN. std::min returns
  // its first argument when the comparison fails, so the NaN survives to the negated test below;
  // keep this argument order.
  const float p = std::min(20.0f / (static_cast<float>(nbDivVO) / 2.0f - 1.0f) * std::abs(hauteur), 80.0f);
  // A screen of 2 divisions or less divides by zero or a negative number: the palest column.
  if (!(p >= 0)) return 80;
  return platform::Round32(p);
}

// The full width is tried first, and the height becomes the limit only when the result is too
// tall. For a host of 804 x 504 and a ratio of 10:8, the width 800 asks for a height of 640. Only
// 500 is available, so the view becomes 625 x 500.
TTailleVueGL TailleVueGL(int lar1, int hau1, float larTGL, float hauTGL) {
  TTailleVueGL t;
  t.larTglE = lar1 - 4;
  t.hauTglE = platform::Round32(static_cast<long double>(lar1 - 4) * hauTGL / larTGL);
  if (hau1 - 4 < t.hauTglE) {
    t.hauTglE = hau1 - 4;
    t.larTglE = platform::Round32(static_cast<long double>(hau1 - 4) * larTGL / hauTGL);
  }
  // Integer division drops the odd pixel: 804 - 625 leaves 179, so the offset is 89 and the other
  // side gets 90.
  t.xglVue = (lar1 - t.larTglE) / 2;
  t.yglVue = (hau1 - t.hauTglE) / 2;
  return t;
}

// The references are kept for the life of the scene, so the objects behind them, and the counter
// when one is given, must outlive it. GLLCFin is bound here once: writing -1 to it in
// prepareListes also resets the caller's counter.
TSceneGLOscillo::TSceneGLOscillo(TEcranOscillo& ecranO, TDonnees& dm1, TAffichageOscillo& affichage,
                                 const TEtatCanauxOscillo& canaux1, int* compteurListes)
    : EcranO(ecranO),
      DM1(dm1),
      aff(affichage),
      canaux(canaux1),
      GLLCFin(compteurListes != nullptr ? *compteurListes : GLLCFinPropre) {}

// glDeleteLists works on the current context, so the scene's view is activated before anything is
// released. When a manager exists but this scene never made its view, vueOGL_Ecran designates
// nothing of its own and there is nothing to release.
TSceneGLOscillo::~TSceneGLOscillo() {
  if (TXqOpenGL1 != nullptr && oglEcranCree) {
    TXqOpenGL1->activeVue(vueOGL_Ecran);
    libereRessources();
  }
}

// Built from echAAA as it stands at the call, which is why prepareOpenGL asks for it only after
// redimGL has set the scale.
TConvertisseursGL TSceneGLOscillo::Convertisseurs() const {
  return {EcranO, DM1, canaux, echAAA, aff.etat.coDiv};
}

void TSceneGLOscillo::activeVueEcran() {
  if (TXqOpenGL1 != nullptr) TXqOpenGL1->activeVue(vueOGL_Ecran);
}

// The caller must have made the scene's context current.
void TSceneGLOscillo::libereRessources() {
  // The fonts and lists of the context being replaced go with it; they are released first so
  // that nothing points at identifiers of a dead context.
  policePanneauxGL.reset();
  policeSpectreGL.reset();
  policeTechniqueGL.reset();
  policeBodeGL.reset();
  policeSymbolGL.reset();
  policeSymbolGL1.reset();
  // Covers the curve lists, the marks and the lists whose identifiers are stored in EcranO, since
  // prepareListes records them all here. Clearing the vector afterwards keeps a later release from
  // deleting the same identifiers twice.
  for (unsigned l : listesACompiler_) glDeleteLists(l, 1);
  listesACompiler_.clear();
  gllCourbes.clear();
}

// Three cases: no manager yet, so one is made with its first view; the scene already has a view,
// which is moved to the new host; or a manager exists without a view for this scene, and one is
// added.
void TSceneGLOscillo::creeVue(QWindow* hote) {
  if (TXqOpenGL1 == nullptr) {
    TXqOpenGL1 = std::make_unique<TTXqOpenGL1>(hote, false);
    oglCree = true;
    oglEcranCree = true;
    // The new view is the last one, hence the index nbVues - 1.
    vueOGL_Ecran = TXqOpenGL1->nbVues - 1;
  } else if (oglEcranCree) {
    TXqOpenGL1->activeVue(vueOGL_Ecran);
    // Must come before MAJVue, while the old context is still current; afterwards the identifiers
    // could no longer be deleted where they were made.
    libereRessources();
    TXqOpenGL1->MAJVue(vueOGL_Ecran, hote, false);
    TXqOpenGL1->activeVue(vueOGL_Ecran);
    // OpenGL state belongs to its context, so the light has to be activated again in the new one.
    if (TXqOpenGL1->SLumieres[0]) TXqOpenGL1->SLumieres[0]->Active();
  } else {
    TXqOpenGL1->ajouteVue(hote, false);
    oglEcranCree = true;
    vueOGL_Ecran = TXqOpenGL1->nbVues - 1;
    TXqOpenGL1->activeVue(vueOGL_Ecran);
    if (TXqOpenGL1->SLumieres[0]) TXqOpenGL1->SLumieres[0]->Active();
  }
  const TVue* vue = TXqOpenGL1->vues.empty() ? nullptr
                                             : TXqOpenGL1->vues[static_cast<std::size_t>(vueOGL_Ecran)].get();
  if (vue == nullptr || vue->RCE == nullptr || !vue->RCE->isValid())
    throw std::runtime_error("no OpenGL rendering context for the scope screen");
}

// The colours are read once, here: clsBode, the channel colours and the screen colour must be
// filled in before prepareOpenGL, and a later change shows in these materials only after another
// call.
void TSceneGLOscillo::prepareMateriaux() {
  const platform::TColor fond = EcranO.clEcranO;
  const TCouleur noir = CouleurRVBA(0, 0, 0, 1), bleuA = CouleurRVBA(0, 0, 0.1f, 1),
                 rien = CouleurRVBA(0, 0, 0, 0), ombre = CouleurRVBA(0, 0, 0, 0.7f);
  matOmbre = InitMateriau(noir, Alpha(fond, 0.8f), Alpha(fond, 0.5f), 3, ombre);
  const platform::TColor sombre = AssombritCouleur(fond, 20);
  matPanneau = InitMateriau(noir, Alpha(sombre, 0.8f), Alpha(sombre, 0.5f), 3, ombre);
  const auto& clsV = canaux.clsV;
  for (std::size_t i = 0; i < 4; ++i) {
    // The lightened shade tells a channel's spectrum from its time curve: matSpectre uses it in
    // both coloured terms, matCourbes in the second only.
    const platform::TColor clair = EclaircitCouleur(clsV[i], 20);
    matCourbes[i] = InitMateriau(bleuA, Alpha(clsV[i], 0.3f), Alpha(clair, 0.1f), 0, rien);
    matSpectre[i] = InitMateriau(bleuA, Alpha(clair, 0.3f), Alpha(clair, 0.1f), 1.5f, rien);
  }
  for (std::size_t k = 0; k < 7; ++k)
    matBodeZ[k] = InitMateriau(bleuA, Alpha(clsBode[k], 0.3f),
                               Alpha(EclaircitCouleur(clsBode[k], 20), 0.1f), 0, rien);
  matCCNegative = InitMateriau(bleuA, Alpha(kClRougePurGL, 0.3f), Alpha(kClRougePurGL, 0.1f), 1.5f, rien);
  const platform::TColor vert = EclaircitCouleur(kClVertClairGL, 30);
  matCURSEURS = InitMateriau(noir, Alpha(vert, 0.3f), Alpha(vert, 0.1f), 0, rien);
  matCurseurActif = InitMateriau(noir, CouleurRVBA(1, 0.3f, 0.3f, 0.3f), CouleurRVBA(1, 0.3f, 0.3f, 0.1f), 0, rien);
  matFrontAv = InitMateriau(noir, CouleurRVBA(0.5f, 0.5f, 0.5f, 0.3f), CouleurRVBA(0.5f, 0.5f, 0.5f, 0.1f), 0, rien);
  matFrontAr = InitMateriau(noir, CouleurRVBA(0.5f, 0.5f, 0.5f, 0.03f), CouleurRVBA(0.5f, 0.5f, 0.5f, 0.01f), 0, rien);
  const TCouleur blanc = CouleurRVBA(1, 1, 1, 1);
  MatContour = InitMateriau(blanc, blanc, blanc, 2, CouleurRVBA(0.9f, 0.9f, 0.9f, 1));
}

void TSceneGLOscillo::preparePolices(int lar1, int hau1) {
  // The size is cut to a whole number: 13.5 gives 13 at a factor of 1 and 20 at 1.5. coPEGL is
  // captured by reference, so fonts made after redimGL use the factor it has just computed.
  auto police = [&](const char* nom, float k) {
    auto p = std::make_unique<TPoliceGL>(TXqOpenGL1.get(), QString::fromLatin1(nom),
                                         platform::Trunc32(static_cast<long double>(coPEGL) * k * coDimV));
    p->materiauP = MateriauPolice();
    return p;
  };
  // Before the view was ever sized the size factor is not known yet: the design size, not a
  // font of height 0.
  if (!(std::abs(hi) >= 0.001f) || !(coPEGL > 0)) coPEGL = 1;
  policePanneauxGL = police("Arial", 16);
  redimGL(lar1, hau1);
  policeSpectreGL = police("Arial", 14);
  policeTechniqueGL = police("Arial", 9);
  policeBodeGL = police("Arial", 13.5f);
  policeSymbolGL = police("Symbol", 22);
  policeSymbolGL1 = police("Symbol", 14);
}

void TSceneGLOscillo::parametreVueOGLEcran() {
  glClearColor(0, 0, 0, 0);
  glShadeModel(GL_SMOOTH);
  glClearDepth(1);
  glEnable(GL_DEPTH_TEST);
  // With LEQUAL, an object drawn later at the same depth covers the earlier one, so drawing order
  // decides between equals.
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_COLOR_MATERIAL);
  glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Brings normals back to unit length after any scaling of the model matrix, so that lighting
  // does not vary with scale.
  glEnable(GL_NORMALIZE);
  glLineWidth(1);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  if (TXqOpenGL1 != nullptr && TXqOpenGL1->SLumieres[0]) {
    TSourceLumiere& l = *TXqOpenGL1->SLumieres[0];
    l.SetSpecular(CouleurRVBA(0.9f, 0.9f, 0.9f, 1));
    l.SetDiffuse(CouleurRVBA(0.2f, 0.2f, 0.2f, 1));
    l.SetSpotCutoff(55);
    l.SetSpotExponent(4);
  }
}

// Reserves identifiers only; the lists stay empty until their own routines compile them. It needs
// the current context that creeVue leaves.
void TSceneGLOscillo::prepareListes() {
  auto nouvelle = [&] {
    const GLuint l = glGenLists(1);
    listesACompiler_.push_back(l);
    return static_cast<unsigned>(l);
  };
  gllCourbes.resize(kNbListesCourbesGL);
  for (unsigned& l : gllCourbes) l = nouvelle();
  for (unsigned* l : {&GLLCentrages, &GLLPanneauX, &GLLPanneauY, &GLLCurVMin, &GLLCurVmax, &GLLCurHMin,
                      &GLLCurHMax, &GLLPretrigX, &GLLSeuil, &GLLFront, &GLLBodeGain, &GLLBodePhase,
                      &GLLBodeNyquist, &GLLBodeBlack, &GLLSpotNyquist, &GLLSpotBlack, &GLLZZ, &GLLZRe,
                      &GLLZIm, &GLLZPhiZ, &GLLZNyq, &GLLSpotNyquistZ})
    *l = nouvelle();
  // EcranO stores these as int, but the scene owns them and deletes them through listesACompiler_.
  for (int* l : {&EcranO.GLLCadre, &EcranO.GLLFondEcranBalXY, &EcranO.GLLFondEcranSpectreAC,
                 &EcranO.GLLFondEcranSpectreSC, &EcranO.GLLFondEcranBode, &EcranO.GLLQuadBalXY,
                 &EcranO.GLLQuadSpecAC, &EcranO.GLLQuadSpecSC, &EcranO.GLLQuadBodeVert, &EcranO.GLLQuadZVert})
    *l = static_cast<int>(nouvelle());
  GLLCFin = -1;
  GLLsBodeDisponibles = GLLsZDisponibles = false;
}

// The layout is computed before the lists that draw it. The fonts are dereferenced without a test,
// so preparePolices must have run.
void TSceneGLOscillo::prepareListesEcran() {
  const float coDiv = aff.etat.coDiv;
  EcranO.dimensionnementSpectreGL(coDiv);
  if (EcranO.modeGeneralE == 3) EcranO.dimensionnementBodeGL(coDiv);
  else if (EcranO.modeGeneralE == 4) EcranO.dimensionnementZGL(coDiv);
  prepareGLL = true;
  EcranO.GenListCadre();
  EcranO.GenListFondEcranBalXY();
  EcranO.GenListFondEcranSpectreAC();
  EcranO.GenListFondEcranSpectreSC();
  EcranO.GenListFondEcranBodeZ();
  EcranO.GenListQuadBalXY();
  EcranO.GenListQuadSpecAvecCourbe(*policeSpectreGL, *policeSymbolGL1, echAAA);
  EcranO.GenListQuadSpecSansCourbe(*policeSpectreGL, *policeSymbolGL1, echAAA);
  // zDeba lies above the origin by the number of divisions times their height: 4 divisions of 0.5
  // put it 2 units higher. Other values of ModeSpectre leave both fields as they were.
  if (DM1.ModeSpectre == 0 || DM1.ModeSpectre == 1) {
    zBabaX = EcranO.zOriSpecSpecGL;
    zDeba = EcranO.zOriSpecSpecGL +
            static_cast<float>(DM1.ModeSpectre == 0 ? EcranO.nbDivSpec_v : EcranO.nbDivSpec_vS) *
                EcranO.dvSpecSpecGLLin;
  }
  // Only the grid of the present mode is compiled; MAJListesMode makes the other when the mode
  // changes.
  if (EcranO.modeGeneralE == 3) EcranO.GenListQuadBodeZ(*policeBodeGL, *policeSymbolGL1, echAAA, 3);
  else if (EcranO.modeGeneralE == 4) EcranO.GenListQuadBodeZ(*policeBodeGL, *policeSymbolGL1, echAAA, 4);
  prepareGLL = false;
}

// The order matters: fonts and lists need the context, the grids need fonts and identifiers, and
// the panel positions need the sizes that redimGL computes inside preparePolices.
void TSceneGLOscillo::prepareOpenGL(QWindow* hote, int lar1, int hau1) {
  translationEnCours = false;
  creeVue(hote);
  prepareMateriaux();
  preparePolices(lar1, hau1);
  parametreVueOGLEcran();
  prepareListes();
  prepareListesEcran();
  xPX = -3.0f;
  xPY = -2.0f;
  // y grows to the left, so this panel sits 0.2 inside the left edge: with 10 divisions and a
  // width of 2 it spans 2.8 to 4.8. The other panel starts 0.2 from the right edge, at -4.8.
  yPX = static_cast<float>(EcranO.nbDivHO) / 2 - larPanneauGL - 0.2f;
  zPX = static_cast<float>(EcranO.nbDivVO) / 2 - hauPanneauGL - 0.2f;
  yPY = -static_cast<float>(EcranO.nbDivHO) / 2 + 0.2f;
  zPY = zPX;
  {
    const TConvertisseursGL cv = Convertisseurs();
    // The cursor times are held within the record: a cursor before its start gives 0, one past its
    // end gives dureeTotaleDo.
    aff.curseurs.t0O = std::max(0.0f, cv.tGL(aff.curseurs.yCurVMinGL[0]));
    aff.curseurs.tFinO = std::min(static_cast<double>(cv.tGL(aff.curseurs.yCurVMaxGL[0])), DM1.dureeTotaleDo);
  }
  if (centraleInstallee) {
    MAJCentragesGL();
    MAJPanneauX();
    MAJPanneauY();
    MAJCurseurGL(21);
    MAJPretrigX();
    MAJSeuilGL();
  }
  // Out of sight until the screen is laid out. Not before the fonts and lists are made: some
  // platforms make no context current on a hidden window.
  if (masqueHote) masqueHote();
}

// Refreshes every quantity that depends on the pixel size, but does not rebuild the fonts, which
// keep the size they were made with.
void TSceneGLOscillo::redimGL(int lar1, int hau1) {
  if (TXqOpenGL1 == nullptr) return;
  EcranO.MAJBaseRectGL();
  // Full opening angle under which the eye sees the scene's height: 40 units seen from a distance
  // of 20 give 2 * atan(1), or 90 degrees.
  angleVueVert = Degres(2 * std::atan(EcranO.hauTGL / (2.0 * dOeilX)));
  angleVueHor = Degres(2 * std::atan(EcranO.larTGL / (2.0 * dOeilX)));
  const TTailleVueGL t = TailleVueGL(lar1, hau1, EcranO.larTGL, EcranO.hauTGL);
  EcranO.larTglE = t.larTglE;
  EcranO.hauTglE = t.hauTglE;
  EcranO.xglVue = t.xglVue;
  EcranO.yglVue = t.yglVue;
  TXqOpenGL1->prepareVueOrtho(vueOGL_Ecran, t.xglVue, t.yglVue, t.larTglE, EcranO.larTGL, angleVueVert,
                              angleVueHor, dOeilX - 6, 600);
  TXqOpenGL1->activeVue(vueOGL_Ecran);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // Pixels per scene unit: 800 pixels for 10 units give 80.
  echAAA = static_cast<float>(t.larTglE) / EcranO.larTGL;
  // The first height becomes the reference and is then kept, so coPEGL starts at 1; a view going
  // from 400 to 600 pixels high gives 1.5.
  if (std::abs(hi) < 0.001f) hi = static_cast<float>(t.hauTglE);
  coPEGL = static_cast<float>(t.hauTglE) / hi;
  // A pixel size turned into scene units: at factors of 1 and 80 pixels per unit, 0.77 * 240 =
  // 184.8 pixels make 2.31 units.
  larPanneauGL = coPEGL * 0.77f * 240 / echAAA * coDimH;
  hauPanneauGL = coPEGL * 1.22f * 95 / echAAA * coDimV;
  aff.etat.echAAA = echAAA;
  aff.etat.coPEGL = coPEGL;
  // During the first set-up this runs before prepareListes, when the identifier is still 0 and
  // there is no list to compile into. Later the panels must be compiled again because their size
  // has changed.
  if (GLLPanneauX != 0) {
    MAJPanneauX();
    MAJPanneauY();
  }
}

// Does nothing before the set-up has made the fonts, so a mode change may arrive early. The zero
// lines and panels are redone in every mode, the grid only in modes 3 and 4.
void TSceneGLOscillo::MAJListesMode() {
  if (!disponible() || policeBodeGL == nullptr) return;
  const float coDiv = aff.etat.coDiv;
  const int m = EcranO.modeGeneralE;
  if (m == 3 || m == 4) {
    if (m == 3) EcranO.dimensionnementBodeGL(coDiv);
    else EcranO.dimensionnementZGL(coDiv);
    prepareGLL = true;
    EcranO.GenListQuadBodeZ(*policeBodeGL, *policeSymbolGL1, echAAA, m);
    prepareGLL = false;
  }
  MAJCentragesGL();
  MAJPanneauX();
  MAJPanneauY();
}
