// Binding the D2XX library by path and name, with stand-ins for the library: a missing file, a
// library that lacks one of the 12 calls, and writes that fail with scripted statuses.
#include <gtest/gtest.h>

#include <QString>
#include <cstdint>
#include <vector>

#include "devices/k4/k4_link.h"
#include "platform/library_loader.h"
#include "tests/support/build_folders.h"
#include "tests/support/fake_time.h"

namespace {

// Opens the link on fixture builds of the library and checks which calls reach them. The tests
// choose a file by path, let Open_K4 or ChargeFTDI bind it, then look at the link's state; the
// write tests also read counters kept by the library. For those, the test opens the same file
// itself, resets the counters, and only then opens the link, so that opening is counted too.
// Statuses are scripted before a write and the counts read after it.
QString CheminFixture(const char* nom) {
  return testing_support::CheminConstruction("/bin/ftdi_fixtures/%1/libftd2xx-k4.so")
      .arg(QLatin1String(nom));
}

// The stand-in's own controls, bound by name from the same file the link loads.
struct Fixture {
  // This separate hold on the library keeps the pointers below usable after the link has unloaded
  // its own, which is how the closing test can still read its counter.
  platform::SharedLibrary bibliotheque;
  void (*Reinitialise)() = nullptr;
  void (*ProgrammeEcritures)(const std::uint32_t*, int) = nullptr;
  int (*Ouvertures)() = nullptr;
  int (*Fermetures)() = nullptr;
  int (*Ecritures)() = nullptr;
  int (*Purges)() = nullptr;
  const char* (*Description)() = nullptr;

  // Binding stops at the first name that fails and leaves the later pointers null, so the result
  // must be checked before they are called.
  bool Charge() {
    return bibliotheque.open(CheminFixture("complete")) &&
           bibliotheque.bind(Reinitialise, "FixtureFtdi_Reinitialise") &&
           bibliotheque.bind(ProgrammeEcritures, "FixtureFtdi_ProgrammeEcritures") &&
           bibliotheque.bind(Ouvertures, "FixtureFtdi_Ouvertures") &&
           bibliotheque.bind(Fermetures, "FixtureFtdi_Fermetures") &&
           bibliotheque.bind(Ecritures, "FixtureFtdi_Ecritures") &&
           bibliotheque.bind(Purges, "FixtureFtdi_Purges") &&
           bibliotheque.bind(Description, "FixtureFtdi_Description");
  }
};

class LiaisonSansUniteTest : public ::testing::Test {
 protected:
  void TearDown() override { liaison.FermeEtLibereFTDI(); }
  testing_support::FakeTimeGuard temps;
  // Declared after the clock guard, so it is destroyed first and the guard outlasts it.
  k4::LiaisonK4 liaison;
};

TEST_F(LiaisonSansUniteTest, AMissingLibraryLeavesTheLinkUnboundAndEveryOperationInert) {
  liaison.setCheminBibliotheque(QStringLiteral("/nonexistent/libftd2xx-k4.so"));
  EXPECT_FALSE(liaison.ChargeFTDI(false));
  EXPECT_FALSE(liaison.bibliothequeLiee());
  EXPECT_FALSE(liaison.Open_K4());
  EXPECT_FALSE(liaison.liaisonOuverte());
  liaison.EcrireUnCaractere(QLatin1Char('I'));
  liaison.EcrireNOctets(std::vector<std::uint8_t>(10, 1));
  std::uint8_t o = 0;
  EXPECT_FALSE(liaison.LireUnOctet(o));
  EXPECT_EQ(liaison.OctetsEnAttenteFTDI(), 0u);
  EXPECT_EQ(liaison.Send_K4(QStringLiteral("2")), QString());
}

TEST_F(LiaisonSansUniteTest, ALibraryWithoutOneOfTheCallsIsRefused) {
  liaison.setCheminBibliotheque(CheminFixture("sans_queue"));
  EXPECT_FALSE(liaison.ChargeFTDI(false));
  EXPECT_FALSE(liaison.bibliothequeLiee());
  EXPECT_EQ(liaison.erreurChargement(), QStringLiteral("FT_GetQueueStatus"));
  EXPECT_FALSE(liaison.Open_K4());
  EXPECT_EQ(liaison.Send_K4(QStringLiteral("I")), QString());
}

TEST_F(LiaisonSansUniteTest, ASecondPathIsTriedAfterTheFirstFailed) {
  liaison.setCheminBibliotheque(QStringLiteral("/nonexistent/system32/libftd2xx-k4.so"));
  // Open_K4 loads the library itself, and a failure is not remembered: the new path is tried at
  // the next call.
  EXPECT_FALSE(liaison.Open_K4());
  liaison.setCheminBibliotheque(CheminFixture("complete"));
  EXPECT_TRUE(liaison.Open_K4());
  EXPECT_TRUE(liaison.bibliothequeLiee());
}

class EcritureTest : public LiaisonSansUniteTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fixture.Charge());
    fixture.Reinitialise();
    liaison.setCheminBibliotheque(CheminFixture("complete"));
    ASSERT_TRUE(liaison.Open_K4());
    EXPECT_STREQ(fixture.Description(), "Torva-K4");
  }
  Fixture fixture;
};

