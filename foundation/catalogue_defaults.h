#pragma once
// The French texts that the catalogue holds when the program starts.
#include <QString>

#include "foundation/catalogue.h"

// The French default of position n; empty for the positions that start empty (no default or
// reserved) and for any n outside 0 .. kNombreTextesUI - 1.
QString TexteUIParDefaut(int n);
