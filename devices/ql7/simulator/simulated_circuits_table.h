#pragma once
// The circuits that the simulator wires between a generator output and an input, one row each:
// the name PELMORAX_QL7SIM_CIRCUIT takes, the kind (QL7SimCircuit's code), what the value is,
// what the input reads, its time constant and its transfer function H = u(input)/u(output) at
// the angular frequency ω. The simulator's parser reads the names, the simulated circuit its
// time constant and what the input reads, and the tests that check a circuit's response its
// transfer function: one table for all. Header only, so that the tests read it without linking
// the simulator.
//
// Every circuit is first order: one state v with dv/dt = (u - v)/tau, u the output's voltage,
// read as v or as u - v, or a plain divider without state.
#include <array>
#include <complex>
#include <cstdint>
#include <numbers>
#include <string_view>

namespace ql7sim {

enum class GenreCircuit : std::int32_t {
  Aucun = 0,
  PasseBas = 1,          // R then C to ground; valeur = C in farads
  PasseHaut = 2,         // C then R to ground; valeur = C
  BancResistance = 3,    // R in series with R'; valeur = R' in ohms
  BancCondensateur = 4,  // R in series with C; valeur = C in farads
  BancInductance = 5     // R in series with L; valeur = L in henries
};

// What the input reads of the circuit.
enum class LectureCircuit { Etat, EntreeMoinsEtat, Diviseur };

struct TCircuitSimule {
  GenreCircuit genre;
  std::string_view nom;     // in PELMORAX_QL7SIM_CIRCUIT
  std::string_view valeur;  // what the value is, with its unit
  std::string_view entree;  // what the input reads
  bool valeurNulleAdmise;   // a value of 0 is a circuit too (R' = 0: the output itself)
  LectureCircuit lecture;
  // Time constant in seconds of resistance r and value v (0 for the divider).
  double (*tau)(double r, double v);
  // H at angular frequency w (rad/s).
  std::complex<double> (*transfert)(double w, double r, double v);
  // The input's reading of the divider (lecture Diviseur): u · facteur.
  double (*facteur)(double r, double v);
};

inline constexpr std::array<TCircuitSimule, 5> kCircuitsSimules = {{
    {GenreCircuit::PasseBas, "passe-bas", "C in farads", "across C", false, LectureCircuit::Etat,
     [](double r, double v) { return r * v; },
     [](double w, double r, double v) { return 1.0 / std::complex<double>(1.0, w * r * v); },
     nullptr},
    {GenreCircuit::PasseHaut, "passe-haut", "C in farads", "across R", false,
     LectureCircuit::EntreeMoinsEtat, [](double r, double v) { return r * v; },
     [](double w, double r, double v) {
       const std::complex<double> jwrc(0.0, w * r * v);
       return jwrc / (1.0 + jwrc);
     },
     nullptr},
    {GenreCircuit::BancResistance, "banc-R", "R' in ohms", "across R", true,
     LectureCircuit::Diviseur, [](double, double) { return 0.0; },
     [](double, double r, double v) { return std::complex<double>(r / (r + v), 0.0); },
     [](double r, double v) { return r / (r + v); }},
    {GenreCircuit::BancCondensateur, "banc-C", "C in farads", "across R", false,
     LectureCircuit::EntreeMoinsEtat, [](double r, double v) { return r * v; },
     [](double w, double r, double v) { return r / (r + 1.0 / std::complex<double>(0.0, w * v)); },
     nullptr},
    {GenreCircuit::BancInductance, "banc-L", "L in henries", "across R", false,
     LectureCircuit::Etat, [](double r, double v) { return v / r; },
     [](double w, double r, double v) { return r / std::complex<double>(r, w * v); }, nullptr},
}};

// The row of a kind; nothing for Aucun or an unknown code.
inline const TCircuitSimule* CircuitSimule(std::int32_t genre) {
  for (const TCircuitSimule& c : kCircuitsSimules)
    if (static_cast<std::int32_t>(c.genre) == genre) return &c;
  return nullptr;
}

// The row of a name as PELMORAX_QL7SIM_CIRCUIT writes it; nothing for an unknown one.
inline const TCircuitSimule* CircuitSimuleNomme(std::string_view nom) {
  for (const TCircuitSimule& c : kCircuitsSimules)
    if (c.nom == nom) return &c;
  return nullptr;
}

// H of the circuit of kind genre (QL7SimCircuit's code) at the frequency f in hertz, with
// resistance r and value v; 0 for no circuit or an unknown kind.
inline std::complex<double> TransfertCircuitSimule(std::int32_t genre, double f, double r, double v) {
  const TCircuitSimule* c = CircuitSimule(genre);
  return c != nullptr ? c->transfert(2.0 * std::numbers::pi * f, r, v) : std::complex<double>();
}

}  // namespace ql7sim
