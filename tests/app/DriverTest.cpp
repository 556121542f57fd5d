/*
 * Plays scripts of driver commands through the game binary and compares its exit code and output
 * with the expected text. RunGame writes the script to a new folder, starts the binary headless
 * with a fixed seed and clock, and returns what it printed, one answer after another in command
 * order. A test that needs saved state passes the same data folder to several runs, while the
 * others start as a new player. Tests of the command line itself skip RunGame and hand their
 * arguments straight to RunGameBinary.
 */
#include "support/RunGame.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {
namespace fs = std::filesystem;

using RunResult = GameRun;

// Runs the real game binary headless on a script, as QA and CI do.
RunResult RunGame(const std::string& script, const std::string& extraArgs = "", std::string dataDir = "") {
    // The process id keeps test processes running side by side apart, and the counter does the
    // same for calls within one process, so no run picks up another's script or saved data.
    static int counter = 0;
    fs::path dir = fs::temp_directory_path() /
                   ("ironvale-driver-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::create_directories(dir);
    fs::path scriptFile = dir / "script.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the game opens it.
    std::ofstream(scriptFile) << script;
    // Without a folder from the caller the run gets an empty one and so plays as a new player. A
    // caller that names a folder keeps its preferences from run to run and has to remove it
    // itself.
    if (dataDir.empty()) dataDir = (dir / "data").string();
    // Seed and clock are pinned so that tests can compare whole outputs, including times such as
    // 10:01:30.
    return RunGameBinary("--headless --data-dir " + dataDir + " --seed 1 --clock 2026-12-23T10:00:00 " +
                         extraArgs + " --script " + scriptFile.string());
}
} // namespace

TEST(DriverTest, ANewPlayerAcceptsTheAgreementAndGetsTheWelcomeGift) {
    RunResult r = RunGame("active Canvas/AgreePanel\n"
                          "active Canvas/ShopPanel\n"
                          "pref has Agreement\n"
                          "tap Canvas/AgreePanel/Window/AgreeButton\n"
                          "frames 2\n"
                          "active Canvas/AgreePanel\n"
                          "pref get Agreement\n"
                          "active Canvas/GiftPanel\n"
                          "inventory\n"
                          "coins\n");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    // Read in script order: both panels are active and no Agreement is stored, the tap and the
    // frames answer ok, then the agreement panel is gone, its preference is 1 and the gift panel
    // is open. The last two lines are the inventory and the 2000 coins of a new player.
    EXPECT_EQ(r.out, "true\ntrue\nfalse\nok\nok\nfalse\n1\ntrue\n0 3 -\n2000\n");
}

TEST(DriverTest, TappingALanguageButtonChangesTheLabelsAtOnceAndIsKept) {
    // The first three taps leave the agreement, the gift and the shop, because the settings button
    // sits on the inventory screen behind them. The title is read before and after the language
    // tap with no frames command in between, so the label has to change within the tap itself.
    RunResult r = RunGame("tap Canvas/AgreePanel/Window/AgreeButton\n"
                          "tap Canvas/GiftPanel/Window/LaterButton\n"
                          "tap Canvas/ShopPanel/TopBar/BackButton\n"
                          "tap Canvas/InventoryPanel/TopBar/SettingsButton\n"
                          "text Canvas/SettingsPanel/TopBar/Title\n"
                          "tap Canvas/SettingsPanel/Card/LanguageRow/LanguageButton\n"
                          "tap Canvas/SettingsPanel/LanguagePanel/Window/UkrainianButton\n"
                          "text Canvas/SettingsPanel/TopBar/Title\n"
                          "active Canvas/SettingsPanel/LanguagePanel\n"
                          "pref get Language\n");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    // The false near the end shows that choosing a language also closes the language panel.
    EXPECT_EQ(r.out, "ok\nok\nok\nok\nSettings\nok\nok\nНалаштування\nfalse\nUkrainian\n");
}

TEST(DriverTest, TheAgreementIsAskedOnlyOnce) {
    std::string data =
        (fs::temp_directory_path() / ("ironvale-driver-once-" + std::to_string(::getpid()))).string();
    // This folder's name has no counter, so one left by an earlier process with the same id would
    // already hold an accepted agreement and spoil the first run.
    fs::remove_all(data);
    RunResult first = RunGame("tap Canvas/AgreePanel/Window/AgreeButton\nquit\n", "", data);
    ASSERT_EQ(first.exitCode, 0) << first.out;
    RunResult second = RunGame(
        "active Canvas/AgreePanel\nactive Canvas/GiftPanel\nactive Canvas/InventoryPanel\n", "", data);
    // A returning player sees neither the agreement nor the gift and starts on the inventory, not
    // on the shop.
    EXPECT_EQ(second.out, "false\nfalse\ntrue\n");
    fs::remove_all(data);
}

