#pragma once
// A fixture for the Telmar driver over the real libtelmar.so: a simulated board plugged into
// the D2XX library that libtelmar.so loads, one fake clock for the test, the library and the
// board, and a driver built on the library.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>

#include "devices/telmar/telmar_driver.h"
#include "platform/d2xx/library/simulation_access.h"
#include "platform/d2xx/simulated_units.h"
#include "platform/library_loader.h"
#include "telmar/simulator/simulated_board.h"
#include "tests/support/build_folders.h"
#include "tests/support/fake_time.h"

namespace telmar_driver_testing {

using telmar::simulator::ModeleCarte;
using telmar::simulator::SimulatedTelmarBoard;

inline const QString kBibliothequeTelmar = testing_support::CheminConstruction("/bin/libtelmar.so");

// Calibre slots of the board's parameter block: 1 V, 10 V, 15 V, 30 V.
inline constexpr std::array<double, 4> kCalibresSlots = {1.0, 10.0, 15.0, 30.0};

// The board's parameter block with the nominal coefficients of every input calibre
// (volts = 2 C / 4096 × code - C), one gain multiplied by `facteur` at (input, slot).
inline std::string ParametresCarte(const std::string& numero, int entree = -1, int slot = -1,
                                   double facteur = 1.0) {
  std::string bloc = numero.substr(0, 16);
  bloc.resize(208, '\0');
  const auto ecrit = [&bloc](std::size_t position, float valeur) {
    std::memcpy(bloc.data() + position, &valeur, sizeof valeur);  // little-endian host
  };
  for (int v = 0; v < 4; ++v) {
    for (int k = 0; k < 4; ++k) {
      const double c = kCalibresSlots[static_cast<std::size_t>(k)];
      const double gain = 2.0 * c / 4096.0 * (v == entree && k == slot ? facteur : 1.0);
      const auto position = static_cast<std::size_t>(32 + 40 * v + 8 * k);
      ecrit(position, static_cast<float>(gain));
      ecrit(position + 4, static_cast<float>(-c));
    }
  }
  return bloc;
}

class TelmarDriverTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    bibliotheque = std::make_unique<platform::SharedLibrary>();
    if (!bibliotheque->open(kBibliothequeTelmar)) return;
    lie = bibliotheque->bind(unitesDe, platform::d2xx::kSimulatedUnitsEntry) &&
          bibliotheque->bind(installeHorloge, platform::d2xx::kSetTimeSourceEntry);
  }

  static void TearDownTestSuite() {
    bibliotheque.reset();
    lie = false;
  }

  void SetUp() override {
    ASSERT_TRUE(lie) << "libtelmar.so or its simulation entries were not found";
    unites = unitesDe();
    installeHorloge(&time.clock);
    unites->unplugAll();
    unites->setEnabled(true);
  }

  void TearDown() override {
    if (unite != nullptr) unite->free(true);
    unite = nullptr;
    if (!lie) return;
    unites->unplugAll();
    unites->setEnabled(false);
    installeHorloge(nullptr);
  }

  std::shared_ptr<SimulatedTelmarBoard> brancheCarte(ModeleCarte modele = ModeleCarte::Telmar) {
    carte = std::make_shared<SimulatedTelmarBoard>(modele);
    carte->setParametres(ParametresCarte("TM000001"));
    unites->plug(carte);
    return carte;
  }

  TTORVATELMAR& construit() {
    unite = new TTORVATELMAR(kBibliothequeTelmar, 0);
    return *unite;
  }

  inline static std::unique_ptr<platform::SharedLibrary> bibliotheque;
  inline static bool lie = false;
  inline static PelmoraxD2xxSimulatedUnitsFn unitesDe = nullptr;
  inline static PelmoraxD2xxSetTimeSourceFn installeHorloge = nullptr;

  testing_support::FakeTimeGuard time;
  platform::d2xx::SimulatedUnits* unites = nullptr;
  std::shared_ptr<SimulatedTelmarBoard> carte;
  TTORVATELMAR* unite = nullptr;
};

}  // namespace telmar_driver_testing
