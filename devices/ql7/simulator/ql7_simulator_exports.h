#pragma once
// The functions that the QL7 simulator library exports, with a C ABI.
//
// The first group is the driver library's own interface, the same functions as the maker's
// library; the driver binds them by name. The second group (QL7Sim_...) exists only in the
// simulator and lets tests look inside the simulated unit and drive it: the journal of the
// calls it received, sensor codes, unplugging, simulated time, the input signals.
//
// Nothing links against the library: the program and the tests load it at run time and bind
// by name. These declarations give the signatures (use decltype(&Name) for the pointer type).
//
// Time is simulated, in periods of 12.5 ns. In the default mode ("on demand"), a LireFifo call
// that finds less than one transfer block waiting moves the simulated time forward to the
// moment the next block is complete (searching for the trigger first, over at most one million
// sampling instants per call), so an acquisition never hangs and never waits. In manual mode
// time moves only through QL7Sim_AvanceTemps. In real-time mode it follows the wall clock, as a
// real unit's samples come: every call first brings it to the clock's time, and a read gives a
// block only once the block's samples are due. The library starts in real-time mode when the
// environment variable PELMORAX_QL7SIM_TIME is "realtime" (the program sets it), on demand
// otherwise.
//
// Samples are computed when the FIFO is read, a block at a time, each with the unit's state
// (calibres, signals, outputs) at its instant: a call that changes that state first computes
// the samples due before it.
#include <cstdint>

#include "devices/ql7/ql7_library_interface.h"

#if defined(QL7SIM_BUILDING)
#define QL7SIM_EXPORT __attribute__((visibility("default")))
#else
#define QL7SIM_EXPORT
#endif

// One entry of the call journal.
struct QL7SimEvenement {
  std::int32_t type;     // QL7SimTypeEvenement
  std::int32_t adresse;  // register address; for EcrireFifo the first memory index written
                         // (-1 when the memory was not open)
  std::int32_t valeur;   // value written; for EcrireFifo the number of words
};

enum QL7SimTypeEvenement : std::int32_t {
  QL7SIM_ECRITURE_REGISTRE = 1,
  QL7SIM_ECRITURE_FIFO = 2,
  QL7SIM_RESET = 3,
  QL7SIM_VIDAGE_FIFO = 4,
  QL7SIM_TAILLE_TRANSFERT = 5,
};

// Shapes of an input signal.
enum QL7SimForme : std::int32_t {
  QL7SIM_BOUCLAGE_SA1 = 0,  // the voltage of generator output 1 (default of EA0)
  QL7SIM_BOUCLAGE_SA2 = 1,  // the voltage of generator output 2 (default of EA1)
  QL7SIM_SINUS = 2,         // decalage + amplitude * sin(2 pi frequence t + phase), t in seconds
  QL7SIM_CONTINU = 3,       // decalage
  QL7SIM_BRUIT = 4,         // decalage + uniform noise within +/- amplitude (reproducible)
};

