/*
 * Sizes the title font from the pixels per division, clears a strip to white and writes the title
 * on it, in one version for the saved image and one for the printed page. Both receive TTitrePage
 * by value, but its font and page are references, so the height, text and position they set stay
 * with the caller. The preview entry picks a version by sub-mode, then reduces the strip.
 */
#include "measurements/render/page_titles.h"

#include <cstdlib>

#include "measurements/render/bitmap_resampling.h"
#include "measurements/render/image_geometry.h"
#include "platform/numerics.h"

using platform::TCanvas;

namespace {

int ArrondiTitre(double x) { return platform::Round32(static_cast<long double>(x)); }

// h0 = p / 3 × fzEnrOsc / 15, p the page's vertical pixels per division.
double HauteurBase(float p, int fzEnrOsc) { return static_cast<double>(p) / 3 * fzEnrOsc / 15; }

// Leaves the brush clear, ready for the text written over the white.
void Efface(TCanvas& c, QSize bande) {
  c.Brush.SetStyle(platform::bsSolid);
  c.Brush.SetColor(platform::clWhite);
  c.Pen.Style = platform::psSolid;
  c.Pen.Color = platform::clWhite;
  c.Rectangle(0, 0, bande.width(), bande.height());
  c.Brush.SetStyle(platform::bsClear);
}

// The new text goes into the page before it is measured, so xtitre suits the title actually drawn.
void Ecrit(TCanvas& c, QSize bande, int T, const TOptionsImage& o, TMiseEnPage& p) {
  p.sTitreOsc = o.EditEnrTitreX;
  p.yTitre = 0;
  Efface(c, bande);
  p.xtitre = XTitre(o.RGEnrAlignementTitre, T, c.TextWidth(p.sTitreOsc));
  c.Font.Color = platform::clBlack;
  c.TextOut(p.xtitre, p.yTitre, p.sTitreOsc);
}

bool TitreMontre(const TOptionsImage& o, const TMiseEnPage& p) { return o.CBEnrAffTitre && !p.sTitreOsc.isEmpty(); }

}  // namespace

// With T = 600 and a text of 100 pixels, x is 3, 250 or 497; a text wider than the page gives a
// negative x when centred or right-aligned.
int XTitre(int alignement, int T, int largeurTexte) {
  switch (alignement) {
    case 1: return (T - largeurTexte) / 2;
    case 2: return T - largeurTexte - 3;
    default: return 3;
  }
}

void dessineTitreEnrOsc(TCanvas& c, QSize bande, const TEcranOscillo& e, int modeGeneral, const TOptionsImage& o,
                        TTitrePage t) {
  if (!TitreMontre(o, t.page)) return;
  const float p = modeGeneral == 2 ? e.ppdSPEC_VertSPEC : e.ppdOv;
  const double h0 = HauteurBase(p, t.fzEnrOsc);
  if (modeGeneral >= 0 && modeGeneral <= 4) {
    // fzEnrOsc is signed, hence the absolute value: p = 57 and -11 give h0 = -13.93 and a height
    // of 14.
    t.fontEnrOscX.Height = std::abs(ArrondiTitre(h0));
    t.page.hTitre = ArrondiTitre(std::abs(h0) * static_cast<double>(coFontX));
  }
  c.Font = t.fontEnrOscX;
  c.Font.Height = t.fontEnrOscX.Height;
  Ecrit(c, bande, e.larTO, o, t.page);
}

void dessineTitreImpOsc(TCanvas& c, QSize bande, const TEcranOscillo& e, int modeGeneral, const TOptionsImage& o,
                        TTitrePage t) {
  if (!TitreMontre(o, t.page)) return;
  const double h0 = HauteurBase(e.ppdOv, t.fzEnrOsc);
  t.fontEnrOscX.Height = std::abs(ArrondiTitre(h0));
  c.Font = t.fontEnrOscX;
  // The measured height needs the font already set on the canvas.
  if (modeGeneral == 3 || modeGeneral == 4) t.page.hTitre = c.TextHeight(t.page.sTitreOsc);
  else t.page.hTitre = ArrondiTitre(std::abs(h0) * static_cast<double>(coFontX));
  t.page.yTitre = 0;
  Ecrit(c, bande, e.larTO, o, t.page);
}

void prepareApercuTitreEnrOsc(int sousMode, TBandesTitre& b, const TEcranOscillo& ecranEnrI,
                              const TEcranOscillo& ecranImpAp, int modeGeneral, const TOptionsImage& o, TTitrePage t,
                              TDrapeauxApercu& drapeaux) {
  drapeaux.redessinerApercu = false;
  drapeaux.abandonApercu = false;
  if (b.bmEITitre.isNull()) b.bmEITitre = QImage(QSize(1, 1), QImage::Format_RGB888);
  {
    // The canvas ends with this block, before the strip is read for the reduction.
    TCanvas c(&b.bmEITitre);
    if (sousMode == 2) dessineTitreEnrOsc(c, b.bmEITitre.size(), ecranEnrI, modeGeneral, o, t);
    else if (sousMode == 3) dessineTitreImpOsc(c, b.bmEITitre.size(), ecranImpAp, modeGeneral, o, t);
  }
  reduitBitmap(b.bmEITitre, b.bmApercuTitre0, t.page.coRedEnrOsc, drapeaux);
}
