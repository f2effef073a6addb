#pragma once
// The control bar's settings that the other windows read and write: its values in the settings
// store (drawing with OpenGL, the style of the faces, manual entry ...), its options file (who
// controls the options, the start-up texts, the multi-spectrum option, the Regressi program)
// and the mosaic's state. They live here once; the scope, generator and measurement windows
// reach them through a pointer and read them when they need them, so that a change made by one
// window (the preferences, a failed OpenGL set-up, a configuration, a transfer) is what every
// other window reads next.
#include "shell/bar_registry_options.h"
#include "shell/mosaic_layout.h"
#include "shell/options_file.h"

struct TReglagesBarre {
  TOptionsRegistreBarre registre;
  TOptionsControlees options;
  TEtatMosaique mosaique;
};
