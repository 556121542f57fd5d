#include "support/OpeningSoak.h"
#include "support/GameProcess.h"

#include <fstream>
#include <sstream>

namespace opening_soak {
namespace {

namespace fs = std::filesystem;
using game_process::Game;

constexpr const char* kTile = "Canvas/InventoryPanel/ScrollRect/Viewport/Content/inventoryItem[0]";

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
    // The action the first tile's menu offers once it is open: a weapon's sale before its inspection.
    std::string OpenMenu() {
        // A tile whose menu was left open closes it on a tap; a second tap opens it again.
        for (int taps = 0; taps < 2; ++taps) {
            if (!Ask(std::string("tap ") + kTile)) return "";
            std::vector<std::string> tree;
            if (!Ask(std::string("tree ") + kTile + "/MenuPanel", &tree)) return "";
            for (const char* button : {"SellButton", "InspectOpenButton"})
                for (const std::string& l : tree)
                    if (l == std::string("  ") + button) return button;
        }
        return "";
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
    // The player's save, given a balance that pays for every case of the soak.
    {
        Game game;
        game.Start(o.game, Args(data, o.seed));
        game.Send("tap Canvas/AgreePanel/Window/AgreeButton");
        game.Send("tap Canvas/GiftPanel/Window/LaterButton");
        game.Send(
            R"(pref set Storage string {"coins":5000000,"storageItems":[{"itemType":3,"itemId":"","storageId":0}]})");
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
        d.Ask("wait 11");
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

        const bool last = report.openings == o.openings;
        if (!last && (next >= o.checkpoints.size() || o.checkpoints[next] != report.openings)) continue;
        if (!last) ++next;
        Checkpoint c;
        c.openings = report.openings;
        c.residentKb = StatusKb(game.pid(), "VmRSS:");
        c.peakKb = StatusKb(game.pid(), "VmHWM:");
        c.seconds = std::chrono::duration<double>(game_process::Clock::now() - started).count();
        report.checkpoints.push_back(c);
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
