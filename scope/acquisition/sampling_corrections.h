#pragma once
// Frame sizes after the unit has corrected its sampling against aliasing, and the frequency
// axes of the spectrum.
#include <QString>
#include <cstdint>
#include <functional>

#include "scope/acquisition/measurement_record.h"
#include "scope/cursors/spectrum_frequency_index.h"

class TCentrale;

// What the aliasing correction reads and sets of the scope window.
struct TTrameBalayage {
  int modeBalayage = 1;         // 0 slow, 1 fast sweep
  float tauxPretrigApp = 0;     // pretrigger shown, per cent
  double tBalayage = 0;         // sweep duration, s
  int optionAffichageTeFe = 0;  // 1: the sampling interval and frequency are shown
  // Set here.
  std::int64_t nbPtsPA = 0;     // pretrigger points of the frame
  std::int64_t nbPtsPC = 0;     // leading points acquired before the first shown one
  float tPretrigApp = 0;
  std::int64_t nbToursTrame = 0;  // FIFO reads per frame
  std::int64_t nbPtsGLLC = 0;     // points per OpenGL curve list
  int GLLCFin = -1;
  QString texteTe, texteFe;     // the sampling interval and frequency edits
  // The window core's pretrigger update of the fast sweep (frame f) and channel refresh.
  std::function<void(int)> MAJValeursPretrig;
  std::function<void()> MAJTV1;
};

// Takes the unit's corrected sampling (when it corrected it) into the frame about to be filled.
void corrigeAliasing(TCentrale& U, TDonnees& DM1, TTrameBalayage& fenetre);

// The frequency axes of the spectrum of DM1 (linear and logarithmic); nbDivSpec_h is the
// screen's horizontal division count of the spectrum.
void prepareAxeFreqSPEC(TDonnees& DM1, int nbDivSpec_h);