TEST(DriverTest, PreferencesSurviveQuitAndClockMoves) {
    RunResult first = RunGame("pref get Missing\n"
                              "pref set Name string two words\n"
                              "pref set Count int 12\n"
                              "pref set Ratio float 0.1\n"
                              "pref get Name\npref get Count\npref get Ratio\npref has Count\n"
                              "pref delete Count\npref has Count\n"
                              "clock advance 90\n"
                              "wait 1\n"
                              "quit\n"
                              "echo never\n");
    EXPECT_EQ(first.exitCode, 0) << first.out;
    EXPECT_EQ(first.out,
              "<none>\nok\nok\nok\ntwo words\n12\n0.1\ntrue\nok\nfalse\n2026-12-23T10:01:30\nok\nok\n");
}

TEST(DriverTest, QuitAndTheEndOfTheScriptBothSaveEveryKindOfPreference) {
    // The empty ending lets the script simply run out, so both ways of finishing go through the
    // same check.
    for (const char* ending : {"quit\n", ""}) {
        std::string data =
            (fs::temp_directory_path() / ("ironvale-driver-end-" + std::to_string(::getpid()))).string();
        // Both passes use the same folder name; without this the second pass could read the values
        // that the first one saved.
        fs::remove_all(data);
        RunResult first = RunGame(std::string("pref set Name string two words\n"
                                              "pref set Count int -7\n"
                                              "pref set Ratio float 0.25\n") +
                                      ending,
                                  "", data);
        ASSERT_EQ(first.exitCode, 0) << first.out;
        // A second process reads the values, so they can only come from what the first wrote to
        // disk. The negative int and the fraction also check that sign and decimals survive.
        RunResult second = RunGame("pref get Name\npref get Count\npref get Ratio\n", "", data);
        EXPECT_EQ(second.out, "two words\n-7\n0.25\n") << "ending with \"" << ending << '"';
        fs::remove_all(data);
    }
}

TEST(DriverTest, TheLocaleOptionPicksTheDecimalSeparatorOfShownNumbers) {
    std::string data =
        (fs::temp_directory_path() / ("ironvale-driver-locale-" + std::to_string(::getpid()))).string();
    fs::remove_all(data);
    // Writing the preferences directly replaces playing up to this state: the agreement counts as
    // accepted, which lets the next runs start at the inventory, and the balance is 12.5 because
    // only a fraction shows a decimal separator.
    RunResult seed = RunGame("pref set Agreement int 1\n"
                             "pref set Nickname string Tester\n"
                             "pref set Storage string {\"coins\":12.5,\"storageItems\":[]}\n",
                             "", data);
    ASSERT_EQ(seed.exitCode, 0) << seed.out;
    // Both locales read the same seeded folder. The label follows the locale, 12,5 or 12.5, while
    // the coins command answers 12.5 in both, so scripts can compare it without knowing the
    // locale.
    for (auto [locale, shown] : {std::pair{"ru_RU", "12,5"}, std::pair{"en_US", "12.5"}}) {
        RunResult r = RunGame("text Canvas/InventoryPanel/TopBar/Coins/MoneyText\ncoins\n",
                              std::string("--locale ") + locale, data);
        EXPECT_EQ(r.out, std::string(shown) + "\n12.5\n")
            << locale << ": the driver's own answer stays plain";
    }
    fs::remove_all(data);
}

TEST(DriverTest, FailuresSayWhyAndStopTheRun) {
    struct Case {
        const char* script;
        const char* expectedLine;
    } cases[] = {
        {"tap Canvas/Nothing\necho after\n", "error: no object at \"Canvas/Nothing\""},
        {"frames x\n", "error: usage: frames N (a whole number of frames)"},
        {"dance\n", "error: unknown command \"dance\""},
        {"pref set K int 99999999999\n", "error: \"99999999999\" is not a 32-bit integer"},
        {"text Canvas\n", "error: \"Canvas\" has no label"},
        {"tap Canvas/ShopPanel\n", "error: "},
    };
    // The cases cover a missing object, a bad argument, an unknown command, a number above the
    // 32-bit limit of 2147483647, an object without a label and a tap on a panel. For the last one
    // only the "error: " prefix is fixed, not the wording.
    for (const Case& c : cases) {
        RunResult r = RunGame(c.script);
        EXPECT_EQ(r.exitCode, 1) << c.script;
        // Searching backwards from position 0 can match only at the very start, so this means
        // "begins with": the error has to be the first thing printed.
        EXPECT_EQ(r.out.rfind(c.expectedLine, 0), 0u) << c.script << " gave: " << r.out;
        // Only the first script contains this word, in an echo behind the failing tap, so its
        // absence shows that the run stopped at the error.
        EXPECT_EQ(r.out.find("after"), std::string::npos);
    }
}

