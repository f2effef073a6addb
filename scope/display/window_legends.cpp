/*
 * Copies the window's channel settings, colours and value rows into the legend model of the screen
 * display, has the display draw one image per usable channel, then hands the results to the
 * window's legend widgets. Data goes one way through that shared model, so a later change in the
 * window shows only after another call.
 */
#include "scope/display/window_legends.h"

#include <algorithm>

#include "devices/unit/acquisition_unit.h"
#include "foundation/catalogue.h"
#include "scope/display/window_texts.h"
#include "scope/window/scope_window.h"

void dessineLegendesO(TFicheOscillo_QL7_001& f) {
  if (f.EcranO == nullptr || f.iLegendes[0] == nullptr) return;
  if (f.rafraichissementO == nullptr) f.preparePDessinO();
  if (f.rafraichissementO == nullptr) return;
  TAffichageOscillo& a = f.rafraichissementO->affichage;
  TLegendesVoies& L = a.legendes;
  // Without a unit the count is 0: both lists become empty and no legend widget is touched.
  const int n = f.QL7 != nullptr ? std::clamp(f.QL7->nbCanauxUt, 0, 4) : 0;
  // Legend 0 sets the size for them all. The floor of 1 pixel matters because a QImage of zero
  // width or height is null and cannot be painted on.
  const int W = std::max(f.iLegendes[0]->width(), 1), H = std::max(f.iLegendes[0]->height(), 1);
  L.iLegendes.assign(static_cast<std::size_t>(n), QImage(W, H, QImage::Format_RGB32));
  const TCouleursOscillo& c = f.look.couleurs;
  L.couleursGroupes.assign(static_cast<std::size_t>(n), c.clRG);
  const TLignesVCA& lignes = f.look.lignesVCA;
  L.nbVCA = lignes.nbVCA;
  for (std::size_t i = 0; i < 4; ++i) {
    L.idxVCA[i] = lignes.idxVCA[i];
    const TRectVCA& r = f.look.RectVCA[i];
    L.RectVCA[i] = TRect{r.Left, r.Top, r.Right, r.Bottom};
    L.labelsVCA[i] = LabelVCA(static_cast<int>(i));
  }
  L.optionAffichageV_Moy = f.reglages.optionAffichageV_Moy;
  L.optionAffichageV_Eff = f.reglages.optionAffichageV_Eff;
  L.optionAffichageFrequence = f.reglages.optionAffichageFrequence;
  L.optionAffichagePhase = f.reglages.optionAffichagePhase;
  L.CAOsc.assign(f.CAOsc.begin(), f.CAOsc.end());
  L.CASpectre.assign(f.CASpectre.begin(), f.CASpectre.end());
  L.CnxDansVMS.assign(f.CnxDansVMS.begin(), f.CnxDansVMS.end());
  L.clBoutonDown = c.clBoutonDown;
  L.JCLLAbels = c.JeuCl.JCLLAbels;
  L.JCLTexteActif = c.JeuCl.JCLTexteActif;
  L.JCLTexteDown = c.JeuCl.JCLTexteDown;
  L.style = StyleFaces(f);
  // The drawing call below takes no arguments, so this state has to be in place before it.
  a.etat.clsV.assign(f.clsV.begin(), f.clsV.end());
  a.etat.CnxDansVM.assign(f.CnxDansVM.begin(), f.CnxDansVM.end());
  a.etat.coDimH = f.coDimH;
  a.etat.coDimV = f.coDimV;
  a.dessineLegendesO();
  for (int q = 0; q < n && q < static_cast<int>(L.iLegendes.size()); ++q) {
    TImagePm* image = f.iLegendes[static_cast<std::size_t>(q)];
    if (image == nullptr) continue;
    image->Picture = L.iLegendes[static_cast<std::size_t>(q)];
    image->update();
  }
}
