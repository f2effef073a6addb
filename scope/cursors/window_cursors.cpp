// The scope window's measuring cursors: its entry points into the cursor code, the uncertainties
// the read-outs use, the display's copy of the cursors and the cursor button.
#include <QAction>
#include <algorithm>

#include "devices/unit/acquisition_unit.h"
#include "foundation/catalogue.h"
#include "foundation/numbers.h"
#include "foundation/rounding.h"
#include "scope/acquisition/window_screen_refresh.h"
#include "scope/cursors/cursor_update.h"
#include "scope/display/floating_panels.h"
#include "scope/window/scope_window.h"
#include "scope/window/read_out_panel.h"

namespace {

// The reading uncertainties of a time on the sweep screen (the larger of 1e-7 s and one
// pixel's worth) and of a frequency on the spectrum's linear axis (the spectrum settings'),
// each rounded up to one significant digit. They follow the time base, the spectrum scale and
// the screen, so they are taken again at every update.
void MAJIncertitudes(TFicheOscillo_QL7_001& f) {
  const TEcranOscillo& e = *f.EcranO;
  float t = static_cast<float>(MaxReel(1e-7, f.DM1.balayageDo / e.ppdOh));
  ArrondiIncertitude(t);
  f.incertT = t;
  f.MAJIncertitudeFreqSpec();
}

}  // namespace

TTransformationsOscillo TFicheOscillo_QL7_001::Transformations() const { return {*EcranO, DM1, *this}; }

TConvertisseursGL TFicheOscillo_QL7_001::ConvertisseursGL() const {
  return {*EcranO, DM1, *this, echAAA, reglages.coDiv};
}

void TFicheOscillo_QL7_001::PositionnementInitialCurseurs() {
  if (EcranO == nullptr) return;
  ::PositionnementInitialCurseurs(*this, *EcranO);
  CurseursVersAffichage();
}

void TFicheOscillo_QL7_001::MAJCurseurs() { MAJCurseurs(0); }

TContexteCurseurs TFicheOscillo_QL7_001::ContexteCurseurs() {
  TContexteCurseurs x(DM1, *EcranO, *this);
  x.canalQuadrilleeBalPhys = quadrillage.canalQuadrilleeBalPhys;
  x.canalQuadrilleeXYPhys = quadrillage.canalQuadrilleeXYPhys;
  x.uniteCursH = quadrillage.uniteCursH;
  // The live screen: OpenGL once the window shows an OpenGL frame, else the GDI screen.
  x.modeGL = EcranEnOpenGL(*this);
  x.curseursVisibles = curseursVisibles;
  x.echAAA = echAAA;
  x.coDiv = reglages.coDiv;
  x.scene = sceneCurseursGL;
  x.incertFreqSpec = incertFreqSpec;
  return x;
}

void TFicheOscillo_QL7_001::MAJCurseurs(int priorite) {
  if (EcranO == nullptr) return;
  MAJIncertitudes(*this);
  TContexteCurseurs x = ContexteCurseurs();
  ::MAJCurseurs(*this, x, priorite);
  CurseursVersAffichage();
}

void TFicheOscillo_QL7_001::CurseursVersAffichage() {
  if (rafraichissementO == nullptr) return;
  TCurseursOscillo& c = rafraichissementO->affichage.curseurs;
  static_cast<TEtatCurseurs&>(c) = *this;
  c.curseursVisibles = curseursVisibles;
  c.canalQuadrilleeBalPhys = quadrillage.canalQuadrilleeBalPhys;
  c.canalQuadrilleeXYPhys = quadrillage.canalQuadrilleeXYPhys;
  c.CanalQuadrilleeSpectrePhys = CanalQuadrilleeSpectrePhys;
  c.CanalAbsPhys = CanalAbsPhys;
  // The read-outs' titles name the channels as the unit does, shortly.
  std::vector<QString>& noms = rafraichissementO->affichage.etat.nomsVoies;
  noms.assign(clsV.size(), QString());
  if (QL7 != nullptr)
    for (std::size_t v = 0; v < noms.size(); ++v) noms[v] = QL7->getIntituleVoieSimplifie(static_cast<int>(v));
}

void TFicheOscillo_QL7_001::setCurseursVisibles(bool visibles, bool enAcquisition) {
  curseursVisibles = visibles;
  if (MICCurseurs != nullptr) MICCurseurs->setText(TextesUI[visibles ? 144 : 145]);
  const bool gl = EcranEnOpenGL(*this);
  const int m = DM1.modeGeneral;
  const auto panneaux = {FichePanneauX, FichePanneauY};
  if (visibles || enAcquisition) MAJCurseurs(0);
  if (gl) {
    if (!enAcquisition && sceneCurseursGL != nullptr) sceneCurseursGL->dessineGL();
  } else if (visibles) {
    for (QWidget* p : panneaux)
      if (p != nullptr) p->show();
    if (enAcquisition && (m == mgBalayage || m == mgXY))
      setCanalQuadrille(m == mgBalayage ? quadrillage.canalQuadrilleeBalPhys : quadrillage.canalQuadrilleeXYPhys);
    EcritPanneauxLecture(*this);
  } else {
    for (QWidget* p : panneaux)
      if (p != nullptr) p->hide();
    if (enAcquisition) setCanalQuadrille(0);
    bmEcran1 = bmEcranX;
    if (iEcran != nullptr) {
      iEcran->Picture = bmEcranX;
      iEcran->repaint();
    }
  }
  if (!enAcquisition) {
    dessinNormalEcran(false);
  } else {
    typeSortieMP = TCodeSortie::Aucun;
    sortieBoucleX = false;
  }
  DessineCaptionsGBVoies(-1);
}
