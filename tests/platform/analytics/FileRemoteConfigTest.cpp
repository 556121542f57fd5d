/*
 * Checks a remote configuration that is read from a local JSON file. A fetch reads the file, an
 * activation makes the fetched values readable and caches them in the data folder, and Dispatch
 * runs the completions that both calls leave waiting. Dispatch also watches the file by the
 * engine's time, and what it notices reaches the listeners on a later Dispatch. Tests stand in for
 * a restart by making a second object on the same folder, which then has only the cache to start
 * from.
 */
#include "platform/analytics/FileRemoteConfig.h"
#include "engine/core/Time.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using platform::FileRemoteConfig;
using platform::RemoteConfigError;
using platform::TaskStatus;

namespace {

// One folder serves both as the place of the configuration file and as the data folder with the
// cache, so a test can remove or spoil the first and still find the second.
class FileRemoteConfigTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name joins the process id in the folder name, so no cache passes from one
        // test to another.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("iv-remote-" + std::to_string(getpid()) + "-" + info->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        file_ = dir_ / "config.json";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    void Write(const std::string& text) {
        // The temporary stream closes at the end of this statement. Were it still open below, its
        // late flush would set the file's time again and undo the change.
        std::ofstream(file_, std::ios::trunc) << text;
        // A later write must look different to the watcher even within the file system's time resolution.
        std::filesystem::last_write_time(file_, std::filesystem::last_write_time(file_) +
                                                    std::chrono::seconds{++edits_});
    }
    // Fetches and activates as the game's start-up does, running the completions.
    static void FetchAndActivate(FileRemoteConfig& config) {
        // Activate follows at once without waiting for the fetch's completion, and one Dispatch
        // afterwards serves both.
        config.Fetch(std::chrono::seconds{0}, {});
        config.Activate({});
        config.Dispatch();
    }

    std::filesystem::path dir_, file_;
    // Counts the writes of one test. The first file is dated one second ahead and the second two,
    // so two writes in the same instant still differ by a second.
    int edits_ = 0;
};

TEST_F(FileRemoteConfigTest, ValuesAreTextOrTheCompactTextOfAnInlineDocument) {
    struct Case {
        const char* document;
        bool ok;
        const char* key;
        const char* value;
    };
    // A JSON string gives its content, and an object or number its compact text, so both spellings
    // of the promocodes read the same and the number 3 reads "3". A root that is not an object, or
    // a text cut short, gives no values but an error; key and value are not looked at there.
    const Case cases[] = {
        {R"({"promocodes":"{\"promocodes\":[]}"})", true, "promocodes", R"({"promocodes":[]})"},
        {R"({"promocodes":{"promocodes":[]}})", true, "promocodes", R"({"promocodes":[]})"},
        {R"({"limit":3})", true, "limit", "3"},
        {R"(["promocodes"])", false, "", ""},
        {R"({"promocodes":)", false, "", ""},
    };
    for (const Case& c : cases) {
        std::string error;
        auto values = FileRemoteConfig::Parse(c.document, error);
        // Stops the test on a mismatch, since the value of an empty optional is read below.
        ASSERT_EQ(values.has_value(), c.ok) << c.document;
        if (c.ok)
            EXPECT_EQ(values->at(c.key), c.value) << c.document;
        else
            EXPECT_FALSE(error.empty()) << c.document;
    }
}

TEST_F(FileRemoteConfigTest, CompletionsRunLaterOnDispatchAndFetchedValuesReadOnlyOnceActivated) {
    Write(R"({"promocodes":"A"})");
    FileRemoteConfig config(file_, dir_);
    std::vector<std::string> steps;
    // The completion writes to a local list, so the order of the steps can be compared at the end.
    config.Fetch(std::chrono::seconds{0},
                 [&](TaskStatus s) { steps.push_back(s == TaskStatus::Completed ? "fetched" : "failed"); });
    EXPECT_TRUE(steps.empty()) << "a completion never runs inside the call";
    config.Dispatch();
    EXPECT_EQ(config.GetString("promocodes"), "") << "fetched but not yet activated";
    // The flag is true here because the fetched values had not been activated before.
    config.Activate(
        [&](TaskStatus, bool activated) { steps.push_back(activated ? "activated" : "unchanged"); });
    config.Dispatch();
    EXPECT_EQ(steps, (std::vector<std::string>{"fetched", "activated"}));
    EXPECT_EQ(config.GetString("promocodes"), "A");
    // Both completions have run, so nothing is left waiting.
    EXPECT_FALSE(config.Pending());
}

TEST_F(FileRemoteConfigTest, AnUnreadableFileAtStartUpServesTheValuesLastActivated) {
    Write(R"({"promocodes":"cached"})");
    {
        // Fills the cache, then goes out of scope, so the next object can know the value only from
        // disk.
        FileRemoteConfig first(file_, dir_);
        FetchAndActivate(first);
    }
    std::filesystem::remove(file_);
    LogCapture log;
    FileRemoteConfig offline(file_, dir_);
    // Starts as Completed, so Faulted can come only from the completion having run.
    TaskStatus status = TaskStatus::Completed;
    offline.Fetch(std::chrono::seconds{0}, [&](TaskStatus s) { status = s; });
    // Activating after a failed fetch must not replace the cached values with nothing.
    offline.Activate({});
    offline.Dispatch();
    EXPECT_EQ(status, TaskStatus::Faulted);
    EXPECT_EQ(offline.GetString("promocodes"), "cached");
    EXPECT_EQ(log.Count("fetch failed"), 1);
}

