#include "scope/display/floating_panels.h"

#include <QRect>
#include <QWidget>
#include <optional>

#include "scope/controls/front_panel_widgets.h"
#include "scope/display/layout_formulas.h"
#include "scope/display/resize_handling.h"
#include "scope/window/read_out_panel.h"
#include "scope/window/scope_window.h"

TImagePm* ImagePanneauLecture(QWidget* panneau) {
  auto* p = qobject_cast<TFichePanneau*>(panneau);
  return p != nullptr ? p->iPanneau : nullptr;
}

namespace {

// The plotting area of the upper diagram of the frequency column of the Bode screen, inside
// its margins (none without a gain or phase diagram).
std::optional<QRect> ZoneTraceBodeHaute(const TEcranOscillo& e) {
  if (e.modeGeneralE != mgBode || !(e.modeGainE || e.modePhaseE)) return std::nullopt;
  const int gauche = e.xeBodeGainPhaseZ1 + (e.modeGainE ? e.mGauBodeGain : e.mGauBodePhase);
  const int droite = e.xeBodeGainPhaseZ2 - (e.modeGainE ? e.mDroBodeGain : e.mDroBodePhase);
  const int haut = e.modeGainE ? e.yeBodeGain1 + e.mSupBodeGain : e.yeBodePhase1 + e.mSupBodePhase;
  const int bas = e.modeGainE ? e.yeBodeGain2 - e.mInfBodeGain : e.yeBodePhase2 - e.mInfBodePhase;
  if (droite <= gauche || bas <= haut) return std::nullopt;
  return QRect(QPoint(e.posXO + gauche, e.posYO + haut), QPoint(e.posXO + droite, e.posYO + bas));
}

}  // namespace

QPoint PositionInitialePanneau(const TEcranOscillo& e, int numPanneau, int largeur, int hauteur) {
  if (const std::optional<QRect> zone = ZoneTraceBodeHaute(e)) {
    // Clear of the frame's lines, which are up to a few pixels thick.
    constexpr int kEcart = 4;
    const QPoint coin(zone->right() - kEcart - largeur, zone->top() + kEcart);
    if (numPanneau != 0) return coin;
    if (zone->width() >= 2 * largeur + 3 * kEcart) return coin - QPoint(largeur + kEcart, 0);
    return coin + QPoint(0, hauteur + kEcart);
  }
  if (numPanneau == 0) return {e.posXO + e.mGauO, e.posYO + e.mSupO};
  return {e.posXO + e.mGauO + e.larGO - largeur - 2, e.posYO + e.mSupO - 2};
}

int DispositionPanneaux(const TEcranOscillo& e) {
  if (e.modeGeneralE != mgBode) return 0;
  return 1 + (e.modeGainE ? 1 : 0) + (e.modePhaseE ? 2 : 0) + (e.modeNyquistE ? 4 : 0) + (e.modeBlackE ? 8 : 0);
}

void SuitDispositionPanneaux(TFicheOscillo_QL7_001& f) {
  if (f.EcranO == nullptr) return;
  const int disposition = DispositionPanneaux(*f.EcranO);
  for (TFichePanneau* p : {f.FichePanneauX, f.FichePanneauY}) {
    if (p == nullptr || p->disposition == disposition) continue;
    p->disposition = disposition;
    if (!p->premierShow && p->PlaceInitiale) p->move(p->PlaceInitiale(p->numPanneau).topLeft());
  }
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
