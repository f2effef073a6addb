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

namespace {

double Sinus(const TSinusSimule& s, double secondes) {
  return s.amplitude * std::sin(2.0 * std::numbers::pi * s.frequence * secondes);
}

}  // namespace

double TensionTelmarSimulee(int voie, double secondes) {
  return voie == 0 ? Sinus(kSinusTelmarSimule, secondes) : 0.0;
}

double TensionK4Simulee(int entree, double secondes) {
  return entree == 0 ? Sinus(kSinusK4Simule, secondes) : 0.0;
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
  // The board knows its sampling period and the calibre of each input: the samples are the
  // voltages at their times.
  telmar->setSignal([carte = telmar.get()](int voie, int point) {
    return carte->codeTension(voie, TensionTelmarSimulee(voie, point * carte->periodeEchantillonnage()));
  });
  unites->registre->plug(telmar);
  auto k4 = std::make_shared<k4::SimulatedK4>();
  for (int entree = 0; entree < 3; ++entree)
    k4->setSignal(entree, [entree](double secondes) { return TensionK4Simulee(entree, secondes); });
  unites->registre->plug(k4);
  return unites;
}
