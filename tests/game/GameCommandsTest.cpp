/*
 * Runs the game's driver commands as typed lines and checks their output against a small catalogue
 * and a fresh storage. Command looks the first word up among the registered commands and returns
 * the printed lines together with the error text. The fixture puts the catalogue in place, opens
 * preferences in a temporary directory and only then initialises the storage. Catalogue,
 * preferences, storage and random generator are global, so TearDown empties the catalogue and
 * deletes the preferences.
 */
#include "game/GameCommands.h"
#include "engine/core/DriverCommands.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/data/DataBaseHandler.h"
#include "game/storage/DropHistory.h"
#include "game/storage/Storage.h"
#include "support/RollFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <unistd.h>

namespace {

struct Answer {
    std::vector<std::string> lines;
    std::string error;
};

// The handler gets the arguments twice: split into words, and as the raw text after the command
// name. The min matters for a bare command: "inventory" has 9 characters, and substr(10) would
// throw, while substr(9) gives an empty string. The line must hold at least one word, or
// words.at(0) throws.
Answer Command(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    const engine::DriverCommand* command = engine::DriverCommands::Find(words.at(0));
    if (!command) return {{}, "no such command"};
    Answer a;
    std::vector<std::string> args(words.begin() + 1, words.end());
    a.lines = command->run(args, line.substr(std::min(line.size(), words[0].size() + 1)), a.error);
    return a;
}

// The catalogue: case C1 with a StatTrak twin, fragment case F1, box 7B, two gifts, skins from fragment 800.
class GameCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game::RegisterGameCommands();
        Catalogue c;
        // A tier's share is its chance less that of the next rarer one: COMMON gets 100 - 25 = 75
        // % and RARE 25 %.
        c.rarities.rarities = {Tier("COMMON", 100, 100, 100, 100), Tier("RARE", 25, 25, 25, 25)};
        c.weapons.weapons = {Skin(1, "C1", "COMMON"),    Skin(2, "C1", "RARE"),   Skin(3, "C1", "RARE", true),
                             BoxItem(4, "7B", "COMMON"), Skin(5, "F1", "COMMON"), Skin(5, "F1", "RARE")};
        // Changes below go by position, not id: entries 4 and 5 are the two records with id 5,
        // entries 1 and 2 are skins 2 and 3.
        c.weapons.weapons[4].isFragment = true;
        c.weapons.weapons[5].isFragment = true;
        c.weapons.weapons[1].fragmentId = 800;
        c.weapons.weapons[2].fragmentId = 800;
        c.gifts.gifts = {GiftOf("a", "COMMON"), GiftOf("b", "RARE")};
        DataBaseHandler::Use(std::move(c));
        dir_ = std::filesystem::temp_directory_path() / ("iv-commands-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        engine::PlayerPrefs::Open(dir_);
        engine::PlayerPrefs::DeleteAll();
        Storage::Init();
    }
    // Preferences are cleared and closed before their directory is removed.
    void TearDown() override {
        DataBaseHandler::Use({});
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

TEST_F(GameCommandsTest, InventoryAndCoinsShowTheStorage) {
    // A new storage already holds an item at index 0, so the case becomes 1 and the weapon 2.
    // Removing 1 leaves a gap: the weapon is still listed as 2.
    Storage::AddItem(ItemType::Case, "C1");
    Storage::AddItem(ItemType::Weapon, "2");
    Storage::RemoveItem(1);
    // The balance starts at 2000. The float nearest to 1999.9 is about 1999.900024, so what
    // remains is 0.099975586 and not 0.1.
    Storage::RemoveMoney(1999.9f);
    EXPECT_EQ(Command("inventory").lines, (std::vector<std::string>{"0 3 -", "2 0 2"}));
    const Answer coins = Command("coins");
    ASSERT_EQ(coins.lines.size(), 1u);
    EXPECT_EQ(std::strtof(coins.lines[0].c_str(), nullptr), Storage::Coins()) << coins.lines[0];
    EXPECT_EQ(coins.lines[0], "0.099975586") << "the shortest text that reads back";
}

TEST_F(GameCommandsTest, OddsListEveryDropExactly) {
    struct Case {
        const char* line;
        std::vector<std::string> expected;
    };
    // The weights for C1 add up to 0.9, so each is divided by that: 0.75 / 0.9 = 0.8333. For
    // fragment 800 both skins are in one tier, which leaves 1 to 0.2, or 0.8333 and 0.1667.
    const Case cases[] = {
        // 0.75 common and 0.125 for each rare skin, the StatTrak one surviving at 0.2: 0.75 : 0.125 : 0.025.
        {"odds case C1", {"1 0.833333333333", "2 0.138888888889", "3 0.0277777777778"}},
        {"odds box 7B", {"4 1"}},
        {"odds gift", {"0 0.75", "1 0.25"}},
        {"odds gift -", {"0 0.75", "1 0.25"}},
        {"odds fragment 800", {"2 0.833333333333", "3 0.166666666667"}},
        // a case of fragment records uses the fragment column; two records with one id are summed
        {"odds case F1", {"5 1"}},
    };
    for (const Case& c : cases) {
        Answer a = Command(c.line);
        EXPECT_EQ(a.error, "") << c.line;
        EXPECT_EQ(a.lines, c.expected) << c.line;
    }
}

TEST_F(GameCommandsTest, RollDrawsWithTheRealRoll) {
    // A fixed seed makes the counts repeatable. The expected ones are about 2500 for id 1 and 83
    // for id 3, and the margins are over four standard deviations wide.
    engine::Random::InitState(5);
    Answer a = Command("roll case C1 3000");
    ASSERT_EQ(a.error, "");
    ASSERT_EQ(a.lines.size(), 3u);
    long total = 0;
    for (const std::string& line : a.lines) {
        std::istringstream in(line);
        std::string id;
        long count = 0;
        in >> id >> count;
        total += count;
        if (id == "1") {
            EXPECT_NEAR(count, 3000 * 0.8333, 100);
        } else if (id == "3") {
            EXPECT_NEAR(count, 3000 * 0.0278, 40);
        }
    }
    EXPECT_EQ(total, 3000);
    EXPECT_EQ(Command("roll gift 10").lines.size(), 2u);
    EXPECT_EQ(Command("roll box 7B 4").lines, (std::vector<std::string>{"4 4"}));
}

TEST_F(GameCommandsTest, HistoryShowsTheNewestRowsOldestFirst) {
    // Begin has to come before the money changes and Record after it, since the row shows both
    // balances: the second sale goes from 2010 to 2020.
    for (const char* sold : {"weapon:1", "weapon:2", "weapon:3"}) {
        DropHistory::Row row = DropHistory::Begin(DropHistory::Source::kSell);
        row.result = sold;
        Storage::AddMoney(10);
        DropHistory::Record(row);
        Storage::Save();
    }
    std::vector<std::string> lines = Command("history 2").lines;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(" sell - weapon:2 2010 2020"), std::string::npos) << lines[0];
    // rfind with position 0 tests for a prefix: the last line must start with row number 3, the
    // newest.
    EXPECT_EQ(lines[1].rfind("3 ", 0), 0u) << lines[1];
    EXPECT_EQ(Command("history").lines.size(), 3u);
    EXPECT_TRUE(Command("history 0").lines.empty());
}

TEST_F(GameCommandsTest, BadRequestsAreErrors) {
    struct Case {
        const char* line;
        const char* error;
    };
    // Numbers are read strictly: "0800" does not find fragment 800, and 99999999999 brings the
    // usage text instead of being cut to fit.
    const Case cases[] = {
        {"odds", "usage: odds case|box|gift|fragment ID"},
        {"odds case", "usage:"},
        {"odds crate C1", "\"crate\" is not case, box, gift or fragment"},
        {"odds case NOPE", "Case \"NOPE\" has no possible drop"},
        {"odds fragment 0800", "has no possible drop"},
        {"roll case C1", "usage:"},
        {"roll case C1 0", "is not a number of rolls"},
        {"roll case C1 ten", "is not a number of rolls"},
        {"roll case C1 -5", "is not a number of rolls"},
        {"roll box 9B 10", "Box \"9B\" has no possible drop"},
        {"history -1", "usage: history [N]"},
        {"history ten", "usage: history [N]"},
        {"history 5 6", "usage: history [N]"},
        {"history 99999999999", "usage: history [N]"},
    };
    for (const Case& c : cases) {
        Answer a = Command(c.line);
        EXPECT_NE(a.error.find(c.error), std::string::npos) << c.line << " -> " << a.error;
        // A refused command must print nothing, so a driver never takes part of an answer for a
        // whole one.
        EXPECT_TRUE(a.lines.empty()) << c.line;
    }
}

} // namespace
