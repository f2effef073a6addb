#include "scope/cursors/cursor_update.h"

#include "scope/cursors/bode_z_cursors.h"
#include "scope/cursors/cursor_kinds.h"

void PositionnementInitialCurseurs(TEtatCurseurs& c, const TEcranOscillo& e) {
  for (std::size_t m = 0; m < 5; ++m) {
    const bool analyseur = m >= mgBode;
    // GDI: a third of a division inside the grid; the analysers' vertical cursors on its edges.
    c.xCurVMin[m] = analyseur ? static_cast<float>(e.mGauO) : e.mGauO + e.ppdOh / 3;
    c.xCurVMax[m] = analyseur ? static_cast<float>(e.mGauO + e.larGO) : e.mGauO + e.larGO - e.ppdOh / 3;
    c.yCurHMax[m] = e.mSupO + e.ppdOv / 3;
    c.yCurHMin[m] = e.mSupO + e.hauGO - e.ppdOv / 3;
    // OpenGL: the spectrum's and the analysers' vertical cursors start beyond the grid; the
    // first update pulls them into their diagram.
    const float y = (m <= mgXY ? 0.48f : 0.6f) * e.nbDivHO;
    c.yCurVMinGL[m] = y;
    c.yCurVMaxGL[m] = -y;
    c.zCurHMinGL[m] = -0.475f * e.nbDivVO;
    c.zCurHMaxGL[m] = 0.475f * e.nbDivVO;
  }
}

int ChoixDiagrammeBode(const std::array<bool, 4>& ModesBode, int modeSourisBode) {
  if (modeSourisBode >= 0 && modeSourisBode < 4 && ModesBode[static_cast<std::size_t>(modeSourisBode)])
    return modeSourisBode;
  for (int d = 0; d < 4; ++d)
    if (ModesBode[static_cast<std::size_t>(d)]) return d;
  return modeSourisBode;
}

int ChoixDiagrammeZ(const std::array<bool, 5>& ModesZ, int modeSourisZ) {
  if (modeSourisZ >= 0 && modeSourisZ < 5 && ModesZ[static_cast<std::size_t>(modeSourisZ)]) return modeSourisZ;
  if (ModesZ[0] || ModesZ[1] || ModesZ[2]) return 0;
  if (ModesZ[3]) return 3;
  if (ModesZ[4]) return 4;
  return modeSourisZ;
}

namespace {

// The extents of the cursor lines of the sweep and XY grid.
void LignesGrille(TEtatCurseurs& c, const TContexteCurseurs& x) {
  const TEcranOscillo& e = x.EcranO;
  if (x.modeGL) {
    c.zCVbasGL = -e.nbDivVO / 2.0f;
    c.zCVHautGL = e.nbDivVO / 2.0f;
    c.yCHGauGL = e.nbDivHO / 2.0f;
    c.yCHDroGL = -e.nbDivHO / 2.0f;
  } else {
    c.yCVbas = e.y2eO_;
    c.yCVHaut = e.y1eO_ + 1;
    c.xCHMin = e.x1eO_ + 1;
    c.xCHMax = e.x2eO_;
  }
}

// The extents of the cursor lines of the spectrum.
void LignesSpectre(TEtatCurseurs& c, const TContexteCurseurs& x) {
  const TEcranOscillo& e = x.EcranO;
  const bool avecSignaux = x.DM1.ModeSpectre == 1;
  if (x.modeGL) {
    const int n = avecSignaux ? e.nbDivSpec_vS : e.nbDivSpec_v;
    c.zCVbasGL = e.zOriSpecSpecGL;
    c.zCVHautGL = e.zOriSpecSpecGL + n * e.dvSpecSpecGLLin;
    const bool lineaire = e.typeEchSPECFreqE == 0;
    const float origine = lineaire ? e.yOriSpecSpecGLLin : e.yOriSpecSpecGLLog;
    c.yCHGauGL = origine;
    c.yCHDroGL = origine - e.nbDivHO * (lineaire ? e.dvSpecSpecGLLin : e.dvSpecSpecGLLog);
  } else {
    c.yCVbas = e.yOriSpecS;
    c.yCVHaut = avecSignaux ? e.y1eO_ + e.hauGSpecc + e.mInfSpecC : e.y1eO_ + 1;
    c.xCHMin = e.x1eO_ + 1;
    c.xCHMax = e.mGauO + e.larGO - e.mDroSpecSpecLIN;
  }
}

// After an OpenGL update: the marks of the mode, then the panels and the cursor lists when the
// cursors are shown. No frame is rendered.
void RafraichitSceneGL(const TContexteCurseurs& x) {
  TSceneCurseursGL* s = x.scene;
  if (s == nullptr) return;
  const int m = x.DM1.modeGeneral;
  if (m == mgBalayage) {
    s->MAJCentragesGL();
    s->MAJPretrigX();
    s->MAJSeuilGL();
    s->MAJFront();
  } else if (m == mgXY || m == mgSpectre) {
    s->MAJCentragesGL();
  }
  if (x.curseursVisibles) {
    s->MAJPanneauX();
    s->MAJPanneauY();
    s->MAJCurseurGL(kTousLesCurseurs);
  }
}

}  // namespace

void MAJCurseurs(TEtatCurseurs& c, TContexteCurseurs& x, int priorite) {
  const int m = x.DM1.modeGeneral;
  if (m < mgBalayage || m > mgZ) return;
  // Without the OpenGL view manager the sweep's scene cannot be built: nothing changes.
  if (x.modeGL && m == mgBalayage && (x.scene == nullptr || !x.scene->vueDisponible())) return;
  switch (m) {
    case mgBalayage:
      LignesGrille(c, x);
      TCurseursTemps(c, x).MAJ(priorite);
      TCurseursTension(c, x).MAJ(priorite);
      break;
    case mgXY:
      LignesGrille(c, x);
      TCurseursTensionX(c, x).MAJ(priorite);
      TCurseursTension(c, x).MAJ(priorite);
      break;
    case mgSpectre:
      LignesSpectre(c, x);
      TCurseursFrequence(c, x).MAJ(priorite);
      TCurseursAmplitude(c, x).MAJ(priorite);
      break;
    case mgBode:
      x.DM1.modeSourisBode = ChoixDiagrammeBode(x.DM1.ModesBode, x.DM1.modeSourisBode);
      MAJCurseursBodeZ(c, x, priorite);
      break;
    default:
      x.DM1.modeSourisZ = ChoixDiagrammeZ(x.DM1.ModesZ, x.DM1.modeSourisZ);
      MAJCurseursBodeZ(c, x, priorite);
      break;
  }
  if (x.modeGL) RafraichitSceneGL(x);
}
