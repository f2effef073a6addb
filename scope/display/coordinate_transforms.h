#pragma once
// The coordinate transforms live with the cursors; this name stays for the painters that
// include it.
#include "scope/cursors/coordinate_transforms.h"
