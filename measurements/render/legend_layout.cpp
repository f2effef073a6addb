/*
 * Turns the legends' stored anchors into pixels, has their texts measured and their boxes placed,
 * pulls the boxes back where needed and writes the new anchors to the record as physical values.
 * From each final box it derives the full-size, sprite and preview rectangles used for drawing.
 * One TDisposition serves one call and adds sprite slots from left to right, so the order of the
 * entries decides where each label sits in the sprite. The page's size, reduction and preview
 * rectangle must be set beforehand.
 */
#include "measurements/render/legend_layout.h"

#include <algorithm>
#include <cmath>

#include "foundation/numbers.h"
#include "measurements/render/legend_axes.h"
#include "measurements/render/legend_placement.h"
#include "measurements/render/legend_texts.h"
#include "platform/numerics.h"
#include "scope/cursors/coordinate_transforms.h"
#include "scope/screen/label_texts.h"

namespace {

int ArrondiDisposition(double x) { return platform::Round32(static_cast<long double>(x)); }

class TDisposition {
 public:
  TDisposition(TDonnees& dm, const TEcranOscillo& e, TMiseEnPage& p, TMesuresTexte& m, TPageLegendes cible)
      : dm_(dm), e_(e), p_(p), m_(m), imp_(cible == TPageLegendes::Impression) {
    // A reduction that is not a number or not positive would reach every conversion below.
    co_ = std::isfinite(p.coRedEnrOsc) && p.coRedEnrOsc > 0 ? p.coRedEnrOsc : 1.0f;
  }

  void dispose() {
    const int mode = dm_.modeGeneral;
    reinitialise();
    if (mode == 0 || mode == 1) {
      for (std::size_t i = 0; i < nb(dm_.nbVM, dm_.VM.size()); ++i) voie(i);
    } else if (mode == 2) {
      for (std::size_t i = 0; i < nb(dm_.nbVMS, dm_.VMS.size()); ++i) spectre(i);
    } else if (mode == 3) {
      for (int d = 0; d < 4; ++d) {
        // Slots restart for each diagram, so the same sprite columns serve a curve's legend in
        // every diagram; the sizes read after the loop are those of the last one.
        reinitialise();
        for (std::size_t i = 0; i < nb(dm_.nbCourbesBode, dm_.CMB.size()); ++i)
          serieB(dm_.CMB[i].legendes[static_cast<std::size_t>(d)], dm_.CMB[i].sEnteteCMB, AxesLegendeBode(dm_, e_, d),
                 InterieurDiagrammeBode(e_, d));
      }
    } else if (mode == 4) {
      for (int d = 0; d < 5; ++d) {
        reinitialise();
        for (std::size_t i = 0; i < nb(dm_.nbCourbesZ, dm_.CMZ.size()); ++i)
          serieB(dm_.CMZ[i].legendes[static_cast<std::size_t>(d)], dm_.CMZ[i].sEnteteCMZ, AxesLegendeZ(dm_, e_, d),
                 InterieurDiagrammeZ(e_, d));
      }
    }
    const bool bodeZ = mode == 3 || mode == 4;
    const int largeurSprite = imp_ ? (bodeZ ? xs_ + 1 : xs_) : (mode == 2 ? xs_ : xs_ + 1);
    p_.bmEILeg = QSize(largeurSprite, hs_);
    p_.bmApercuLeg0 = QSize(xa_, ha_);
  }

 private:
  // Guards the loops against a count that disagrees with the list: -1 gives 0 rather than a huge
  // unsigned number, and 5 for a list of 3 gives 3.
  static std::size_t nb(int n, std::size_t taille) { return std::min(static_cast<std::size_t>(std::max(n, 0)), taille); }

  // Heights start at 1 and are only ever raised, so a sprite without any legend still has one row.
  void reinitialise() {
    // On the printed page a spectrum's first slot starts at x = 1.
    xs_ = imp_ && dm_.modeGeneral == 2 ? 1 : 0;
    hs_ = 1;
    xa_ = 0;
    ha_ = 1;
  }

  void voie(std::size_t i) {
    TVoieMesuree& v = dm_.VM[i];
    TLegende& l = v.legende;
    if (dm_.modeGeneral == 0) {
      // The arrow's tip comes first, then the box. Only the box anchor is written back by the
      // lambda; the tip stays tied to its point on the curve.
      legende(l, v.sEnteteVMX, {xeOsc(static_cast<float>(l.tFL), e_, dm_), yeOsc(l.UFL, v, e_)},
              {xeOsc(static_cast<float>(l.tCL), e_, dm_), yeOsc(l.UCL, v, e_)}, [&](int x, int y) {
                l.tCL = trOsc(static_cast<float>(x), e_, dm_);
                l.UCL = U1rOsc(static_cast<float>(y), v, e_);
              });
    } else {
      // In this mode the horizontal position is a voltage-like value of the abscissa channel, so
      // that channel's own scale is needed. A negative index counts as channel 0, and one beyond
      // the list makes at() throw.
      const TVoieMesuree& abscisse = dm_.VM.at(static_cast<std::size_t>(std::max(dm_.VoieAbsDo, 0)));
      legende(l, v.sEnteteVMX, {xeOscXY(l.UFLXYx, abscisse, e_), yeOsc(l.UFLXYy, v, e_)},
              {xeOscXY(l.UCLXYx, abscisse, e_), yeOsc(l.UCLXYy, v, e_)}, [&](int x, int y) {
                l.UCLXYx = U1rOscXY(static_cast<float>(x), abscisse, e_);
                l.UCLXYy = U1rOsc(static_cast<float>(y), v, e_);
              });
    }
  }