extern "C" {

// ---- The driver library's interface ----
QL7SIM_EXPORT void Reset();
QL7SIM_EXPORT bool Present();
QL7SIM_EXPORT std::uint8_t LireRegistre(std::int32_t adresse);
QL7SIM_EXPORT void EcrireRegistre(std::int32_t adresse, std::int32_t valeur);
QL7SIM_EXPORT void EcrireFifo(std::uint16_t* tampon, std::int32_t nombre);
QL7SIM_EXPORT void RecupereCalibration(TCalibrageQL7* calibrage);
QL7SIM_EXPORT std::int32_t LireFifo(std::uint16_t* tampon);
QL7SIM_EXPORT void ViderFifo();
QL7SIM_EXPORT std::int32_t TailleTransfertFifo(std::int32_t taille);
QL7SIM_EXPORT void AfficheInfos();

// ---- Test-only extras ----

// Back to the state of a freshly loaded library: unit plugged in and reset, output memory
// cleared, default signals (and the circuit PELMORAX_QL7SIM_CIRCUIT names, if any), no
// sensors (but those PELMORAX_QL7SIM_CAPTEURS names: "<c0> <c1> <c2> <c3>", the codes of the
// connectors), empty journal, time 0, on-demand time.
QL7SIM_EXPORT void QL7Sim_Reinitialise();

// Number of journal entries kept, and a copy of at most `maximum` of them from `debut`; returns
// the number copied. Every call of the driver library's functions (except reads) is journalled
// in order, whether or not the unit is plugged in. The journal keeps the first 2^20 entries.
QL7SIM_EXPORT std::int32_t QL7Sim_TailleJournal();
QL7SIM_EXPORT std::int32_t QL7Sim_Journal(std::int32_t debut, QL7SimEvenement* destination,
                                          std::int32_t maximum);
QL7SIM_EXPORT void QL7Sim_EffaceJournal();

// Sensor code (0..255) reported by sensor connector 0..3 in registers 41..44 (the program sets
// them from PELMORAX_QL7SIM_CAPTEURS).
QL7SIM_EXPORT void QL7Sim_FixeCodeCapteur(std::int32_t connecteur, std::int32_t code);

// Unplugs (0) or plugs in (non-zero) the unit. Unplugged, Present is false, registers read 0,
// writes and FIFO calls do nothing. Plugging in again gives a unit in its power-on state
// (registers 0, nothing running, FIFO empty, output memory cleared).
QL7SIM_EXPORT void QL7Sim_Branche(std::int32_t branche);

// On-demand time (0), real time (2) or manual time (any other value); simulated time now, in
// seconds; moving it on.
QL7SIM_EXPORT void QL7Sim_FixeModeTemps(std::int32_t mode);
QL7SIM_EXPORT double QL7Sim_Temps();
QL7SIM_EXPORT void QL7Sim_AvanceTemps(double secondes);

// Signal of input 0..7 (see QL7SimForme); phase in radians.
QL7SIM_EXPORT void QL7Sim_FixeSignal(std::int32_t entree, std::int32_t forme, double amplitude,
                                     double frequence, double phase, double decalage);
// Voltage present on input 0..7 now (before the converter).
QL7SIM_EXPORT double QL7Sim_TensionEntree(std::int32_t entree);
// Voltage of generator output 1 or 2 now (0 V while it is stopped).
QL7SIM_EXPORT double QL7Sim_TensionSortie(std::int32_t sortie);

// Kinds of circuit between a generator output and an input (QL7Sim_FixeCircuit).
enum QL7SimCircuit : std::int32_t {
  QL7SIM_SANS_CIRCUIT = 0,          // the input's default signal again
  QL7SIM_CIRCUIT_PASSE_BAS = 1,     // RC low-pass: valeur = C (F); the input sees u(C)
  QL7SIM_CIRCUIT_PASSE_HAUT = 2,    // RC high-pass: valeur = C (F); the input sees u(R)
  QL7SIM_CIRCUIT_BANC_R = 3,        // R in series with a resistor R' = valeur (ohms); u(R)
  QL7SIM_CIRCUIT_BANC_C = 4,        // R in series with a capacitor C = valeur (F); u(R)
  QL7SIM_CIRCUIT_BANC_L = 5,        // R in series with an inductor L = valeur (H); u(R)
};

// Wires a circuit of kind `genre` (QL7SimCircuit) driven by generator output `sortie` (1, 2)
// to input 0..7, with the resistance R and the value of its other element. The circuit is
// integrated in simulated time from the samples the output plays (staircase), so a starting
// output gives its transient. Returns 1 when done, 0 when refused (bad input, output, kind or
// values). The program wires one from the environment: PELMORAX_QL7SIM_CIRCUIT =
// "<kind> <R> <value>" (kinds passe-bas, passe-haut, banc-R, banc-C, banc-L) on EA1, driven by
// output 1. While a circuit is wired, every input's converter adds a reproducible triangular
// dither within ±1 code before rounding, as a real bench's noise does; without one the codes
// are the plain nearest ones.
QL7SIM_EXPORT std::int32_t QL7Sim_FixeCircuit(std::int32_t entree, std::int32_t genre,
                                              std::int32_t sortie, double resistance,
                                              double valeur);
// The frequency that generator output 1 or 2 really plays: the whole periods of its table over
// the table's duration, in Hz (0 while it is stopped).
QL7SIM_EXPORT double QL7Sim_FrequenceSortieCircuit(std::int32_t sortie);

// Delay in seconds, counted from the moment the unit is armed (its pretrigger samples taken),
// after which the external trigger input steps; a negative delay means it never does.
QL7SIM_EXPORT void QL7Sim_FixeDeclenchementExterne(double retard);

// Copies at most `nombre` words of the output memory from index `debut`; returns the number
// copied (0 outside the memory).
QL7SIM_EXPORT std::int32_t QL7Sim_LitMemoireSortie(std::int32_t debut, std::uint16_t* destination,
                                                   std::int32_t nombre);
// Words that EcrireFifo could not store (memory closed, or beyond the opened range).
QL7SIM_EXPORT std::int32_t QL7Sim_MotsSortieRejetes();

// Levels that the outside world puts on port B's pins (bits of the halves that are inputs), and
// the levels on the pins as seen from outside (outputs from the unit, inputs from outside).
QL7SIM_EXPORT void QL7Sim_FixeEntreesPortB(std::int32_t valeur);
QL7SIM_EXPORT std::int32_t QL7Sim_BrochesPortB();

// Values waiting in the FIFO; whether values were lost because it was full (capacity 2^20).
QL7SIM_EXPORT std::int32_t QL7Sim_ValeursEnFifo();
QL7SIM_EXPORT std::int32_t QL7Sim_DebordementFifo();

// How many times AfficheInfos was called (the simulator has no window to show).
QL7SIM_EXPORT std::int32_t QL7Sim_NombreAffichagesInfos();

}  // extern "C"
