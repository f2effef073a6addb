// The board of the simulation mode: the D2XX library plugs it in by itself while
// PELMORAX_SIMULATED_UNITS is "1", and, acquired through the library's exported functions, it
// gives its signal with its calibration and places its frame so that the trigger sits at the
// pretrigger's end.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/d2xx/library/ftd2xx_k4.h"
#include "telmar/simulator/simulation_board.h"
#include "telmar/telmar_exports.h"
#include "tests/telmar/telmar_link_fixture.h"

namespace {

using telmar::simulator::CarteDeSimulation;
using telmar::simulator::SignalDeSimulation;
using telmar::simulator::TensionDeSimulation;
using telmar_testing::TelmarLinkTest;

using telmar_testing::X;
// 200 points a period of the board's sine: each edge crosses a level once in a frame's
// pretrigger at most, so the first crossing found is the trigger's.
constexpr double kPeriodeEchantillonnage =
    1.0 / (200.0 * telmar::simulator::kFrequenceSimulation);
const std::int32_t kEA1[TELMAR_TAILLE_ORDRE_VOIE]{0, X, X, X, X, X, X, X, X};

// PELMORAX_SIMULATED_UNITS set while it lives.
class VariableDeSimulation {
 public:
  VariableDeSimulation() { setenv("PELMORAX_SIMULATED_UNITS", "1", 1); }
  ~VariableDeSimulation() { unsetenv("PELMORAX_SIMULATED_UNITS"); }
};

TEST_F(TelmarLinkTest, TheD2xxLibraryPlugsTheBoardInSimulationMode) {
  std::uint32_t nombre = 99;
  ASSERT_EQ(FT_CreateDeviceInfoList(&nombre), FT_OK);
  EXPECT_EQ(nombre, 0u);  // not without the variable

  auto variable = std::make_unique<VariableDeSimulation>();
  ASSERT_EQ(FT_CreateDeviceInfoList(&nombre), FT_OK);
  ASSERT_EQ(nombre, 1u);
  FT_Device_Info_Node noeud{};
  ASSERT_EQ(FT_GetDeviceInfoList(&noeud, &nombre), FT_OK);
  EXPECT_STREQ(noeud.Description, "Torva Telmar");
  EXPECT_STREQ(noeud.SerialNumber, "TM000001");
  // The library reads its identification and its serial number.
  EXPECT_EQ(std::u16string(MetAJourTypeCentrale()), u"TELMAR");
  EXPECT_EQ(std::u16string(DonneNumeroSerieCentrale()), u"TM000001");
  FermeConnectionUSB();

  // Looking again plugs nothing more; a board unplugged meanwhile is replaced by a new one.
  ASSERT_EQ(FT_CreateDeviceInfoList(&nombre), FT_OK);
  EXPECT_EQ(nombre, 1u);
  const auto premiere = units->plugged().front();
  units->unplug(*premiere);
  ASSERT_EQ(PelmoraxD2xxSimulatedUnits(), units);
  ASSERT_EQ(units->plugged().size(), 1u);
  EXPECT_NE(units->plugged().front(), premiere);

  variable.reset();
  units->unplugAll();
  ASSERT_EQ(FT_CreateDeviceInfoList(&nombre), FT_OK);
  EXPECT_EQ(nombre, 0u);
}

class SimulationBoardTest : public TelmarLinkTest {
 protected:
  void SetUp() override {
    TelmarLinkTest::SetUp();
    carte = CarteDeSimulation();
    units->plug(carte);
    ASSERT_EQ(std::u16string(MetAJourTypeCentrale()), u"TELMAR");
    // The 10 V calibre: the same slot of the block both ways (levels and codes).
    ASSERT_FALSE(std::u16string(SelectionneCalibre(0, 10)).empty());
  }

  std::shared_ptr<telmar::simulator::SimulatedTelmarBoard> carte;

