/*
 * Checks ValidateProgression against a small catalogue and progression built in memory, then
 * against the JSON files under assets. The sound content must give an empty report; each table
 * entry then breaks a fresh copy of it and names the line the report must contain. The two
 * builders belong together: weapon, case and box ids in the content point into the catalogue, so a
 * change to one has to be matched in the other.
 */
#include "game/ProgressionCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

// Only case 9C and box 1B have a weapon pointing at them. Case 5C and box 2B exist but are empty,
// which lets the table tell a prize that holds nothing from an id that is unknown, such as 7C.
Catalogue SmallCatalogue() {
    Catalogue c;
    Case plain;
    plain.caseId = "1C";
    Case pass = plain;
    pass.caseId = "9C";
    pass.isBpCase = true;
    Case empty = plain;
    empty.caseId = "5C";
    c.cases.cases = {plain, pass, empty};
    Box box;
    box.boxId = "1B";
    Box emptyBox;
    emptyBox.boxId = "2B";
    c.boxes.boxes = {box, emptyBox};
    Weapon a;
    a.id = 1;
    a.caseId = "9C";
    Weapon b;
    b.id = 2;
    b.boxId = "1B";
    c.weapons.weapons = {a, b};
    return c;
}

// The prizes that point into the catalogue resolve there: rank 1 gives weapon 2, and the gold side
// of level 1 gives case 9C, which holds weapon 1. The thresholds rise from 10 to 20, and reward id
// 1 sits at list position 0.
ProgressionContent SoundContent() {
    ProgressionContent p;
    auto rank = [](const char* name, int points, RewardRankType type, int reward) {
        Rank r;
        r.rankName = name;
        r.rankNameRus = std::string(name) + " ru";
        r.rankNameUkr = std::string(name) + " uk";
        r.points = points;
        r.type = type;
        r.reward = reward;
        r.sprite = engine::SpriteAt("Sprites/Ranks/1");
        return r;
    };
    p.ranks.ranks = {rank("Recruit", 10, RewardRankType::Gold, 100),
                     rank("Private", 20, RewardRankType::Weapon, 2)};
    Mission m;
    m.id = 1;
    m.missionEng = "Open a case";
    m.missionRus = "Откройте кейс";
    m.quantity = 1;
    m.reward = 2;
    p.missions.missions = {m};
    p.dailyMissions.missions = {m};
    Reward r;
    r.id = 1;
    r.reward = "150";
    r.rewardType = RewardBattleType::Gold;
    r.rewardGold = "9C";
    r.rewardGoldType = RewardBattleType::BattleCase;
    r.rewardSprite = r.rewardGoldSprite = engine::SpriteAt("Sprites/Pass/coins");
    p.rewards.rewards = {r};
    Case bp;
    bp.caseId = "9C";
    p.battleCases.cases = {bp};
    return p;
}

// Ends each line with a newline, so an empty report gives an empty text and a failed comparison
// prints every line at once.
std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines)
        out += l + "\n";
    return out;
}

