/*
 * Feeds each file of a harness's corpus folder to that harness and reports the rules it broke,
 * with one test for each registered harness. The harness name ties it together: it finds the
 * harness, names the folder and labels the test.
 */
#include "Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
    // Binary mode hands the harness the exact bytes, with no line-end translation on platforms
    // that do it.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CorpusReplayTest : public ::testing::TestWithParam<std::string> {};

// Every input the fuzzers were seeded with or once broke, replayed through the same harness built with the
// game's compiler, so a fault found once stays mended.
TEST_P(CorpusReplayTest, EveryCorpusFileHoldsTheHarnessRules) {
    const fuzz::Harness* harness = fuzz::Find(GetParam());
    ASSERT_NE(harness, nullptr);
    const fs::path folder = fs::path(IV_SOURCE_DIR) / "fuzz" / "corpus" / GetParam();
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(entry.path());
    // A directory is listed in no fixed order, so sorting makes runs and their failure reports
    // repeatable.
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty()) << "a harness without a seed corpus";

    std::vector<std::string> violations;
    // The handler is shared state and holds a reference to the local vector, so it must be taken
    // out again before this function returns. The ASSERTs, which return early, all stand above
    // this line for that reason.
    fuzz::SetViolationHandler([&](const std::string& what) { violations.push_back(what); });
    for (const fs::path& file : files) {
        // Cleared for each file, so a violation is reported under the file that caused it and not
        // again under the next.
        violations.clear();
        harness->run(Read(file));
        for (const std::string& v : violations)
            ADD_FAILURE() << file.filename().string() << ": " << v;
    }
    fuzz::SetViolationHandler({});
}

std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const fuzz::Harness& h : fuzz::All())
        names.push_back(h.name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(Harnesses, CorpusReplayTest, ::testing::ValuesIn(Names()),
                         [](const auto& test) { return test.param; });

} // namespace
