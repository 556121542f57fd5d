#include "support/OpeningSoak.h"
#include "support/GameProcess.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

namespace opening_soak {
namespace {

namespace fs = std::filesystem;
using game_process::Game;

constexpr const char* kContent = "Canvas/InventoryPanel/ScrollRect/Viewport/Content";
constexpr int kCraftSize = 10;
constexpr const char* kCommonSkin = "3";
constexpr int kFragment = 4; // the item type of fragments, gathered into one tile per kind

std::vector<std::string> Args(const fs::path& data, std::uint64_t seed) {
    return {"--headless", "--data-dir",          data.string(), "--seed", std::to_string(seed),
            "--clock",    "2026-12-23T10:00:00", "--script",    "-"};
}

std::string Tile(int index) {
    return std::string(kContent) + "/*[" + std::to_string(index) + "]";
}

// One tile of the grid, as the inventory's entries place it: newest first, the fragments of a kind in one
// tile where the newest of them stands.
struct Cell {
    int storageId = 0;
    int itemType = 0;
    std::string itemId;
};

std::vector<Cell> GridOf(const std::vector<std::string>& inventory) {
    std::vector<Cell> cells;
    std::vector<std::string> kinds;
    for (auto it = inventory.rbegin(); it != inventory.rend(); ++it) {
        std::istringstream line(*it);
        Cell c;
        line >> c.storageId >> c.itemType >> c.itemId;
        if (c.itemType == kFragment) {
            if (c.itemId < "798" || c.itemId > "803" || c.itemId.size() != 3) continue;
            if (std::find(kinds.begin(), kinds.end(), c.itemId) != kinds.end()) continue;
            kinds.push_back(c.itemId);
        }
        cells.push_back(c);
    }
    return cells;
}

class Driver {
  public:
    Driver(Game& game, Report& report, int skins) : game_(game), report_(report) {
        for (int id = 1; id <= skins; ++id)
            skins_.insert(id);
    }
    bool Ask(const std::string& command, std::vector<std::string>* answer = nullptr) {
        if (!report_.problems.empty()) return false;
        game_.Send(command);
        game_.Send("echo ##");
        std::string line;
        while (game_.ReadLine(line, 120000)) {
            if (line == "##") return true;
            if (line.rfind("error: ", 0) == 0) {
                report_.problems.push_back("\"" + command + "\" failed after " +
                                           std::to_string(report_.openings) + " openings: " + line);
                return false;
            }
            if (answer) answer->push_back(line);
        }
        report_.problems.push_back("no answer to \"" + command + "\"");
        return false;
    }
    std::string One(const std::string& command) {
        std::vector<std::string> a;
        return Ask(command, &a) && !a.empty() ? a[0] : "";
    }
    std::vector<Cell> Grid() {
        std::vector<std::string> inventory;
        Ask("inventory", &inventory);
        return GridOf(inventory);
    }
    // One of the common skins the soak gave for its crafts: a drop of the same skin is sold like any other.
    bool IsSoakSkin(const Cell& c) const {
        return c.itemType == 0 && c.itemId == kCommonSkin && skins_.count(c.storageId);
    }
    bool Fail(const std::string& why) {
        if (report_.problems.empty())
            report_.problems.push_back(why + " after " + std::to_string(report_.openings) + " openings");
        return false;
    }

    // Opens the menu of the tile at the grid index and returns the buttons it shows.
    std::vector<std::string> OpenMenu(int index) {
        // A tap while another tile's menu is open only closes that one; a second tap opens this one.
        for (int taps = 0; taps < 2; ++taps) {
            std::vector<std::string> tree;
            if (!Ask("tap " + Tile(index)) || !Ask("tree " + Tile(index), &tree)) return {};
            if (std::find(tree.begin(), tree.end(), "  MenuPanel") == tree.end()) continue;
            std::vector<std::string> shown;
            for (const std::string& l : tree)
                if (l.size() > 4 && l.rfind("    ", 0) == 0 && l[4] != ' ' &&
                    l.find(" [off]") == std::string::npos)
                    shown.push_back(l.substr(4));
            return shown;
        }
        return {};
    }
    static bool Has(const std::vector<std::string>& shown, const char* button) {
        return std::find(shown.begin(), shown.end(), button) != shown.end();
    }