  void spectre(std::size_t i) {
    TVoieMesureeSpectre& v = dm_.VMS[i];
    TLegende& l = v.legende;
    legende(l, v.sEnteteVMS, {xeSpecLIN(static_cast<float>(l.tFL), e_, dm_), yeSpec(l.UFL, e_, v, dm_)},
            {xeSpecLIN(static_cast<float>(l.tCL), e_, dm_), yeSpec(l.UCL, e_, v, dm_)}, [&](int x, int y) {
              l.tCL = frSpecLIN(static_cast<float>(x), e_, dm_);
              l.UCL = UrSpec(static_cast<float>(y), e_, v, dm_);
            });
  }

  // Reads and writes slot k alone, so a box moved under one pair of scales keeps its place under
  // the others.
  void serieB(TLegendeB& l, const QString& entete, const TAxesLegende& a, const QRect& diagramme) {
    const auto k = static_cast<std::size_t>(a.k);
    legende(l, entete, {a.x.versPixel(static_cast<float>(l.xFL[k])), a.y.versPixel(static_cast<float>(l.yFL[k]))},
            {a.x.versPixel(l.xCL[k]), a.y.versPixel(l.yCL[k])}, [&](int x, int y) {
              l.xCL[k] = a.x.versValeur(static_cast<float>(x));
              l.yCL[k] = a.y.versValeur(static_cast<float>(y));
            },
            diagramme);
  }

  template <typename L, typename FS>
  void legende(L& l, const QString& entete, QPoint fleche, QPoint boite, FS stocke, const QRect& diagramme = {}) {
    PoseLegende(l, entete, m_, boite, fleche);
    // On a printed page of channels or spectra the box stays where PoseLegende put it and the
    // record is not changed; elsewhere it is confined and stored.
    if (!imp_ || dm_.modeGeneral >= 3) {
      if (imp_) DansDiagramme(l, diagramme);
      confine(l);
      // Stored even if the box did not move, so the anchor takes the value of its whole pixel.
      stocke(l.xCeOsc, l.yCeOsc);
    }
    // Computed again from the centre, which the lines above may have moved.
    l.rectBMEI = BoiteLegende(l);
    const int w = l.rectBMEI.Right - l.rectBMEI.Left;
    const int h = l.rectBMEI.Bottom - l.rectBMEI.Top;
    l.rectBMEILeg = {xs_, 0, xs_ + w, h};
    hs_ = ArrondiMax(static_cast<float>(h + 1), static_cast<float>(hs_));
    // One empty column separates the slots: boxes 50 and 30 wide occupy 0 to 50 and 51 to 81,
    // leaving xs_ at 82.
    xs_ += w + 1;
    const int gauche = apercuX(l.rectBMEI.Left), haut = apercuY(l.rectBMEI.Top);
    // The size is reduced by itself, not as the difference of two rounded edges. With co_ = 3, a
    // box from 4 to 17 would have edges 1 and 6, so a width of 5, while 13 / 3 gives 4; screen
    // rectangle and sprite slot must share one size.
    const int wa = ArrondiDisposition(w / static_cast<double>(co_)), ha = ArrondiDisposition(h / static_cast<double>(co_));
    l.rectBMAp0 = {gauche, haut, gauche + wa, haut + ha};
    l.rectBMApLeg0 = {xa_, 0, xa_ + wa, ha};
    xa_ += wa + 1;
    ha_ = ArrondiMax(static_cast<float>(ha), static_cast<float>(ha_));
    int dx = 0, dy = 0;
    if (imp_) {
      dx = dy = ArrondiDisposition(p_.ep1X + 2.5 * co_);
    } else {
      // The marker grows with the reduction so that it stays visible in the preview. For a 1000 x
      // 500 image shown at 400 x 200 with ep1X = 1, dx is 1 + 5 = 6 and dy is 1 + 6 = 7. The floor
      // of 1 avoids a division by zero.
      dx = p_.ep1X + ArrondiDisposition(2.0 * p_.larEnrOsc / std::max(p_.larDApEnr, 1));
      dy = p_.ep1X + ArrondiDisposition(2.5 * p_.hauEnrOsc / std::max(p_.hauDApEnr, 1));
    }
    l.rectBMEIFle = {l.xFeOsc - dx, l.yFeOsc - dy, l.xFeOsc + dx, l.yFeOsc + dy};
    l.rectBMApFle0 = {apercuX(l.rectBMEIFle.Left), apercuY(l.rectBMEIFle.Top), apercuX(l.rectBMEIFle.Right),
                      apercuY(l.rectBMEIFle.Bottom)};
  }

