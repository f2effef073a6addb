// The trigger channel's input law, read only for a channel that names an input of the unit; the
// plain voltage law otherwise.
#include "scope/acquisition/trigger_channel.h"

#include <gtest/gtest.h>

#include "tests/scope/acquisition/scripted_unit.h"

namespace {

// One channel choice and whether the unit's own law is expected for it; canal indexes
// VoiesRDesCanaux only where loi is true.
struct CasCanalSynchro {
  const char* nom;
  int canal;
  bool loi;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of its raw bytes.
void PrintTo(const CasCanalSynchro& c, std::ostream* os) { *os << c.nom; }
class CapteurCanalSynchro : public ::testing::TestWithParam<CasCanalSynchro> {};

TEST_P(CapteurCanalSynchro, OnlyAChannelWithAnInputHasALaw) {
  testing_support::TCentraleScriptee u;
  // Gains run 2.0, 3.0 and so on, so a wrong voie shows up and none equals the fallback gain of
  // 1.0.
  for (std::size_t v = 0; v < u.VoiesX.size(); ++v) u.VoiesX[v].cap.a[0] = 2.0 + static_cast<double>(v);
  const TLoiEntree loi = LoiEntreeDuCanal(u, GetParam().canal);
  if (GetParam().loi) {
    // The lookup stays inside this branch because canal can be -1, which as std::size_t would be a
    // huge index.
    const auto voie = static_cast<std::size_t>(u.VoiesRDesCanaux[static_cast<std::size_t>(GetParam().canal)]);
    EXPECT_EQ(loi.a, u.VoiesX[voie].cap.a[0]);
  } else {
    EXPECT_EQ(loi.a, 1.0);  // the plain voltage law
    EXPECT_EQ(loi.b, 0.0);
  }
}

// Channels 3 and 4 sit on either side of the limit between a channel with an input and one
// without.
INSTANTIATE_TEST_SUITE_P(Cas, CapteurCanalSynchro,
                         ::testing::Values(CasCanalSynchro{"None", -1, false},
                                           CasCanalSynchro{"First", 0, true},
                                           CasCanalSynchro{"Last", 3, true},
                                           CasCanalSynchro{"SensorInput4", 4, false},
                                           CasCanalSynchro{"SensorInput7", 7, false}),
                         [](const auto& i) { return std::string(i.param.nom); });

TEST(CapteurCanalSynchroLoi, AFlatLawFallsBackToVolts) {
  testing_support::TCentraleScriptee u;
  u.VoiesX[static_cast<std::size_t>(u.VoiesRDesCanaux[0])].cap.a[0] = 0.0;
  // The non-zero offset shows that a zero gain discards the whole law, since b must come back as
  // 0.0 and not 3.0.
  u.VoiesX[static_cast<std::size_t>(u.VoiesRDesCanaux[0])].cap.b[0] = 3.0;
  const TLoiEntree loi = LoiEntreeDuCanal(u, 0);
  EXPECT_EQ(loi.a, 1.0);
  EXPECT_EQ(loi.b, 0.0);
}

}  // namespace
