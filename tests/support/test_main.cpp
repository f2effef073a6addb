// The entry of every test executable: GoogleTest's, then the sanitizers' leak check while no
// thread is ending (see platform/leak_check.h), before the static destructors run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "platform/leak_check.h"
#include "tests/support/shared_suites.h"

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

// GoogleTest shards case by case in turn (the n-th case to shard n mod the count). A suite
// registered with SuiteEnUnSeulShard is dealt as one case, at its first case's turn, so that
// its cases run in one process; every other case is dealt as GoogleTest deals it. Every shard's
// process makes the same choice. A filter given by hand keeps GoogleTest's own sharding.
void ShardsKeepingSharedSuites() {
  const auto& partagees = testing_support::SuitesEnUnSeulShard();
  const char* total = std::getenv("GTEST_TOTAL_SHARDS");
  const char* index = std::getenv("GTEST_SHARD_INDEX");
  if (partagees.empty() || total == nullptr || index == nullptr) return;
  if (std::string(GTEST_FLAG_GET(filter)) != "*") return;
  const int shards = std::atoi(total);
  const int shard = std::atoi(index);
  if (shards < 1 || shard < 0 || shard >= shards) return;
  const testing::UnitTest& all = *testing::UnitTest::GetInstance();
  std::string filter;
  int tour = 0;
  for (int s = 0; s < all.total_test_suite_count(); ++s) {
    const testing::TestSuite& suite = *all.GetTestSuite(s);
    const std::string nom = suite.name();
    if (partagees.count(nom) != 0) {
      if (tour++ % shards == shard) filter += nom + ".*:";
      continue;
    }
    for (int c = 0; c < suite.total_test_count(); ++c)
      if (tour++ % shards == shard) filter += nom + "." + suite.GetTestInfo(c)->name() + ":";
  }
  // A shard dealt nothing runs nothing ("-*": no case but those of no pattern).
  GTEST_FLAG_SET(filter, filter.empty() ? std::string("-*") : filter);
  unsetenv("GTEST_TOTAL_SHARDS");
  unsetenv("GTEST_SHARD_INDEX");
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  ShardsKeepingSharedSuites();
  const int result = RUN_ALL_TESTS();
  platform::CheckLeaksBeforeExit();
  return result;
}
