#include "engine/core/Debug.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;
using engine::Debug;

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct LogFileTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("iv-log-" + std::to_string(::getpid()));
    fs::path log = dir / "ironvale.log";
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        Debug::SetQuiet(true);
    }
    void TearDown() override {
        Debug::CloseLogFile();
        Debug::SetQuiet(false);
        fs::remove_all(dir);
    }
};

// A damaged save that warns once per entry must not fill the disk: the file moves aside at about 1 MB and
// only three older files are kept, the newest lines always in the file itself.
TEST_F(LogFileTest, TheLogRotatesAndKeepsAFewFiles) {
    Debug::OpenLogFile(log);
    for (int i = 0; i < 100000; ++i)
        Debug::LogWarning("unknown sticker " + std::to_string(i) + " on a weapon of the saved inventory");
    Debug::CloseLogFile();
    std::uintmax_t total = 0;
    for (const char* name : {"ironvale.log", "ironvale.log.1", "ironvale.log.2", "ironvale.log.3"}) {
        ASSERT_TRUE(fs::exists(dir / name)) << name;
        EXPECT_LE(fs::file_size(dir / name), (1u << 20) + 100u) << name;
        total += fs::file_size(dir / name);
    }
    EXPECT_FALSE(fs::exists(dir / "ironvale.log.4"));
    EXPECT_GT(total, 3u << 20);
    const std::string newest = Read(log);
    EXPECT_NE(newest.find("unknown sticker 99999 "), std::string::npos);
    EXPECT_EQ(Read(dir / "ironvale.log.1").back(), '\n') << "a file ends on a whole line";

    // A file left over the limit by an older run moves aside before the next run writes.
    std::ofstream(log, std::ios::app) << std::string(1 << 20, 'x') << '\n';
    Debug::OpenLogFile(log);
    Debug::Log("next run");
    Debug::CloseLogFile();
    EXPECT_EQ(Read(log), "next run\n");
}

TEST_F(LogFileTest, ALineRepeatedAtOnceIsWrittenOnceWithItsCount) {
    Debug::OpenLogFile(log);
    int told = 0;
    int id = Debug::AddListener([&](engine::LogLevel, const std::string&) { ++told; });
    for (int i = 0; i < 5000; ++i)
        Debug::LogWarning("unknown sticker 7");
    Debug::LogError("unknown sticker 7"); // another level is another line
    Debug::Log("done");
    Debug::Log("done");
    Debug::CloseLogFile();
    Debug::RemoveListener(id);
    EXPECT_EQ(told, 5003) << "listeners hear every line";
    EXPECT_EQ(Read(log), "warning: unknown sticker 7\n"
                         "(the line above was repeated 4999 more times)\n"
                         "error: unknown sticker 7\n"
                         "done\n"
                         "(the line above was repeated 1 more time)\n");
}

} // namespace
