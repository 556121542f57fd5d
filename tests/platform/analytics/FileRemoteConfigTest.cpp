/*
 * Drives the file-backed remote configuration through its cycle: Fetch reads the file, Activate
 * makes the fetched values readable, and Dispatch runs the completions that were queued. Dispatch
 * also polls the file for edits and calls the update listeners. Values already activated are kept
 * in a folder, from which a later service can serve them when the file is gone. The fixture gives
 * both the file and that folder one temporary directory per test.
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

class FileRemoteConfigTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name together keep tests that run side by side out of each
        // other's folders.
        dir_ = std::filesystem::temp_directory_path() /
               ("iv-remote-" + std::to_string(getpid()) + "-" + info->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        file_ = dir_ / "config.json";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    void Write(const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on file before
        // the time is changed; a later close could set the time again.
        std::ofstream(file_, std::ios::trunc) << text;
        // A later write must look different to the watcher even within the file system's time resolution.
        std::filesystem::last_write_time(file_, std::filesystem::last_write_time(file_) +
                                                    std::chrono::seconds{++edits_});
    }
    // Fetches and activates as the game's start-up does, running the completions.
    static void FetchAndActivate(FileRemoteConfig& config) {
        // Activate is called before the fetch completion has run, and a single Dispatch is enough
        // for both.
        config.Fetch(std::chrono::seconds{0}, {});
        config.Activate({});
        config.Dispatch();
    }

    std::filesystem::path dir_, file_;
    // Counts the writes of one test. The first sets the file one second ahead and the second two
    // seconds ahead, so two quick writes still differ in time.
    int edits_ = 0;
};

TEST_F(FileRemoteConfigTest, ValuesAreTextOrTheCompactTextOfAnInlineDocument) {
    struct Case {
        const char* document;
        bool ok;
        const char* key;
        const char* value;
    };
    // A string value is taken as its own text, while an object or number is turned into compact
    // JSON text, so the first two cases give the same result. A top level that is not an object,
    // or a document cut short, must fail with an error message; key and value are unused there.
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
    config.Fetch(std::chrono::seconds{0},
                 [&](TaskStatus s) { steps.push_back(s == TaskStatus::Completed ? "fetched" : "failed"); });
    EXPECT_TRUE(steps.empty()) << "a completion never runs inside the call";
    config.Dispatch();
    EXPECT_EQ(config.GetString("promocodes"), "") << "fetched but not yet activated";
    // The flag tells whether activation changed anything, which is separate from the status of the
    // task.
    config.Activate(
        [&](TaskStatus, bool activated) { steps.push_back(activated ? "activated" : "unchanged"); });
    config.Dispatch();
    EXPECT_EQ(steps, (std::vector<std::string>{"fetched", "activated"}));
    EXPECT_EQ(config.GetString("promocodes"), "A");
    EXPECT_FALSE(config.Pending());
}

TEST_F(FileRemoteConfigTest, AnUnreadableFileAtStartUpServesTheValuesLastActivated) {
    Write(R"({"promocodes":"cached"})");
    {
        // Activation stores the values in the folder, and this service is destroyed at the end of
        // the block, so the next one can get them only from disk.
        FileRemoteConfig first(file_, dir_);
        FetchAndActivate(first);
    }
    std::filesystem::remove(file_);
    LogCapture log;
    FileRemoteConfig offline(file_, dir_);
    // Starts with the opposite of the expected status, so the check fails if the completion never
    // runs.
    TaskStatus status = TaskStatus::Completed;
    offline.Fetch(std::chrono::seconds{0}, [&](TaskStatus s) { status = s; });
    // Activating after a failed fetch must leave the stored values in place.
    offline.Activate({});
    offline.Dispatch();
    EXPECT_EQ(status, TaskStatus::Faulted);
    EXPECT_EQ(offline.GetString("promocodes"), "cached");
    EXPECT_EQ(log.Count("fetch failed"), 1);
}

TEST_F(FileRemoteConfigTest, AnEditedFileTellsListenersWhichKeysChanged) {
    Write(R"({"promocodes":"A","other":"x","gone":"y"})");
    FileRemoteConfig config(file_, dir_);
    FetchAndActivate(config);
    std::vector<std::pair<RemoteConfigError, std::vector<std::string>>> heard;
    // The fixture's address serves as the key under which the listener is removed later.
    config.AddUpdateListener(this, [&](RemoteConfigError e, const std::vector<std::string>& keys) {
        heard.emplace_back(e, keys);
    });

    // Moves engine time past the polling interval without a real wait.
    engine::Time::unscaledTime += 5; // the watcher looks once a second
    config.Dispatch();
    EXPECT_TRUE(heard.empty()) << "an untouched file reports nothing";

    Write(R"({"promocodes":"B","other":"x","added":"z"})");
    engine::Time::unscaledTime += 5;
    config.Dispatch(); // the watcher notices
    config.Dispatch(); // the listener runs
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first, RemoteConfigError::None);
    // promocodes went from A to B, gone was dropped and added is new, while other kept its value
    // and is left out. The names are expected in sorted order.
    EXPECT_EQ(heard[0].second, (std::vector<std::string>{"added", "gone", "promocodes"}));
    EXPECT_EQ(config.GetString("promocodes"), "A") << "an update is read only after activation";

    Write("{ broken");
    // Polls at once instead of waiting for engine time to pass. Broken text yields no changed
    // keys, yet still queues an error for the listeners, which the next Dispatch delivers.
    EXPECT_TRUE(config.CheckForUpdates().empty());
    config.Dispatch();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].first, RemoteConfigError::ConfigUpdateMessageInvalid);

    config.RemoveUpdateListener(this);
    Write(R"({"promocodes":"C"})");
    config.CheckForUpdates();
    config.Dispatch();
    EXPECT_EQ(heard.size(), 2u) << "a removed listener hears nothing";
}

} // namespace