  // Prepares, starts and reads one frame of EA1; its codes.
  std::vector<std::int32_t> trame(std::uint8_t source, std::uint8_t sens, double seuil,
                                  std::int32_t pretrig, std::int32_t points) {
    double te = kPeriodeEchantillonnage;
    const char16_t* message = nullptr;
    EXPECT_EQ(PrepareAcquisition(kEA1, &te, &points, source, sens, seuil, pretrig, false, &message),
              0);
    EXPECT_EQ(DemarreAcquisition(&message), 0);
    std::vector<std::int32_t> lus;
    std::vector<std::int32_t> tableau(static_cast<std::size_t>(points) + 1);
    for (int essai = 0; essai < 100 && static_cast<int>(lus.size()) < points; ++essai) {
      const int n = LitDonneeNumerique(points - static_cast<int>(lus.size()), tableau.data());
      if (n < 0) break;
      lus.insert(lus.end(), tableau.begin(), tableau.begin() + n);
      time.clock.advanceMs(10);
    }
    StoppeAcquisition();
    return lus;
  }
};

TEST_F(SimulationBoardTest, WithoutTriggerTheFrameStartsWithTheSignal) {
  const std::vector<std::int32_t> codes = trame(0, 0, 0.0, 0, 400);
  ASSERT_EQ(codes.size(), 400u);
  // The board took the frame's sampling period; each point is the sine at its time, read back
  // in volts through the calibre within one code of the 10 V calibre.
  ASSERT_NEAR(carte->periodeEchantillonnage(), kPeriodeEchantillonnage, 1e-12);
  for (int p = 0; p < 400; ++p) {
    ASSERT_EQ(codes[p], SignalDeSimulation(*carte, 0, p)) << p;
    EXPECT_NEAR(ConvertiDonneeEntreeNumeriqueEnAnalogique(codes[p], 0),
                TensionDeSimulation(0, p * kPeriodeEchantillonnage), 20.0 / 4096.0)
        << p;
  }
}

struct CasDeclenchement {
  const char* nom;
  std::uint8_t sens;  // 0 either edge, 1 rising, 2 falling
  double seuil;       // volts
  std::int32_t pretrig;
  std::int32_t points;
};

void PrintTo(const CasDeclenchement& c, std::ostream* os) { *os << c.nom; }

class TriggerPlacementTest : public SimulationBoardTest,
                             public ::testing::WithParamInterface<CasDeclenchement> {};

TEST_P(TriggerPlacementTest, TheFirstCrossingSitsAtThePretriggersEnd) {
  const CasDeclenchement& c = GetParam();
  const std::vector<std::int32_t> codes = trame(2, c.sens, c.seuil, c.pretrig, c.points);
  ASSERT_EQ(codes.size(), static_cast<std::size_t>(c.points));
  int premier = -1;
  for (std::size_t i = 1; i < codes.size() && premier < 0; ++i) {
    const double avant = ConvertiDonneeEntreeNumeriqueEnAnalogique(codes[i - 1], 0);
    const double apres = ConvertiDonneeEntreeNumeriqueEnAnalogique(codes[i], 0);
    const bool montant = avant < c.seuil && apres >= c.seuil;
    const bool descendant = avant > c.seuil && apres <= c.seuil;
    if ((c.sens != 2 && montant) || (c.sens != 1 && descendant)) premier = static_cast<int>(i);
  }
  // The pretrigger is that share of the frame.
  const int finPretrig = c.pretrig * c.points / 100;
  EXPECT_NEAR(premier, finPretrig, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, TriggerPlacementTest,
    ::testing::Values(CasDeclenchement{"RisingAtZeroTenPercent", 1, 0.0, 10, 510},
                      CasDeclenchement{"FallingAtZeroTenPercent", 2, 0.0, 10, 510},
                      CasDeclenchement{"RisingAtHalfAVoltFifteenPercent", 1, 0.5, 15, 400},
                      CasDeclenchement{"EitherEdgeBelowZeroFivePercent", 0, -0.5, 5, 1000}),
    [](const ::testing::TestParamInfo<CasDeclenchement>& info) { return info.param.nom; });

}  // namespace
