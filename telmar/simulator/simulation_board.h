#pragma once
// The simulated Telmar board of the simulation mode: with PELMORAX_SIMULATED_UNITS=1 the D2XX
// library (libftd2xx-k4.so) plugs one in by itself, so that the program and any outside program
// that loads the Telmar library find a board without hardware.
#include <cstdint>
#include <memory>

#include "telmar/simulator/simulated_board.h"

namespace telmar::simulator {

// The board's signal: a sine on V1 (channel 0), amplitude 1000 codes around 2048, 200 points a
// period, starting at 2048 and rising; every other channel at 0 V (code 2048).
std::uint16_t SignalDeSimulation(int voie, int point);

// A new board of the plain model, serial number TM000001, with the nominal calibration of every
// input calibre and SignalDeSimulation.
std::shared_ptr<SimulatedTelmarBoard> CarteDeSimulation();

}  // namespace telmar::simulator
