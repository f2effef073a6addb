#include "scope/display/floating_panels.h"

#include <QWidget>

#include "scope/display/front_panel_widgets.h"
#include "scope/display/layout_formulas.h"
#include "scope/window/scope_window.h"

namespace {

const char* const kNomImagePanneau = "imagePanneauLecture";

}  // namespace

TImagePm* ImagePanneauLecture(QWidget* panneau) {
  if (panneau == nullptr) return nullptr;
  auto* image = panneau->findChild<TImagePm*>(QString::fromLatin1(kNomImagePanneau),
                                              Qt::FindDirectChildrenOnly);
  if (image == nullptr) {
    image = new TImagePm(panneau);
    image->setObjectName(QString::fromLatin1(kNomImagePanneau));
    image->show();
  }
  return image;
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

void PlacePanneauxAuPremierAffichage(TFicheOscillo_QL7_001& f) {
  if (f.EcranO == nullptr || f.larPannUt <= 0 || f.hauPannUt <= 0) return;
  const TEcranOscillo& e = *f.EcranO;
  const char* const kPlace = "panneauPlace";
  int numero = 0;
  for (QWidget* p : {f.FichePanneauX, f.FichePanneauY}) {
    const int n = numero++;
    if (p == nullptr || p->property(kPlace).toBool()) continue;
    // The X panel at the top-left corner of the grid, the Y panel at its top-right corner.
    const int left = n == 0 ? e.posXO + e.mGauO : e.posXO + e.mGauO + e.larGO - f.larPannUt - 2;
    const int top = n == 0 ? e.posYO + e.mSupO : e.posYO + e.mSupO - 2;
    p->setGeometry(left, top, f.larPannUt, f.hauPannUt);
    TImagePm* image = ImagePanneauLecture(p);
    image->setGeometry(0, 0, f.larPannUt, f.hauPannUt);
    image->NouvelleImage();
    p->setProperty(kPlace, true);
  }
}

void MontrePanneauxLecture(TFicheOscillo_QL7_001& f) {
  PlacePanneauxAuPremierAffichage(f);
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
  for (QWidget* p : {f.FichePanneauX, f.FichePanneauY}) {
    if (p == nullptr) continue;
    const int left = PositionPanneauFlottant(p->x(), x1, f.coChTaille, e.x1eO_, e.x2eO_, f.larPannUt);
    const int top = PositionPanneauFlottant(p->y(), y1, f.coChTaille, e.y1eO_, e.y2eO_, f.hauPannUt);
    p->setGeometry(left, top, f.larPannUt, f.hauPannUt);
    p->setProperty("panneauPlace", true);
    TImagePm* image = ImagePanneauLecture(p);
    image->setGeometry(0, 0, f.larPannUt, f.hauPannUt);
    image->NouvelleImage();
  }
  if (!EcranEnOpenGL(f)) EcritPanneauxLecture(f);
  const int m = f.DM1.modeGeneral;
  if (m == 0 || m == 1)
    f.setBalayageX(f.DM1.idxBalayageDo);
  else if (m == 2)
    f.setBalayageX(f.DM1.idxResSpectreDo);
  return true;
}
