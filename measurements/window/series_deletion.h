#pragma once
// Removing one stored series of the general mode in force, and ticking or unticking one: the
// series array, the sorted list of drawn series, each series' place in it, the XY abscissa and
// the image-saving window's lists stay consistent. A removal builds the new record apart and
// takes it only when every step succeeded, so that a failure leaves the record as it was.
#include <QString>
#include <optional>

#include "measurements/window/series_legends.h"
#include "scope/acquisition/measurement_record.h"
#include "scope/screen/scope_screen.h"

// Removes series k of dm's general mode. nullopt when done; otherwise the number of the step
// that failed, the record and the lists left unchanged.
std::optional<int> SupprimeVM(TDonnees& dm, TListesEnr& listes, int k);

// Ticks or unticks series k of dm's general mode (drawn flag, drawn-series list, places, the
// image-saving window's items). Returns false when k is not a series of the mode.
bool BasculeCoche(TDonnees& dm, TListesEnr& listes, int k);

// Inverts the signal tick of spectrum k: nbSSD, ModeSpectre and normeCComDo follow.
void BasculeSignalSpectre(TDonnees& dm, int k);
// The common amplitude scale of the spectra whose signal is drawn (1 when none); nbSSD and
// ModeSpectre recomputed.
void MAJSignauxSpectres(TDonnees& dm);

// The Bode ranges after a deletion, from the remaining series, on the graph screen.
void PlagesBodeApresSuppression(const TDonnees& dm, TEcranOscillo& ecran);
// The impedance ranges after a deletion: sets 1 and 2 and the display ranges of dm, then the
// graph screen's impedance quadrants.
void PlagesZApresSuppression(TDonnees& dm, TEcranOscillo& ecran);
