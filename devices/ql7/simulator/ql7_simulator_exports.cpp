// The exported functions of the QL7 simulator library: thin C wrappers around the one
// simulated unit of the process.
#include "devices/ql7/simulator/ql7_simulator_exports.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "devices/ql7/simulator/simulated_circuits_table.h"
#include "devices/ql7/simulator/simulated_time.h"
#include "devices/ql7/simulator/simulated_unit.h"
#include "platform/numerics.h"

// The exports must keep the signatures that the driver binds.
static_assert(std::is_same_v<decltype(&Reset), ql7::FnReset>);
// C linkage leaves the parameter types out of the symbol name, so binding by name at run time
// cannot notice a changed signature; these assertions make it a compile error instead.
static_assert(std::is_same_v<decltype(&Present), ql7::FnPresent>);
static_assert(std::is_same_v<decltype(&LireRegistre), ql7::FnLireRegistre>);
static_assert(std::is_same_v<decltype(&EcrireRegistre), ql7::FnEcrireRegistre>);
static_assert(std::is_same_v<decltype(&EcrireFifo), ql7::FnEcrireFifo>);
static_assert(std::is_same_v<decltype(&RecupereCalibration), ql7::FnRecupereCalibration>);
static_assert(std::is_same_v<decltype(&LireFifo), ql7::FnLireFifo>);
static_assert(std::is_same_v<decltype(&ViderFifo), ql7::FnViderFifo>);
static_assert(std::is_same_v<decltype(&TailleTransfertFifo), ql7::FnTailleTransfertFifo>);
static_assert(std::is_same_v<decltype(&AfficheInfos), ql7::FnAfficheInfos>);

using ql7sim::Unite;

// The exported codes of the circuits are the kinds of the table of circuits.
static_assert(QL7SIM_SANS_CIRCUIT == static_cast<int>(ql7sim::GenreCircuit::Aucun));
// QL7Sim_FixeCircuit hands its genre to the unit as a plain integer, so both enumerations must
// keep the same numbers.
static_assert(QL7SIM_CIRCUIT_PASSE_BAS == static_cast<int>(ql7sim::GenreCircuit::PasseBas));
static_assert(QL7SIM_CIRCUIT_PASSE_HAUT == static_cast<int>(ql7sim::GenreCircuit::PasseHaut));
static_assert(QL7SIM_CIRCUIT_BANC_R == static_cast<int>(ql7sim::GenreCircuit::BancResistance));
static_assert(QL7SIM_CIRCUIT_BANC_C == static_cast<int>(ql7sim::GenreCircuit::BancCondensateur));
static_assert(QL7SIM_CIRCUIT_BANC_L == static_cast<int>(ql7sim::GenreCircuit::BancInductance));

namespace {
// Seconds to ticks, for a duration that may be negative, huge or not a number.
std::int64_t EnTicks(double secondes) {
  // Written as a negated comparison so that NaN, for which every comparison is false, gives 0
  // ticks just as zero and negative durations do.
  if (!(secondes > 0.0)) return 0;
  const long double ticks = static_cast<long double>(secondes) * ql7sim::kTicksParSeconde;
  // A tick lasts 12.5 ns, so 1e-6 s gives 80 ticks; long durations stop at kTicksMax.
  return std::min<std::int64_t>(platform::Round(ticks), ql7sim::kTicksMax);
}
}  // namespace

