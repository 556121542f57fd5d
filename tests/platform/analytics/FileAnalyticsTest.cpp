/*
 * Checks an analytics service that appends each event as one JSON object to analytics.jsonl in its
 * data folder. The fixture gives a test an empty folder and a pinned clock, so whole lines can be
 * compared as text. Tests log through a service on that folder and read the file back; where
 * writing must fail, they count log messages instead. The clock and the game's data path are
 * shared by the whole program, so whatever changes them must put them back.
 */
#include "platform/analytics/FileAnalytics.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>

using platform::AnalyticsParameter;
using platform::FileAnalytics;

namespace {

// A file that cannot be opened gives an empty list, so a missing file shows up as a failed
// comparison rather than a crash.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class FileAnalyticsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps two test runs at the same time out of each other's folder; what an
        // earlier process with the same id left is removed first.
        dir_ = std::filesystem::temp_directory_path() / ("iv-analytics-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::Clock::ParseIso("2026-12-23T10:00:00", pinned_);
        engine::Clock::Pin(pinned_);
    }
    void TearDown() override {
        engine::Clock::UseSystem();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
    engine::Clock::TimePoint pinned_;
};

TEST_F(FileAnalyticsTest, AppendsOneJsonLinePerEventWithTimeNameAndParameters) {
    FileAnalytics analytics(dir_);
    analytics.LogEvent("OpenBox12");
    analytics.LogScreenView("Settings");
    // 0.25 is exact in binary, so the number is written as it stands here.
    analytics.LogEvent("ad_impression", {{"ad_platform", std::string("Local")}, {"value", 0.25}});
    EXPECT_EQ(
        Lines(dir_ / "analytics.jsonl"),
        (std::vector<std::string>{
            R"({"time":"2026-12-23T10:00:00","event":"OpenBox12"})",
            R"({"time":"2026-12-23T10:00:00","event":"screen_view","params":{"screen_class":"Settings","screen_name":"Settings"}})",
            R"({"time":"2026-12-23T10:00:00","event":"ad_impression","params":{"ad_platform":"Local","value":0.25}})",
        }));
    // A second service on the same folder (the next launch) appends rather than replaces.
    FileAnalytics(dir_).LogEvent("agree");
    // Three events from the first service and one from the second make four.
    EXPECT_EQ(Lines(dir_ / "analytics.jsonl").size(), 4u);
}

// A symbolic link in the events file's place is not written through: the file it names stays as it was.
TEST_F(FileAnalyticsTest, ALinkInTheFilesPlaceIsNotFollowed) {
    const std::filesystem::path target = dir_ / "elsewhere.txt";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // link is made.
    std::ofstream(target) << "untouched\n";
    std::filesystem::create_symlink(target, dir_ / "analytics.jsonl");
    LogCapture log;
    FileAnalytics(dir_).LogEvent("agree");
    EXPECT_EQ(Lines(target), (std::vector<std::string>{"untouched"}));
    EXPECT_EQ(log.Count("Analytics cannot write"), 1);
}

TEST_F(FileAnalyticsTest, OddTextInANameStillGivesAReadableLine) {
    // The bytes ff and fe never occur in valid UTF-8, and a raw newline would split the event over
    // two lines.
    std::string line = FileAnalytics::FormatLine("t", std::string("bad\xff\xfe name \"quoted\"\n"), {});
    // With exceptions turned off, a bad line gives a discarded value, which the next check can
    // report with its text.
    nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
    ASSERT_FALSE(parsed.is_discarded()) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_NE(parsed["event"].get<std::string>().find("name \"quoted\""), std::string::npos);
}

TEST_F(FileAnalyticsTest, FollowsTheDataFolderWhenMadeWithoutOne) {
    auto saved = engine::Application::persistentDataPath;
    engine::Application::persistentDataPath = dir_;
    FileAnalytics analytics;
    analytics.LogEvent("agree");
    engine::Application::persistentDataPath = saved;
    EXPECT_EQ(Lines(dir_ / "analytics.jsonl").size(), 1u);
}

TEST_F(FileAnalyticsTest, AFolderThatCannotBeWrittenDropsEventsWithOneLogLine) {
    // The parent folders are missing and the service does not create them, so each write fails;
    // two lost events must still give one message.
    FileAnalytics analytics(dir_ / "no" / "such" / "folder");
    LogCapture log;
    analytics.LogEvent("one");
    analytics.LogEvent("two");
    EXPECT_EQ(log.Count("Analytics cannot write"), 1);

    FileAnalytics nowhere(std::filesystem::path{});
    auto saved = engine::Application::persistentDataPath;
    // With the game's data path emptied as well, the service has nowhere to write, which has a
    // message of its own.
    engine::Application::persistentDataPath.clear();
    nowhere.LogEvent("three");
    engine::Application::persistentDataPath = saved;
    EXPECT_EQ(log.Count("Analytics has no data folder"), 1);
}

TEST_F(FileAnalyticsTest, AFullFileRotatesAndTheOldestPieceGoes) {
    // Each line is 48 bytes with its newline, so a 100-byte limit holds two lines a file.
    FileAnalytics analytics(dir_, 100);
    // Twelve events fill six files of two. The remainder keeps the number to one digit and so the
    // lines equally long: the last two are event0 and event1, and the two before them event8 and
    // event9.
    for (int i = 0; i < 12; ++i)
        analytics.LogEvent("event" + std::to_string(i % 10));
    const std::filesystem::path file = dir_ / "analytics.jsonl";
    EXPECT_EQ(Lines(file).size(), 2u);
    EXPECT_NE(Lines(file).back().find("\"event1\""), std::string::npos);
    // Piece .1 is the newest and higher numbers are older. Six files are filled in all, so this
    // loop needs kKeptFiles to be at most 5.
    for (int n = 1; n <= FileAnalytics::kKeptFiles; ++n) {
        std::filesystem::path older(file.string() + "." + std::to_string(n));
        EXPECT_EQ(Lines(older).size(), 2u) << older;
        for (const std::string& line : Lines(older))
            EXPECT_FALSE(nlohmann::json::parse(line, nullptr, false).is_discarded()) << line;
    }
    EXPECT_FALSE(
        std::filesystem::exists(file.string() + "." + std::to_string(FileAnalytics::kKeptFiles + 1)));
    // The newest rotated piece holds the two events before the current file's.
    EXPECT_NE(Lines(file.string() + ".1").front().find("\"event8\""), std::string::npos);
}

} // namespace
