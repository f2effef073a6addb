#include "shell/simulated_units_setup.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>

#include "devices/k4/simulated_k4.h"
#include "platform/d2xx/library/simulation_access.h"
#include "platform/library_loader.h"
#include "platform/numerics.h"
#include "telmar/simulator/simulated_board.h"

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

std::uint16_t SignalTelmarSimule(int voie, int point) {
  if (voie != 0) return 2048;
  const double phase = 2.0 * std::numbers::pi * static_cast<double>(point % 200) / 200.0;
  return static_cast<std::uint16_t>(2048 + platform::Round32(1000.0 * std::sin(phase)));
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
  unites->registre = registre();
  unites->registre->setEnabled(true);
  auto telmar = std::make_shared<telmar::simulator::SimulatedTelmarBoard>();
  telmar->setCalibrationNominale();
  telmar->setSignal(&SignalTelmarSimule);
  unites->registre->plug(telmar);
  unites->registre->plug(std::make_shared<k4::SimulatedK4>());
  return unites;
}