    // Deals with every tile the soak did not give the player, as a player would: a weapon is sold, a
    // container (the case just bought, or a reward of the pass) is opened, fragments are kept.
    bool ClearFront() {
        for (int round = 0; round < 40 && report_.problems.empty(); ++round) {
            std::vector<Cell> grid = Grid();
            int index = -1;
            for (std::size_t i = 0; i < grid.size() && index < 0; ++i)
                if (grid[i].storageId != 0 && !IsSoakSkin(grid[i]) && grid[i].itemType != kFragment)
                    index = static_cast<int>(i);
            if (index < 0) return true;
            const int type = grid[static_cast<std::size_t>(index)].itemType;
            std::vector<std::string> shown = OpenMenu(index);
            if (type == 0 && Has(shown, "SellButton")) {
                Ask("tap " + Tile(index) + "/MenuPanel/SellButton");
                Ask("tap Canvas/InventoryPanel/SellPanel/Window/SellButton");
            } else if (type != 0 && Has(shown, "InspectOpenButton")) {
                Ask("tap " + Tile(index) + "/MenuPanel/InspectOpenButton");
                Ask("tap Canvas/OpenCasePanel/OpenCaseButton");
                if (One("active Canvas/InspectWeapon") != "true") return Fail("an opening shows no result");
                Ask("tap Canvas/InspectWeapon/BackButton");
                DismissAd();
                ++report_.openings;
                // The drop's tile comes with the next visit of the inventory.
                Revisit();
            } else {
                return Fail("entry " + std::to_string(grid[static_cast<std::size_t>(index)].storageId) +
                            " of type " + std::to_string(type) + " can be neither sold nor opened");
            }
        }
        return report_.problems.empty() ? Fail("the inventory did not clear") : false;
    }

    void Revisit() {
        Ask("tap Canvas/InventoryPanel/NavBar/ShopButton");
        Ask("tap Canvas/ShopPanel/TopBar/BackButton");
    }

    // Crafts the newest common skin with the nine after it; what comes out is sold by the next ClearFront.
    bool Craft() {
        std::vector<Cell> grid = Grid();
        int index = -1;
        for (std::size_t i = 0; i < grid.size() && index < 0; ++i)
            if (IsSoakSkin(grid[i])) index = static_cast<int>(i);
        if (index < 0) return Fail("no common skin is left to craft");
        if (!Has(OpenMenu(index), "CraftingButton")) return Fail("the newest common skin offers no craft");
        Ask("tap " + Tile(index) + "/MenuPanel/CraftingButton");
        Ask("frames 1"); // the new tiles are laid out at the end of a frame
        for (int i = 1; i < kCraftSize; ++i)
            Ask("tap Canvas/CraftingPanel/ScrollRect/Viewport/Content/*[" + std::to_string(i) + "]");
        if (One("interactable Canvas/CraftingPanel/Footer/SelectButton") != "true")
            return Fail("ten skins to craft were not chosen");
        Ask("tap Canvas/CraftingPanel/Footer/SelectButton");
        // A freed id is given again to what comes next, the craft's result first: only skins still there
        // stay.
        std::set<int> left;
        for (const Cell& c : Grid())
            if (IsSoakSkin(c)) left.insert(c.storageId);
        skins_ = std::move(left);
        Ask("tap Canvas/InspectWeapon/BackButton");
        DismissAd();
        Revisit();
        return report_.problems.empty();
    }

    // An interstitial may cover the screen after an inspection; it is watched until it may be closed.
    void DismissAd() {
        if (One("active Canvas/RatePanel") == "true") Ask("tap Canvas/RatePanel/Window/CloseButton");
        for (int i = 0; i < 20 && One("active Canvas/AdPanel") == "true"; ++i) {
            if (One("active Canvas/AdPanel/CloseButton") == "true")
                Ask("tap Canvas/AdPanel/CloseButton");
            else
                Ask("wait 1");
        }
        // A new rank's banner covers the top bar until it slides away by itself.
        for (int i = 0; i < 10 && One("active Canvas/RankUpNotice/Banner") == "true"; ++i)
            Ask("wait 1");
    }

