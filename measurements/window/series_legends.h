#pragma once
// The legends of the stored series: their first placement near the curves, the check lists of
// the image-saving window that name the drawn series (one item per drawn series, in the order
// of the drawn-series lists) and the lists of shown legends rebuilt from them.
#include <vector>

#include "measurements/window/general_modes.h"
#include "scope/acquisition/measurement_record.h"
#include "scope/screen/scope_screen.h"

// The image-saving window's lists that follow the drawn series.
struct TListesEnr {
  std::vector<TElementListe> CLBEnrSensBalX;  // item 0 the sweep, then the drawn channels
  std::vector<TElementListe> CLBEnrLegendes;
  std::vector<TElementListe> CLBEnrSensSpectreX;
  std::vector<TElementListe> CLBEnrLegendesSpectre;
  std::vector<TElementListe> CLBEnrLegendesBode;
  std::vector<TElementListe> CLBEnrLegendesZ;
  bool CLBEnrLegendesSpectreVisible = true;
};

// The lists rebuilt from the drawn-series lists of the record. An item keeps the check mark it
// had for the same series; a new series' item is checked. The abscissa channel's legend item is
// disabled in XY, the sweep item enabled only in sweep mode.
void PrepareCLBDesLegendes(const TDonnees& dm, TListesEnr& listes);

// The list of shown legends of the record's general mode from the check lists: the positions
// of the items checked and enabled, each legend numbered by its place in that list.
void MAJLD(TDonnees& dm, const TListesEnr& listes);

// First placement of every legend of the record's general mode near its curve, on the graph
// screen `ecran`.
void PreparePosLegendesX(TDonnees& dm, const TEcranOscillo& ecran);
