// How the shards of a test executable share its cases: by their measured costs, costliest
// first to the shard with the least so far, a case without a cost as the median of the others;
// without costs, in turn.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/support/shard_dealing.h"

namespace partage_des_shards {

using testing_support::DistribueLesUnites;
using testing_support::TUniteDeTests;

struct CasDistribution {
  const char* nom;
  std::vector<TUniteDeTests> unites;
  int shards;
  std::vector<int> attendus;
};

void PrintTo(const CasDistribution& c, std::ostream* os) { *os << c.nom; }

class Distribution : public ::testing::TestWithParam<CasDistribution> {};

TEST_P(Distribution, GivesEachUnitItsShard) {
  EXPECT_EQ(DistribueLesUnites(GetParam().unites, GetParam().shards), GetParam().attendus);
}

INSTANTIATE_TEST_SUITE_P(
    ShardsDesSessions, Distribution,
    ::testing::Values(
        // No costs: in turn, in the units' order.
        CasDistribution{"InTurnWithoutCosts", {{"A.a"}, {"A.b"}, {"B.a"}, {"B.b"}, {"C.a"}}, 2, {0, 1, 0, 1, 0}},
        // Costliest first: 10 to shard 0, 9 and 8 to shard 1 (9 < 10), then 2 and 1 to shard 0.
        CasDistribution{"CostliestFirstToTheLeastLoaded",
                        {{"E", 1}, {"D", 2}, {"C", 8}, {"B", 9}, {"A", 10}},
                        2,
                        {0, 0, 1, 1, 0}},
        // The case without a cost counts as the median of the known ones (7): after 9 to shard 0
        // and 7 to shard 1, it joins shard 1 (B before C among equal costs); 5 and 1 go to shard 0.
        CasDistribution{"AnUnknownCaseCountsAsTheMedian",
                        {{"A", 9}, {"B", 7}, {"C"}, {"D", 5}, {"E", 1}},
                        2,
                        {0, 1, 1, 0, 0}},
        // Equal costs go by name, whatever the order they were registered in.
        CasDistribution{"EqualCostsByName", {{"Z", 3}, {"Y", 3}, {"X", 3}}, 3, {2, 1, 0}},
        // One shard takes everything.
        CasDistribution{"OneShard", {{"A", 3}, {"B"}}, 1, {0, 0}}));

// A long session beside many short ones: dealt in turn, the shard that takes it takes its share
// of the short ones too; dealt by cost, the shards end close together.
TEST(ShardDealing, ShardsByCostEndCloseTogether) {
  std::vector<TUniteDeTests> unites;
  for (int k = 0; k < 36; ++k) unites.push_back({"Court." + std::to_string(k), 20.0 + k % 5});
  unites.insert(unites.begin(), {"Long.a", 200.0});
  const auto charges = [&](const std::vector<int>& shard) {
    std::vector<double> c(6, 0.0);
    for (std::size_t u = 0; u < unites.size(); ++u) c[static_cast<std::size_t>(shard[u])] += unites[u].cout;
    std::sort(c.begin(), c.end());
    return c;
  };
  std::vector<TUniteDeTests> sansCouts = unites;
  for (TUniteDeTests& u : sansCouts) u.cout = -1.0;
  const std::vector<double> enTour = charges(DistribueLesUnites(sansCouts, 6));
  const std::vector<double> parCout = charges(DistribueLesUnites(unites, 6));
  EXPECT_GT(enTour.back(), 1.5 * enTour[3]);
  EXPECT_LT(parCout.back(), 1.5 * parCout[3]);
}

TEST(ShardDealing, CostsAreReadFromTheirFileCommentsAndOddLinesLeftOut) {
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  const std::string chemin = dossier.filePath(QStringLiteral("costs.tsv")).toStdString();
  {
    std::ofstream f(chemin);
    f << "# a comment\tline\nSuite.Case/QL7\t12.5\nSans tabulation 3\nSuite.Negatif\t-1\nAutre.Cas\t0\n";
  }
  const auto couts = testing_support::LitLesCouts(chemin);
  EXPECT_EQ(couts, (std::map<std::string, double>{{"Suite.Case/QL7", 12.5}, {"Autre.Cas", 0.0}}));
  EXPECT_TRUE(testing_support::LitLesCouts(chemin + ".missing").empty());
}

}  // namespace partage_des_shards
