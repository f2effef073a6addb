// The scope window's layout and look: where the front-panel controls sit, their faces, and
// which of them are active.
#include <QApplication>

#include "devices/unit/acquisition_unit.h"
#include "scope/screen/button_faces.h"
#include "scope/window/scope_window.h"

namespace {

// Lays the buttons of one parent out in rows from (x, y), `parLigne` per row.
void RangeBoutons(const std::vector<TSpeedButtonWidget*>& boutons, int x, int y, int cote,
                  int parLigne) {
  for (std::size_t k = 0; k < boutons.size(); ++k) {
    const int col = static_cast<int>(k) % parLigne;
    const int lig = static_cast<int>(k) / parLigne;
    boutons[k]->setGeometry(x + col * (cote + 2), y + lig * (cote + 2), cote, cote);
  }
}

}  // namespace

void TFicheOscillo_QL7_001::DimensionnementGeneral(bool /*pleinEcran*/) {
  const int W = width();
  const int H = height();
  const int titre = PanelTitreOscilloX->height();
  const int larPanneau = std::max(200, W * 38 / 100);
  const int larEcran = W - larPanneau;
  PanelTitreOscilloX->setGeometry(0, 0, W, titre);
  pEcran2->setGeometry(0, titre, larEcran, H - titre);
  iEcran->setGeometry(0, 0, pEcran2->width(), pEcran2->height());
  if (ficheEcran != nullptr) ficheEcran->setGeometry(iEcran->geometry());
  const int x0 = larEcran;
  const int hauteurVoies = (H - titre) * 45 / 100;
  SBVoies->setGeometry(x0, titre, larPanneau, hauteurVoies);
  const int n = QL7 != nullptr ? std::clamp(QL7->nbCanauxUt, 1, 4) : 2;
  const int largeurVoie = larPanneau / n;
  const int cote = std::max(12, std::min(22, largeurVoie / 8));
  for (int i = 0; i < 4; ++i) {
    TGroupBoxPm* gb = gbVoies[i];
    gb->setVisible(i < n);
    gb->setGeometry(i * largeurVoie, 0, largeurVoie - 2, hauteurVoies);
    iTitreGBVoies[i]->setGeometry(4, 4, largeurVoie - 10, cote);
    std::vector<TSpeedButtonWidget*> ligne{SBVoiesActives[i], SBModeDiff[i], SBInversion[i], SBDecal[i]};
    RangeBoutons(ligne, 4, 8 + cote, cote, 4);
    std::vector<TSpeedButtonWidget*> filtres(SBFiltre[i].begin(), SBFiltre[i].end());
    RangeBoutons(filtres, 4, 10 + 2 * cote, cote, 4);
    LbSens[i]->move(4, 12 + 3 * cote);
    RangeBoutons(sbSens[i], 4, 14 + 3 * cote + LbSens[i]->height(), cote, 3);
    const int xb = largeurVoie - 2 * cote - 8;
    TBPosition[i]->setGeometry(xb, 8 + cote, cote, hauteurVoies / 2);
    TBdecal[i]->setGeometry(xb + cote + 2, 8 + cote, cote, hauteurVoies / 2);
    const int yb = 12 + cote + hauteurVoies / 2;
    std::vector<TSpeedButtonWidget*> pos{bbPos1DH[i], bbPos02DH[i], bbPosCentrage[i], bbPos02DB[i], bbPos1DB[i]};
    RangeBoutons(pos, xb - cote, yb, cote, 5);
    iLegendes[i]->setGeometry(4, hauteurVoies - cote - 6, largeurVoie - 10, cote);
    LDecalSensX1[i]->move(xb + cote + 2 - LDecalSensX1[i]->width() / 2, yb + cote + 2);
    LdecalSensX25[i]->move(xb + cote + 2 - LdecalSensX25[i]->width() / 2, 8 + cote - LdecalSensX25[i]->height());
    LDecalSensX1[i]->setVisible(decalSensActif[static_cast<std::size_t>(i)]);
    LdecalSensX25[i]->setVisible(decalSensActif[static_cast<std::size_t>(i)]);
  }
  int y = titre + hauteurVoies;
  const int reste = H - y;
  const auto place = [&](TPanelPm* p, int hauteur) {
    p->setGeometry(x0, y, larPanneau, hauteur);
    y += hauteur;
  };
  place(PanelTemps_, reste * 30 / 100);
  place(PanelDeclenchement, reste * 25 / 100);
  place(PanelMode, reste * 30 / 100);
  place(PanelGestionMesures, H - y);
  PanelSpectre_->setGeometry(PanelTemps_->geometry());
  PanelBode->setGeometry(PanelTemps_->geometry());
  PanelZ->setGeometry(PanelTemps_->geometry());
  PanelSensibilites->setGeometry(SBVoies->geometry());
  PanelSensibilites->hide();
  PanelSpectre_->hide();
  RangeBoutons(SBBals1, 4, 24, cote, std::max(1, (larPanneau - 8) / (cote + 2)));
  for (TSpeedButtonWidget* b : SBDureesXY) b->hide();
  SBDecalBal->setGeometry(4, PanelTemps_->height() - cote - 4, cote, cote);
  TBDecalBAL->setGeometry(cote + 8, PanelTemps_->height() - cote - 4, larPanneau / 2, cote);
  std::vector<TSpeedButtonWidget*> decl{SBSynchroAuto, SBSynchroSeuil, SBSynchroExt, SBMontant, SBDescendant};
  RangeBoutons(decl, 4, 20, cote, 5);
  std::vector<TSpeedButtonWidget*> voiesSynchro(SBVoiesSynchro.begin(), SBVoiesSynchro.end());
  RangeBoutons(voiesSynchro, 4, 24 + cote, cote, 4);
  std::vector<TSpeedButtonWidget*> seuils{bbSeuil10DPlus, bbSeuil01DPlus, bbSeuilCentre, bbSeuil01DMoins, bbSeuil10DMoins};
  RangeBoutons(seuils, 4, 28 + 2 * cote, cote, 5);
  TBUSeuilX->setGeometry(larPanneau - cote - 6, 4, cote, PanelDeclenchement->height() - 8);
  TBPretrig->setGeometry(4, 32 + 3 * cote, larPanneau / 2, cote);
  EditUSeuilDecl->setGeometry(larPanneau / 2 + 8, 20, larPanneau / 3, cote);
  EditPreTrig->setGeometry(larPanneau / 2 + 8, 32 + 3 * cote, larPanneau / 4, cote);
  LTrig->move(larPanneau - 3 * cote, 4);
  std::vector<TSpeedButtonWidget*> modes{SBBalayage, SBXY, SBSpectre, SBBode, SBZ, SBModePermanent, SBMonocoup};
  RangeBoutons(modes, 4, 24, cote, 7);
  std::vector<TSpeedButtonWidget*> mesures{SBMemoriser, SBAjouterCourbes_, SBCurseurs, SBGererMesures,
                                           SBReglagePrecedent, SBReglageSuivant};
  RangeBoutons(mesures, 4, 8, cote, 6);
}

void TFicheOscillo_QL7_001::dessineTousSB() {
  platform::TFont police;
  police.Name = QStringLiteral("Arial");
  police.Height = -9;
  for (TSpeedButtonWidget* b : TousLesSB()) {
    b->Width = b->width();
    b->Height = b->height();
    PrepareGlyphe4Etats(*b);
    HabilleBouton(*b, 0xE0E0E0, 0xC8C8C8, 0x9A9A9A, 0x202020, 0x808080, 0x000000, 0, 1,
                  b->Caption, police, 0);
    b->update();
  }
}

void TFicheOscillo_QL7_001::ActiveComposantsSynchro(bool actif) {
  for (TSpeedButtonWidget* b : SBVoiesSynchro) {
    if (b != nullptr) b->setEnabled(actif);
  }
}

void TFicheOscillo_QL7_001::ActiveTousComposants(bool actif, bool /*tout*/) {
  for (TPanelPm* p : {PanelMode, PanelTemps_, PanelDeclenchement, PanelGestionMesures,
                      PanelSpectre_, PanelBode, PanelZ}) {
    p->setEnabled(actif);
  }
  SBVoies->setEnabled(actif);
}
