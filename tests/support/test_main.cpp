// The entry of every test executable: GoogleTest's, then the sanitizers' leak check while no
// thread is ending (see platform/leak_check.h), before the static destructors run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

#include "platform/leak_check.h"

namespace {

// GoogleTest shards case by case in turn, so that the cases of one suite land in different
// processes. A suite whose cases share one program (started by the first, quit after the last)
// needs them in one process: with PELMORAX_SHARD_BY_SUITE set, a shard runs whole suites instead,
// each given to the shard with the fewest cases so far (the biggest suites first), the same
// choice in every shard's process. A filter given by hand keeps GoogleTest's own sharding.
void ShardsOfWholeSuites() {
  const char* total = std::getenv("GTEST_TOTAL_SHARDS");
  const char* index = std::getenv("GTEST_SHARD_INDEX");
  if (std::getenv("PELMORAX_SHARD_BY_SUITE") == nullptr || total == nullptr || index == nullptr) return;
  if (std::string(GTEST_FLAG_GET(filter)) != "*") return;
  const int shards = std::atoi(total);
  const int shard = std::atoi(index);
  if (shards < 1 || shard < 0 || shard >= shards) return;
  const testing::UnitTest& all = *testing::UnitTest::GetInstance();
  std::vector<int> suites(static_cast<std::size_t>(all.total_test_suite_count()));
  std::iota(suites.begin(), suites.end(), 0);
  std::stable_sort(suites.begin(), suites.end(), [&](int a, int b) {
    return all.GetTestSuite(a)->total_test_count() > all.GetTestSuite(b)->total_test_count();
  });
  std::vector<int> cases(static_cast<std::size_t>(shards), 0);
  std::string filter;
  for (const int s : suites) {
    const auto least = std::min_element(cases.begin(), cases.end());
    *least += all.GetTestSuite(s)->total_test_count();
    if (least - cases.begin() == shard) filter += std::string(all.GetTestSuite(s)->name()) + ".*:";
  }
  // A shard with no suite runs nothing ("-*": no case but those of no pattern).
  GTEST_FLAG_SET(filter, filter.empty() ? std::string("-*") : filter);
  unsetenv("GTEST_TOTAL_SHARDS");
  unsetenv("GTEST_SHARD_INDEX");
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  ShardsOfWholeSuites();
  const int result = RUN_ALL_TESTS();
  platform::CheckLeaksBeforeExit();
  return result;
}
