/*
 * Walks the progression content and gathers one readable text per problem. ValidateProgression
 * passes a single output list through the section checks in a fixed order, so the texts come out
 * grouped by section. The checks append to that list and carry on after a problem, leaving both
 * inputs unchanged. RewardProblem works the other way round: it returns one text, empty when
 * nothing is wrong, and CheckRewards puts the level and the track in front of it. Whether an item
 * exists is decided by looking it up in the catalogue.
 */
#include "game/ProgressionCheck.h"

#include "game/data/CatalogueLookup.h"
#include "game/progression/RankLadder.h"

#include <set>

namespace {

std::string Quote(const std::string& text) {
    return "\"" + text + "\"";
}

// Keys the game keeps for itself, which a rank name (its prize marker's key) must not take.
bool IsReservedKey(const std::string& name) {
    // Built once, on the first call. The match is exact, so upper and lower case count.
    static const std::set<std::string> keys = {"Storage",
                                               "AdditionalStorage",
                                               "Points",
                                               "Count",
                                               "TotalEarned",
                                               "Agreement",
                                               "Language",
                                               "Sound",
                                               "Music",
                                               "Nickname",
                                               "Avatar",
                                               "Rate",
                                               "RateCount",
                                               "RankCurrent",
                                               "CurrentDay",
                                               "TimeToGift",
                                               "TimeToGiftUtcOffset"};
    // rfind with position 0 can match only at the start, which makes it a prefix test: "Storage.x"
    // is reserved, "MyStorage.x" is not. A slash reserves the name wherever it stands.
    return keys.count(name) > 0 || name.rfind("VARUD_", 0) == 0 || name.find('/') != std::string::npos ||
           name.rfind("Storage.", 0) == 0;
}

// Tests each rank on its own, against the names already seen and against the rank just before it.
// One rank can add several texts.
void CheckRanks(const Catalogue& c, const std::vector<Rank>& ranks, std::vector<std::string>& out) {
    if (ranks.empty()) out.push_back("Ranks: the ladder is empty");
    std::set<std::string> names;
    for (std::size_t i = 0; i < ranks.size(); ++i) {
        const Rank& r = ranks[i];
        std::string what = "Rank " + std::to_string(i) + " " + Quote(r.rankName);
        if (r.rankName.empty()) out.push_back(what + ": the name is empty");
        if (r.rankNameRus.empty()) out.push_back(what + ": there is no Russian name (rankNameRus)");
        if (r.rankNameUkr.empty()) out.push_back(what + ": there is no Ukrainian name (rankNameUkr)");
        // insert reports false when the name is already in the set, so the first holder passes and
        // the later ones are reported: three ranks with one name give two texts. Empty names take
        // part too.
        if (!names.insert(r.rankName).second)
            out.push_back(what + ": another rank has this name, so they would share one prize");
        if (IsReservedKey(r.rankName)) out.push_back(what + ": the name is a key the game keeps for itself");
        // Thresholds must rise strictly, and the comparison is with the previous rank alone: 100,
        // 200, 200 reports the third, while 100, 300, 200, 250 reports the 200 and accepts the
        // 250. The first rank has nothing to be compared with.
        if (i > 0 && r.points <= ranks[i - 1].points)
            out.push_back(what + ": the threshold " + std::to_string(r.points) + " does not rise above " +
                          std::to_string(ranks[i - 1].points));
        // What reward means depends on type: a weapon id here, a count for gifts and random cases,
        // an amount of coins for gold.
        if (r.type == RewardRankType::Weapon && !FindWeaponById(r.reward, c.weapons.weapons))
            out.push_back(what + ": the prize weapon " + std::to_string(r.reward) +
                          " is not in the catalogue");
        bool counted = r.type == RewardRankType::Gift || r.type == RewardRankType::RandomCase;
        // Both ends are allowed. The upper one is read from RankLadder, so the test and its text
        // follow that constant when it changes.
        if (counted && (r.reward < 1 || r.reward > RankLadder::kMaxPrizeCount))
            out.push_back(what + ": the prize count " + std::to_string(r.reward) + " is outside 1 to " +
                          std::to_string(RankLadder::kMaxPrizeCount));
        if (r.type == RewardRankType::Gold && r.reward < 1)
            out.push_back(what + ": the prize of " + std::to_string(r.reward) + " coins is not positive");
        // An enum can hold a number that none of its names stands for, so the kind is tested as an
        // int: 3 passes, 4 and -1 are reported.
        if (static_cast<int>(r.type) < 0 || static_cast<int>(r.type) > 3)
            out.push_back(what + ": the prize kind " + std::to_string(static_cast<int>(r.type)) +
                          " is unknown");
        if (!r.sprite) out.push_back(what + ": no emblem");
    }
    // This leaves the whole function, so a check added below it would be skipped whenever the
    // catalogue has a case.
    if (!c.cases.cases.empty()) return;
    for (const Rank& r : ranks)
        if (r.type == RewardRankType::RandomCase) {
            // The fault lies in the catalogue rather than in one rank, so a single text covers the
            // whole ladder.
            out.push_back("Ranks: random case prizes with no case in the catalogue");
            break;
        }
}

// The list name starts each text, which is how a lifetime mission and a daily one with the same id
// are told apart.
void CheckMissions(const char* list, const std::vector<Mission>& missions, std::vector<std::string>& out) {
    if (missions.empty()) out.push_back(std::string(list) + ": no mission");
    for (const Mission& m : missions) {
        // The rules for a mission's figures belong to BattlePassCore, which returns an empty text
        // for a mission it accepts; the texts in the two languages are checked separately below.
        std::string problem = BattlePassCore::MissionProblem(m);
        if (!problem.empty())
            out.push_back(std::string(list) + " mission " + std::to_string(m.id) + ": " + problem);
        if (m.missionEng.empty() || m.missionRus.empty())
            out.push_back(std::string(list) + " mission " + std::to_string(m.id) + ": a text is missing");
    }
}

// Returns the first problem of one reward, or an empty text. The type decides how value is read:
// as the name of a case or box, as a coin amount, or not at all for the two random kinds.
// CheckRewards calls this just for a value that is not empty.
std::string RewardProblem(const Catalogue& c, RewardBattleType type, const std::string& value, bool gold) {
    switch (type) {
    case RewardBattleType::RandomCase:
        // The gold track may draw from any case, the free one needs a case that is not a
        // battle-pass case. With battle-pass cases alone, gold passes and free is reported.
        for (const Case& k : c.cases.cases)
            if (gold || !k.isBpCase) return {};
        return "no case to draw from";
    case RewardBattleType::RandomBox:
        return c.boxes.boxes.empty() ? "no box to draw from" : "";
    case RewardBattleType::BattleCase:
        // The battle kinds must exist and also hold a weapon; the plain Case kind further down is
        // asked only to exist.
        if (!FindCase(value, c.cases.cases)) return Quote(value) + " names no case";
        return CaseContents(value, c.weapons.weapons).empty() ? "case " + Quote(value) + " holds no weapon"
                                                              : "";
    case RewardBattleType::BattleBox:
        if (!FindBox(value, c.boxes.boxes)) return Quote(value) + " names no box";
        return BoxContents(value, c.weapons.weapons).empty() ? "box " + Quote(value) + " holds no weapon"
                                                             : "";
    case RewardBattleType::Gold: {
        std::optional<int> coins = ParseInt32(value);
        // Zero coins pass. Text that does not parse and a negative amount share one message.
        return coins && *coins >= 0 ? "" : Quote(value) + " is not a whole coin amount";
    }
    case RewardBattleType::Case:
        return FindCase(value, c.cases.cases) ? "" : Quote(value) + " names no case";
    }
    // Each case above returns, so this is reached by a kind that has no case label. Leaving out a
    // default lets a compiler that warns about enum switches point at a newly added kind.
    return "the kind " + std::to_string(static_cast<int>(type)) + " is unknown";
}

void CheckRewards(const Catalogue& c, const std::vector<Reward>& rewards, std::vector<std::string>& out) {
    if (rewards.empty()) out.push_back("Rewards: the track is empty");
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        const Reward& r = rewards[i];
        std::string what = "Reward level " + std::to_string(r.id);
        // Ids count from 1 in list order. With ids 1, 2, 4 the third entry is reported: at list
        // position 2 its id should be 3.
        if (r.id != static_cast<int>(i) + 1)
            out.push_back(what + ": at list position " + std::to_string(i) + " its id should be " +
                          std::to_string(i + 1));
        // An empty value means that the level gives nothing on this track, so its kind and its
        // picture are not looked at. The gold half below works the same way.
        if (!r.reward.empty()) {
            std::string p = RewardProblem(c, r.rewardType, r.reward, false);
            if (!p.empty()) out.push_back(what + " free: " + p);
            if (!r.rewardSprite) out.push_back(what + " free: no picture");
        }
        if (!r.rewardGold.empty()) {
            std::string p = RewardProblem(c, r.rewardGoldType, r.rewardGold, true);
            if (!p.empty()) out.push_back(what + " gold: " + p);
            if (!r.rewardGoldSprite) out.push_back(what + " gold: no picture");
        }
    }
}

