#pragma once
// The screen model and drawing preset that the scope display draws with.
#include "scope/screen/drawing_preset.h"
#include "scope/screen/scope_screen.h"
