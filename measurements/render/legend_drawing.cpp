/*
 * Draws legends whose rectangles the layout has already computed; nothing here measures a text or
 * moves a box. The full-size routines draw from the image or page rectangles and write the labels,
 * while both previews pass through one shared routine that uses the reduced rectangles and copies
 * the boxes from the sprite. Each routine first asks LegendesADessiner for the legends to show and
 * stops if its condition is false. The legend font is shared, so each full-size routine resets its
 * height for its own screen model before drawing.
 */
#include "measurements/render/legend_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "foundation/colours.h"
#include "foundation/numbers.h"
#include "foundation/scientific_labels.h"
#include "foundation/scientific_text.h"
#include "platform/numerics.h"

using platform::TCanvas;

namespace {

constexpr platform::TColor kOmbre = 0xC0C0C0;
constexpr platform::TColor kGrisMarge = 0x02F8F8F8;

int ArrondiLegende(long double x) { return platform::Round32(x); }

// Built from a size because a QRect made of two corners includes the second one, whereas here
// Right - Left is the width: Left 10 and Right 30 must give 20 pixels, not 21.
QRect RectangleQt(const TRect& r) { return QRect(QPoint(r.Left, r.Top), QSize(r.Right - r.Left, r.Bottom - r.Top)); }

void Trait(TCanvas& c, QPoint a, QPoint b) {
  c.MoveTo(a.x(), a.y());
  c.LineTo(b.x(), b.y());
}

// The shadow of an arrow, one pixel to the left and one pixel above it, or below it when the
// arrow goes down to the right (or up to the left).
void Ombre(TCanvas& c, QPoint boite, QPoint pointe) {
  // The sign of the product tells the arrow's direction. A box at (10, 10) with its tip at (50,
  // 40) gives 1200, so the shadow goes below; a tip at (50, 0) gives -400, so it goes above, as it
  // does for a horizontal or vertical arrow (0). The 64-bit type keeps the product from
  // overflowing.
  const long long produit =
      (static_cast<long long>(pointe.x()) - boite.x()) * (static_cast<long long>(pointe.y()) - boite.y());
  const int dy = produit < 1 ? -1 : 1;
  c.Pen.Color = kOmbre;
  Trait(c, boite + QPoint(-1, dy), pointe + QPoint(-1, dy));
}

}  // namespace

QRegion RegionBoiteApercu(const TRect& r, bool elargie) {
  const int h = r.Bottom - r.Top + (elargie ? 2 : 1);
  // A box 30 pixels tall has h = 31, or 32 when widened, and corners of 8 either way.
  const int coin = std::max(ArrondiLegende(h / 4.0L), 2);
  return elargie ? platform::CreateRoundRectRgn(r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 2, coin, coin)
                 : platform::CreateRoundRectRgn(r.Left, r.Top - 1, r.Right + 1, r.Bottom + 1, coin, coin);
}

TDessinLegendes::TDessinLegendes(const TDonnees& dm, const TOptionsImage& options, const TMiseEnPage& page,
                                 const TEcranOscillo& ecranEnrI, const TEcranOscillo& ecranImpAp,
                                 platform::TFont& fontEnrOscX, int fzEnrOsc, const QImage& bmApercuLeg0)
    : dm_(dm),
      options_(options),
      page_(page),
      ecranEnrI_(ecranEnrI),
      ecranImpAp_(ecranImpAp),
      fontEnrOscX_(fontEnrOscX),
      fzEnrOsc_(fzEnrOsc),
      bmApercuLeg0_(bmApercuLeg0) {}

void TDessinLegendes::policePage(TCanvas& c, const TEcranOscillo& e) {
  // Same formula as HauteurPolicePage, which sets the height used to measure the image's labels.
  // The two must stay in step, or the drawn text would no longer fit the boxes computed from it.
  fontEnrOscX_.Height = std::abs(ArrondiLegende(static_cast<long double>(e.ppdOv) / 3 * fzEnrOsc_ / 15));
  c.Font = fontEnrOscX_;
}

void TDessinLegendes::cadreLegende(TCanvas& c, const TVueLegende& l, int coinX, int coinY) {
  const TRect& r = l.rectBMEI;
  c.Pen.Style = platform::psSolid;
  c.Pen.Color = platform::clBlack;
  c.Pen.Width = 1;
  c.Brush.SetColor(platform::clWhite);
  c.RoundRect(r.Left, r.Top, r.Right, r.Bottom, coinX, coinY);
  // Text starts at the box centre less half its measured width and a quarter of its height.
  // Vertically, with thL = 20, it starts 11 pixels above the centre for a diagram legend and 15
  // for the others.
  const int x = (r.Left + r.Right - l.twLX) / 2 - l.thL / 4;
  const int y = (r.Top + r.Bottom) / 2 - (l.diagramme ? ArrondiLegende(0.55L * l.thL) : (3 * l.thL) / 4);
  EcritEtiquette(c, x, y, 0, 0, 0, 0, platform::clBlack, kSansCouleur - 2, platform::clBlack, l.s1L);
}

