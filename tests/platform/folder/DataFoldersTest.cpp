#include "platform/folder/DataFolders.h"
#include "support/RunGame.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

// The folder variables, set for one case.
class FolderEnvironment : public ScopedEnvironment {
  public:
    explicit FolderEnvironment(const std::map<std::string, std::string>& values)
        : ScopedEnvironment({"XDG_DATA_HOME", "XDG_STATE_HOME", "HOME"}, values) {}
};

TEST(DataFoldersTest, XdgFoldersWhereTheyAreSetOrHomeHasThemAndSdlsOtherwise) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> env;
        std::string data, state;
    } cases[] = {
        {"both set",
         {{"XDG_DATA_HOME", "/d"}, {"XDG_STATE_HOME", "/s"}, {"HOME", "/h"}},
         "/d/ironvale",
         "/s/ironvale"},
        {"home only", {{"HOME", "/h"}}, "/h/.local/share/ironvale", "/h/.local/state/ironvale"},
        // A relative value is no XDG folder, by the XDG rules.
        {"relative values",
         {{"XDG_DATA_HOME", "d"}, {"XDG_STATE_HOME", "s"}, {"HOME", "/h"}},
         "/h/.local/share/ironvale",
         "/h/.local/state/ironvale"},
        // SDL's preference folder needs a home too on this system, so the game keeps to the working folder,
        // its log beside its save.
        {"no home", {}, "./ironvale", "./ironvale"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FolderEnvironment env(c.env);
        EXPECT_EQ(platform::DefaultDataFolder(), fs::path(c.data));
        EXPECT_EQ(platform::DefaultStateFolder(), fs::path(c.state));
    }
}

// The game on the default save folder writes its log to the state folder; given --data-dir it keeps its
// log in that folder.
TEST(DataFoldersTest, TheDefaultSaveFolderLogsToTheStateFolder) {
    const fs::path root = fs::temp_directory_path() / ("iv-folders-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    std::ofstream(root / "script.txt") << "quit\n";
    {
        FolderEnvironment env({{"XDG_DATA_HOME", (root / "data").string()},
                               {"XDG_STATE_HOME", (root / "state").string()},
                               {"HOME", root.string()}});
        GameRun run = RunGameBinary("--headless --script " + (root / "script.txt").string());
        ASSERT_EQ(run.exitCode, 0) << run.out;
    }
    EXPECT_TRUE(fs::exists(root / "data/ironvale/prefs.sqlite"));
    EXPECT_TRUE(fs::exists(root / "state/ironvale/ironvale.log"));
    EXPECT_FALSE(fs::exists(root / "data/ironvale/ironvale.log"));
    std::ifstream log(root / "state/ironvale/ironvale.log");
    std::string text((std::istreambuf_iterator<char>(log)), {});
    EXPECT_NE(text.find("saves in " + (root / "data/ironvale").string()), std::string::npos) << text;

    GameRun given = RunGameBinary("--headless --data-dir " + (root / "given").string() + " --script " +
                                  (root / "script.txt").string());
    ASSERT_EQ(given.exitCode, 0) << given.out;
    EXPECT_TRUE(fs::exists(root / "given/ironvale.log"));
    fs::remove_all(root);
}

} // namespace
