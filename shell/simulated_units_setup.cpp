#include "shell/simulated_units_setup.h"

#include <cstdlib>
#include <cstring>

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

std::unique_ptr<TUnitesSimulees> BrancheUnitesSimulees(const QString& cheminD2XX) {
  const char* valeur = std::getenv("PELMORAX_SIMULATED_UNITS");
  if (valeur == nullptr || std::strcmp(valeur, "1") != 0) return nullptr;
  auto unites = std::make_unique<UnitesBranchees>();
  PelmoraxD2xxSimulatedUnitsFn registre = nullptr;
  if (!unites->bibliotheque.open(cheminD2XX) ||
      !unites->bibliotheque.bind(registre, platform::d2xx::kSimulatedUnitsEntry)) {
    return nullptr;
  }
  // The registry comes with the library's simulated Telmar board already plugged in.
  unites->registre = registre();
  unites->registre->plug(std::make_shared<k4::SimulatedK4>());
  return unites;
}
