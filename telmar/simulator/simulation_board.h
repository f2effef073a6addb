#pragma once
// The simulated Telmar board of the simulation mode: with PELMORAX_SIMULATED_UNITS=1 the D2XX
// library (libftd2xx-k4.so) plugs one in by itself, so that the program and any outside program
// that loads the Telmar library find a board without hardware.
#include <cstdint>
#include <memory>

#include "telmar/simulator/simulated_board.h"

namespace telmar::simulator {

// The board's signal, in volts at a time since the acquisition began: a sine on V1 (channel 0),
// starting at 0 V and rising; every other channel at 0 V. The board turns it into codes through
// the calibre selected on each input and the sampling period of its last "P", so that the program
// reads the same volts and the same period whatever range and time base it chooses.
inline constexpr double kAmplitudeSimulation = 4.0;   // volts
inline constexpr double kFrequenceSimulation = 250.0;  // hertz
double TensionDeSimulation(int voie, double secondes);

// The code the board sends for a point of a channel: that voltage at the point's time.
std::uint16_t SignalDeSimulation(const SimulatedTelmarBoard& carte, int voie, int point);

// A new board of the plain model, serial number TM000001, with the nominal calibration of every
// input calibre and SignalDeSimulation.
std::shared_ptr<SimulatedTelmarBoard> CarteDeSimulation();

}  // namespace telmar::simulator
