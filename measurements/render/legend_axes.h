#pragma once
// The two axes of a Bode or impedance diagram as its legends use them: a physical value to a
// page pixel and back on the page's screen model, and which of the four anchor slots of a
// legend (`xCL`, `yCL`, `xFL`, `yFL`) the record's axis scales choose.
#include <QRect>
#include <functional>

#include "scope/acquisition/measurement_record.h"
#include "scope/screen/scope_screen.h"

struct TAxeLegende {
  std::function<int(float)> versPixel;
  std::function<float(float)> versValeur;
};

struct TAxesLegende {
  int k = 0;  // the anchor slot: frequency scale + 2 × gain or impedance scale, 0 in Nyquist and Black
  TAxeLegende x, y;
};

// Bode diagram d (0 gain, 1 phase, 2 Nyquist, 3 Black; other values Black) and impedance
// diagram d (0 Re Z, 1 Im Z, 2 |Z|, 3 phase, 4 and above Nyquist). Scale types other than 0 count
// as 1. The axes keep references to `dm` and `ecran`.
TAxesLegende AxesLegendeBode(const TDonnees& dm, const TEcranOscillo& ecran, int d);
TAxesLegende AxesLegendeZ(const TDonnees& dm, const TEcranOscillo& ecran, int d);

// The inside of the Bode or impedance diagram of legend d (numbered as above) on the page of
// `ecran`, in page pixels: within the diagram's margins, so below its title; empty when the
// screen gives the diagram no room.
QRect InterieurDiagrammeBode(const TEcranOscillo& ecran, int d);
QRect InterieurDiagrammeZ(const TEcranOscillo& ecran, int d);
