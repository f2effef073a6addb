#pragma once
// How the shards of a test executable share its cases. CTest runs an executable as several
// shards side by side (GTEST_TOTAL_SHARDS, GTEST_SHARD_INDEX); each shard's process deals the
// cases alike and runs its own. A unit of dealing is a case, or a whole suite that runs in one
// process (shared_suites.h). With each unit's cost (seconds it took in a measured run), the units
// go, costliest first, each to the shard with the least cost so far, so that the shards end
// close together; a unit without a cost counts as the median of the known ones. Without costs,
// the units go to the shards in turn.
#include <map>
#include <string>
#include <vector>

namespace testing_support {

struct TUniteDeTests {
  std::string nom;  // "Suite.Case", or "Suite" for a suite dealt whole
  double cout = -1.0;  // seconds; negative when unknown
};

// The shard (0 .. shards-1) of each unit, in the units' order.
std::vector<int> DistribueLesUnites(const std::vector<TUniteDeTests>& unites, int shards);

// The costs of a file of "name <TAB> seconds" lines ('#' starts a comment line); empty when the
// file cannot be read.
std::map<std::string, double> LitLesCouts(const std::string& chemin);

}  // namespace testing_support
