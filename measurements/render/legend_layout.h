#pragma once
// The layout of every legend of the current general mode on a page: its texts measured, its
// arrow tip and box placed from the stored physical anchors, the box pulled back inside the page
// where the page asks for it (with its anchor stored again), and its rectangles on the page, in
// the two sprites and on the preview. A series has the same sprite slot in every Bode or
// impedance diagram.
#include "measurements/render/page_layout.h"
#include "measurements/render/text_metrics.h"
#include "scope/acquisition/measurement_record.h"
#include "scope/screen/scope_screen.h"

enum class TPageLegendes { Image, Impression };

// Lays out the legends on the page of `page` drawn with the screen model `ecran`, and sizes the
// two legend sprites.
void DisposeLegendes(TDonnees& dm, const TEcranOscillo& ecran, TMiseEnPage& page, TMesuresTexte& mesures,
                     TPageLegendes cible);
