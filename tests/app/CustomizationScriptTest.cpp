// A player decorates a skin through the real game binary, headless, by object path: Use on a sticker, the
// weapon chosen, the sticker dragged and applied; after a restart the model carries it, and stripping gives
// it back for 100 coins.
#include "support/RunGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

const std::string kTiles = "Canvas/InventoryPanel/ScrollRect/Viewport/Content/inventoryItem";

class CustomizationScriptTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("ironvale-customise-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // One run of the game on the test's save folder.
    GameRun Run(const std::string& script) {
        fs::path file = dir_ / ("script" + std::to_string(runs_++) + ".txt");
        std::ofstream(file) << script;
        return RunGameBinary("--headless --seed 1 --clock 2026-12-23T10:00:00 --data-dir " +
                             (dir_ / "data").string() + " --script " + file.string());
    }

    fs::path dir_;
    int runs_ = 0;
};

TEST_F(CustomizationScriptTest, AStickerAppliedToARifleIsOnItsModelAfterARestartAndCanBeStrippedAgain) {
    // A player who owns a rifle, a sticker and a charm (newest first in the grid: charm, sticker, rifle).
    GameRun setup =
        Run("pref set Agreement int 1\npref set Nickname string x\npref set Count int 1\n"
            "pref set Storage string {\"coins\":2000,\"storageItems\":[{\"itemType\":0,\"itemId\":\"17\","
            "\"storageId\":0},{\"itemType\":0,\"itemId\":\"301\",\"storageId\":1},{\"itemType\":0,"
            "\"itemId\":\"401\",\"storageId\":2}]}\nquit\n");
    ASSERT_EQ(setup.exitCode, 0) << setup.out;

    GameRun apply =
        Run("text " + kTiles +
            "[1]/NameText\n"
            "tap " +
            kTiles +
            "[1]\n"
            "tap " +
            kTiles +
            "[1]/MenuPanel/UseButton\n"
            "count Canvas/CustomWeaponPanel/ScrollRect/Viewport/Content\n"
            "tap Canvas/CustomWeaponPanel/ScrollRect/Viewport/Content/customItem[0]\n"
            "wait 0.2\n"
            "active Canvas/InspectWeapon/ApplyButton\n"
            "pointer down 540 960\nframes 1\npointer move 500 960\nframes 1\npointer up\nframes 1\n"
            "tap Canvas/InspectWeapon/ApplyButton\n"
            "active Canvas/CustomWeaponPanel\n"
            "inventory\n"
            "quit\n");
    ASSERT_EQ(apply.exitCode, 0) << apply.out;
    EXPECT_EQ(apply.out, "Sticker | Iron Crow\nok\nok\n1\nok\nok\ntrue\nok\nok\nok\nok\nok\nok\nok\nfalse\n"
                         "0 0 17\n2 0 401\nok\n");

    GameRun after = Run("text " + kTiles +
                        "[1]/NameText\n"
                        "tap " +
                        kTiles +
                        "[1]\n"
                        "tap " +
                        kTiles +
                        "[1]/MenuPanel/InspectOpenButton\n"
                        "wait 0.2\n"
                        "active Canvas/InspectWeapon/Stage/MainContainer/rifle_corvid/BaseDecals\n"
                        "active Canvas/InspectWeapon/Stage/MainContainer/rifle_corvid/BaseDecals/Marker\n"
                        "tap Canvas/InspectWeapon/BackButton\n"
                        "tap " +
                        kTiles +
                        "[1]\n"
                        "tap " +
                        kTiles +
                        "[1]/MenuPanel/RemoveCustom\n"
                        "inventory\n"
                        "coins\n");
    ASSERT_EQ(after.exitCode, 0) << after.out;
    EXPECT_EQ(after.out,
              "Corvid | Cinder Vane\nok\nok\nok\ntrue\nfalse\nok\nok\nok\n0 0 17\n2 0 401\n3 0 301\n1900\n");
}

} // namespace
