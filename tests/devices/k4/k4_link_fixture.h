#pragma once
// The K4 link over the real D2XX library (libftd2xx-k4.so), loaded by path as the driver loads
// it, with units plugged into the library's own registry of simulated units and the library's
// waits on the test's fake clock.
#include <gtest/gtest.h>

#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "devices/k4/k4_link.h"
#include "devices/k4/simulated_k4.h"
#include "platform/d2xx/library/simulation_access.h"
#include "platform/library_loader.h"
#include "platform/time_seam.h"
#include "tests/support/build_folders.h"
#include "tests/support/fake_time.h"

namespace k4_testing {

inline QString CheminD2XX() { return testing_support::CheminConstruction("/bin/libftd2xx-k4.so"); }

// A unit whose misbehaviour a test scripts: it echoes every byte (but the one at
// `echoManquant`), and once `longueurCommande` bytes have come it sends each part of
// `reponse` after its delay (ms from the command's last byte).
class UniteScriptee : public platform::d2xx::SimulatedDevice {
 public:
  explicit UniteScriptee(std::string description = k4::kDescriptionK4)
      : SimulatedDevice(std::move(description), "SC000001") {}

  std::string recu;
  std::vector<std::uint32_t> purges;
  int ouvertures = 0;
  int echoManquant = -1;
  std::string avantEcho;  // sent before every echo
  std::size_t longueurCommande = 1;
  std::vector<std::pair<std::int64_t, std::string>> reponse;

  void envoie(const std::string& octets) { send(octets); }

 protected:
  void receive(const std::uint8_t* data, std::size_t size) override {
    for (std::size_t i = 0; i < size; ++i) {
      const int index = static_cast<int>(recu.size());
      recu.push_back(static_cast<char>(data[i]));
      if (!avantEcho.empty()) send(avantEcho);
      if (index != echoManquant) send(&data[i], 1);
      if (recu.size() == longueurCommande) {
        for (const auto& [delai, texte] : reponse)
          dues_.emplace(platform::GetTickCount() + delai, texte);
      }
    }
  }
  void poll() override {
    const std::int64_t maintenant = platform::GetTickCount();
    while (!dues_.empty() && dues_.begin()->first <= maintenant) {
      send(dues_.begin()->second);
      dues_.erase(dues_.begin());
    }
  }
  void opened() override { ++ouvertures; }
  void purged(std::uint32_t mask) override { purges.push_back(mask); }

 private:
  std::multimap<std::int64_t, std::string> dues_;
};

class LiaisonK4Test : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(bibliotheque.open(CheminD2XX())) << bibliotheque.errorText().toStdString();
    PelmoraxD2xxSimulatedUnitsFn registre = nullptr;
    ASSERT_TRUE(bibliotheque.bind(registre, platform::d2xx::kSimulatedUnitsEntry));
    ASSERT_TRUE(bibliotheque.bind(horlogeBibliotheque, platform::d2xx::kSetTimeSourceEntry));
    unites = registre();
    horlogeBibliotheque(&temps.clock);
    unites->setEnabled(true);
    liaison.setCheminBibliotheque(CheminD2XX());
  }

  void TearDown() override {
    liaison.FermeEtLibereFTDI();
    if (unites != nullptr) {
      unites->unplugAll();
      unites->setEnabled(false);
    }
    if (horlogeBibliotheque != nullptr) horlogeBibliotheque(nullptr);
  }

  void Branche(std::shared_ptr<platform::d2xx::SimulatedDevice> unite) { unites->plug(unite); }

  std::int64_t Maintenant() { return platform::GetTickCount(); }

  testing_support::FakeTimeGuard temps;
  platform::SharedLibrary bibliotheque;
  PelmoraxD2xxSetTimeSourceFn horlogeBibliotheque = nullptr;
  platform::d2xx::SimulatedUnits* unites = nullptr;
  k4::LiaisonK4 liaison;
};

}  // namespace k4_testing
