#include "measurements/window/legend_spacing.h"

#include <QImage>
#include <QRect>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>

#include "measurements/render/image_geometry.h"
#include "measurements/render/legend_placement.h"
#include "measurements/render/legend_texts.h"
#include "measurements/render/text_metrics.h"
#include "platform/canvas/canvas.h"
#include "scope/cursors/coordinate_transforms.h"

namespace {

// A label box to keep apart: the legend measured with its anchor in pixels, the side it leaves
// its place for (1 down, -1 up: pixels grow downwards) and what stores its new row.
struct TBoiteAEcarter {
  TLegendeB mesuree;
  int sens = -1;
  std::function<void(int)> range;
};

// The boxes are measured as the pages draw them with their first font (a text a third of a
// division high).
class TMesuresPremierePolice {
 public:
  explicit TMesuresPremierePolice(const TEcranOscillo& e) {
    constexpr int kPolicePremiere = 15;  // the pages' font as the window starts with it
    mesures_.hauteurPolice(std::max(HauteurPolicePage(e.ppdOv, kPolicePremiere), 1));
  }
  TLegendeB mesure(const QString& entete, QPoint ancre) {
    TLegendeB l;
    PoseLegende(l, entete, mesures_, ancre, {});
    return l;
  }

 private:
  QImage feuille_{1, 1, QImage::Format_RGB32};
  platform::TCanvas canvas_{&feuille_};
  TMesuresCanvas mesures_{canvas_};
};

// In their order, a box that overlaps one placed before it moves up or down to the nearest row
// where it overlaps none and stays within the rows haut..bas: such a row has it just above or just
// below a box placed before it. Its own side first, the other side only when its side has no room;
// its new row is stored. A box that finds no free row stays.
void Ecarte(std::vector<TBoiteAEcarter>& boites, int haut, int bas) {
  if (boites.size() < 2) return;
  constexpr int kMarge = 2;
  std::vector<QRect> posees;
  for (TBoiteAEcarter& b : boites) {
    const int y0 = b.mesuree.yCeOsc;
    const TRect r = BoiteLegende(b.mesuree);
    const QRect r0 = QRect(QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom)).adjusted(-kMarge, -kMarge, kMarge, kMarge);
    auto a = [&](int y) { return r0.translated(0, y - y0); };
    auto libre = [&](const QRect& q) {
      return std::none_of(posees.begin(), posees.end(), [&](const QRect& p) { return p.intersects(q); });
    };
    int y = y0;
    if (!libre(r0)) {
      std::optional<int> meilleur;
      auto mieux = [&](int c) {
        if (!meilleur) return true;
        const bool cote = (c - y0) * b.sens > 0, coteMeilleur = (*meilleur - y0) * b.sens > 0;
        if (cote != coteMeilleur) return cote;
        return std::abs(c - y0) < std::abs(*meilleur - y0);
      };
      for (const QRect& p : posees) {
        if (p.right() < r0.left() || p.left() > r0.right()) continue;  // not in its columns
        for (const int c : {y0 + p.top() - 1 - r0.bottom(), y0 + p.bottom() + 1 - r0.top()}) {
          const QRect q = a(c);
          if (q.top() >= haut && q.bottom() <= bas && libre(q) && mieux(c)) meilleur = c;
        }
      }
      if (meilleur) y = *meilleur;
    }
    if (y != y0) b.range(y);
    posees.push_back(a(y));
  }
}

// The box of a Bode or impedance legend in the scale slot `k`: its stored place through the
// diagram's transforms, and back into its stored ordinate when it moves. Its label stands above
// its point, so it moves up first.
template <typename X, typename Y, typename Valeur>
TBoiteAEcarter BoiteB(TMesuresPremierePolice& m, TLegendeB& l, const QString& entete, std::size_t k, X x, Y y,
                      Valeur valeur) {
  TBoiteAEcarter b;
  b.mesuree = m.mesure(entete, {x(l.xCL[k]), y(l.yCL[k])});
  b.sens = -1;
  b.range = [&l, k, valeur](int rangee) { l.yCL[k] = valeur(static_cast<float>(rangee)); };
  return b;
}

}  // namespace

