#pragma once
// The scope screen spread over the whole computer screen and brought back into the window.
// The screen host ficheEcran leaves the screen panel and becomes a borderless window of the
// screen's size; the screen model takes that size, and the read-out panels keep their place
// relative to the drawing area, scaled with it (GDI), or keep their place in the scene (OpenGL,
// whose lists are all built again). The control bar's full-screen button always offers the
// way to the other state.
#include <QSize>

// The size of a read-out panel for the size factors of the layout and the full screen:
// trunc(coPE x coDimH x 240) by trunc(coPE x coDimV x 95).
QSize TaillePanneauLecture(float coPE, float coDimH, float coDimV);