TEST(ProgressionCheckTest, EachBrokenRuleIsReported) {
    // The unbroken content has to pass first; otherwise a line found below could come from the
    // builders and not from the breakage.
    EXPECT_EQ(Joined(ValidateProgression(SmallCatalogue(), SoundContent())), "");
    struct BrokenCase {
        const char* expected;
        std::function<void(ProgressionContent&)> breakIt;
    };
    const BrokenCase cases[] = {
        {"Rank 1 \"Private\": the prize weapon 77 is not in the catalogue",
         [](ProgressionContent& p) { p.ranks.ranks[1].reward = 77; }},
        {"Rank 1 \"Private\": the threshold 10 does not rise above 10",
         [](ProgressionContent& p) { p.ranks.ranks[1].points = 10; }},
        {"Rank 1 \"Recruit\": another rank has this name",
         [](ProgressionContent& p) { p.ranks.ranks[1].rankName = "Recruit"; }},
        {"Rank 0 \"Points\": the name is a key the game keeps for itself",
         [](ProgressionContent& p) { p.ranks.ranks[0].rankName = "Points"; }},
        {"Rank 1 \"Private\": there is no Ukrainian name (rankNameUkr)",
         [](ProgressionContent& p) { p.ranks.ranks[1].rankNameUkr.clear(); }},
        {"Rank 0 \"Recruit\": the prize count 0 is outside 1 to 100",
         [](ProgressionContent& p) {
             // The expected line is about a prize count, so the rank becomes a gift before its
             // number is set to 0; the builder made it a Gold rank of 100.
             p.ranks.ranks[0].type = RewardRankType::Gift;
             p.ranks.ranks[0].reward = 0;
         }},
        {"Lifetime mission 1: its type 11 is not a mission type",
         [](ProgressionContent& p) { p.missions.missions[0].missionType = static_cast<MissionType>(11); }},
        {"Daily mission 1: its quantity 0 is below 1",
         [](ProgressionContent& p) { p.dailyMissions.missions[0].quantity = 0; }},
        {"Daily mission 1: a text is missing",
         [](ProgressionContent& p) { p.dailyMissions.missions[0].missionRus = ""; }},
        {"Reward level 1 free: \"1.5\" is not a whole coin amount",
         [](ProgressionContent& p) { p.rewards.rewards[0].reward = "1.5"; }},
        {"Reward level 1 gold: case \"5C\" holds no weapon",
         [](ProgressionContent& p) { p.rewards.rewards[0].rewardGold = "5C"; }},
        {"Reward level 1 gold: box \"2B\" holds no weapon",
         [](ProgressionContent& p) {
             // Type and id change together: 2B is a box id, and no case of the catalogue has that
             // name.
             p.rewards.rewards[0].rewardGoldType = RewardBattleType::BattleBox;
             p.rewards.rewards[0].rewardGold = "2B";
         }},
        {"Reward level 1 free: \"7C\" names no case",
         [](ProgressionContent& p) {
             p.rewards.rewards[0].rewardType = RewardBattleType::Case;
             p.rewards.rewards[0].reward = "7C";
         }},
        {"Reward level 1: at list position 1 its id should be 2",
         [](ProgressionContent& p) { p.rewards.rewards.push_back(p.rewards.rewards[0]); }},
        {"Battle-pass case \"1C\": not a battle-pass case of the catalogue",
         [](ProgressionContent& p) { p.battleCases.cases[0].caseId = "1C"; }},
    };
    for (const BrokenCase& c : cases) {
        // A new copy for each entry keeps one breakage out of the next report.
        ProgressionContent p = SoundContent();
        c.breakIt(p);
        std::string report = Joined(ValidateProgression(SmallCatalogue(), p));
        // Searches the report for the line instead of comparing the whole text, since one change
        // may break more than one rule.
        EXPECT_NE(report.find(c.expected), std::string::npos) << c.expected << "\nreport:\n" << report;
    }
}

TEST(ProgressionCheckTest, TheShippedProgressionKeepsEveryRule) {
    namespace fs = std::filesystem;
    auto load = [](const std::string& path) -> std::optional<std::string> {
        // Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives no
        // value, which differs from an empty text.
        std::ifstream in(fs::path(IV_SOURCE_DIR) / "assets" / (path + ".json"), std::ios::binary);
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    Catalogue c = DataBaseHandler::Load(load);
    ProgressionContent p = BattlePassCore::Load(load);
    // These are lower bounds, so the content may grow, while a load that comes back empty or short
    // fails here instead of passing with nothing to report.
    EXPECT_GE(p.ranks.ranks.size(), 25u);
    EXPECT_GE(p.missions.missions.size(), 15u);
    EXPECT_GE(p.dailyMissions.missions.size(), 10u);
    EXPECT_GE(p.rewards.rewards.size(), 40u);
    EXPECT_EQ(Joined(ValidateProgression(c, p)), "");
}

} // namespace