void EcarteBoitesBalayage(TDonnees& dm, const TEcranOscillo& e, const std::vector<int>& voies) {
  if (voies.size() < 2 || !(e.ppdOv > 0)) return;
  TMesuresPremierePolice m(e);
  std::vector<TBoiteAEcarter> boites;
  for (const int i : voies) {
    TVoieMesuree& v = dm.VM[static_cast<std::size_t>(i)];
    TLegende& l = v.legende;
    TBoiteAEcarter b;
    b.mesuree = m.mesure(v.sEnteteVMX, {xeOsc(static_cast<float>(l.tCL), e, dm), yeOsc(l.UCL, v, e)});
    // Away from its curve: up above a positive sample, down below a negative one.
    b.sens = l.UCL < l.UFL ? 1 : -1;
    b.range = [&v, &e](int y) { v.legende.UCL = U1rOsc(static_cast<float>(y), v, e); };
    boites.push_back(std::move(b));
  }
  Ecarte(boites, e.mSupO, e.mSupO + e.hauGO);
}

void EcarteBoitesZ(TDonnees& dm, const TEcranOscillo& e, const std::vector<int>& frequence,
                   const std::vector<int>& nyquist) {
  if (!(e.ppdOv > 0)) return;
  TMesuresPremierePolice m(e);
  // The rows of a diagram's frame, its margins included.
  auto cadre = [&](int haut, int bas, std::vector<TBoiteAEcarter>& boites) {
    Ecarte(boites, e.posYO + e.fzmbY(static_cast<float>(haut)), e.posYO + e.fzmbY(static_cast<float>(bas)));
  };
  auto serie = [&](int i) -> TSerieZ& { return dm.CMZ[static_cast<std::size_t>(i)]; };
  // The slots of the scales: frequency linear or logarithmic, plus 2 for a logarithmic |Z|.
  for (std::size_t k = 0; k < 4; ++k) {
    const bool frequenceLog = k % 2 == 1, zLog = k >= 2;
    auto x = [&](float f) { return frequenceLog ? xeBodeZLog(f, e, dm) : xeBodeZLin(f, e, dm); };
    auto y = [&](float z) { return zLog ? yeZLogZ(z, e) : yeZLinZ(z, e); };
    auto z = [&](float rangee) { return zLog ? ZZLogZ(rangee, e) : ZZLinZ(rangee, e); };
    std::vector<TBoiteAEcarter> valeurs;
    for (const int i : frequence)
      for (const std::size_t d : {2u, 0u, 1u})  // the modulus keeps its place, then the parts
        valeurs.push_back(BoiteB(m, serie(i).legendes[d], serie(i).sEnteteCMZ, k, x, y, z));
    cadre(e.yeZZ1, e.yeZZ2, valeurs);
    if (zLog) continue;  // the phase has the frequency's slots only
    auto yPhi = [&](float phi) { return yeZPhiZ(phi, e); };
    auto phi = [&](float rangee) { return phiZZ(rangee, e); };
    std::vector<TBoiteAEcarter> phases;
    for (const int i : frequence) phases.push_back(BoiteB(m, serie(i).legendes[3], serie(i).sEnteteCMZ, k, x, yPhi, phi));
    cadre(e.yeZPhi1, e.yeZPhi2, phases);
  }
  auto xRe = [&](float re) { return xeZNyqRe(re, e); };
  auto yIm = [&](float im) { return yeZNyqIm(im, e); };
  auto im = [&](float rangee) { return ImZNyq(rangee, e); };
  std::vector<TBoiteAEcarter> nyq;
  for (const int i : nyquist) nyq.push_back(BoiteB(m, serie(i).legendes[4], serie(i).sEnteteCMZ, 0, xRe, yIm, im));
  cadre(e.yeZNyq1, e.yeZNyq2, nyq);
}