extern "C" {

void Reset() { Unite().Reset(); }
bool Present() { return Unite().Present(); }
std::uint8_t LireRegistre(std::int32_t adresse) { return Unite().LireRegistre(adresse); }
void EcrireRegistre(std::int32_t adresse, std::int32_t valeur) {
  Unite().EcrireRegistre(adresse, valeur);
}
void EcrireFifo(std::uint16_t* tampon, std::int32_t nombre) { Unite().EcrireFifo(tampon, nombre); }
void RecupereCalibration(TCalibrageQL7* calibrage) { Unite().RecupereCalibration(calibrage); }
std::int32_t LireFifo(std::uint16_t* tampon) { return Unite().LireFifo(tampon); }
void ViderFifo() { Unite().ViderFifo(); }
std::int32_t TailleTransfertFifo(std::int32_t taille) {
  return Unite().TailleTransfertFifo(taille);
}
void AfficheInfos() { Unite().AfficheInfos(); }

void QL7Sim_Reinitialise() { Unite().Reinitialise(); }

// The journal keeps at most 2^20 entries, so its size fits in 32 bits.
std::int32_t QL7Sim_TailleJournal() { return static_cast<std::int32_t>(Unite().Journal().size()); }

std::int32_t QL7Sim_Journal(std::int32_t debut, QL7SimEvenement* destination,
                            std::int32_t maximum) {
  const auto& journal = Unite().Journal();
  const auto taille = static_cast<std::int32_t>(journal.size());
  if (destination == nullptr || maximum <= 0 || debut < 0 || debut >= taille) return 0;
  // Subtracting from the size, rather than adding debut and maximum, cannot overflow even when
  // maximum is INT32_MAX. With 10 entries, debut 8 and maximum 5 copy 2. The entries stay in the
  // journal, so a caller can read it in pieces by moving debut on by the number returned.
  const std::int32_t n = std::min(maximum, taille - debut);
  std::copy_n(journal.begin() + debut, n, destination);
  return n;
}

void QL7Sim_EffaceJournal() { Unite().EffaceJournal(); }

void QL7Sim_FixeCodeCapteur(std::int32_t connecteur, std::int32_t code) {
  Unite().FixeCodeCapteur(connecteur, code);
}

void QL7Sim_Branche(std::int32_t branche) { Unite().Branche(branche != 0); }

void QL7Sim_FixeModeTemps(std::int32_t mode) {
  using Mode = ql7sim::SimulatedUnit::ModeTemps;
  // No mode is refused: 1, 3 and -1 all select manual time.
  Unite().FixeModeTemps(mode == 0 ? Mode::ADemande : mode == 2 ? Mode::Reel : Mode::Manuel);
}

double QL7Sim_Temps() { return ql7sim::EnSecondes(Unite().Maintenant()); }

void QL7Sim_AvanceTemps(double secondes) {
  const std::int64_t pas = EnTicks(secondes);
  const std::int64_t maintenant = Unite().Maintenant();
  // Compares the step with the room left before kTicksMax, because adding first could overflow 64
  // bits when both numbers are large. A step that reaches or passes the limit lands exactly on it,
  // and a step of 0 asks for the instant just read.
  Unite().AvanceJusqua(pas >= ql7sim::kTicksMax - maintenant ? ql7sim::kTicksMax
                                                             : maintenant + pas);
}

void QL7Sim_FixeSignal(std::int32_t entree, std::int32_t forme, double amplitude, double frequence,
                       double phase, double decalage) {
  Unite().FixeSignal(entree, forme, amplitude, frequence, phase, decalage);
}

double QL7Sim_TensionEntree(std::int32_t entree) { return Unite().TensionEntree(entree); }

double QL7Sim_TensionSortie(std::int32_t sortie) { return Unite().TensionSortie(sortie); }

std::int32_t QL7Sim_FixeCircuit(std::int32_t entree, std::int32_t genre, std::int32_t sortie,
                                double resistance, double valeur) {
  // The result crosses the C interface as 1 or 0 rather than as a C++ bool.
  return Unite().FixeCircuit(entree, genre, sortie, resistance, valeur) ? 1 : 0;
}

double QL7Sim_FrequenceSortieCircuit(std::int32_t sortie) { return Unite().FrequenceSortie(sortie); }

void QL7Sim_FixeDeclenchementExterne(double retard) {
  // NaN and negative delays must be caught before EnTicks, which would turn them into 0. The two
  // values differ: -1 means that the external trigger never steps, while 0 means that it steps as
  // soon as the unit is armed.
  Unite().FixeRetardExterne(std::isnan(retard) || retard < 0.0 ? -1 : EnTicks(retard));
}

std::int32_t QL7Sim_LitMemoireSortie(std::int32_t debut, std::uint16_t* destination,
                                     std::int32_t nombre) {
  // Copie checks the pointer and the range itself and returns 0 when it refuses them, so nothing
  // is tested here.
  return Unite().MemoireSortie().Copie(debut, destination, nombre);
}

std::int32_t QL7Sim_MotsSortieRejetes() {
  // The count is kept in 64 bits; capping it at INT32_MAX before narrowing keeps a very large
  // count from turning negative.
  return static_cast<std::int32_t>(
      std::min<std::int64_t>(Unite().MemoireSortie().MotsRejetes(), INT32_MAX));
}

void QL7Sim_FixeEntreesPortB(std::int32_t valeur) {
  // Only the low eight bits are kept, one for each pin: 0x1FF and -1 both become 0xFF.
  Unite().FixeEntreesPortB(static_cast<std::uint8_t>(valeur));
}

std::int32_t QL7Sim_BrochesPortB() { return Unite().BrochesPortB(); }

// The FIFO holds at most 2^20 values, so the narrowing loses nothing.
std::int32_t QL7Sim_ValeursEnFifo() { return static_cast<std::int32_t>(Unite().ValeursEnFifo()); }

std::int32_t QL7Sim_DebordementFifo() { return Unite().DebordementFifo() ? 1 : 0; }

std::int32_t QL7Sim_NombreAffichagesInfos() { return Unite().AffichagesInfos(); }

}  // extern "C"
