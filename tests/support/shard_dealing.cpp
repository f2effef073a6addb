/*
 * Deals test units to shards by greedy balancing and reads the costs that guide it. The dealing
 * depends only on its arguments, so separate processes given the same units and costs agree
 * without exchanging anything. This needs distinct unit names, since names settle equal costs.
 */
#include "tests/support/shard_dealing.h"

#include <algorithm>
#include <fstream>
#include <numeric>
#include <sstream>

namespace testing_support {

std::vector<int> DistribueLesUnites(const std::vector<TUniteDeTests>& unites, int shards) {
  std::vector<int> shard(unites.size(), 0);
  if (shards <= 1) return shard;
  std::vector<double> connus;
  for (const TUniteDeTests& u : unites)
    if (u.cout >= 0) connus.push_back(u.cout);
  if (connus.empty()) {
    for (std::size_t k = 0; k < unites.size(); ++k) shard[k] = static_cast<int>(k % static_cast<std::size_t>(shards));
    return shard;
  }
  std::sort(connus.begin(), connus.end());
  // With an even count this is the upper middle value: 1, 2, 4, 8 gives 4.
  const double median = connus[connus.size() / 2];
  const auto cout = [&](std::size_t k) { return unites[k].cout >= 0 ? unites[k].cout : median; };
  std::vector<std::size_t> ordre(unites.size());
  std::iota(ordre.begin(), ordre.end(), std::size_t{0});
  std::sort(ordre.begin(), ordre.end(), [&](std::size_t a, std::size_t b) {
    return cout(a) != cout(b) ? cout(a) > cout(b) : unites[a].nom < unites[b].nom;
  });
  std::vector<double> charge(static_cast<std::size_t>(shards), 0.0);
  for (const std::size_t k : ordre) {
    // The lowest index wins a tie. Costs 5, 4, 3 on two shards go to 0, 1, 1, for loads of 5 and
    // 7.
    const auto moindre = std::min_element(charge.begin(), charge.end()) - charge.begin();
    shard[k] = static_cast<int>(moindre);
    charge[static_cast<std::size_t>(moindre)] += cout(k);
  }
  return shard;
}

std::map<std::string, double> LitLesCouts(const std::string& chemin) {
  std::map<std::string, double> couts;
  std::ifstream f(chemin);
  std::string ligne;
  while (std::getline(f, ligne)) {
    if (ligne.empty() || ligne[0] == '#') continue;
    // The last tab splits the line, so a name may itself contain tabs.
    const auto tab = ligne.rfind('\t');
    if (tab == std::string::npos) continue;
    std::istringstream valeur(ligne.substr(tab + 1));
    double secondes = 0;
    // An unreadable or negative cost leaves the name out; a repeated name keeps its last valid
    // cost.
    if (valeur >> secondes && secondes >= 0) couts[ligne.substr(0, tab)] = secondes;
  }
  return couts;
}

}  // namespace testing_support