void TDessinLegendes::dessineLegEnrOscX(TCanvas& c) {
  policePage(c, ecranEnrI_);
  const TLegendesChoisies choix = LegendesADessiner(dm_, false, ordre());
  if (!choix.condition) return;
  c.Pen.Style = platform::psSolid;
  c.Pen.Width = 1;
  for (const TVueLegende& l : choix.legendes) {
    const QPoint boite(l.xCeOsc, l.yCeOsc), pointe(l.xFeOsc, l.yFeOsc);
    if (options_.RBEnrCouleur) Ombre(c, boite, pointe);
    // Set again for each legend, since Ombre leaves the pen in the shadow's colour.
    c.Pen.Color = platform::clBlack;
    Trait(c, boite, pointe);
  }
  c.Brush.SetColor(platform::clWhite);
  c.Pen.Color = platform::clBlack;
  for (const TVueLegende& l : choix.legendes)
    c.Ellipse(l.rectBMEIFle.Left, l.rectBMEIFle.Top, l.rectBMEIFle.Right, l.rectBMEIFle.Bottom);
  // A separate loop, because drawing each legend whole would let the line of a later one cross the
  // box of an earlier one.
  for (const TVueLegende& l : choix.legendes) {
    const int coin = std::max(ArrondiLegende((l.rectBMEI.Bottom - l.rectBMEI.Top + 1) / 4.0L), 6);
    cadreLegende(c, l, coin, coin);
  }
}

void TDessinLegendes::dessineApercuEnrLegOscX(TCanvas& c) { apercu(c, false); }

void TDessinLegendes::dessineApercuImpLegOscX(TCanvas& c) { apercu(c, true); }

void TDessinLegendes::apercu(TCanvas& c, bool impression) {
  const TLegendesChoisies choix = LegendesADessiner(dm_, true, ordre());
  if (!choix.condition) return;
  // Same fallback as in TDisposition, so the lines drawn here meet the boxes and tips that the
  // layout reduced.
  const float co = std::isfinite(page_.coRedEnrOsc) && page_.coRedEnrOsc > 0 ? page_.coRedEnrOsc : 1.0f;
  // The lines fade toward the colour behind them: a reduction of 3 gives (3 - 1) * 60 / 4 = 30 %,
  // and the 90 % limit is reached at 7.
  const platform::TColor cible =
      options_.RBEnrCouleur ? (impression ? ecranImpAp_.clEcranO : ecranEnrI_.clEcranO) : platform::clWhite;
  // The stronger the reduction, the paler the lines: up to 90 % of the way to the background.
  const platform::TColor trait =
      MelangeCouleurs(platform::clBlack, cible, static_cast<float>(ArrondiMin((co - 1) * 60 / 4, 90)));
  // The image preview lies inside the graph image and needs the offset of its corner; the page
  // preview starts at the origin of its own bitmap.
  const int dx = impression ? 0 : page_.rectDApercu.Left;
  const int dy = impression ? 0 : page_.rectDApercu.Top;
  // Only the line ends need converting, as they are stored at full size. The rectBMAp0 and
  // rectBMApFle0 rectangles are already reduced and offset by the layout, so applying this to them
  // would reduce them twice.
  auto point = [&](int x, int y) {
    return QPoint(ArrondiLegende(static_cast<long double>(x) / co) + dx, ArrondiLegende(static_cast<long double>(y) / co) + dy);
  };

  c.Pen.Style = platform::psSolid;
  c.Pen.Width = 1;
  for (const TVueLegende& l : choix.legendes) {
    const QPoint boite = point(l.xCeOsc, l.yCeOsc), pointe = point(l.xFeOsc, l.yFeOsc);
    if (options_.RBEnrCouleur) Ombre(c, boite, pointe);
    c.Pen.Color = trait;
    Trait(c, boite, pointe);
  }
  c.Pen.Color = trait;
  c.Brush.SetColor(platform::clWhite);
  for (const TVueLegende& l : choix.legendes)
    c.Ellipse(l.rectBMApFle0.Left, l.rectBMApFle0.Top, l.rectBMApFle0.Right, l.rectBMApFle0.Bottom);

  // Each box is its reduced image from the sprite, through a rounded region; one region at a time.
  const bool balayage = !impression && dm_.modeGeneral == 0;
  for (const TVueLegende& l : choix.legendes) {
    c.SelectClipRgn(RegionBoiteApercu(l.rectBMAp0, balayage));
    // The layout gives both rectangles the same width and height, so the sprite is copied pixel
    // for pixel without scaling.
    c.CopyRect(RectangleQt(l.rectBMAp0), bmApercuLeg0_, RectangleQt(l.rectBMApLeg0));
  }
  // The clip has to go before the margins are painted, or they would show only inside the last
  // box.
  c.SelectClipRgn(std::nullopt);
  if (!impression) return;

  // Nothing shows in the part of the sheet that the printer cannot print.
  const double a = page_.a;
  const double L = page_.larImpBmEIX, H = page_.hauImpBmEIX;
  // Each edge is computed at full page size and divided at the end, so it is rounded once.
  auto reduit = [&](double v) { return ArrondiLegende(static_cast<long double>(v / co)); };
  c.Pen.Style = platform::psSolid;
  c.Pen.Color = kGrisMarge;
  c.Brush.SetColor(kGrisMarge);
  // The strips go bottom, top, left, right, over any legend part already drawn there. The extra
  // pixel at the bottom and right carries them past the rounded page edge.
  c.Rectangle(0, reduit(H - page_.mInfImm * a), reduit(L), reduit(H + 1) + 1);
  c.Rectangle(0, 0, reduit(L), reduit(page_.mSupImm * a));
  c.Rectangle(0, 0, reduit(page_.mGauImm * a - 1), reduit(H));
  c.Rectangle(reduit(L - page_.mDroImm * a), 0, reduit(L + 1) + 1, reduit(H));
}

