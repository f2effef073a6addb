#pragma once
// The check that the exports run first: the record's general mode has at least one selected
// series. Without one, the warning to show.
#include <QString>

#include "scope/acquisition/measurement_record.h"

// True when the general mode has a selected series or is none of the five; otherwise false and
// `avertissement` holds the mode's warning (with CR LF in it).
bool VerifieSerieSelectionnee(const TDonnees& dm, QString& avertissement);
