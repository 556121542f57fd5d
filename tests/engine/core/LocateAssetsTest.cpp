#include "engine/core/Resources.h"
#include "support/PrefsTestFolder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {
namespace fs = std::filesystem;
using engine::Application;

// Where the game finds its assets, for each way it can be laid out on a disk. An entry ending in .txt is made
// as a file: CMakeCache.txt marks a build folder.
TEST(LocateAssetsTest, TheFirstPlaceThatHasThemWins) {
    struct Case {
        const char* name;
        std::vector<const char*> entries; // made under the root
        const char* executable;
        bool recorded;          // the build's own folders are passed
        const char* wantAssets; // relative to the root; "" for none
        const char* wantBaked;
    } cases[] = {
        {"installed copy beside a live build tree",
         {"usr/bin", "usr/share/ironvale/assets/Database", "usr/share/ironvale/baked", "src/assets/Database",
          "build/baked", "build/CMakeCache.txt"},
         "usr/bin/ironvale",
         true,
         "usr/share/ironvale/assets",
         "usr/share/ironvale/baked"},
        {"installed copy whose files are gone never reaches into the build tree",
         {"usr/bin", "src/assets/Database", "build/baked", "build/CMakeCache.txt"},
         "usr/bin/ironvale",
         true,
         "",
         ""},
        {"build folder outside the source tree",
         {"tmp/b/baked", "tmp/b/CMakeCache.txt", "src/assets/Database", "build/baked"},
         "tmp/b/ironvale",
         true,
         "src/assets",
         "tmp/b/baked"},
        {"a portable folder with everything beside the game",
         {"opt/game/assets/Database", "opt/game/baked", "src/assets/Database", "build/baked"},
         "opt/game/ironvale",
         true,
         "opt/game/assets",
         "opt/game/baked"},
        {"the source tree above the executable, nothing recorded",
         {"repo/assets/Database", "repo/build/test/baked", "repo/build/test/CMakeCache.txt"},
         "repo/build/test/ironvale",
         false,
         "repo/assets",
         "repo/build/test/baked"},
        {"nowhere", {"opt/game"}, "opt/game/ironvale", false, "", ""},
    };
    const fs::path savedAssets = Application::assetsPath, savedBaked = Application::bakedPath;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs_test::TempFolder root;
        for (const char* entry : c.entries) {
            const fs::path p = root.path() / entry;
            if (p.extension() == ".txt") {
                fs::create_directories(p.parent_path());
                std::ofstream(p) << "\n";
            } else {
                fs::create_directories(p);
            }
        }
        Application::assetsPath.clear();
        Application::bakedPath.clear();
        Application::LocateAssets(root.path() / c.executable, "../share/ironvale",
                                  c.recorded ? root.path() / "src/assets" : fs::path(),
                                  c.recorded ? root.path() / "build/baked" : fs::path());
        auto expected = [&](const char* want) { return *want ? root.path() / want : fs::path(); };
        EXPECT_EQ(Application::assetsPath, expected(c.wantAssets));
        EXPECT_EQ(Application::bakedPath, expected(c.wantBaked));
    }
    Application::assetsPath = savedAssets;
    Application::bakedPath = savedBaked;
}

// The running file is found whatever name it was started by, so a start by name from PATH finds its own
// installed files and not a folder named like it under the working folder.
TEST(LocateAssetsTest, TheExecutableIsTheRunningFileWhateverItWasCalled) {
    for (const char* argv0 : {"ironvale", "./somewhere/else/ironvale", ""}) {
        SCOPED_TRACE(argv0);
        const fs::path self = Application::ExecutablePath(argv0);
        EXPECT_TRUE(self.is_absolute());
        EXPECT_EQ(self.filename(), "iv_tests");
        EXPECT_TRUE(fs::is_regular_file(self));
    }
}

} // namespace
