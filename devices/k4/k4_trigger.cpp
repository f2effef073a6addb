// The K4 driver's trigger and pretrigger settings and the command texts that carry them.
#include "devices/k4/k4_driver.h"

void TTORVAK4::setPretrigCache() {
  if (modeDecl == 0) {
    pretrigCache = 0;
  } else if (modeDecl == 1 || modeDecl == 2) {
    pretrigCache = 4;
  } else {
    return;
  }
  coDecalPtsRecup = 0;
  coDecalPtsFifo = 0;
}
