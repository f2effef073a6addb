#pragma once
// The title strip of the saved image and of the printed page: the title written in the font of
// the title and legends, its height following the page's division size, aligned left, centred or
// right across the page's screen. The strip is drawn on its own bitmap so that typing a title
// refreshes only the strip in the preview.
#include <QImage>
#include <QSize>

#include "measurements/render/page_layout.h"
#include "measurements/render/preview_flags.h"
#include "platform/canvas/canvas.h"
#include "scope/screen/scope_screen.h"

// The font and page state that the strip reads and writes.
struct TTitrePage {
  platform::TFont& fontEnrOscX;  // its Height is set from the page's division size
  int fzEnrOsc = 15;             // the stored height of the chosen font (signed)
  TMiseEnPage& page;             // sTitreOsc, xtitre, yTitre, hTitre
};

// The title's x for its alignment (0 left, 1 centred, 2 right) across a page `T` pixels wide.
int XTitre(int alignement, int T, int largeurTexte);

// The title strip of the saved image on `c` (the canvas of a strip of `bande`): nothing unless
// the title is shown and the title held before the call is not empty; the strip is cleared in
// white and the title written.
void dessineTitreEnrOsc(platform::TCanvas& c, QSize bande, const TEcranOscillo& ecranEnrI, int modeGeneral,
                        const TOptionsImage& options, TTitrePage titre);
// The same for the printed page, its size following `ecranImpAp`; in the Bode and impedance modes
// the band is the title's own text height.
void dessineTitreImpOsc(platform::TCanvas& c, QSize bande, const TEcranOscillo& ecranImpAp, int modeGeneral,
                        const TOptionsImage& options, TTitrePage titre);

// The strip at full size and its reduction into the preview.
struct TBandesTitre {
  QImage bmEITitre;       // 24 bits, sized by the page layout
  QImage bmApercuTitre0;  // the strip reduced by the page's reduction
};

// The preview's title after the title text changed: the flags cleared, the strip of the current
// sub-mode (2 image, 3 printed page; none otherwise) drawn on `bandes.bmEITitre`, then reduced
// into `bandes.bmApercuTitre0` by the page's reduction, whatever its value.
void prepareApercuTitreEnrOsc(int sousMode, TBandesTitre& bandes, const TEcranOscillo& ecranEnrI,
                              const TEcranOscillo& ecranImpAp, int modeGeneral, const TOptionsImage& options,
                              TTitrePage titre, TDrapeauxApercu& drapeaux = DrapeauxApercu());
