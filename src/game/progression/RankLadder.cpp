/*
 * Applies the rank thresholds to a points total and pays out each rank's one-time prize. The
 * record that a prize was taken is a PlayerPrefs key equal to the rank's name:
 * FirstUncollectedPrize passes over ranks that have it, and GrantPrize sets it. PrizeProblem
 * stands between the two as the gate. GrantPrize itself checks neither the points, the key nor the
 * gate, so it should be given a rank that FirstUncollectedPrize has just returned.
 */
#include "game/progression/RankLadder.h"

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/data/CatalogueLookup.h"
#include "game/data/DataBaseHandler.h"
#include "game/storage/DropHistory.h"
#include "game/storage/Storage.h"

#include <set>

using engine::PlayerPrefs;

namespace RankLadder {

int ReachedCount(const std::vector<Rank>& ranks, int points) {
    int reached = 0;
    for (const Rank& rank : ranks) {
        // Counts correctly only for thresholds in ascending order: with 0, 100, 50 and 60 points
        // the result is 1.
        if (points < rank.points) break;
        ++reached;
    }
    return reached;
}

int ProgressPercent(int points, const Rank& rank, const Rank* prevRank) {
    if (prevRank) {
        // Working in double keeps the subtraction from overflowing int. Nothing is clamped: from
        // 100 to 300, 150 points give 25, 400 give 150 and 50 give -25.
        double span = static_cast<double>(rank.points) - prevRank->points;
        if (span == 0) return 0;
        return static_cast<int>((static_cast<double>(points) - prevRank->points) / span * 100.0);
    }
    if (rank.points == 0) return 0;
    // Widened first because points above 21474836 times 100 no longer fit a 32-bit int. The
    // division truncates, so 2 of 3 gives 66.
    return static_cast<int>(static_cast<long long>(points) * 100 / rank.points);
}

float ProgressFill(int points, const Rank& rank) {
    // A zero threshold counts as a full bar, while ProgressPercent answers 0 for it.
    if (rank.points == 0) return 1.0f;
    return static_cast<float>(points) / static_cast<float>(rank.points);
}

std::string PrizeProblem(const Rank& rank) {
    // For these two kinds GrantPrize adds one item per unit in a loop, so the count needs an upper
    // bound as well as a lower one.
    bool counted = rank.type == RewardRankType::Gift || rank.type == RewardRankType::RandomCase;
    if (counted && (rank.reward < 0 || rank.reward > kMaxPrizeCount))
        return "its prize count " + std::to_string(rank.reward) + " is outside 0 to " +
               std::to_string(kMaxPrizeCount);
    if (rank.type == RewardRankType::Gold && rank.reward < 0)
        return "its prize of " + std::to_string(rank.reward) + " coins is negative";
    switch (rank.type) {
    case RewardRankType::Weapon:
        if (!FindWeaponById(rank.reward))
            return "its prize weapon " + std::to_string(rank.reward) + " is not in the catalogue";
        return {};
    case RewardRankType::RandomCase:
        // A prize of zero cases draws nothing, so it passes even with an empty catalogue.
        if (rank.reward > 0 && DataBaseHandler::CaseDatabase().cases.empty())
            return "the catalogue has no case";
        return {};
    case RewardRankType::Gold:
    case RewardRankType::Gift:
        return {};
    }
    return "its prize kind " + std::to_string(static_cast<int>(rank.type)) + " is not a prize kind";
}

const Rank* FirstUncollectedPrize(const std::vector<Rank>& ranks, int points) {
    for (const Rank& rank : ranks) {
        // Moves on instead of stopping, so one collected or unreached rank does not hide a later
        // prize.
        if (points < rank.points || PlayerPrefs::HasKey(rank.rankName)) continue;
        std::string problem = PrizeProblem(rank);
        if (problem.empty()) return &rank;
        // Lives as long as the process, so repeated calls log each distinct message once.
        static std::set<std::string> told;
        std::string line = "Rank \"" + rank.rankName + "\": the prize is skipped: " + problem;
        if (told.insert(line).second) engine::Debug::LogWarning(line);
    }
    return nullptr;
}

Prize GrantPrize(const Rank& rank) {
    Prize prize{rank.type, rank.reward};
    // Held until the function returns, so the marker, the grants and the final save all happen
    // during its lifetime.
    Storage::Batch batch;
    DropHistory::Row row = DropHistory::Begin(DropHistory::Source::kRank);
    // Must be read before anything is added, since Gained uses it below to work out what this
    // prize brought.
    const std::size_t entriesBefore = Storage::GetStorage().storageItems.size();
    row.container = "rank:" + rank.rankName;
    PlayerPrefs::SetInt(rank.rankName, 1);
    switch (rank.type) {
    case RewardRankType::Gift:
        for (int i = 0; i < rank.reward; ++i)
            Storage::AddItem(ItemType::Gift, "");
        break;
    case RewardRankType::Gold:
        Storage::AddMoney(static_cast<float>(rank.reward));
        break;
    case RewardRankType::RandomCase: {
        const auto& cases = DataBaseHandler::CaseDatabase().cases;
        // The empty check keeps the index below valid. Draws are independent, so one case can come
        // up twice and is then listed twice in caseIds.
        for (int i = 0; i < rank.reward && !cases.empty(); ++i) {
            const Case& drawn =
                cases[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(cases.size())))];
            prize.caseIds.push_back(drawn.caseId);
            Storage::AddItem(ItemType::Case, drawn.caseId);
        }
        break;
    }
    case RewardRankType::Weapon:
        prize.weapon = FindWeaponById(rank.reward);
        if (prize.weapon) Storage::AddItem(ItemType::Weapon, std::to_string(prize.weapon->id));
        break;
    }
    row.result = DropHistory::Gained(row, entriesBefore);
    DropHistory::Record(row);
    // The marker alone (a prize of nothing) still has to reach the disk.
    Storage::Save();
    return prize;
}

} // namespace RankLadder
