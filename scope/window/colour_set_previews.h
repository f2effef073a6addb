#pragma once
// The colours that the preferences' preview shows of a colour set: the scope's sets and the
// generator windows' sets.
#include <optional>

#include "shell/colour_set_preview.h"

// Set idx of the scope (numGBF 0) or of generator window numGBF (1, 2); nothing for an index
// outside the sets.
std::optional<TApercuJeuCouleurs> ApercuJeuCouleurs(int idx, int numGBF);
