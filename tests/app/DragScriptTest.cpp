// A QA script scrolls a long inventory through the real game binary, headless: a drag on a tile scrolls and
// opens nothing, the wheel scrolls back, a tap opens a menu and a second tap on the same tile closes it.
#include "support/RunGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
namespace fs = std::filesystem;

const std::string kGrid = "Canvas/InventoryPanel/ScrollRect";
const std::string kTile = kGrid + "/Viewport/Content/inventoryItem";

// Each Run is a new game process on the same data folder, so what one run saves the next one
// loads.
class DragScriptTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("ironvale-drag-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // One run of the game on the test's save folder; its answers, one a line.
    std::vector<std::string> Run(const std::string& script, int* exitCode = nullptr) {
        fs::path file = dir_ / ("script" + std::to_string(runs_++) + ".txt");
        std::ofstream(file) << script;
        GameRun run = RunGameBinary("--headless --seed 1 --clock 2026-12-23T10:00:00 --data-dir " +
                                    (dir_ / "data").string() + " --script " + file.string());
        if (exitCode) *exitCode = run.exitCode;
        std::vector<std::string> lines;
        std::istringstream in(run.out);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    // Second number of an "x y" answer: "0.000 1.000" gives 1.
    static float Y(const std::string& answer) {
        std::istringstream in(answer);
        float x = -1, y = -1;
        in >> x >> y;
        return y;
    }

    fs::path dir_;
    int runs_ = 0;
};

TEST_F(DragScriptTest, DragWheelAndScrollCommandsMoveTheGridAsAFingerAndAWheelDo) {
    // Sixty items with distinct storage ids and item ids that cycle from 1 to 20, enough tiles to
    // make the grid scroll. The comma goes before each item but the first.
    std::string storage = "{\"coins\":2000,\"storageItems\":[";
    for (int i = 0; i < 60; ++i)
        storage += std::string(i ? "," : "") + "{\"itemType\":0,\"itemId\":\"" + std::to_string(1 + i % 20) +
                   "\",\"storageId\":" + std::to_string(i) + "}";
    storage += "]}";
    int code = -1;
    // Writes the save in a run of its own, because the grid is to be filled from it when the next
    // run starts.
    Run("pref set Agreement int 1\npref set Nickname string x\npref set Storage string " + storage +
            "\nquit\n",
        &code);
    ASSERT_EQ(code, 0);

    // Each answer follows an echo of its name, so a tree of many lines cannot shift the others.
    std::vector<std::string> out =
        Run("echo top\nscroll " + kGrid + "\ndrag " + kTile + "[1] 0 700\nwait 1\n" +
                "echo dragged\nscroll " + kGrid + "\necho tree\ntree " + kGrid + "\necho end\nwheel " +
                kGrid + " 40\necho wheeled\nscroll " + kGrid + "\ntap " + kTile +
                "[1]\necho opened\nactive " + kTile + "[1]/MenuPanel/SellButton\ntap " + kTile +
                "[1]\necho closed\nactive " + kTile + "[1]/MenuPanel/SellButton\necho sell\nactive " +
                "Canvas/InventoryPanel/SellPanel\necho slow\ndrag " + kTile + "[1] 0 100 0.5\nquit\n",
            &code);
    ASSERT_EQ(code, 0) << (out.empty() ? "no answer" : out.back());
    // The line after the first echo of that name. A missing echo, or one with nothing after it,
    // yields a placeholder instead of a read past the end.
    auto after = [&](const std::string& name) -> std::string {
        for (std::size_t i = 0; i + 1 < out.size(); ++i)
            if (out[i] == name) return out[i + 1];
        return "<no " + name + ">";
    };
    EXPECT_EQ(after("top"), "0.000 1.000");
    const float dragged = Y(after("dragged"));
    // 1.000 is the top and the value falls as the grid scrolls down, so a clear step below it is
    // enough; the exact place is left open.
    EXPECT_LT(dragged, 0.9f) << after("dragged");
    std::size_t menus = 0;
    // Up to "end" lies the tree listing taken after the drag, where a menu opened by it would
    // appear by name.
    for (std::size_t i = 0; i < out.size() && out[i] != "end"; ++i)
        menus += out[i].find("MenuPanel") != std::string::npos;
    EXPECT_EQ(menus, 0u) << "the drag made a tile's menu";
    EXPECT_EQ(after("wheeled"), "0.000 1.000") << "the wheel turned towards the top did not scroll back";
    EXPECT_EQ(after("opened"), "true");
    EXPECT_EQ(after("closed"), "false") << "the second tap did not close the menu";
    // The second tap comes while the menu is open, so it has to close the menu without reaching
    // the Sell button.
    EXPECT_EQ(after("sell"), "false") << "the second tap fired a menu button";
    EXPECT_EQ(after("slow"), "ok");
}

TEST_F(DragScriptTest, MistakesInADragOrAWheelLineAreRefusedWithTheUsage) {
    int code = -1;
    // In turn: a missing number, a word for a number, a negative last number, a wheel without an
    // amount, and a scroll on the panel instead of its ScrollRect.
    for (const char* line : {"drag Canvas/InventoryPanel 0", "drag Canvas/InventoryPanel 0 x",
                             "drag Canvas/InventoryPanel 0 10 -1", "wheel Canvas/InventoryPanel",
                             "scroll Canvas/InventoryPanel"}) {
        SCOPED_TRACE(line);
        // The pref command answers first, so the refusal is looked for in the last line.
        std::vector<std::string> out = Run(std::string("pref set Agreement int 1\n") + line + "\n", &code);
        EXPECT_EQ(code, 1);
        ASSERT_FALSE(out.empty());
        EXPECT_EQ(out.back().rfind("error: ", 0), 0u) << out.back();
    }
}

} // namespace
