#include "scope/display/floating_panels.h"

#include <QWidget>

#include "scope/controls/front_panel_widgets.h"
#include "scope/display/layout_formulas.h"
#include "scope/display/resize_handling.h"
#include "scope/window/read_out_panel.h"
#include "scope/window/scope_window.h"

TImagePm* ImagePanneauLecture(QWidget* panneau) {
  auto* p = qobject_cast<TFichePanneau*>(panneau);
  return p != nullptr ? p->iPanneau : nullptr;
}

QPoint PositionInitialePanneau(const TEcranOscillo& e, int numPanneau, int largeur) {
  if (numPanneau == 0) return {e.posXO + e.mGauO, e.posYO + e.mSupO};
  return {e.posXO + e.mGauO + e.larGO - largeur - 2, e.posYO + e.mSupO - 2};
}

void EcritPanneauxLecture(TFicheOscillo_QL7_001& f) {
  if (f.EcranO == nullptr) return;
  if (f.rafraichissementO == nullptr) f.preparePDessinO();
  if (f.rafraichissementO == nullptr) return;
  TAffichageOscillo& a = f.rafraichissementO->affichage;
  a.larPannUt = f.larPannUt;
  a.hauPannUt = f.hauPannUt;
  a.etat.coDimH = f.coDimH;
  a.etat.coDimV = f.coDimV;
  a.etat.CoPE = f.CoPE;
  f.CurseursVersAffichage();
  a.ecritMesuresO();
  MontrePanneauxLecture(f);
}

void MontrePanneauxLecture(TFicheOscillo_QL7_001& f) {
  if (f.rafraichissementO == nullptr) return;
  const TAffichageOscillo& a = f.rafraichissementO->affichage;
  const std::pair<QWidget*, const QImage*> panneaux[] = {{f.FichePanneauX, &a.panneauX},
                                                        {f.FichePanneauY, &a.panneauY}};
  for (const auto& [panneau, picture] : panneaux) {
    TImagePm* image = ImagePanneauLecture(panneau);
    if (image == nullptr || picture->isNull()) continue;
    image->Picture = *picture;
    image->update();
  }
}

bool FinDispositionPanneaux(TFicheOscillo_QL7_001& f, int x1, int y1) {
  if (f.FichePanneauX == nullptr) return false;
  const TEcranOscillo& e = *f.EcranO;
  for (TFichePanneau* p : {f.FichePanneauX, f.FichePanneauY}) {
    if (p == nullptr) continue;
    const int left = PositionPanneauFlottant(p->x(), x1, f.coChTaille, e.x1eO_, e.x2eO_, f.larPannUt);
    const int top = PositionPanneauFlottant(p->y(), y1, f.coChTaille, e.y1eO_, e.y2eO_, f.hauPannUt);
    p->move(left, top);
    p->Dimensionne(f.larPannUt, f.hauPannUt, e.clEcranO);
  }
  if (!EcranEnOpenGL(f)) EcritPanneauxLecture(f);
  BaseDeTempsPourLaTaille(f);
  return true;
}
