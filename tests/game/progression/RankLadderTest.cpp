/*
 * Tests the rank ladder: how many ranks a score reaches, the progress shown towards the next one,
 * and the prizes for reached ranks. Counting stops at the first rank out of reach, whereas the
 * prize search skips such a rank and looks further down the list. FirstUncollectedPrize picks a
 * rank and GrantPrize pays it, setting a marker whose key is the rank's name. The ranks are built
 * by hand, and prizes are checked through storage entries, coins and markers.
 */
#include "game/progression/RankLadder.h"
#include "support/LogCapture.h"
#include "support/ProgressionFixture.h"

#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

using engine::PlayerPrefs;

namespace {

// The defaults give a prize of one coin, for tests that care about the threshold or the order
// alone.
Rank MakeRank(const char* name, int points, RewardRankType type = RewardRankType::Gold, int reward = 1) {
    Rank r;
    r.rankName = name;
    r.points = points;
    r.type = type;
    r.reward = reward;
    return r;
}

using RankLadderTest = ProgressionFixture;

TEST_F(RankLadderTest, TheReachedCountStopsAtTheFirstUnreachedRank) {
    const std::vector<Rank> ranks = {MakeRank("A", 10), MakeRank("B", 50), MakeRank("C", 20),
                                     MakeRank("D", 100)};
    struct ReachCase {
        int points, reached;
    };
    // The thresholds are out of order on purpose. With 49 points C's 20 is met, but B's 50 ends
    // the count at 1; one point more passes B and C together and gives 3.
    for (const ReachCase& c : {ReachCase{0, 0}, ReachCase{9, 0}, ReachCase{10, 1}, ReachCase{49, 1},
                               ReachCase{50, 3}, ReachCase{1000, 4}})
        EXPECT_EQ(RankLadder::ReachedCount(ranks, c.points), c.reached) << c.points;
    EXPECT_EQ(RankLadder::ReachedCount({}, 500), 0);
}

TEST_F(RankLadderTest, PercentIsBetweenThresholdsWhileTheFillCountsFromZero) {
    Rank prev = MakeRank("A", 100), rank = MakeRank("B", 300), first = MakeRank("C", 30),
         zero = MakeRank("Z", 0);
    // (199 - 100) / (300 - 100) is 49.5 percent, cut down to 49. The fill ignores the previous
    // rank: 150 / 300 = 0.5.
    EXPECT_EQ(RankLadder::ProgressPercent(199, rank, &prev), 49);
    EXPECT_FLOAT_EQ(RankLadder::ProgressFill(150, rank), 0.5f);
    // Without a previous rank the percentage starts from zero, so 20 / 30 gives 66 after the
    // fraction is cut.
    EXPECT_EQ(RankLadder::ProgressPercent(20, first, nullptr), 66);
    EXPECT_EQ(RankLadder::ProgressPercent(0, first, nullptr), 0);
    // A first rank at 0 points leaves a span of zero, which has to yield 0 and not a division.
    EXPECT_EQ(RankLadder::ProgressPercent(5, zero, nullptr), 0);
    EXPECT_EQ(RankLadder::ProgressPercent(100, prev, &prev), 0) << "two equal thresholds divide by nothing";
}

TEST_F(RankLadderTest, PrizesAreOfferedInListOrderOncePerNameEvenPastAnUnreachedRank) {
    const std::vector<Rank> ranks = {MakeRank("A", 10), MakeRank("B", 90), MakeRank("C", 20),
                                     MakeRank("A", 30)};
    EXPECT_EQ(RankLadder::FirstUncollectedPrize(ranks, 5), nullptr);
    const Rank* first = RankLadder::FirstUncollectedPrize(ranks, 40);
    // The search returns a pointer into the caller's list, so the exact element can be checked and
    // the list must outlive the result.
    ASSERT_EQ(first, &ranks[0]);
    RankLadder::GrantPrize(*first);
    EXPECT_EQ(RankLadder::FirstUncollectedPrize(ranks, 40), &ranks[2])
        << "B is not reached; the second A shares "
           "the first's marker";
    RankLadder::GrantPrize(ranks[2]);
    EXPECT_EQ(RankLadder::FirstUncollectedPrize(ranks, 40), nullptr);
    // Two prizes of one coin each on top of the starting 2000; the second A paid nothing.
    EXPECT_EQ(Storage::Coins(), 2002.0f);
}

TEST_F(RankLadderTest, EachPrizeKindReachesTheInventoryWithItsMarkerInOneSave) {
    struct PrizeCase {
        RewardRankType type;
        int reward;
        std::vector<std::string> added;
        float coins;
    };
    // The meaning of reward depends on the type: a number of gifts, an amount of coins, or the id
    // of a weapon, so 4 adds the single weapon "0:4" and not four weapons.
    const PrizeCase cases[] = {
        {RewardRankType::Gift, 2, {"3:", "3:"}, 2000},
        {RewardRankType::Gold, 250, {}, 2250},
        {RewardRankType::Weapon, 4, {"0:4"}, 2000},
    };
    for (const PrizeCase& c : cases) {
        PlayerPrefs::DeleteAll();
        Storage::InitializeNewStorage();
        // The clean state is saved first, so that reopening the store below returns to it and not
        // to the previous row's prize.
        PlayerPrefs::Save();
        {
            Storage::Batch inFlight;
            RankLadder::GrantPrize(MakeRank("R", 0, c.type, c.reward));
            engine::PlayerPrefs::Open(dir_); // killed before the save: neither the marker nor the prize stays
            Storage::Init();
        }
        EXPECT_FALSE(PlayerPrefs::HasKey("R"));
        EXPECT_EQ(Entries(), std::vector<std::string>{"3:"});

        // The interrupted attempt left no marker, so the same prize can be granted in full now,
        // and the restart shows that it was saved.
        RankLadder::GrantPrize(MakeRank("R", 0, c.type, c.reward));
        Restart();
        Storage::Init();
        EXPECT_EQ(PlayerPrefs::GetInt("R"), 1);
        std::vector<std::string> expected = {"3:"};
        expected.insert(expected.end(), c.added.begin(), c.added.end());
        EXPECT_EQ(Entries(), expected) << static_cast<int>(c.type);
        EXPECT_EQ(Storage::Coins(), c.coins) << static_cast<int>(c.type);
    }
}

TEST_F(RankLadderTest, RandomCasesAreDrawnFromTheWholeCatalogue) {
    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        // Clears the marker between rounds but leaves the inventory in memory, which is why the
        // entries keep adding up.
        PlayerPrefs::DeleteAll();
        for (const std::string& id :
             RankLadder::GrantPrize(MakeRank("R", 0, RewardRankType::RandomCase, 3)).caseIds)
            seen.insert(id);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"1C", "2C", "9C"}));
    // 20 rounds of 3 cases make 60 entries, plus the gift from the start.
    EXPECT_EQ(Entries().size(), 61u);
}

TEST_F(RankLadderTest, APrizeThatCannotBeGrantedIsPassedOverUnmarkedWithALogLine) {
    const std::vector<Rank> ranks = {MakeRank("Ghost", 0, RewardRankType::Weapon, 999),
                                     MakeRank("Flood", 0, RewardRankType::Gift, 5000000),
                                     MakeRank("Odd", 0, static_cast<RewardRankType>(7), 1),
                                     MakeRank("Fine", 0)};
    LogCapture log;
    // All four thresholds are 0, so each rank is reached. The search has to log and pass three of
    // them before it finds one that it can pay.
    EXPECT_EQ(RankLadder::FirstUncollectedPrize(ranks, 0), &ranks[3]);
    EXPECT_EQ(log.Count("Rank \"Ghost\""), 1);
    EXPECT_EQ(log.Count("Rank \"Flood\""), 1);
    EXPECT_EQ(log.Count("Rank \"Odd\""), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("Ghost"));
}

} // namespace