TEST(DriverTest, TreeShowsNamesIndentedWithHiddenMarksAndLabels) {
    RunResult r = RunGame("tree Canvas/AgreePanel\n");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    // The object asked for is printed without indentation, and its descendants gain two spaces per
    // level: Window has two, the Title inside it four. A label follows its name in quotes.
    EXPECT_EQ(r.out.rfind("AgreePanel\n", 0), 0u) << "the hub shows it on the first frame: " << r.out;
    EXPECT_NE(r.out.find("\n  Window\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("    Title \"Before you play\"\n"), std::string::npos) << r.out;
    // Without a path the command prints the whole scene, where MarketPanel is one level below a
    // root and carries the mark of an inactive object.
    RunResult all = RunGame("tree\n");
    EXPECT_NE(all.out.find("\n  MarketPanel [off]\n"), std::string::npos) << all.out;
}

// Mistakes on the command line stop the game before it starts, with the reason and exit code 2.
TEST(DriverTest, ACommandLineThatCannotBeMeantExitsWithTheReason) {
    // The folder itself must exist, because one case passes it as the script to provoke "is a
    // folder". Its data subfolder is deliberately not created, so that the check after the loop
    // can tell whether a run got as far as making it.
    const fs::path folder = fs::temp_directory_path() / ("ironvale-cmdline-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    struct Case {
        std::string args;
        const char* reason;
    } cases[] = {
        {"--headless --data-dir \"\" --script -", "--data-dir needs a folder name"},
        {"--headless --script \"\"", "--script needs a file name"},
        {"--headless --data-dir " + (folder / "data").string() + " --script " + folder.string(),
         "is a folder"},
        {"--headless --data-dir " + (folder / "data").string() + " --script " +
             (folder / "none.txt").string(),
         "cannot read the script"},
        {"--headless --data-dir " + (folder / "data").string(), "--headless needs --script FILE"},
        {"--offscreen --data-dir " + (folder / "data").string(), "--offscreen needs --script FILE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // Input comes from /dev/null so that the case with "--script -" cannot sit waiting for a
        // terminal if its arguments were accepted.
        GameRun run = RunGameBinary(c.args + " </dev/null");
        EXPECT_EQ(run.exitCode, 2) << run.out;
        EXPECT_NE(run.out.find(c.reason), std::string::npos) << run.out;
    }
    EXPECT_FALSE(fs::exists(folder / "data")) << "nothing was started";
    fs::remove_all(folder);
}

// The help text describes every option the parser takes, so none is left for docs/driver.md alone to explain.
TEST(DriverTest, HelpDescribesEveryOption) {
    GameRun run = RunGameBinary("--help");
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(run.out.rfind("usage: ironvale", 0), 0u) << run.out;
    for (const char* option : {"--data-dir DIR", "--headless", "--offscreen", "--script FILE | -", "--seed N",
                               "--clock ISO", "--locale NAME", "--remote-config FILE", "--size WxH",
                               "--showcase", "--music-demo", "--check-catalogue", "--help, -h"}) {
        SCOPED_TRACE(option);
        // The newline, two spaces and trailing space tie the match to an option's own entry, so a
        // mention inside another option's description does not count.
        std::size_t at = run.out.find("\n  " + std::string(option) + " ");
        ASSERT_NE(at, std::string::npos) << run.out;
        // The match begins on a newline, so the search for the end of the entry starts one
        // character later.
        std::size_t end = run.out.find('\n', at + 1);
        // The distance covers the leading newline, two spaces of indentation, the option and what
        // follows. Three of the 12 extra characters are that lead-in, so at least ten must come
        // after the name, padding included.
        EXPECT_GT(end - at, std::string(option).size() + 12) << "the option is named but not described";
    }
}

TEST(DriverTest, UnknownOptionPrintsTheUsage) {
    GameRun run = RunGameBinary("--frobnicate");
    const std::string& out = run.out;
    // Exit code 2 marks a bad command line, as opposed to the 1 of a script that fails while
    // running.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(out.find("unknown option \"--frobnicate\""), std::string::npos) << out;
    EXPECT_NE(out.find("usage: ironvale"), std::string::npos) << out;
}

// A script runs no frames between its commands, as a player's taps always have; what a tap destroys must
// still be gone before the next command, or a long script keeps every rebuilt tile and strip cell, its taps
// land on them and each step walks them all.
TEST(DriverTest, OpeningsInAScriptWithoutFramesLeaveTheSceneAsLargeAsBefore) {
    std::string data =
        (fs::temp_directory_path() / ("ironvale-driver-soak-" + std::to_string(::getpid()))).string();
    fs::remove_all(data);
    // A run of its own gets past the new player's screens and stores the preference, so the
    // measured run starts on the inventory, where the first tap of an opening expects to be.
    RunResult setup = RunGame("tap Canvas/AgreePanel/Window/AgreeButton\n"
                              "tap Canvas/GiftPanel/Window/LaterButton\n"
                              "pref set SkipOpening int 1\n"
                              "quit\n",
                              "", data);
    ASSERT_EQ(setup.exitCode, 0) << setup.out;
    // This path names whichever tile is first in the grid. The script uses it for two different
    // items: the case just bought, which is opened, and later the drop, which is sold.
    const std::string tile = "Canvas/InventoryPanel/ScrollRect/Viewport/Content/inventoryItem[0]";
    // One round buys a case, opens it and sells the drop. It has to end on the inventory with the
    // same items it began with, otherwise the next round would tap the wrong tile and the line
    // counts could not be compared.
    std::string opening = "tap Canvas/InventoryPanel/NavBar/ShopButton\n"
                          "tap Canvas/ShopPanel/Shop/Viewport/Content/ShopItem_1C\n"
                          "tap Canvas/BuyPanel/Window/BuyButton\n"
                          "tap " +
                          tile +
                          "\n"
                          "tap " +
                          tile +
                          "/MenuPanel/InspectOpenButton\n"
                          "tap Canvas/OpenCasePanel/OpenCaseButton\n"
                          "tap Canvas/InspectWeapon/BackButton\n"
                          // The drop's tile comes with the next visit of the inventory, where it is sold.
                          "tap Canvas/InventoryPanel/NavBar/ShopButton\n"
                          "tap Canvas/ShopPanel/TopBar/BackButton\n"
                          "tap " +
                          tile +
                          "\n"
                          "tap " +
                          tile +
                          "/MenuPanel/SellButton\n"
                          "tap Canvas/InventoryPanel/SellPanel/Window/SellButton\n"
                          "inventory\n"
                          "echo --\n"
                          "tree\n"
                          "echo --\n"
                          "tree Canvas/InventoryPanel/ScrollRect/Viewport/Content\n"
                          "echo --\n"
                          "tree Canvas/OpenCasePanel\n"
                          "echo --\n";
    constexpr int kOpenings = 4;
    std::string script;
    for (int i = 0; i < kOpenings; ++i)
        script += opening;
    // The rounds share one process, because leftover objects can only pile up within a single run.
    RunResult r = RunGame(script, "", data);
    fs::remove_all(data);
    // Only the last 600 characters are shown, as the trees make the output long. The size test is
    // needed because the subtraction is unsigned and would wrap around for a shorter output.
    ASSERT_EQ(r.exitCode, 0) << r.out.substr(r.out.size() > 600 ? r.out.size() - 600 : 0);
    // Per opening: the inventory's lines, then the line counts of the scene, the grid and the opening screen.
    std::vector<std::vector<std::string>> sections(1);
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) {
        // A line of "--" closes the current section, and the ok answers of the taps are dropped,
        // so a section holds only what its query printed.
        if (line == "--")
            sections.emplace_back();
        else if (line != "ok")
            sections.back().push_back(line);
    }
    // Four markers per round close four sections, and the last marker leaves an empty one open
    // behind it: 4 * 4 + 1 = 17.
    ASSERT_EQ(sections.size(), 4u * kOpenings + 1);
    // Round i owns the sections from 4 * i on: inventory, scene, grid, opening screen. For the
    // second round, sections 5, 6 and 7 are compared with 1, 2 and 3, so the first round is the
    // baseline and only matches itself.
    for (int i = 0; i < kOpenings; ++i) {
        SCOPED_TRACE("opening " + std::to_string(i + 1));
        EXPECT_EQ(sections[4 * i], std::vector<std::string>{"0 3 -"}) << "the drop was sold; the gift stays";
        for (int part = 1; part < 4; ++part)
            EXPECT_EQ(sections[4 * i + part].size(), sections[part].size())
                << "tree " << part << " grew after the first opening";
    }
    // Guards the comparisons above: an empty grid would also keep a constant size, so it must show
    // more than its own line.
    EXPECT_GT(sections[2].size(), 1u) << "the gift's tile is in the grid";
}
