/*
 * Lays out folder trees in a temporary place and checks which assets and baked folders
 * Application::LocateAssets picks for each. The results land in two static paths, so the test
 * clears them before each case and puts the old values back at the end. Assets and baked data are
 * judged separately: one case takes the first from the source tree and the second from beside the
 * executable.
 */
#include "engine/core/Resources.h"
#include "support/PrefsTestFolder.h"

#include <gtest/gtest.h>

namespace {
namespace fs = std::filesystem;
using engine::Application;

// Where the game finds its assets, for each way it can be laid out on a disk.
TEST(LocateAssetsTest, TheFirstPlaceThatHasThemWins) {
    struct Case {
        const char* name;
        std::vector<const char*> folders; // made under the root
        const char* executable;
        bool recorded;          // the build's own folders are passed
        const char* wantAssets; // relative to the root; "" for none
        const char* wantBaked;
    } cases[] = {
        {"installed copy beside a live build tree",
         {"usr/bin", "usr/share/ironvale/assets/Database", "usr/share/ironvale/baked", "src/assets/Database",
          "build/baked"},
         "usr/bin/ironvale",
         true,
         "usr/share/ironvale/assets",
         "usr/share/ironvale/baked"},
        {"build folder outside the source tree",
         {"tmp/b/baked", "src/assets/Database", "build/baked"},
         "tmp/b/ironvale",
         true,
         "src/assets",
         "tmp/b/baked"},
        {"a binary moved away from its build",
         {"opt/game", "src/assets/Database", "build/baked"},
         "opt/game/ironvale",
         true,
         "src/assets",
         "build/baked"},
        {"the source tree above the executable, nothing recorded",
         {"repo/assets/Database", "repo/build/test/baked"},
         "repo/build/test/ironvale",
         false,
         "repo/assets",
         "repo/build/test/baked"},
        {"nowhere", {"opt/game"}, "opt/game/ironvale", false, "", ""},
    };
    // These paths belong to the whole test process, so other tests would see whatever this one
    // leaves behind.
    const fs::path savedAssets = Application::assetsPath, savedBaked = Application::bakedPath;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs_test::TempFolder root;
        for (const char* folder : c.folders)
            fs::create_directories(root.path() / folder);
        // Without clearing, the "nowhere" case could show a path found by the case before it.
        Application::assetsPath.clear();
        Application::bakedPath.clear();
        // Only folders are made; no file exists at the executable's path.
        Application::LocateAssets(root.path() / c.executable,
                                  c.recorded ? root.path() / "src/assets" : fs::path(),
                                  c.recorded ? root.path() / "build/baked" : fs::path());
        // An empty string must become an empty path, since joining it to the root would name the
        // root itself.
        auto expected = [&](const char* want) { return *want ? root.path() / want : fs::path(); };
        EXPECT_EQ(Application::assetsPath, expected(c.wantAssets));
        EXPECT_EQ(Application::bakedPath, expected(c.wantBaked));
    }
    // The checks above use EXPECT, so a failed one still reaches this restore.
    Application::assetsPath = savedAssets;
    Application::bakedPath = savedBaked;
}

} // namespace
