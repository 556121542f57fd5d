/*
 * Exercises the local leaderboard and sign-in service against a real SQLite file in a temporary
 * folder. Scores go in through ReportScore, whose callback runs before the call returns, and come
 * back through BestScore or, with the day reached, through Best. Making a second service on the
 * same folder stands for the next launch. A derived fixture adds a pinned clock for the tests that
 * check days.
 */
#include "platform/games/LocalGamesService.h"
#include "engine/core/Time.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sqlite3.h>
#include <unistd.h>

using platform::LocalGamesService;

namespace {

class LocalGamesServiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("iv-games-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Reports and returns the success flag the callback received.
    static bool Report(LocalGamesService& service, std::int64_t score, const std::string& board) {
        // Two flags are needed to tell a callback that reported failure from one that never ran.
        // The lambda refers to these locals, which works only because the callback does not
        // outlive the call.
        bool reported = false, called = false;
        service.ReportScore(score, board, [&](bool ok) {
            called = true;
            reported = ok;
        });
        EXPECT_TRUE(called) << "the completion runs before ReportScore returns";
        return reported;
    }
    std::filesystem::path dir_;
};

TEST_F(LocalGamesServiceTest, EachBoardKeepsThePlayersBestScoreAcrossLaunches) {
    {
        LocalGamesService service(dir_);
        EXPECT_FALSE(service.BestScore("opened").has_value());
        EXPECT_TRUE(Report(service, 3, "opened"));
        EXPECT_TRUE(Report(service, 12, "opened"));
        // A score below the best is still a successful report; after 3, 12 and 7 the board keeps
        // 12.
        EXPECT_TRUE(Report(service, 7, "opened"));
        // Larger than a signed 32-bit integer can hold (2147483647), so it would come back changed
        // if a narrower type were used along the way.
        EXPECT_TRUE(Report(service, 4000000000LL, "earned"));
        // A null callback is allowed, and the score of 1 must not replace the higher one.
        service.ReportScore(1, "earned", nullptr);
    }
    LocalGamesService nextLaunch(dir_);
    EXPECT_EQ(nextLaunch.BestScore("opened"), 12);
    EXPECT_EQ(nextLaunch.BestScore("earned"), 4000000000LL);
    EXPECT_TRUE(std::filesystem::exists(dir_ / "games.sqlite"));
}

TEST_F(LocalGamesServiceTest, SignInAlwaysSucceedsForTheLocalPlayer) {
    LocalGamesService service(dir_);
    EXPECT_FALSE(service.IsAuthenticated());
    // Starts as a failure so that only a callback that really ran can turn it into Success.
    platform::SignInStatus status = platform::SignInStatus::InternalError;
    service.Authenticate([&](platform::SignInStatus s) { status = s; });
    EXPECT_EQ(status, platform::SignInStatus::Success);
    EXPECT_TRUE(service.IsAuthenticated());
}

TEST_F(LocalGamesServiceTest, AReportThatCannotBeKeptFailsWithALogLineAndNoCrash) {
    LogCapture log;
    LocalGamesService service(dir_);
    EXPECT_FALSE(Report(service, 5, ""));
    EXPECT_EQ(log.Count("no identifier"), 1);

    // A file that is not a database.
    std::ofstream(dir_ / "games.sqlite")
        << "this is not a database, just text that fills the header page....";
    // The file was spoiled after the service was made, so the error shows when the database is
    // used. It ends as a false result and one log line, and reading the board then gives no value.
    EXPECT_FALSE(Report(service, 5, "opened"));
    EXPECT_EQ(log.Count("was not kept"), 1);
    EXPECT_FALSE(service.BestScore("opened").has_value());

    LocalGamesService missingFolder(dir_ / "gone" / "away");
    EXPECT_FALSE(Report(missingFolder, 5, "opened"));
}

} // namespace

namespace {

class LocalGamesServiceDatesTest : public LocalGamesServiceTest {
  protected:
    // GoogleTest calls only this override, so the base version has to be called from here or the
    // folder would stay behind.
    void TearDown() override {
        engine::Clock::UseSystem();
        LocalGamesServiceTest::TearDown();
    }
    static void At(const char* iso) {
        engine::Clock::TimePoint at;
        // A failed assertion leaves only this helper, before Pin is reached, and the calling test
        // carries on.
        ASSERT_TRUE(engine::Clock::ParseIso(iso, at));
        engine::Clock::Pin(at);
    }
};

TEST_F(LocalGamesServiceDatesTest, TheBestScoreKeepsTheDayItWasReached) {
    LocalGamesService service(dir_);
    At("2026-12-20T08:00:00");
    EXPECT_TRUE(Report(service, 5, "opened"));
    At("2026-12-22T09:30:00");
    EXPECT_TRUE(Report(service, 3, "opened")); // lower: neither score nor day change
    auto best = service.Best("opened");
    ASSERT_TRUE(best);
    EXPECT_EQ(best->score, 5);
    EXPECT_EQ(best->achievedAt, "2026-12-20T08:00:00");
    At("2026-12-23T10:00:00");
    // The day moves only together with a better score: 5 on the 20th survives the 3 of the 22nd,
    // and 9 on the 23rd replaces both score and day.
    EXPECT_TRUE(Report(service, 9, "opened"));
    best = service.Best("opened");
    ASSERT_TRUE(best);
    EXPECT_EQ(best->score, 9);
    EXPECT_EQ(best->achievedAt, "2026-12-23T10:00:00");
    EXPECT_FALSE(service.Best("earned"));
}

TEST_F(LocalGamesServiceDatesTest, BoardsKeptBeforeScoresHadDaysAreReadAndGainDays) {
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir_ / "games.sqlite").string().c_str(), &db), SQLITE_OK);
        // Builds the older table by hand: three columns and no day. The service has to read this
        // row and then store days in the same database.
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE scores (leaderboard TEXT NOT NULL, player TEXT NOT NULL, score "
                               "INTEGER NOT NULL, PRIMARY KEY (leaderboard, player));"
                               "INSERT INTO scores VALUES ('opened', 'local', 40);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    LocalGamesService service(dir_);
    auto best = service.Best("opened");
    ASSERT_TRUE(best);
    EXPECT_EQ(best->score, 40);
    // A score kept without a day reads as an empty string, and the next better score, 41 over 40,
    // fills it in.
    EXPECT_EQ(best->achievedAt, "");
    At("2026-12-23T10:00:00");
    EXPECT_TRUE(Report(service, 41, "opened"));
    EXPECT_EQ(service.Best("opened")->achievedAt, "2026-12-23T10:00:00");
}

} // namespace
