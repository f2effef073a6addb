// The legend sprite of a page and the reduction of the page and of its sprite for the preview.
#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "foundation/scientific_labels.h"
#include "foundation/scientific_text.h"
#include "measurements/render/bitmap_resampling.h"
#include "measurements/render/legend_selection.h"
#include "measurements/render/page_drawing.h"
#include "platform/numerics.h"
#include "platform/time_seam.h"

namespace {

int ArrondiApercu(long double x) { return platform::Round32(x); }

int LargeurCadre(const TRect& r) { return r.Right - r.Left; }
int HauteurCadre(const TRect& r) { return r.Bottom - r.Top; }

}  // namespace

// Draws each legend's box and text into its full-size slot. The slots (rectBMEILeg) and page boxes
// must be laid out beforehand, as nothing is measured here.
void TDessinPage::DessineBMLegOsc(const TEcranOscillo& ecranEnrI, const TEcranOscillo& ecranPage, const TMiseEnPage& page,
                                  const TOptionsImage& options) {
  QImage sprite(page.bmEILeg.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  {
    platform::TCanvas c(&sprite);
    // This colour stays visible outside the rounded corners of the white boxes.
    const platform::TColor fond = options.RBEnrCouleur ? ecranEnrI.clEcranO : platform::clWhite;
    c.Pen.Style = platform::psSolid;
    c.Pen.Color = fond;
    c.Brush.SetColor(fond);
    c.Rectangle(0, 0, sprite.width(), sprite.height());
    // The height follows the screen's vertical division: ppdOv = 45 gives fzEnrOsc itself, 90
    // twice that. It must be set before the font is copied to the canvas.
    if (dm_.modeGeneral >= 0 && dm_.modeGeneral <= 4)
      fontEnrOscX.Height = std::abs(ArrondiApercu(static_cast<long double>(ecranPage.ppdOv) / 3 * fzEnrOsc / 15));
    c.Font = fontEnrOscX;
    for (const TVueLegende& l : LegendesDesSeries(dm_)) {
      const int hb = HauteurCadre(l.rectBMEI) + 1;
      // A quarter of the box height, but at least 6: hb = 40 gives 10, hb = 12 gives 6.
      const int r = std::max(6, ArrondiApercu(hb / 4.0L));
      c.Pen.Style = platform::psSolid;
      c.Pen.Color = platform::clBlack;
      c.Pen.Width = 1;
      c.Brush.SetColor(platform::clWhite);
      const TRect& b = l.rectBMEILeg;
      c.RoundRect(b.Left, b.Top, b.Right, b.Bottom, r, r);
      const int x = (b.Left + b.Right - l.twLX) / 2 - l.thL / 4;
      // A diagram's text starts lower than a channel's. With hb = 25, thL = 15 and b.Top = 0, a
      // channel gets 12 - 11 = 1 and a diagram 12 - 8 = 4.
      const int y = b.Top + hb / 2 - (l.diagramme ? ArrondiApercu(0.55L * l.thL) : (3 * l.thL) / 4);
      EcritEtiquette(c, x, y, 0, 0, 0, 0, platform::clBlack, kSansCouleur - 2, platform::clBlack, l.s1L);
    }
  }
  bmEILeg = sprite.convertToFormat(QImage::Format_RGB888);
}

void TDessinPage::PrepareApercuEnrOsc(const TMiseEnPage& page, QImage& iGrapheE, TDrapeauxApercu& drapeaux,
                                      bool feuille) {
  const bool reduite = page.coRedEnrOsc > 1.0001f;
  // Without `feuille`, a page shown at full size needs no reduction and the existing preview is
  // left alone; with it, any positive factor goes on.
  if (!(reduite || (feuille && page.coRedEnrOsc > 0)) || drapeaux.arretDemande() || bmEI.isNull()) return;
  const TRect& z = page.rectDApercu;
  reduitBitmapProgressif(bmEI.convertToFormat(QImage::Format_RGB888), bmApercu0, iGrapheE,
                         QRect(QPoint(z.Left, z.Top), QPoint(z.Right, z.Bottom)), page.coRedEnrOsc, drapeaux);
  // Messages handled here may raise the stop request, so it is tested again before the sprite is
  // reduced.
  platform::ProcessMessages();
  if (!drapeaux.arretDemande()) {
    if (bmApercuLeg0.size() != page.bmApercuLeg0 || bmApercuLeg0.format() != QImage::Format_RGB888) {
      bmApercuLeg0 = QImage(page.bmApercuLeg0.expandedTo(QSize(1, 1)), QImage::Format_RGB888);
      // A new QImage has undefined pixels, and the gaps between slots are never drawn over.
      bmApercuLeg0.fill(Qt::white);
    }
    const QImage sprite = bmEILeg.convertToFormat(QImage::Format_RGB888);
    // The full-size box and its reduction: two 24-bit pictures, freed with the loop's scope
    // whatever ends it.
    QImage S, R;
    QPainter peintre(&bmApercuLeg0);
    // Boxes are reduced one at a time because each slot's place and size were rounded separately;
    // reducing the whole sprite at once would not match those slots.
    for (const TVueLegende& l : LegendesDesSeries(dm_)) {
      const TRect& plein = l.rectBMEILeg;
      const TRect& reduit = l.rectBMApLeg0;
      // An empty frame would give a null picture, with nothing to resample.
      if (LargeurCadre(plein) <= 0 || HauteurCadre(plein) <= 0 || LargeurCadre(reduit) <= 0 || HauteurCadre(reduit) <= 0) continue;
      S = sprite.copy(plein.Left, plein.Top, LargeurCadre(plein), HauteurCadre(plein));
      R = QImage(LargeurCadre(reduit), HauteurCadre(reduit), QImage::Format_RGB888);
      redimensionneBitmap(S, R, drapeaux);
      peintre.drawImage(QPoint(reduit.Left, reduit.Top), R);
    }
  }
  platform::ProcessMessages();
}
