#pragma once
// The simulated unit's calibration: the block it reports and the converters that use it.
//
// The block is taken as the truth about the simulated hardware: an input converter gives the
// code whose calibrated value is nearest to the voltage it sees, and an output converter
// gives the voltage whose calibrated code is the sample. A driver that converts with the block
// therefore reads back what the simulated world holds, within one code.
#include <cstddef>
#include <cstdint>

#include "devices/ql7/ql7_library_interface.h"

namespace ql7sim {

// The block: serial "QLSIMUL", gains and offsets close to the nominal ones with small
// per-channel deviations, plausible dates.
TCalibrageQL7 CalibrageSimule();

// Calibre index (0..3: ±10, ±5, ±1, ±0.2 V) of a 3-bit calibre code; the codes that no calibre
// uses read as the ±10 V calibre.
int IndexCalibre(std::uint8_t code);

// 12-bit code of an input converter (0..4095) for the voltage it sees. `differentiel` applies
// to inputs 0..3 of a differential channel, whose offset is the differential one.
std::uint16_t CodeEntree(const TCalibrageQL7& calibrage, int entree, int idxCalibre,
                         bool differentiel, double volts);
// The same for `nombre` voltages at once. The code never decreases as the voltage grows.
// `tramage`, when given, holds for each voltage a dither in codes added before rounding.
void CodesEntree(const TCalibrageQL7& calibrage, int entree, int idxCalibre, bool differentiel,
                 const double* volts, std::size_t nombre, std::uint16_t* codes,
                 const double* tramage = nullptr);

// The dither of input `entree`'s converter at an instant, in codes: triangular within
// (-1, 1), the sum of two independent uniform values of half a code. It is reproducible: the
// same input and instant always give the same value, whatever the order of the conversions.
// A real converter's noise keeps its rounding error from locking to a periodic signal.
double TramageEntree(int entree, std::int64_t tick);

// Voltage of output 0 or 1 (outputs 1 and 2) for a 12-bit sample, within ±10 V.
double TensionSortie(const TCalibrageQL7& calibrage, int sortie, std::uint16_t code);

// The converter of one output with its gain and offset taken once: Tension(code) is
// TensionSortie(calibrage, sortie, code).
class ConvertisseurSortie {
 public:
  ConvertisseurSortie(const TCalibrageQL7& calibrage, int sortie);
  double Tension(std::uint16_t code) const;

 private:
  double gain_ = 0.0;
  float offset_ = 0.0f;
};

}  // namespace ql7sim
