#pragma once
// Suites whose cases share one process-wide resource (a program started by the first case and
// quit after the last) run whole in one shard: GoogleTest alone deals the cases of a suite to
// different shards. A suite says so at namespace scope:
//   const bool kBusEnUnSeulShard = testing_support::SuiteEnUnSeulShard("ProgramBus");
#include <set>
#include <string>

namespace testing_support {

// Registers the suite (returns true, for a namespace-scope constant).
bool SuiteEnUnSeulShard(const char* suite);
// The suites registered so far.
const std::set<std::string>& SuitesEnUnSeulShard();

}  // namespace testing_support
