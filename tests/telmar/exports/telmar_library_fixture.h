#pragma once
// A fixture for the tests of libtelmar.so as the program uses it: the library loaded at run time,
// the 53 functions that the program binds found by name, a simulated board plugged into the D2XX
// library that libtelmar.so loaded, and one fake clock for the three of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/d2xx/library/simulation_access.h"
#include "platform/d2xx/simulated_device.h"
#include "platform/d2xx/simulated_units.h"
#include "platform/library_loader.h"
#include "telmar/simulator/simulated_board.h"
#include "telmar/telmar_exports.h"
#include "tests/support/build_folders.h"
#include "tests/support/fake_time.h"

namespace telmar_exports_testing {

using telmar::simulator::CapteurSimule;
using telmar::simulator::ModeleCarte;
using telmar::simulator::SimulatedTelmarBoard;

inline std::string CheminBibliotheque() {
  return testing_support::CheminConstruction("/bin/libtelmar.so").toStdString();
}

// A new board's USB chip, still under the description its maker gives it; it never answers.
class PuceVierge final : public platform::d2xx::SimulatedDevice {
 public:
  PuceVierge() : SimulatedDevice("FT232R USB UART", "A1B2C3D4") {}

 protected:
  void receive(const std::uint8_t*, std::size_t) override {}
};

// The functions of the program's driver, bound by name.
struct InterfaceTelmar {
#define TELMAR_CHAMP(resultat, convention, nom, arguments) TelmarFn_##nom nom = nullptr;
  TELMAR_EXPORTS_LIEES(TELMAR_CHAMP)
#undef TELMAR_CHAMP
};

// A returned text, copied at once as the program does.
inline std::u16string Texte(const char16_t* texte) {
  return texte != nullptr ? std::u16string(texte) : std::u16string(u"<null>");
}

class TelmarLibraryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    bibliotheque = std::make_unique<platform::SharedLibrary>();
    if (!bibliotheque->open(QString::fromStdString(CheminBibliotheque()))) return;
    bool lie = true;
#define TELMAR_LIE(resultat, convention, nom, arguments) \
  lie = bibliotheque->bind(api.nom, #nom) && lie;
    TELMAR_EXPORTS_LIEES(TELMAR_LIE)
#undef TELMAR_LIE
    // The simulation entries of the D2XX library that libtelmar.so brought in.
    lie = bibliotheque->bind(unitesDe, platform::d2xx::kSimulatedUnitsEntry) && lie;
    lie = bibliotheque->bind(installeHorloge, platform::d2xx::kSetTimeSourceEntry) && lie;
    toutLie = lie;
  }

  static void TearDownTestSuite() {
    bibliotheque.reset();
    api = InterfaceTelmar{};
    toutLie = false;
  }

  void SetUp() override {
    ASSERT_TRUE(toutLie) << "libtelmar.so or one of its functions was not found";
    unites = unitesDe();
    installeHorloge(&time.clock);
    unites->unplugAll();
    unites->setEnabled(true);
    // The tests of a suite share one loaded library: each starts with the link closed and the
    // status at 0, as after loading.
    api.FermeConnectionUSB();
  }

  void TearDown() override {
    if (!toutLie) return;
    api.FermeConnectionUSB();
    unites->unplugAll();
    unites->setEnabled(false);
    installeHorloge(nullptr);
  }

  std::shared_ptr<SimulatedTelmarBoard> brancheCarte(ModeleCarte modele = ModeleCarte::Telmar) {
    auto carte = std::make_shared<SimulatedTelmarBoard>(modele);
    unites->plug(carte);
    return carte;
  }

  // A board that the library identified (status 1).
  std::shared_ptr<SimulatedTelmarBoard> carteIdentifiee() {
    auto carte = brancheCarte();
    EXPECT_EQ(Texte(api.MetAJourTypeCentrale()), u"TELMAR");
    EXPECT_EQ(api.DonneStatusCentrale(), 1);
    return carte;
  }

  // How many of the board's questions start with the text.
  static int questionsEn(const SimulatedTelmarBoard& carte, const std::string& debut) {
    const auto& q = carte.questions();
    return static_cast<int>(std::count_if(
        q.begin(), q.end(), [&](const std::string& x) { return x.starts_with(debut); }));
  }

  inline static std::unique_ptr<platform::SharedLibrary> bibliotheque;
  inline static InterfaceTelmar api;
  inline static bool toutLie = false;
  inline static PelmoraxD2xxSimulatedUnitsFn unitesDe = nullptr;
  inline static PelmoraxD2xxSetTimeSourceFn installeHorloge = nullptr;

  testing_support::FakeTimeGuard time;
  platform::d2xx::SimulatedUnits* unites = nullptr;
};

}  // namespace telmar_exports_testing