// A configuration that is a folder, a device, too large or nested too deep is refused with a log line at
// once, and the values last activated stay; none of them stops the game.
TEST_F(FileRemoteConfigTest, AFileThatCannotBeAConfigurationIsRefusedAndTheActivatedValuesStay) {
    Write(R"({"promocodes":"cached"})");
    {
        FileRemoteConfig first(file_, dir_);
        FetchAndActivate(first);
    }
    const std::filesystem::path folder = dir_ / "a-folder";
    std::filesystem::create_directories(folder);
    const std::filesystem::path large = dir_ / "large.json";
    // 5 << 20 is 5,242,880 characters, above the limit of 4,194,304 that the log line names.
    std::ofstream(large) << "{\"promocodes\":\"" << std::string(5 << 20, 'x') << "\"}";
    const std::filesystem::path deep = dir_ / "deep.json";
    // The brackets balance, so the document is well formed and only its depth of 100,000 against a
    // limit of 64 can have it refused.
    std::ofstream(deep) << "{\"promocodes\":" << std::string(100000, '[') << std::string(100000, ']') << "}";
    struct Case {
        std::filesystem::path file;
        const char* reason;
    };
    // /dev/zero never ends, so a reader that did not check the kind of file first would not come
    // back from it. Each reason is a piece of the expected log line.
    for (const Case& c : {Case{folder, "it is a folder"}, Case{"/dev/zero", "it is not a regular file"},
                          Case{large, "more than the 4194304"}, Case{deep, "nested deeper than 64 levels"}}) {
        SCOPED_TRACE(c.file.string());
        LogCapture log;
        // Each case shares the data folder, so a refused file that touched the cache would also
        // fail the cases after it.
        FileRemoteConfig config(c.file, dir_);
        TaskStatus status = TaskStatus::Completed;
        config.Fetch(std::chrono::seconds{0}, [&](TaskStatus s) { status = s; });
        config.Activate({});
        config.Dispatch();
        EXPECT_EQ(status, TaskStatus::Faulted);
        EXPECT_EQ(config.GetString("promocodes"), "cached");
        EXPECT_EQ(log.Count(c.reason), 1) << "the log says why";
    }
}

// The cache of activated values is replaced only by a whole new one: a write the disk refuses keeps the old.
TEST_F(FileRemoteConfigTest, ACacheThatCannotBeWrittenWholeKeepsThePreviousOne) {
    Write(R"({"promocodes":"first"})");
    {
        FileRemoteConfig config(file_, dir_);
        FetchAndActivate(config);
    }
    const std::filesystem::path cache = dir_ / FileRemoteConfig::kCacheFileName;
    std::ifstream in(cache);
    const std::string before((std::istreambuf_iterator<char>(in)), {});
    // Without the first value in the cache the comparison at the end would prove nothing.
    ASSERT_NE(before.find("first"), std::string::npos);
    // The temporary file cannot be made: a folder of that name is in its place.
    std::filesystem::create_directories(cache.string() + ".tmp");
    Write(R"({"promocodes":"second"})");
    LogCapture log;
    {
        FileRemoteConfig config(file_, dir_);
        FetchAndActivate(config);
        // The new value is active in memory although it could not be cached; only the next start
        // would see the old one.
        EXPECT_EQ(config.GetString("promocodes"), "second");
    }
    EXPECT_EQ(log.Count("the previous cache is kept"), 1);
    std::ifstream again(cache);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), {}), before);
}

TEST_F(FileRemoteConfigTest, AnEditedFileTellsListenersWhichKeysChanged) {
    Write(R"({"promocodes":"A","other":"x","gone":"y"})");
    FileRemoteConfig config(file_, dir_);
    FetchAndActivate(config);
    std::vector<std::pair<RemoteConfigError, std::vector<std::string>>> heard;
    // The address of the fixture is the key under which the listener is added and later removed.
    config.AddUpdateListener(this, [&](RemoteConfigError e, const std::vector<std::string>& keys) {
        heard.emplace_back(e, keys);
    });

    engine::Time::unscaledTime += 5; // the watcher looks once a second
    config.Dispatch();
    EXPECT_TRUE(heard.empty()) << "an untouched file reports nothing";

    Write(R"({"promocodes":"B","other":"x","added":"z"})");
    engine::Time::unscaledTime += 5;
    config.Dispatch(); // the watcher notices
    config.Dispatch(); // the listener runs
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first, RemoteConfigError::None);
    // A changed, a removed and a new key are all reported, in alphabetical order; "other" kept its
    // value and is left out.
    EXPECT_EQ(heard[0].second, (std::vector<std::string>{"added", "gone", "promocodes"}));
    EXPECT_EQ(config.GetString("promocodes"), "A") << "an update is read only after activation";

    Write("{ broken");
    // Looks at the file at once, without moving the time on. Text that does not parse names no
    // keys, and the listener hears of the error on the next Dispatch.
    EXPECT_TRUE(config.CheckForUpdates().empty());
    config.Dispatch();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].first, RemoteConfigError::ConfigUpdateMessageInvalid);

    config.RemoveUpdateListener(this);
    // The edit is a real one, so the silence below is due to the removal and not to an unchanged
    // file.
    Write(R"({"promocodes":"C"})");
    config.CheckForUpdates();
    config.Dispatch();
    EXPECT_EQ(heard.size(), 2u) << "a removed listener hears nothing";
}

} // namespace
