// The entry of every test executable: GoogleTest's, then the sanitizers' leak check while no
// thread is ending (see platform/leak_check.h), before the static destructors run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/leak_check.h"
#include "tests/support/shard_dealing.h"
#include "tests/support/shared_suites.h"
#include "tests/support/test_times.h"

namespace testing_support {

namespace {
std::set<std::string>& Suites() {
  static std::set<std::string> suites;
  return suites;
}
}  // namespace

bool SuiteEnUnSeulShard(const char* suite) {
  Suites().insert(suite);
  return true;
}

const std::set<std::string>& SuitesEnUnSeulShard() { return Suites(); }

}  // namespace testing_support

namespace {

// GoogleTest alone deals the cases to the shards in turn, case by case. The shards deal them
// themselves (shard_dealing.h) when a suite of the executable runs whole in one shard
// (SuiteEnUnSeulShard) or when CTest names a file of the cases' costs (PELMORAX_TEST_COSTS,
// "Suite.Case <TAB> seconds"); every shard's process makes the same choice. A filter given by
// hand keeps GoogleTest's own sharding.
void DealsTheShards() {
  const auto& partagees = testing_support::SuitesEnUnSeulShard();
  const char* fichierCouts = std::getenv("PELMORAX_TEST_COSTS");
  const std::map<std::string, double> couts =
      fichierCouts != nullptr ? testing_support::LitLesCouts(fichierCouts) : std::map<std::string, double>{};
  const char* total = std::getenv("GTEST_TOTAL_SHARDS");
  const char* index = std::getenv("GTEST_SHARD_INDEX");
  if ((partagees.empty() && couts.empty()) || total == nullptr || index == nullptr) return;
  if (std::string(GTEST_FLAG_GET(filter)) != "*") return;
  const int shards = std::atoi(total);
  const int shard = std::atoi(index);
  if (shards < 1 || shard < 0 || shard >= shards) return;
  // The units in the order of registration, each with its filter and its cost (a suite dealt
  // whole costs its cases' costs, unknown when none of them is known).
  std::vector<testing_support::TUniteDeTests> unites;
  std::vector<std::string> filtres;
  const testing::UnitTest& all = *testing::UnitTest::GetInstance();
  for (int s = 0; s < all.total_test_suite_count(); ++s) {
    const testing::TestSuite& suite = *all.GetTestSuite(s);
    const std::string nom = suite.name();
    const bool entiere = partagees.count(nom) != 0;
    if (entiere) {
      unites.push_back({nom, -1.0});
      filtres.push_back(nom + ".*");
    }
    for (int c = 0; c < suite.total_test_count(); ++c) {
      const std::string cas = nom + "." + suite.GetTestInfo(c)->name();
      const auto cout = couts.find(cas);
      if (!entiere) {
        unites.push_back({cas, cout != couts.end() ? cout->second : -1.0});
        filtres.push_back(cas);
      } else if (cout != couts.end()) {
        unites.back().cout = std::max(unites.back().cout, 0.0) + cout->second;
      }
    }
  }
  const std::vector<int> dealt = testing_support::DistribueLesUnites(unites, shards);
  std::string filter;
  for (std::size_t u = 0; u < unites.size(); ++u)
    if (dealt[u] == shard) filter += filtres[u] + ":";
  // A shard dealt nothing runs nothing ("-*": no case but those of no pattern).
  GTEST_FLAG_SET(filter, filter.empty() ? std::string("-*") : filter);
  unsetenv("GTEST_TOTAL_SHARDS");
  unsetenv("GTEST_SHARD_INDEX");
}

// What the process took, for the run's summary (test_times.h): its wall time, its own CPU time
// and its children's (the programs and X servers that the sessions start), leak check included.
void NoteLeProcessus(double debut) {
  const testing_support::TTempsCPU soi = testing_support::CPUDuProcessus();
  const testing_support::TTempsCPU enfants = testing_support::CPUDesEnfants();
  char ligne[160];
  std::snprintf(ligne, sizeof ligne, "\t%.2f\t%.2f\t%.2f\t%.2f\t%.2f", testing_support::Secondes() - debut,
                soi.utilisateur, soi.systeme, enfants.utilisateur, enfants.systeme);
  testing_support::NoteLesTemps("entries.tsv", testing_support::EntreeCTest() + ligne);
  // Each case that ran, with its wall time (the costs that the shards deal by come from these).
  const testing::UnitTest& all = *testing::UnitTest::GetInstance();
  for (int s = 0; s < all.total_test_suite_count(); ++s) {
    const testing::TestSuite& suite = *all.GetTestSuite(s);
    for (int c = 0; c < suite.total_test_count(); ++c) {
      const testing::TestInfo& cas = *suite.GetTestInfo(c);
      if (!cas.should_run()) continue;
      std::snprintf(ligne, sizeof ligne, "\t%.2f", static_cast<double>(cas.result()->elapsed_time()) / 1000.0);
      testing_support::NoteLesTemps("cases.tsv", testing_support::EntreeCTest() + "\t" + suite.name() + "." +
                                                  cas.name() + ligne);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const double debut = testing_support::Secondes();
  testing::InitGoogleTest(&argc, argv);
  DealsTheShards();
  const int result = RUN_ALL_TESTS();
  platform::CheckLeaksBeforeExit();
  NoteLeProcessus(debut);
  return result;
}
