#pragma once
// The layout of the saved image before anything is drawn: the image's screen model at the
// chosen scale, the title band, the screen, the sensitivity band and the centring column, the
// image's size, the anchors of its texts, its preview in the graph image, and its legends.
#include <QRect>
#include <QSize>

#include "measurements/render/page_layout.h"
#include "measurements/render/text_metrics.h"
#include "scope/acquisition/measurement_record.h"
#include "scope/screen/scope_screen.h"

// The line-height factor of a text height.
inline constexpr float coFontX = 1.4f;

// The font height at a screen's vertical pixels per division: the stored height (of either sign)
// at 45 pixels per division, in proportion elsewhere.
int HauteurPolicePage(float ppdOv, int fzEnrOsc);

// Lays out the image of `dm`'s general mode into `page` (the fields of the image and of both
// pages) and `ecranEnrI`, which holds the division counts (and the Bode and impedance scales)
// of the graph. `iGrapheE`: the size of the graph image that shows the preview. The legend boxes
// are pulled back into the image and their anchors stored again.
void PrepareDessinBMEIEnrOsc(TDonnees& dm, TEcranOscillo& ecranEnrI, const TOptionsImage& options, int fzEnrOsc,
                             QSize iGrapheE, TMesuresTexte& mesures, TMiseEnPage& page);

// The part of a graph image of size `graphe`, from its top-left corner, where a preview of an
// image of size `image` goes when a window covers the rectangle `couvert` of the graph image:
// the band above the window or the one left of it, whichever shows the preview larger; the whole
// graph image when the window covers none of it, or when in either band the preview would be
// less than half as large as in the whole graph image.
QSize ZoneApercuLibre(QSize graphe, const QRect& couvert, QSize image);
