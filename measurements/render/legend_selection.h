#pragma once
// Which legends of a stored record are drawn on a page, and in which order: the records of
// the general mode's series, and the legends picked by the mode's lists. A view copies what
// the drawing reads from a channel legend or a Bode or impedance diagram legend.
#include <QString>
#include <array>
#include <vector>

#include "foundation/geometry.h"
#include "scope/acquisition/measurement_record.h"

struct TVueLegende {
  QString s1L;
  int xCeOsc = 0, yCeOsc = 0, xFeOsc = 0, yFeOsc = 0;
  int twLX = 0, thL = 0;
  TRect rectBMEI, rectBMEILeg, rectBMEIFle;     // on the page and in the legend sprite
  TRect rectBMAp0, rectBMApLeg0, rectBMApFle0;  // on the preview and in the reduced sprite
  bool diagramme = false;                       // a Bode or impedance diagram's legend
  int entree = -1;                              // its entry in the mode's legend list (when picked)
};

TVueLegende VueLegende(const TLegende& legende);
TVueLegende VueLegende(const TLegendeB& legende);

// One legend per series of the general mode, in the order of their sprite slots: the legend of
// each channel (sweep, XY) or spectrum, the first diagram's legend of each Bode or impedance
// series (a series has the same slot in every diagram). None in another mode.
std::vector<TVueLegende> LegendesDesSeries(const TDonnees& dm);

// The order in which the Bode and impedance diagrams are drawn (the last on top).
struct TOrdreDiagrammes {
  std::array<int, 4> DiDeB{3, 2, 1, 0};
  std::array<int, 5> DiDeZ{4, 3, 2, 1, 0};
};

struct TLegendesChoisies {
  bool condition = false;  // the mode has something to draw (the print preview then paints its margins)
  std::vector<TVueLegende> legendes;  // in drawing order: the first list entry last
};

// The legends that the mode's lists pick: from the last list entry to the first, each Bode or
// impedance series' diagrams in the order given, a diagram only when it is shown and, for the
// gain and phase (real and imaginary parts), only when the series has two points or more in
// the displayed frequency interval. The XY abscissa channel's legend is never picked.
// `apercu`: the previews' test of the mode's condition. A list entry outside the series throws
// std::out_of_range.
TLegendesChoisies LegendesADessiner(const TDonnees& dm, bool apercu, const TOrdreDiagrammes& ordre = {});
