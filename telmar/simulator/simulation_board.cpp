#include "telmar/simulator/simulation_board.h"

#include <cmath>
#include <numbers>

#include "platform/numerics.h"

namespace telmar::simulator {

std::uint16_t SignalDeSimulation(int voie, int point) {
  if (voie != 0) return 2048;
  const double phase = 2.0 * std::numbers::pi * static_cast<double>(point % 200) / 200.0;
  return static_cast<std::uint16_t>(2048 + platform::Round32(1000.0 * std::sin(phase)));
}

std::shared_ptr<SimulatedTelmarBoard> CarteDeSimulation() {
  auto carte = std::make_shared<SimulatedTelmarBoard>(ModeleCarte::Telmar, "TM000001");
  carte->setCalibrationNominale();
  carte->setSignal(&SignalDeSimulation);
  return carte;
}

}  // namespace telmar::simulator