void CheckBattleContainers(const Catalogue& c, const ProgressionContent& p, std::vector<std::string>& out) {
    for (const Case& k : p.battleCases.cases) {
        const Case* same = FindCase(k.caseId, c.cases.cases);
        // Being in the catalogue is not enough for a case, it must also be marked as a battle-pass
        // case; a box has no such mark to pass. The contents are looked up once the reference
        // itself holds, so one entry gives at most one text.
        if (!same || !same->isBpCase)
            out.push_back("Battle-pass case " + Quote(k.caseId) +
                          ": not a battle-pass case of the catalogue");
        else if (CaseContents(k.caseId, c.weapons.weapons).empty())
            out.push_back("Battle-pass case " + Quote(k.caseId) + ": holds no weapon");
    }
    for (const Box& b : p.battleBoxes.boxes) {
        if (!FindBox(b.boxId, c.boxes.boxes))
            out.push_back("Battle-pass box " + Quote(b.boxId) + ": not a box of the catalogue");
        else if (BoxContents(b.boxId, c.weapons.weapons).empty())
            out.push_back("Battle-pass box " + Quote(b.boxId) + ": holds no weapon");
    }
}

} // namespace

// An empty result means that none of the checks found a problem.
std::vector<std::string> ValidateProgression(const Catalogue& catalogue, const ProgressionContent& content) {
    std::vector<std::string> out;
    CheckRanks(catalogue, content.ranks.ranks, out);
    CheckMissions("Lifetime", content.missions.missions, out);
    CheckMissions("Daily", content.dailyMissions.missions, out);
    CheckRewards(catalogue, content.rewards.rewards, out);
    CheckBattleContainers(catalogue, content, out);
    return out;
}