  private:
    Game& game_;
    Report& report_;
    std::set<int> skins_; // the storage ids of the soak's common skins not crafted yet
};

long StatusKb(pid_t pid, const char* field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
    return -1;
}

} // namespace

Report Run(const Options& o) {
    Report report;
    fs::remove_all(o.work);
    const fs::path data = o.work / "data";
    // The player's save, given a balance that pays for every case of the soak, the skins of its crafts and
    // openings that show their drop at once.
    const int crafts = o.craftEvery > 0 ? o.openings / o.craftEvery : 0;
    {
        Game game;
        game.Start(o.game, Args(data, o.seed));
        game.Send("tap Canvas/AgreePanel/Window/AgreeButton");
        game.Send("tap Canvas/GiftPanel/Window/LaterButton");
        std::string storage = R"({"coins":5000000,"storageItems":[{"itemType":3,"itemId":"","storageId":0})";
        for (int id = 1; id <= crafts * kCraftSize; ++id)
            storage += std::string(R"(,{"itemType":0,"itemId":")") + kCommonSkin + R"(","storageId":)" +
                       std::to_string(id) + "}";
        game.Send("pref set Storage string " + storage + "]}");
        game.Send("pref set SkipOpening int 1");
        game.Send("quit");
        game.CloseInput();
        game.Drain();
        game.Wait();
    }
    Game game;
    if (!game.Start(o.game, Args(data, o.seed))) {
        report.problems.push_back("cannot start " + o.game);
        return report;
    }
    Driver d(game, report, crafts * kCraftSize);
    if (d.One("coins") != "5000000") report.problems.push_back("the soak's balance was not given");
    const auto started = game_process::Clock::now();
    std::size_t next = 0;
    while (report.openings < o.openings && report.problems.empty()) {
        const int before = report.openings;
        d.Ask("tap Canvas/InventoryPanel/NavBar/ShopButton");
        d.Ask("tap Canvas/ShopPanel/Shop/Viewport/Content/ShopItem_1C");
        d.Ask("tap Canvas/BuyPanel/Window/BuyButton");
        // The bought case is opened and its drop sold, with whatever rewards came with them.
        if (!d.ClearFront()) break;
        if (report.openings == before) {
            report.problems.push_back("the bought case was not opened after " + std::to_string(before) +
                                      " openings");
            break;
        }
        if (report.crafts < crafts && report.openings / o.craftEvery > report.crafts) {
            if (!d.Craft() || !d.ClearFront()) break;
            ++report.crafts;
        }

        const bool last = report.openings >= o.openings;
        if (!last && (next >= o.checkpoints.size() || o.checkpoints[next] > report.openings)) continue;
        while (next < o.checkpoints.size() && o.checkpoints[next] <= report.openings)
            ++next;
        Checkpoint c;
        c.openings = report.openings;
        c.residentKb = StatusKb(game.pid(), "VmRSS:");
        c.peakKb = StatusKb(game.pid(), "VmHWM:");
        c.seconds = std::chrono::duration<double>(game_process::Clock::now() - started).count();
        report.checkpoints.push_back(c);
        // Told at once, as a long run may be stopped before its end.
        std::cout << "after " << c.openings << " openings and " << report.crafts << " crafts (" << c.seconds
                  << " s): resident " << c.residentKb << " kB, peak " << c.peakKb << " kB" << std::endl;
        std::vector<std::string> inventory;
        d.Ask("inventory", &inventory);
        int previous = -1;
        for (const std::string& line : inventory) {
            int id = std::stoi(line);
            if (id <= previous)
                report.problems.push_back("storage id " + std::to_string(id) + " follows " +
                                          std::to_string(previous) + " after " +
                                          std::to_string(report.openings) + " openings");
            previous = id;
        }
        // A new entry takes one more than the largest id in use, so a craft or sale of the newest entries
        // lowers the largest id; what must hold is that the storage order stays increasing, checked above.
        // The gift and the skins not crafted yet are all that stay, beside fragments a reward of the pass
        // gave.
        const std::size_t skinsLeft = static_cast<std::size_t>((crafts - report.crafts) * kCraftSize);
        std::size_t kept = 0;
        for (const std::string& line : inventory) {
            int storageId = 0, itemType = 0;
            std::istringstream(line) >> storageId >> itemType;
            kept += itemType != kFragment;
        }
        if (kept != 1 + skinsLeft) {
            std::string listed;
            for (const std::string& line : inventory)
                listed += " [" + line + "]";
            report.problems.push_back(std::to_string(kept) + " entries besides fragments after " +
                                      std::to_string(report.crafts) + " crafts and " +
                                      std::to_string(report.openings) + " openings:" + listed);
        }
        std::string count = d.One("pref get Count");
        if (count != std::to_string(report.openings))
            report.problems.push_back("the opened-case count is " + count + " after " +
                                      std::to_string(report.openings) + " openings");
    }
    game.Send("quit");
    game.CloseInput();
    game.Drain();
    game.Wait();
    return report;
}

} // namespace opening_soak
