// The scope window's screen refreshes, screen capture and the read-only switch of its typed-value
// edits. The refresh draws from the window's record and screen model; the window's state that
// the drawing reads is handed over before each refresh, and the finished layers come back into
// the window's screen image and bitmaps.
#include "scope/acquisition/window_screen_refresh.h"

#include "devices/unit/acquisition_unit.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/display/floating_panels.h"
#include "scope/screen/label_texts.h"
#include "scope/window/scope_window.h"
#include "scope/window/read_out_panel.h"

namespace {

// The window's refresh, made at its first use once the screen model exists (nullptr before).
TRafraichissementOscillo* RafraichissementFenetre(TFicheOscillo_QL7_001& f) {
  if (f.EcranO == nullptr) return nullptr;
  if (f.rafraichissementO == nullptr) f.preparePDessinO();
  TRafraichissementOscillo& r = *f.rafraichissementO;
  r.ecranGDI.modeGL = EcranEnOpenGL(f);
  r.ecranGDI.nbCnxActifsSpec = f.nbCnxActifsSpec;
  r.ecranGDI.DessinerCourbesModeSpectre = DessinerCourbesSpectre(f);
  r.affichage.etat.modePE = f.modePE;
  r.affichage.etat.TypeDecl = f.TypeDecl;
  f.CurseursVersAffichage();
  if (f.larPannUt > 0 && f.hauPannUt > 0) {
    r.affichage.larPannUt = f.larPannUt;
    r.affichage.hauPannUt = f.hauPannUt;
  }
  EtatMarquesEcran(f, r.affichage.etat);
  return &r;
}

// The finished GDI screen into the window: its layers, the screen image repainted at once (the
// loop draws without going back to the event loop) and, with the cursors, both read-out panels.
void MontreEcranGDI(TFicheOscillo_QL7_001& f, const TEcranGDI& e) {
  if (e.modeGL) return;
  f.bmEcran0X = e.bmEcran0X;
  f.bmEcranX = e.bmEcranX;
  f.bmEcran1 = e.bmEcran1;
  if (f.iEcran != nullptr) {
    f.iEcran->Picture = e.iEcran;
    f.iEcran->repaint();
  }
  if (f.curseursVisibles && f.DM1.modeGeneral >= mgBalayage && f.DM1.modeGeneral <= mgSpectre) {
    for (QWidget* panneau : {f.FichePanneauX, f.FichePanneauY})
      if (panneau != nullptr) panneau->show();
    // On the XY and spectrum screens the panels keep off their texts and, where they can, the
    // figure, the bars and the signals.
    if (f.DM1.modeGeneral == mgXY || f.DM1.modeGeneral == mgSpectre) {
      std::vector<QRect> textes = e.textesFond;
      textes.insert(textes.end(), e.textesCourbes.begin(), e.textesCourbes.end());
      PlacePanneauxLecture(f, textes, e.bmEcran0X, e.bmEcranX);
    }
    MontrePanneauxLecture(f);
  }
}

}  // namespace

void EtatMarquesEcran(TFicheOscillo_QL7_001& f, TEtatOscillo& etat) {
  etat.clsV.assign(f.clsV.begin(), f.clsV.end());
  // The scale labels give each channel's present sensitivity over its vernier, also when they
  // were chosen with the scope stopped.
  etat.sensibilites.assign(f.sensX.begin(), f.sensX.end());
  etat.coDecalSens.assign(f.coDecalSens.begin(), f.coDecalSens.end());
  etat.CnxDansVM.assign(f.CnxDansVM.begin(), f.CnxDansVM.end());
  const int canal = f.declenchement.canalSynchro;
  etat.canalSynchro = canal;
  // The marks stand on the trigger channel's scale: its series in the record, none (no marks)
  // while that channel is not measured.
  etat.canalSynchroVA = canal >= 0 && canal < 4 ? f.CnxDansVM[static_cast<std::size_t>(canal)] : -1;
  etat.tPretrigApp = f.baseTemps.pretrig.tPretrigApp;
  etat.modeBalayage = f.baseTemps.modeBalayage;
  etat.coDiv = f.reglages.coDiv;
  etat.vSeuilDecl = f.QL7 != nullptr ? f.QL7->vSeuilDecl : 0.0f;
  if (f.acquisitionX != nullptr) {
    etat.SeuilChange = f.acquisitionX->moteur.SeuilChange;
    etat.NouvVSeuil = f.acquisitionX->dispatcheur.NouvVSeuil;
  }
}

bool DessinerCourbesSpectre(const TFicheOscillo_QL7_001& f) {
  return f.acquisitionX == nullptr || f.acquisitionX->moteur.DessinerCourbesModeSpectre;
}