TEST_F(EcritureTest, ClosingAndUnloadingClosesTheHandleOnce) {
  liaison.FermeEtLibereFTDI();
  EXPECT_EQ(fixture.Fermetures(), 1);
  liaison.FermeEtLibereFTDI();
  EXPECT_EQ(fixture.Fermetures(), 1);
}

struct CasEcriture {
  // Becomes part of the test's name, so it must be unique and made of letters and digits.
  const char* nom;
  std::vector<std::uint32_t> statuts;
  int ecritures;
  // Includes the opening made in SetUp: 1 means no reopening, 2 means one.
  int ouvertures;
  bool ouverteApres;
};

void PrintTo(const CasEcriture& c, std::ostream* os) { *os << c.nom; }

class StatutEcritureTest : public EcritureTest,
                           public ::testing::WithParamInterface<CasEcriture> {};

TEST_P(StatutEcritureTest, OnlyAnInvalidHandleOrAnIoErrorReopensAndWritesOnceMore) {
  const CasEcriture cas = GetParam();
  // The array is passed by pointer; cas is a local copy that keeps it alive through the writes.
  fixture.ProgrammeEcritures(cas.statuts.data(), static_cast<int>(cas.statuts.size()));
  liaison.EcrireUnCaractere(QLatin1Char('I'));
  EXPECT_EQ(fixture.Ecritures(), cas.ecritures);
  EXPECT_EQ(fixture.Ouvertures(), cas.ouvertures);
  // Every opening purges both buffers.
  EXPECT_EQ(fixture.Purges(), 2 * cas.ouvertures);
  EXPECT_EQ(liaison.liaisonOuverte(), cas.ouverteApres);
  // A write past the end of the script is expected to end with status 0. IoError scripts one
  // status for two writes, so 1 >= 2 is false and 0 is expected; with {4, 4} the last status is
  // statuts[1], which is 4.
  EXPECT_EQ(liaison.dernierStatut(), cas.statuts.size() >= static_cast<std::size_t>(cas.ecritures)
                                         ? cas.statuts[static_cast<std::size_t>(cas.ecritures) - 1]
                                         : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Statuts, StatutEcritureTest,
    ::testing::Values(CasEcriture{"Ok", {0}, 1, 1, true}, CasEcriture{"IoError", {4}, 2, 2, true},
                      CasEcriture{"InvalidHandle", {1}, 2, 2, true},
                      CasEcriture{"IoErrorTwiceNoThirdAttempt", {4, 4}, 2, 2, true},
                      CasEcriture{"FailedToWriteNotRetried", {10}, 1, 1, true},
                      CasEcriture{"IoParameterNotRetried", {6}, 1, 1, true}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST_F(EcritureTest, BulkWritesGoInBlocksOf1024) {
  // 2049 is 1024 + 1024 + 1, so the third write carries a single byte.
  liaison.EcrireNOctets(std::vector<std::uint8_t>(2049, 0x55));
  EXPECT_EQ(fixture.Ecritures(), 3);
}

}  // namespace
