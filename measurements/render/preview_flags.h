#pragma once
// The three flags through which a preview pass and the code that requests, abandons or replaces
// it talk. Plain Booleans on the user-interface thread: a handler that runs while a long loop
// lets events through sets them, and the loop reads them after each row.

struct TDrapeauxApercu {
  bool redessinerApercu = false;  // a new drawing of the preview was requested: stop this pass
  bool abandonApercu = false;     // the preview is abandoned: stop, and start no new pass
  bool apercuEnCours = false;     // a whole-preview redraw is running

  bool arretDemande() const { return redessinerApercu || abandonApercu; }
};

// The measurement window's flags (one window per program).
TDrapeauxApercu& DrapeauxApercu();