void TDessinLegendes::dessineLegImpOscX(TCanvas& c) {
  policePage(c, ecranImpAp_);
  const TLegendesChoisies choix = LegendesADessiner(dm_, false, ordre());
  if (!choix.condition) return;
  const bool diagrammes = dm_.modeGeneral >= 3;
  // On channel and spectrum pages the line width follows the page scale: a = 10 gives 2 pixels.
  // The value can round to 0 at a small scale.
  const int epaisseur = diagrammes ? 1 : ArrondiLegende(0.2L * page_.a);
  auto coin = [&](const TVueLegende& l) {
    if (dm_.modeGeneral == 1)
      return std::pair(std::max(ArrondiLegende(ecranEnrI_.ppdOh / 4.0L), 6), std::max(ArrondiLegende(ecranEnrI_.ppdOv / 4.0L), 6));
    const int r = std::max(ArrondiLegende((l.rectBMEI.Bottom - l.rectBMEI.Top + 1) / 4.0L), 6);
    return std::pair(r, r);
  };
  // Sets the whole pen state each time, because cadreLegende leaves a width of 1 and the passes
  // use different widths.
  auto ligne = [&](const TVueLegende& l, int ep) {
    c.Pen.Style = platform::psSolid;
    c.Pen.Color = platform::clBlack;
    c.Pen.Width = ep;
    Trait(c, QPoint(l.xCeOsc, l.yCeOsc), QPoint(l.xFeOsc, l.yFeOsc));
  };
  auto marque = [&](const TVueLegende& l, int ep) {
    c.Pen.Style = platform::psSolid;
    c.Pen.Color = platform::clBlack;
    c.Pen.Width = ep;
    c.Brush.SetColor(platform::clWhite);
    c.Ellipse(l.rectBMEIFle.Left, l.rectBMEIFle.Top, l.rectBMEIFle.Right, l.rectBMEIFle.Bottom);
  };
  auto cadre = [&](const TVueLegende& l) {
    const std::pair<int, int> coins = coin(l);
    cadreLegende(c, l, coins.first, coins.second);
  };
  // On the channel pages the first entry is drawn alone, after all the others.
  auto enPasses = [&](const TVueLegende& l) { return diagrammes || l.entree != 0; };
  for (const TVueLegende& l : choix.legendes)
    if (enPasses(l)) ligne(l, epaisseur);
  for (const TVueLegende& l : choix.legendes)
    if (enPasses(l)) marque(l, epaisseur);
  for (const TVueLegende& l : choix.legendes)
    if (enPasses(l)) cadre(l);
  // Bode and impedance legends were all drawn in the passes above, first entry included, so the
  // last loop would only repeat it.
  if (diagrammes) return;
  // The first entry gets its line, tip and box in one go: nothing is drawn after it that could
  // cover it.
  for (const TVueLegende& l : choix.legendes) {
    if (l.entree != 0) continue;
    ligne(l, epaisseur);
    marque(l, dm_.modeGeneral == 1 ? epaisseur : 1);
    cadre(l);
  }
}
