// Compiled into the D2XX library only (libftd2xx-k4.so): the simulated Telmar board joins the
// library's simulation mode when the library is loaded.
#include "platform/d2xx/library/simulation_mode.h"
#include "telmar/simulator/simulation_board.h"

namespace {

std::shared_ptr<platform::d2xx::SimulatedDevice> NouvelleCarte() {
  return telmar::simulator::CarteDeSimulation();
}

[[maybe_unused]] const bool carteInscrite = (platform::d2xx::addSimulationModeUnit(&NouvelleCarte), true);

}  // namespace