bool EcranEnOpenGL(TFicheOscillo_QL7_001& f) {
  return f.barre().registre.modeGL && f.rafraichissementO != nullptr &&
         static_cast<bool>(f.rafraichissementO->ecranGDI.gl.dessineGL);
}

void ChoisitDessinVMO(TFicheOscillo_QL7_001& f) {
  if (f.EcranO != nullptr && f.rafraichissementO != nullptr)
    f.rafraichissementO->affichage.setModeDessinVMO(*f.EcranO, f.DM1, f.DM1.trame, EcranEnOpenGL(f));
}

void TFicheOscillo_QL7_001::preparePDessinO() {
  if (EcranO == nullptr) return;
  if (rafraichissementO == nullptr) rafraichissementO = std::make_unique<TRafraichissementOscillo>(*EcranO, DM1);
  rafraichissementO->affichage.preparePDessinO();
}

namespace {

// The analysers' screens are drawn by their own displays (GDI): the refresh of the sweep, XY
// and spectrum layers would show a stale picture there.
bool EcranDesAnalyseurs(TFicheOscillo_QL7_001& f) {
  const int m = f.DM1.modeGeneral;
  if ((m != mgBode && m != mgZ) || f.analyseBodeZ == nullptr || EcranEnOpenGL(f)) return false;
  if (m == mgBode) f.analyseBodeZ->dessineBode();
  else f.analyseBodeZ->DessineZ();
  return true;
}

}  // namespace

void TFicheOscillo_QL7_001::dessinNormalEcran(bool avecBase) {
  if (EcranDesAnalyseurs(*this)) return;
  TRafraichissementOscillo* r = RafraichissementFenetre(*this);
  if (r == nullptr) return;
  r->ecranGDI.dessinNormalEcran(avecBase);
  MontreEcranGDI(*this, r->ecranGDI);
}

void PrepareCalqueCourbes(TFicheOscillo_QL7_001& f) {
  TRafraichissementOscillo* r = RafraichissementFenetre(f);
  if (r == nullptr || f.QL7 == nullptr) return;
  const TCentrale& unite = *f.QL7;
  TAffichageOscillo& affichage = r->affichage;
  r->ecranGDI.prepareCalqueCourbes([&](platform::TCanvas& c) { affichage.ecritParametresTechniques(c, unite); });
}

void TFicheOscillo_QL7_001::dessinEffacementEcran() {
  if (EcranDesAnalyseurs(*this)) return;
  TRafraichissementOscillo* r = RafraichissementFenetre(*this);
  if (r == nullptr) return;
  r->ecranGDI.dessinEffacementEcran();
  MontreEcranGDI(*this, r->ecranGDI);
}

void TFicheOscillo_QL7_001::MAJCourbesGL(bool avecMarques) {
  if (!EcranEnOpenGL(*this) || sceneCurseursGL == nullptr) return;
  const bool balXY = DM1.modeGeneral == mgBalayage || DM1.modeGeneral == mgXY;
  if (balXY && acquisitionX != nullptr && acquisitionX->moteur.aec) return;
  sceneCurseursGL->MAJCourbesGL();
  if (avecMarques && DM1.modeGeneral == mgBalayage) {
    sceneCurseursGL->MAJPretrigX();
    sceneCurseursGL->MAJSeuilGL();
  }
}

void TFicheOscillo_QL7_001::captureEcran() {
  TRafraichissementOscillo* r = RafraichissementFenetre(*this);
  if (r == nullptr) return;
  const bool copie = !r->ecranGDI.translationEnCours;
  // The window's copy is the refresh's own: let go of it, so that the refresh can write the new
  // capture into the same picture (it comes back just below).
  if (r->ecranGDI.captureDispo && bmCapEcran.constBits() == r->ecranGDI.bmCapEcran.constBits()) bmCapEcran = QImage();
  r->ecranGDI.captureEcran();
  if (r->ecranGDI.captureDispo) bmCapEcran = r->ecranGDI.bmCapEcran;
  // The loop clears its flag whenever a frame starts or a request is served; a new copy of
  // the finished screen sets it again.
  if (copie && r->ecranGDI.captureDispo && acquisitionX != nullptr) acquisitionX->moteur.captureDispo = true;
}

void TFicheOscillo_QL7_001::activationEdits(bool active1) {
  for (TEditPm* edit : {EditUSeuilDecl, EditPreTrig, EditBodeFreqMin, EditBodeFreqmax})
    if (edit != nullptr) edit->setReadOnly(!active1);
}

void TFicheOscillo_QL7_001::afficheInfoX() {
  // The sweep speed is the one the screen drawing works with.
  const TRafraichissementOscillo* r = RafraichissementFenetre(*this);
  const QString texte = TexteInfoX(DM1, r != nullptr ? r->affichage.etat.modeBalayage : 1);
  if (lien.captionBarre) lien.captionBarre(texte);
}