  // The box pulled back inside the image, or inside the printable area of the sheet. Its size is
  // the one this layout gives it (from the texts just measured), not the one the previous layout
  // left: after a change of font or scale the old size would let the new box stick out.
  template <typename L>
  void confine(L& l) const {
    const float e = 2 * co_ + 1;
    const TRect boite = BoiteLegende(l);
    if (imp_) {
      const float w2 = (boite.Right - boite.Left) / 2.0f;
      const float h2 = (boite.Bottom - boite.Top) / 2.0f;
      const float a = p_.a;
      l.xCeOsc = ArrondiMin(p_.larImpBmEIX - p_.mDroImm * a - w2,
                            static_cast<float>(ArrondiMax(w2 + p_.mGauImm * a, static_cast<float>(l.xCeOsc))));
      l.yCeOsc = ArrondiMin(p_.hauImpBmEIX - p_.mInfImm * a - h2 - e,
                            static_cast<float>(ArrondiMax(h2 + p_.mSupImm * a - e, static_cast<float>(l.yCeOsc))));
    } else {
      const int w2 = (boite.Right - boite.Left) / 2;
      const int h2 = (boite.Bottom - boite.Top) / 2;
      // In an image 1000 wide, a box 200 wide centred at 950 is brought to 900. The upper limit is
      // applied last, so it wins when the box is wider than the image, unlike in DansDiagramme,
      // where the left and top edges win.
      l.xCeOsc = ArrondiMin(static_cast<float>(p_.larEnrOsc - w2),
                            static_cast<float>(ArrondiMax(static_cast<float>(w2), static_cast<float>(l.xCeOsc))));
      l.yCeOsc = ArrondiMin(static_cast<float>(p_.hauEnrOsc - h2) - e,
                            static_cast<float>(ArrondiMax(static_cast<float>(h2) - e, static_cast<float>(l.yCeOsc))));
    }
  }

  // On the printed page a Bode or impedance box is held inside its own diagram, below the
  // diagram's title: the sheet's printable area alone would let a label placed above a curve near
  // the diagram's top edge cover the title. A box larger than the diagram keeps its left and top
  // edges inside; the printable area, applied after, has the last word.
  template <typename L>
  static void DansDiagramme(L& l, const QRect& d) {
    // Interieur returns a null rectangle for a diagram without room; confine alone then holds the
    // box.
    if (d.isEmpty()) return;
    const TRect b = BoiteLegende(l);
    // Distances are measured from the anchor to each edge, so the box need not be symmetrical
    // about it. In a diagram from 100 to 300, an anchor at 290 with 40 pixels on either side moves
    // to 260.
    const int gauche = l.xCeOsc - b.Left, droite = b.Right - l.xCeOsc;
    const int haut = l.yCeOsc - b.Top, bas = b.Bottom - l.yCeOsc;
    l.xCeOsc = std::max(d.left() + gauche, std::min(l.xCeOsc, d.right() - droite));
    l.yCeOsc = std::max(d.top() + haut, std::min(l.yCeOsc, d.bottom() - bas));
  }

  // Must match the conversion of the line ends in TDessinLegendes::apercu, offset included, or the
  // lines would miss their boxes.
  int apercuX(int v) const { return ArrondiDisposition(v / static_cast<double>(co_)) + (imp_ ? 0 : p_.rectDApercu.Left); }
  int apercuY(int v) const { return ArrondiDisposition(v / static_cast<double>(co_)) + (imp_ ? 0 : p_.rectDApercu.Top); }

  TDonnees& dm_;
  const TEcranOscillo& e_;
  TMiseEnPage& p_;
  TMesuresTexte& m_;
  bool imp_;
  float co_ = 1;
  // Next free column and height so far, for the full-size sprite (xs_, hs_) and the reduced one
  // (xa_, ha_).
  int xs_ = 0, hs_ = 1, xa_ = 0, ha_ = 1;
};

}  // namespace

int NombreCoches(const std::vector<TElementCoche>& liste) {
  // An entry that is ticked but disabled takes no room in the sensitivity band.
  return static_cast<int>(std::count_if(liste.begin(), liste.end(), [](const TElementCoche& e) { return e.actif && e.coche; }));
}

void DisposeLegendes(TDonnees& dm, const TEcranOscillo& ecran, TMiseEnPage& page, TMesuresTexte& mesures,
                     TPageLegendes cible) {
  TDisposition(dm, ecran, page, mesures, cible).dispose();
}
