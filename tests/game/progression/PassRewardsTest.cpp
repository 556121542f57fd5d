/*
 * Covers the reward pass: how stars become levels, and how GiveAvailable walks the levels and
 * hands out free and gold rewards. Each test installs a reward list, sets stars and the gold pass
 * flag, calls GiveAvailable and compares coins, inventory entries and markers. Free and gold
 * tracks keep separate markers keyed by the zero-based place in the list, so a later call pays
 * just what is still open. Marker and reward belong to one save, which the last test proves by
 * dropping unsaved changes halfway.
 */
#include "game/progression/PassRewards.h"
#include "game/progression/PassLevel.h"
#include "support/LogCapture.h"
#include "support/ProgressionFixture.h"

#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <set>

using engine::PlayerPrefs;

namespace {

// Builds one level with both tracks; an empty value for a track means that it holds no reward.
Reward Level(int id, RewardBattleType freeType, std::string free, RewardBattleType goldType,
             std::string gold) {
    Reward r;
    r.id = id;
    r.rewardType = freeType;
    r.reward = std::move(free);
    r.rewardGoldType = goldType;
    r.rewardGold = std::move(gold);
    return r;
}

class PassRewardsTest : public ProgressionFixture {
  protected:
    void UseRewards(std::vector<Reward> rewards) {
        ProgressionContent content;
        content.rewards.rewards = std::move(rewards);
        BattlePassCore::Use(std::move(content));
    }
    // Levels 1..count paying `coins` × level on the free track and 1000 × level on the gold track.
    void UseCoinLevels(int count) {
        // Free rewards add up in units and gold ones in thousands, so one balance tells which
        // levels and which track were paid.
        std::vector<Reward> rewards;
        for (int i = 1; i <= count; ++i)
            rewards.push_back(Level(i, RewardBattleType::Gold, std::to_string(i), RewardBattleType::Gold,
                                    std::to_string(1000 * i)));
        UseRewards(rewards);
    }
};

TEST(PassLevelTest, TenStarsMakeALevel) {
    struct LevelCase {
        int stars, level, nextLevelStars;
        float fill;
    };
    // A level spans ten stars: 45 / 10 + 1 = 5, the next level starts at 50, and 5 of its 10 stars
    // give a fill of 0.5. A negative count is treated as zero stars.
    for (const LevelCase& c :
         {LevelCase{0, 1, 10, 0.0f}, LevelCase{9, 1, 10, 0.9f}, LevelCase{10, 2, 20, 0.0f},
          LevelCase{19, 2, 20, 0.9f}, LevelCase{45, 5, 50, 0.5f}, LevelCase{-3, 1, 10, 0.0f}}) {
        EXPECT_EQ(PassLevel::Level(c.stars), c.level) << c.stars;
        EXPECT_EQ(PassLevel::NextLevelStars(c.stars), c.nextLevelStars) << c.stars;
        EXPECT_FLOAT_EQ(PassLevel::Fill(c.stars), c.fill) << c.stars;
    }
    // Level 2 opens at (2 - 1) × 10 stars, the boundary itself included.
    EXPECT_TRUE(PassLevel::IsUnlocked(2, 10));
    EXPECT_FALSE(PassLevel::IsUnlocked(2, 9));
}

TEST_F(PassRewardsTest, UnlockedLevelsPayOnceAndTheWalkStopsAtTheFirstLockedLevel) {
    UseCoinLevels(4);
    PassRewards::GiveAvailable();
    // The start balance is 2000. Level 1 adds 1 here and level 2 adds 2 further down, so paying
    // level 1 again would show as 2004.
    EXPECT_EQ(Storage::Coins(), 2001.0f) << "0 stars unlock level 1";
    BattlePassCore::SetCountOfStars(10);
    PassRewards::GiveAvailable();
    PassRewards::GiveAvailable();
    EXPECT_EQ(Storage::Coins(), 2003.0f) << "10 stars add level 2, once";
    EXPECT_EQ(PlayerPrefs::GetInt("VARUD_/FreePass_check_0"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("VARUD_/FreePass_check_1"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("VARUD_/FreePass_check_2"));
    EXPECT_FALSE(PlayerPrefs::HasKey("VARUD_/GoldPass_check_0")) << "no gold pass, no gold rewards";
}

TEST_F(PassRewardsTest, AGoldPassBoughtAtLevelFivePaysTheGoldRewardsOfLevelsOneToFive) {
    UseCoinLevels(8);
    BattlePassCore::SetCountOfStars(44); // level 5
    PassRewards::GiveAvailable();
    EXPECT_EQ(Storage::Coins(), 2000.0f + 1 + 2 + 3 + 4 + 5);
    PlayerPrefs::SetInt("VARUD_GoldPass", 1);
    // The free markers were set by the call above, so this one goes back over levels 1 to 5 and
    // finds just their gold slots open.
    auto given = PassRewards::GiveAvailable();
    EXPECT_EQ(Storage::Coins(), 2015.0f + 1000 * (1 + 2 + 3 + 4 + 5));
    ASSERT_EQ(given.size(), 5u) << "free rewards already given are not given again";
    for (const auto& g : given)
        EXPECT_TRUE(g.gold);
}

TEST_F(PassRewardsTest, EachKindGivesWhatItsValueNames) {
    UseRewards({Level(1, RewardBattleType::Case, "2C", RewardBattleType::Gold, "")}); // an empty gold slot
    PlayerPrefs::SetInt("VARUD_GoldPass", 1);
    PassRewards::GiveAvailable();
    // Entries read as item type and id. The leading "3:" is the gift that a new storage starts
    // with.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"3:", "1:2C"}));
    EXPECT_FALSE(PlayerPrefs::HasKey("VARUD_/GoldPass_check_0"))
        << "an empty value is no reward and no marker";

    std::set<std::string> battleBox, battleCase, randomBox;
    for (int i = 0; i < 60; ++i) {
        // Both resets are needed in a round: the first empties the inventory, and the second
        // removes the markers that would otherwise block payment from the second round on.
        Storage::InitializeNewStorage();
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("VARUD_GoldPass", 1);
        // Both levels have id 1, so both are open at zero stars. The coin slot adds no inventory
        // entry, which leaves the starting gift plus three items.
        UseRewards({Level(1, RewardBattleType::BattleBox, "1B", RewardBattleType::BattleCase, "9C"),
                    Level(1, RewardBattleType::RandomBox, "any", RewardBattleType::Gold, "0")});
        PassRewards::GiveAvailable();
        auto e = Entries();
        ASSERT_EQ(e.size(), 4u);
        // A level gives its free reward before its gold one, and levels follow list order. Hence
        // e[1] and e[2] come from the first level and e[3] from the second.
        battleBox.insert(e[1]);
        battleCase.insert(e[2]);
        randomBox.insert(e[3]);
    }
    // The sets are compared for equality over 60 draws, so an id that never turns up fails the
    // test just as a foreign one does.
    EXPECT_EQ(battleBox, (std::set<std::string>{"0:4", "4:5"})) << "a fragment enters as a fragment";
    EXPECT_EQ(battleCase, (std::set<std::string>{"0:2", "0:3"}))
        << "a battle case can yield its StatTrak weapon";
    EXPECT_EQ(randomBox, (std::set<std::string>{"2:1B"}));
}

TEST_F(PassRewardsTest, AFreeRandomCaseIsNeverABattlePassCaseWhileAGoldOneCanBe) {
    std::set<std::string> free, gold;
    for (int i = 0; i < 80; ++i) {
        Storage::InitializeNewStorage();
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("VARUD_GoldPass", 1);
        UseRewards({Level(1, RewardBattleType::RandomCase, "any", RewardBattleType::RandomCase, "any")});
        // The result lists the free reward first, which is how the two draws of one level are told
        // apart.
        auto given = PassRewards::GiveAvailable();
        ASSERT_EQ(given.size(), 2u);
        free.insert(given[0].itemId);
        gold.insert(given[1].itemId);
    }
    EXPECT_EQ(free, (std::set<std::string>{"1C", "2C"}));
    EXPECT_EQ(gold, (std::set<std::string>{"1C", "2C", "9C"}));
}

TEST_F(PassRewardsTest, MalformedRewardsAreSkippedWithALogLineBeforeAnythingIsMarked) {
    struct BadCase {
        RewardBattleType type;
        const char* value;
        const char* logged;
    };
    // Some values are well formed but belong to another kind: "1B" works for a battle box above,
    // yet as a battle case it leads to no weapon.
    const BadCase cases[] = {
        {RewardBattleType::Gold, "12.5", "is not a coin amount"},
        {RewardBattleType::Gold, "-40", "is not a coin amount"},
        {RewardBattleType::Gold, "lots", "is not a coin amount"},
        {RewardBattleType::BattleCase, "1B", "holds no catalogue weapon"},
        {RewardBattleType::BattleBox, "77B", "holds no catalogue weapon"},
        {RewardBattleType::Case, "404C", "names no catalogue case"},
        {static_cast<RewardBattleType>(9), "1", "is not a reward kind"},
    };
    for (const BadCase& c : cases) {
        // The preferences are not cleared between rows. That works because no row may leave a
        // marker; if one did, the next row would be passed over and log nothing.
        UseRewards({Level(1, c.type, c.value, RewardBattleType::Gold, "")});
        LogCapture log;
        EXPECT_TRUE(PassRewards::GiveAvailable().empty()) << c.value;
        EXPECT_EQ(log.Count(c.logged), 1) << c.value;
        EXPECT_FALSE(PlayerPrefs::HasKey("VARUD_/FreePass_check_0")) << c.value;
    }
    EXPECT_EQ(Entries(), std::vector<std::string>{"3:"});
    EXPECT_EQ(Storage::Coins(), 2000.0f);
}

TEST_F(PassRewardsTest, ARewardKilledBeforeItsSaveLeavesNeitherTheMarkerNorTheItem) {
    UseRewards({Level(1, RewardBattleType::Case, "1C", RewardBattleType::Gold, "")});
    {
        // The hand-out runs inside a still-open batch: nothing may reach the disk on its own.
        Storage::Batch inFlight;
        PassRewards::GiveAvailable();
        EXPECT_TRUE(PlayerPrefs::HasKey("VARUD_/FreePass_check_0"));
        engine::PlayerPrefs::Open(dir_); // the process dies: unsaved changes are dropped
        // Storage keeps the inventory in memory, so it has to be read again from the reopened
        // store before the checks mean anything.
        Storage::Init();
    }
    EXPECT_FALSE(PlayerPrefs::HasKey("VARUD_/FreePass_check_0"));
    EXPECT_EQ(Entries(), std::vector<std::string>{"3:"});

    PassRewards::GiveAvailable(); // the next start pays it, once
    Restart();
    Storage::Init();
    EXPECT_TRUE(PlayerPrefs::HasKey("VARUD_/FreePass_check_0"));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"3:", "1:1C"}));
    // The marker came back from disk together with the case, so this call adds nothing and the
    // count stays at the gift plus one case.
    PassRewards::GiveAvailable();
    EXPECT_EQ(Entries().size(), 2u);
}

} // namespace
