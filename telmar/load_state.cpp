/*
 * Runs each module's own reset in turn. The link handle is dropped without being closed, so a
 * caller with an open link needs FermeCentraleUSB first or loses that handle.
 */
#include "telmar/load_state.h"

#include "telmar/acquisition.h"
#include "telmar/board_parameters.h"
#include "telmar/export_state.h"
#include "telmar/ftdi_link.h"
#include "telmar/sensor_calibration.h"
#include "telmar/smart_sensors.h"
#include "telmar/telmar_board.h"
#include "telmar/unit_status.h"

namespace telmar {

void RetablitEtatDeChargement() {
  ReinitialiseStatusCentrale();
  ReinitialiseLienUSB();
  TCarteTelmar::Reinitialise();
  ReinitialiseInfoParametrageCarte();
  ReinitialiseCapteurs();
  ReinitialiseAcquisition();
  ReinitialiseEtalonnageCapteur();
  ReinitialiseEtatExports();
}

}  // namespace telmar
