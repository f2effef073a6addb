/*
 * Builds a simulated board whose input 0 carries a sine and other channels 0 V, coded through its
 * current period and calibre.
 */
#include "telmar/simulator/simulation_board.h"

#include <cmath>
#include <numbers>

namespace telmar::simulator {

double TensionDeSimulation(int voie, double secondes) {
  if (voie != 0) return 0.0;
  return kAmplitudeSimulation * std::sin(2.0 * std::numbers::pi * kFrequenceSimulation * secondes);
}

// Before the first "P" the period is 0, so every point falls at 0 s, where the sine is 0 V.
std::uint16_t SignalDeSimulation(const SimulatedTelmarBoard& carte, int voie, int point) {
  return carte.codeTension(voie, TensionDeSimulation(voie, point * carte.periodeEchantillonnage()));
}

std::shared_ptr<SimulatedTelmarBoard> CarteDeSimulation() {
  auto carte = std::make_shared<SimulatedTelmarBoard>(ModeleCarte::Telmar, "TM000001");
  // Voltages become codes through these coefficients; a zero gain would give a flat 2048.
  carte->setCalibrationNominale();
  // The board owns its signal: the function reads the board it belongs to.
  carte->setSignal([c = carte.get()](int voie, int point) { return SignalDeSimulation(*c, voie, point); });
  return carte;
}

}  // namespace telmar::simulator
