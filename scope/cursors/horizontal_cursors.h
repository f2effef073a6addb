#pragma once
// The two horizontal measuring cursors of the sweep and XY screens (GDI) when the grid channel
// changes or moves: read on the grid channel's series, kept within the screen and at least 8
// pixels apart, the values at them and their texts with the channel's uncertainty. (The update
// of all four cursors, cursor_update.h, keeps its own 12-pixel gap.)
#include <QString>

struct TVoieMesuree;
class TEcranOscillo;

struct TLecturesCurseursH {
  float yHaut = 0, yBas = 0;  // pixel rows of the upper and lower cursors
  double UMaxOY = 0, UMinOY = 0, DeltaUOY = 0;
  QString sUMaxOY, sUMinOY, sDeltaUOY;
};

// From the cursors' rows: the rows kept on the screen, then the values read there.
TLecturesCurseursH LecturesCurseursH(float yHaut, float yBas, const TVoieMesuree& vm,
                                     const TEcranOscillo& ecran, float incert,
                                     const QString& unite);
// From the cursors' values (they keep them when the series moved): their rows on the moved
// scale, kept on the screen, and the values read again there.
TLecturesCurseursH CurseursHSuivent(double UMaxOY, double UMinOY, const TVoieMesuree& vm,
                                    const TEcranOscillo& ecran, float incert,
                                    const QString& unite);
