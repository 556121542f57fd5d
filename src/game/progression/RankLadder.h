#pragma once
#include "game/data/Weapon.h"
#include "game/progression/Rank.h"

#include <string>
#include <vector>

// The rank ladder's rules: which ranks the player's points reach, the progress towards the next one, and
// the one-time prizes.
namespace RankLadder {

// The number of leading ranks reached (points at least the threshold), stopping at the first unreached one.
int ReachedCount(const std::vector<Rank>& ranks, int points);
// The percentage towards `rank`, measured from the previous threshold (from zero on the first rank).
int ProgressPercent(int points, const Rank& rank, const Rank* prevRank);
// The fill of the climbed segment's bar, measured from zero.
float ProgressFill(int points, const Rank& rank);

// The most gifts or cases one prize may hold; more is taken for damaged data.
constexpr int kMaxPrizeCount = 100;

// Why a rank's prize cannot be granted from the current catalogue (a weapon that is not in it, random cases
// with no case to draw, a count out of range); empty when it can.
std::string PrizeProblem(const Rank& rank);
// The first reached rank, anywhere in the list, whose prize is not collected and can be granted; null when
// none. A prize that cannot be granted is logged and passed over, unmarked.
const Rank* FirstUncollectedPrize(const std::vector<Rank>& ranks, int points);

// What a granted prize put into the inventory or the balance.
struct Prize {
    RewardRankType type = RewardRankType::Gold;
    int amount = 0;                 // cases, coins or gifts
    const Weapon* weapon = nullptr; // the weapon prize
    std::vector<std::string> caseIds;
};
// Marks the rank's prize collected under its name and grants it; marker and items reach the store in one
// save.
Prize GrantPrize(const Rank& rank);

} // namespace RankLadder
