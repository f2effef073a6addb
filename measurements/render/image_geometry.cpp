/*
 * Works out the saved image's sizes in a single downward pass: the screen model is rescaled, the
 * font height derived from it, the title, screen and sensitivity bands stacked, and a reduced
 * preview fitted into the graph image. Each step reads values set by the ones before it, so the
 * order cannot be changed freely. The finished page then goes to DisposeLegendes, which places the
 * legends on it. A separate function picks the uncovered part of the graph image that a preview
 * should use.
 */
#include "measurements/render/image_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "measurements/render/legend_layout.h"
#include "platform/numerics.h"

namespace {

int ArrondiImage(double x) { return platform::Round32(static_cast<long double>(x)); }

}  // namespace

int HauteurPolicePage(float ppdOv, int fzEnrOsc) {
  // With ppdOv at 90 and a stored height of -15, 90 / 3 * -15 / 15 gives -30, and abs makes it 30.
  return std::abs(ArrondiImage(static_cast<double>(ppdOv) / 3 * fzEnrOsc / 15));
}

void PrepareDessinBMEIEnrOsc(TDonnees& dm, TEcranOscillo& e, const TOptionsImage& o, int fzEnrOsc, QSize iGrapheE,
                             TMesuresTexte& m, TMiseEnPage& p) {
  const int mode = dm.modeGeneral;
  p.ep1X = o.RGEnrEpaisseur + 1;
  e.bd = o.CBEnrAffCadre ? 1 : 0;
  const auto P = static_cast<float>(o.TBEnrEchelle);
  switch (mode) {
    case 0:
    case 1: e.dimensionnementOX(e.nbDivVO, e.nbDivHO, P, P); break;
    case 2: e.dimensionnementSpectreOX(e.nbDivVO, e.nbDivHO, P, P); break;
    case 3: e.redimensionnementOBode(o.TBTailleOscBode); break;
    case 4: e.redimensionnementOZ(o.TBTailleOscBode); break;
    default: break;
  }
  if (mode >= 0 && mode <= 4) p.hauteurPolice = HauteurPolicePage(e.ppdOv, fzEnrOsc);
  // Must come before the measurements below: the title band, the centring column and the label
  // boxes all take their size from this font height.
  m.hauteurPolice(p.hauteurPolice);

  p.sTitreOsc = o.EditEnrTitreX;
  const int th = m.hauteur(p.sTitreOsc);
  const bool titre = o.CBEnrAffTitre && !p.sTitreOsc.isEmpty();
  p.yTitre = 0;
  p.hTitre = titre ? ArrondiImage(th * static_cast<double>(coFontX)) : 0;

  const int wM = m.largeur(QStringLiteral("M")) * dm.maxEntetesX;
  auto bande = [&](const std::vector<TElementCoche>& liste) {
    p.nbCoches = NombreCoches(liste);
    // The previous preparation's reduction (0 on a fresh window); a ratio that is not a number
    // counts as 0.
    const float co = std::isfinite(p.coRedEnrOsc) ? p.coRedEnrOsc : 0.0f;
    // Ticked entries count two to a row: with th = 20 and 3 entries, 28 * ((3 + 1) / 2) = 56, plus
    // 10, the rounded reduction and 1.
    p.hSensibs = p.nbCoches < 1 ? 0 : ArrondiImage(th * static_cast<double>(coFontX)) * ((p.nbCoches + 1) / 2) + 10 + ArrondiImage(co) + 1;
  };
  if (mode == 0 || mode == 1) {
    bande(o.CLBEnrSensBalX);
    p.lCentragesX = o.CBEnrCentrage ? 3 * p.ep1X + wM : 0;
  } else if (mode == 2) {
    bande(o.CLBEnrSensSpectreX);
    p.lCentragesX = 0;
  } else if (mode == 3 || mode == 4) {
    p.hSensibs = 0;
    p.lCentragesX = 0;
  }

  p.larEnrOsc = e.larTO + p.lCentragesX;
  p.hauEnrOsc = p.yTitre + p.hTitre + e.hauTO + p.hSensibs + p.ep1X;
  p.bmEI = QSize(p.larEnrOsc, p.hauEnrOsc);

  e.posYO = titre ? p.yTitre + p.hTitre : 0;
  e.posXO = 0;
  p.y0leg = p.yTitre + p.hTitre + e.hauTO;
  p.x0leg = p.larEnrOsc / 20;
  p.xtC1 = e.larTO + 2 * p.ep1X;
  p.xtC0 = e.x2eO_ + p.ep1X + 2;

  // The preview: the image at its own size when it fits (up to 0.1 % more), else reduced to the
  // graph image with its proportions.
  const int W = iGrapheE.width(), H = iGrapheE.height();
  p.larDApEnr = W;
  // The width is tried first and the height takes over only if it overflows. A 1000 x 500 image in
  // a 400 x 300 graph gives 400 x 200 and a reduction of 2.5; in a 400 x 100 graph it gives 200 x
  // 100 and 5.
  p.hauDApEnr = ArrondiImage(static_cast<double>(p.larDApEnr) * p.hauEnrOsc / p.larEnrOsc);
  if (H < p.hauDApEnr) {
    p.hauDApEnr = H;
    p.larDApEnr = ArrondiImage(static_cast<double>(p.hauDApEnr) * p.larEnrOsc / p.hauEnrOsc);
  }
  p.coRedEnrOsc = static_cast<float>(static_cast<double>(p.larEnrOsc) / p.larDApEnr);
  // An image or a graph image without size has no ratio: it is shown at its own size.
  const bool sansRapport = !std::isfinite(p.coRedEnrOsc) || p.coRedEnrOsc <= 0 || p.larDApEnr <= 0 || p.hauDApEnr <= 0;
  if (!sansRapport && p.coRedEnrOsc > 1.001f) {
    const int gauche = (W - p.larDApEnr) / 2, haut = (H - p.hauDApEnr) / 2;
    p.rectDApercu = {gauche, haut, gauche + p.larDApEnr - 1, haut + p.hauDApEnr - 1};
    p.bmApercuInterX = QSize(W, H);
  } else {
    p.larDApEnr = p.larEnrOsc;
    p.hauDApEnr = p.hauEnrOsc;
    p.coRedEnrOsc = 1.0f;
    const int gauche = (W - p.larEnrOsc) / 2, haut = (H - p.hauEnrOsc) / 2;
    p.rectDApercu = {gauche, haut, gauche + p.larEnrOsc - 1, haut + p.hauEnrOsc - 1};
    p.bmApercuInterX = QSize(p.larEnrOsc, p.hauEnrOsc);
  }

  // Runs after the preview is settled, because the legend rectangles depend on the image size, the
  // reduction and the corner of rectDApercu.
  DisposeLegendes(dm, e, p, m, TPageLegendes::Image);
  p.bmEITitre = QSize(p.larEnrOsc, p.hTitre + p.yTitre);
}

QSize ZoneApercuLibre(QSize graphe, const QRect& couvert, QSize image) {
  if (!couvert.intersects(QRect(QPoint(0, 0), graphe)) || image.isEmpty()) return graphe;
  const auto echelle = [&image](QSize zone) {
    // Capped at 1 because a preview is not enlarged; two bands that both hold the full image
    // therefore tie, and the tie goes to the upper one.
    return std::min({1.0, static_cast<double>(zone.width()) / image.width(),
                     static_cast<double>(zone.height()) / image.height()});
  };
  const QSize dessus(graphe.width(), std::clamp(couvert.top(), 0, graphe.height()));
  const QSize gauche(std::clamp(couvert.left(), 0, graphe.width()), graphe.height());
  const QSize meilleure = echelle(dessus) >= echelle(gauche) ? dessus : gauche;
  // For an 800 x 600 graph and image with a window whose corner is at (200, 400), the upper band
  // scores 0.67 and the left one 0.25; 0.67 is at least half of 1, so the upper band is returned.
  return echelle(meilleure) >= 0.5 * echelle(graphe) ? meilleure : graphe;
}
