#include "support/OpeningSoak.h"
#include "support/GameProcess.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace opening_soak {
namespace {

namespace fs = std::filesystem;
using game_process::Game;

constexpr const char* kTile = "Canvas/InventoryPanel/ScrollRect/Viewport/Content/inventoryItem[0]";
constexpr int kCraftSize = 10;
constexpr const char* kCommonSkin = "3";

std::vector<std::string> Args(const fs::path& data, std::uint64_t seed) {
    return {"--headless", "--data-dir",          data.string(), "--seed", std::to_string(seed),
            "--clock",    "2026-12-23T10:00:00", "--script",    "-"};
}

class Driver {
  public:
    Driver(Game& game, Report& report) : game_(game), report_(report) {}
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
    // The action the first tile's menu offers once it is open: a weapon's sale before its inspection (or
    // `wanted` when the menu has it).
    std::string OpenMenu(const char* wanted = nullptr) {
        // A tile whose menu was left open closes it on a tap; a second tap opens it again.
        for (int taps = 0; taps < 2; ++taps) {
            if (!Ask(std::string("tap ") + kTile)) return "";
            std::vector<std::string> tree;
            if (!Ask(std::string("tree ") + kTile + "/MenuPanel", &tree)) return "";
            for (const char* button : {wanted ? wanted : "SellButton", "SellButton", "InspectOpenButton"})
                for (const std::string& l : tree)
                    if (l == std::string("  ") + button) return button;
        }
        return "";
    }

    // Crafts the newest common skin with the nine after it, then sells what came out; false when the
    // craft was not offered.
    bool CraftAndSell() {
        auto fail = [this](const std::string& why) {
            report_.problems.push_back(why + " after " + std::to_string(report_.openings) + " openings");
            return false;
        };
        if (OpenMenu("CraftingButton") != "CraftingButton") return fail("the newest tile offers no craft");
        Ask(std::string("tap ") + kTile + "/MenuPanel/CraftingButton");
        Ask("frames 1"); // the tiles of an earlier visit leave, and the new ones are laid out, at its end
        for (int i = 1; i < kCraftSize; ++i)
            Ask("tap Canvas/CraftingPanel/ScrollRect/Viewport/Content/*[" + std::to_string(i) + "]");
        if (One("interactable Canvas/CraftingPanel/Footer/SelectButton") != "true")
            return fail("ten skins to craft were not chosen");
        Ask("tap Canvas/CraftingPanel/Footer/SelectButton");
        Ask("tap Canvas/InspectWeapon/BackButton");
        DismissAd();
        Ask("tap Canvas/InventoryPanel/NavBar/ShopButton");
        Ask("tap Canvas/ShopPanel/TopBar/BackButton");
        if (OpenMenu() != "SellButton") return fail("the craft's result is not the newest tile");
        Ask(std::string("tap ") + kTile + "/MenuPanel/SellButton");
        Ask("tap Canvas/InventoryPanel/SellPanel/Window/SellButton");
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
    }

  private:
    Game& game_;
    Report& report_;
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
    Driver d(game, report);
    if (d.One("coins") != "5000000") report.problems.push_back("the soak's balance was not given");
    const auto started = game_process::Clock::now();
    std::size_t next = 0;
    int lastId = 0;
    while (report.openings < o.openings && report.problems.empty()) {
        d.Ask("tap Canvas/InventoryPanel/NavBar/ShopButton");
        d.Ask("tap Canvas/ShopPanel/Shop/Viewport/Content/ShopItem_1C");
        d.Ask("tap Canvas/BuyPanel/Window/BuyButton");
        // Weapons still in front of the bought case are sold first.
        std::string action = d.OpenMenu();
        for (int tries = 0; action == "SellButton" && tries < 4; ++tries) {
            d.Ask(std::string("tap ") + kTile + "/MenuPanel/SellButton");
            d.Ask("tap Canvas/InventoryPanel/SellPanel/Window/SellButton");
            action = d.OpenMenu();
        }
        if (action != "InspectOpenButton") {
            report.problems.push_back("the newest tile is not the bought case after " +
                                      std::to_string(report.openings) + " openings");
            break;
        }
        d.Ask(std::string("tap ") + kTile + "/MenuPanel/InspectOpenButton");
        d.Ask("tap Canvas/OpenCasePanel/OpenCaseButton");
        d.Ask("tap Canvas/InspectWeapon/BackButton");
        d.DismissAd();
        if (!report.problems.empty()) break;
        ++report.openings;
        // The drop's tile comes with the next visit of the inventory; it is sold there so the inventory stays
        // small.
        d.Ask("tap Canvas/InventoryPanel/NavBar/ShopButton");
        d.Ask("tap Canvas/ShopPanel/TopBar/BackButton");
        if (d.OpenMenu() == "SellButton") {
            d.Ask(std::string("tap ") + kTile + "/MenuPanel/SellButton");
            d.Ask("tap Canvas/InventoryPanel/SellPanel/Window/SellButton");
        } else {
            d.Ask(std::string("tap ") + kTile); // closes the menu again
        }
        if (report.crafts < crafts && report.openings % o.craftEvery == 0) {
            if (!d.CraftAndSell()) {
                if (report.problems.empty())
                    report.problems.push_back("craft " + std::to_string(report.crafts + 1) + " after " +
                                              std::to_string(report.openings) + " openings did not happen");
                break;
            }
            ++report.crafts;
        }

        const bool last = report.openings == o.openings;
        if (!last && (next >= o.checkpoints.size() || o.checkpoints[next] != report.openings)) continue;
        if (!last) ++next;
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
        if (previous < lastId) report.problems.push_back("the largest storage id went down");
        lastId = std::max(lastId, previous);
        // The gift, the skins not crafted yet and the results still waiting for their sale are all that stay.
        const std::size_t skinsLeft = static_cast<std::size_t>((crafts - report.crafts) * kCraftSize);
        if (inventory.size() < 1 + skinsLeft || inventory.size() > 1 + skinsLeft + 4)
            report.problems.push_back(std::to_string(inventory.size()) + " entries after " +
                                      std::to_string(report.crafts) + " crafts and " +
                                      std::to_string(report.openings) + " openings");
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
