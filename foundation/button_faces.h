#pragma once
// Four-state button faces: the glyph of a speed button is a 24-bit bitmap of four faces side by
// side (up, disabled, clicked, down), each face g = bitmap width div 4 pixels wide, painted in
// the look of the control bar's style.
//
// The glyph is 4 pixels wider and higher per face than the button; the button shows it centred
// (margin -1, spacing 0), so the outer pixels of each face are not seen.
//
// The bottom-left pixel of each face is painted with a marker colour that no face uses: the
// button takes its transparent colour from that pixel, and the marker keeps the faces opaque.
#include <QImage>
#include <QString>

#include "platform/canvas/colour.h"
#include "platform/canvas/font.h"
#include "foundation/speed_button.h"

// Marker colours of the bottom-left pixel of each face (the high byte 2 is the palette flag,
// which a true-colour bitmap does not keep).
inline constexpr platform::TColor kMarqueurFacesUnies = 0x02135817;
inline constexpr platform::TColor kMarqueurFacesBrillantes = 0x02935817;

// Number of glyphs 4 and a 24-bit glyph of 4 · (Width + 4) by Height + 4 pixels, white.
void PrepareGlyphe4Etats(TSpeedButton& bouton);
// PrepareGlyphe4Etats, then the button's group index.
void PrepareSB4Etats(TSpeedButton& bouton, int groupIndex);
// The glyph brought to 4 · (Width + 4) by Height + 4 pixels after a resize (content dropped,
// white).
void RedimensionneGlyphe4Etats(TSpeedButton& bouton);

// Paints the four faces of `bitmap`:
//   style 0: bevelled faces with the caption in plain text in the font's colour (grey on the
//            disabled face);
//   styles 1 and 2: glossy faces without caption; style 2 adds a frame of four bars to each face,
//            in clTexteActif (in clTexteInactif on the disabled face).
// Other styles paint nothing. dy moves the caption down, bevel is the bevel width in pixels.
void DessineFacesBouton(QImage& bitmap, platform::TColor clFace, platform::TColor clDisabled,
                        platform::TColor clDown, platform::TColor clTexteActif,
                        platform::TColor clTexteInactif, int dy, int bevel,
                        const QString& caption, const platform::TFont& font, int style);

// Paints the four faces with a caption in the scientific markup, in clTexteActif (up),
// clTexteInactif (disabled) and clTexteDown (clicked and down):
//   style 0: bevelled faces as DessineFacesBouton style 0;
//   styles 1 and 2: glossy faces with a highlight under the gradient of the up, clicked and
//            down faces; style 2 outlines each face;
//   style 3: the captions only, over the background already in the bitmap.
// Other styles paint nothing. dx and dy move the caption right and down.
void DessineFacesBoutonStyle(QImage& bitmap, platform::TColor clFace, platform::TColor clDisabled,
                             platform::TColor clDown, platform::TColor clTexteActif,
                             platform::TColor clTexteInactif, platform::TColor clTexteDown,
                             int dy, int dx, int bevel, const QString& caption,
                             const platform::TFont& font, int style);

// DessineFacesBoutonStyle on the button's glyph (dx 0), then 4 glyphs, spacing 0, margin -1.
void HabilleBouton(TSpeedButton& bouton, platform::TColor clFace, platform::TColor clDisabled,
                   platform::TColor clDown, platform::TColor clTexteActif,
                   platform::TColor clTexteInactif, platform::TColor clTexteDown, int dy,
                   int bevel, const QString& caption, const platform::TFont& font, int style);
