#include "shell/simulated_units_setup.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>

#include "devices/k4/simulated_k4.h"
#include "platform/d2xx/library/simulation_access.h"
#include "platform/library_loader.h"

namespace {

class UnitesBranchees final : public TUnitesSimulees {
 public:
  platform::SharedLibrary bibliotheque;
  platform::d2xx::SimulatedUnits* registre = nullptr;
  ~UnitesBranchees() override {
    if (registre != nullptr) registre->unplugAll();
  }
};

}  // namespace

double TensionK4Simulee(int entree, double secondes) {
  if (entree != 0) return 0.0;
  return kSinusK4Simule.amplitude * std::sin(2.0 * std::numbers::pi * kSinusK4Simule.frequence * secondes);
}

bool QL7SimuleALaDemande() {
  const char* temps = std::getenv("PELMORAX_QL7SIM_TIME");
  return temps != nullptr && std::strcmp(temps, "realtime") != 0;
}

std::unique_ptr<TUnitesSimulees> BrancheUnitesSimulees(const QString& cheminD2XX) {
  const char* valeur = std::getenv("PELMORAX_SIMULATED_UNITS");
  if (valeur == nullptr || std::strcmp(valeur, "1") != 0) return nullptr;
  auto unites = std::make_unique<UnitesBranchees>();
  PelmoraxD2xxSimulatedUnitsFn registre = nullptr;
  if (!unites->bibliotheque.open(cheminD2XX) ||
      !unites->bibliotheque.bind(registre, platform::d2xx::kSimulatedUnitsEntry)) {
    return nullptr;
  }
  // The registry comes with the library's simulated Telmar board already plugged in; it is
  // plugged in again after the K4, so that the K4 is listed first, as on a machine where it was
  // plugged in before the Telmar unit.
  unites->registre = registre();
  const auto cartes = unites->registre->plugged();
  for (const auto& carte : cartes) unites->registre->unplug(*carte);
  auto k4 = std::make_shared<k4::SimulatedK4>();
  for (int entree = 0; entree < 3; ++entree)
    k4->setSignal(entree, [entree](double secondes) { return TensionK4Simulee(entree, secondes); });
  unites->registre->plug(k4);
  for (const auto& carte : cartes) unites->registre->plug(carte);
  return unites;
}
