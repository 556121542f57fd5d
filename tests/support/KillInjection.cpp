/*
 * Checks that killing the game at a random moment loses no acknowledged change to the save. A seed
 * save is made once, then a session is played live on a copy of it, which yields a script and the
 * state dumped after its actions. The script is replayed once to prove that it gives the same
 * dumps and to time it. After that, groups of replays are killed at random moments, their stores
 * are checked, and the game is started again to compare what it shows with the recorded states.
 * Seed, clock and starting save must be identical in these runs, or the comparison means nothing.
 */
#include "support/KillInjection.h"
#include "support/GameProcess.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/storage/DocumentCheck.h"
#include "game/storage/Storage.h"
#include "game/storage/StorageMainReader.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <poll.h>
#include <random>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace kill_injection {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using game_process::Game;

constexpr const char* kContent = "Canvas/InventoryPanel/ScrollRect/Viewport/Content";
// Sets both the number of skins in the seed save (2 * 10 = 20) and the number of picks in a craft,
// so the two crafts use up exactly what the seed holds.
constexpr int kCraftSize = 10;

// The fixed clock and the given seed are what let a replay reach the same states. The script is
// "-" when commands come through the pipe, and a file path for replays.
std::vector<std::string> GameArgs(const fs::path& data, const std::string& script, std::uint64_t seed) {
    return {"--headless", "--data-dir",          data.string(), "--seed", std::to_string(seed),
            "--clock",    "2026-12-23T10:00:00", "--script",    script};
}

// The played session: every command, with a dump of balance and inventory after each acknowledged action.
struct Session {
    std::vector<std::string> script;
    std::vector<std::string> states; // states[k]: the dump after k actions (0: before any)
    // The first failure. Once it is set, Ask refuses further commands, so Play can go on calling
    // without testing each result and the original reason is kept.
    std::string problem;
};

// Drives the live game and writes the script as it goes. Do records a command once it has
// succeeded; Ask alone leaves no trace, so questions that only steer the session, such as whether
// a panel is active, are not replayed.
class Player {
  public:
    Player(Game& game, Session& session) : game_(game), s_(session) {}

    // Runs a command and waits for its answer; false (with the reason) when it failed.
    bool Ask(const std::string& command, std::vector<std::string>* answer = nullptr) {
        if (!s_.problem.empty()) return false;
        game_.Send(command);
        // An answer can have any number of lines, so an echoed marker is sent behind the command
        // to show where its answer ends.
        game_.Send("echo ##");
        std::string line;
        while (game_.ReadLine(line, 60000)) {
            if (line == "##") return true;
            // Returns with the marker still unread. That does no harm, because the problem now set
            // stops any later Ask from reading.
            if (line.rfind("error: ", 0) == 0) {
                s_.problem = "\"" + command + "\" failed: " + line;
                return false;
            }
            if (answer) answer->push_back(line);
        }
        s_.problem = "no answer to \"" + command + "\"";
        return false;
    }
    bool Do(const std::string& command) {
        if (!Ask(command)) return false;
        s_.script.push_back(command);
        return true;
    }
    bool Dump() {
        std::vector<std::string> lines;
        if (!Ask("coins", &lines) || !Ask("inventory", &lines)) return false;
        std::string state;
        for (const std::string& l : lines)
            state += l + "\n";
        // The script gets the same two questions, closed by "@@" in place of "##". A replay
        // therefore prints one "@@" for each entry of states, in the same order, which is what
        // lets Dumps be compared with states by index.
        s_.script.insert(s_.script.end(), {"coins", "inventory", "echo @@"});
        s_.states.push_back(state);
        return true;
    }
    // An interstitial may cover the screen after an inspection; it is watched until it may be closed.
    void DismissAd() {
        std::vector<std::string> rate;
        if (Ask("active Canvas/RatePanel", &rate) && !rate.empty() && rate[0] == "true")
            Do("tap Canvas/RatePanel/Window/CloseButton");
        for (int i = 0; i < 20; ++i) {
            std::vector<std::string> a;
            if (!Ask("active Canvas/AdPanel", &a) || a.empty() || a[0] != "true") return;
            // Ask appends to the vector, so the old answer must go before a[0] is read again.
            a.clear();
            Ask("active Canvas/AdPanel/CloseButton", &a);
            // The waits go through Do as well, so the replay spends the same game time on the
            // advertisement as the live session did.
            Do(!a.empty() && a[0] == "true" ? "tap Canvas/AdPanel/CloseButton" : "wait 1");
        }
    }

    // Taps the tile until its menu shows the button (a tap may only close another tile's menu).
    bool OpenMenuWith(const std::string& tile, const std::string& button) {
        for (int taps = 0; taps < 2; ++taps) {
            std::vector<std::string> shown;
            if (!Do("tap " + tile) || !Ask("active " + tile + "/MenuPanel/" + button, &shown)) return false;
            if (!shown.empty() && shown[0] == "true") return true;
        }
        s_.problem = "the menu of " + tile + " offers no " + button;
        return false;
    }

    // Which action the open menu of a tile offers: "InspectOpenButton", "SellButton", or "".
    std::string MenuAction(const std::string& tile) {
        std::vector<std::string> tree;
        if (!Ask("tree " + tile + "/MenuPanel", &tree)) return "";
        // A weapon's menu offers both inspecting and selling; a container's only opening.
        for (const char* button : {"SellButton", "InspectOpenButton"})
            for (const std::string& l : tree)
                if (l == std::string("  ") + button) return button;
        // With neither button listed, Play takes no action in that step and dumps no state.
        return "";
    }

  private:
    Game& game_;
    Session& s_;
};

// A save that has played a little: the agreement accepted, the welcome gift left for later, and twenty
// common skins, enough for two crafts. Every run of the session starts from a copy of it.
bool MakeSeed(const Options& o, const fs::path& seed, std::string& problem) {
    fs::remove_all(seed);
    Game game;
    if (!game.Start(o.game, GameArgs(seed, "-", o.seed))) {
        problem = "cannot start " + o.game;
        return false;
    }
    // Storage ids run from 0 to 20: the first entry has 0 and the twenty skins have 1 to 20. They
    // must differ, because CheckStore reports a repeated id as damage.
    std::string storage = R"({"coins":2000,"storageItems":[{"itemType":3,"itemId":"","storageId":0})";
    for (int id = 1; id <= 2 * kCraftSize; ++id)
        storage += R"(,{"itemType":0,"itemId":"3","storageId":)" + std::to_string(id) + "}";
    storage += "]}";
    for (const std::string& line : {std::string("tap Canvas/AgreePanel/Window/AgreeButton"),
                                    std::string("tap Canvas/GiftPanel/Window/LaterButton"),
                                    "pref set Storage string " + storage, std::string("quit")})
        game.Send(line);
    game.CloseInput();
    // Reads to the end before waiting for the exit, so that the game cannot get stuck on a full
    // output pipe.
    std::string out = game.Drain();
    int status = game.Wait();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || out.find("error: ") != std::string::npos) {
        problem = "the seed save could not be made: " + out;
        return false;
    }
    return true;
}

// A fresh folder holding a copy of the seed save.
void CopySeed(const fs::path& seed, const fs::path& folder) {
    // The kill folders are used again by each group, so what the previous run left there must be
    // removed first.
    fs::remove_all(folder);
    fs::copy(seed, folder, fs::copy_options::recursive);
}

// Plays the session on its own copy of the seed and returns the script with its states. A failure
// is left in problem, and the loops stop on it.
Session Play(const Options& o, const fs::path& seed) {
    Session session;
    const fs::path data = o.work / "reference";
    CopySeed(seed, data);
    Game game;
    if (!game.Start(o.game, GameArgs(data, "-", o.seed))) {
        session.problem = "cannot start " + o.game;
        return session;
    }
    Player p(game, session);
    const std::string tile = std::string(kContent) + "/inventoryItem[0]";
    // This is states[0], the state before any action.
    p.Dump();
    // Two crafts of ten common skins each; after the first, its result is the newest tile and a common one
    // follows it.
    for (int craft = 0; craft < 2 && session.problem.empty(); ++craft) {
        const std::string first = std::string(kContent) + "/inventoryItem[" + std::to_string(craft) + "]";
        p.OpenMenuWith(first, "CraftingButton");
        p.Do("tap " + first + "/MenuPanel/CraftingButton");
        p.Do("frames 1"); // the tiles of an earlier visit leave, and the new ones are laid out, at its end
        // Nine taps, on *[1] to *[9], make up the ten together with the skin whose menu opened
        // crafting.
        for (int i = 1; i < kCraftSize; ++i)
            p.Do("tap Canvas/CraftingPanel/ScrollRect/Viewport/Content/*[" + std::to_string(i) + "]");
        p.Do("tap Canvas/CraftingPanel/Footer/SelectButton");
        // Dumped while the result is still on screen: from here on the craft counts as
        // acknowledged, and a later kill must not undo it.
        p.Dump();
        p.Do("tap Canvas/InspectWeapon/BackButton");
        p.DismissAd();
        p.Do("tap Canvas/InventoryPanel/NavBar/ShopButton");
        p.Do("tap Canvas/ShopPanel/TopBar/BackButton");
    }
    // The cycle below begins in the shop. Its last line goes back there, except after the final
    // cycle.
    p.Do("tap Canvas/InventoryPanel/NavBar/ShopButton");
    for (int cycle = 0; cycle < o.cycles && session.problem.empty(); ++cycle) {
        p.Do("tap Canvas/ShopPanel/Shop/Viewport/Content/ShopItem_1C");
        p.Do("slide Canvas/BuyPanel/Window/Slider 3");
        p.Do("tap Canvas/BuyPanel/Window/BuyButton");
        p.Dump();
        for (int step = 0; step < o.steps && session.problem.empty(); ++step) {
            p.Do("tap " + tile);
            std::string action = p.MenuAction(tile);
            if (action == "InspectOpenButton") {
                p.Do("tap " + tile + "/MenuPanel/InspectOpenButton");
                p.Do("tap Canvas/OpenCasePanel/OpenCaseButton");
                // An opening is dumped twice, here right after the tap and again once the result
                // has been left. Kills during the wait are thus held to the state the tap
                // produced.
                p.Dump();
                p.Do("wait 11");
                p.Do("tap Canvas/InspectWeapon/BackButton");
                p.DismissAd();
                p.Dump();
            } else if (action == "SellButton") {
                p.Do("tap " + tile + "/MenuPanel/SellButton");
                p.Do("tap Canvas/InventoryPanel/SellPanel/Window/SellButton");
                p.Dump();
            }
            // A visit of another screen brings the inventory up to date.
            p.Do("tap Canvas/InventoryPanel/NavBar/ShopButton");
            p.Do("tap Canvas/ShopPanel/TopBar/BackButton");
        }
        p.Do("tap Canvas/InventoryPanel/SellAllButton");
        p.Do("tap Canvas/InventoryPanel/SellAllItemPanel/Window/Sell");
        p.Dump();
        if (cycle + 1 < o.cycles) p.Do("tap Canvas/InventoryPanel/NavBar/ShopButton");
    }
    // Not recorded in the script; Run adds its own "quit" to the file.
    game.Send("quit");
    game.CloseInput();
    game.Drain();
    return session;
}

// The dumps a run printed completely.
std::vector<std::string> Dumps(const std::string& output) {
    // Splits the output at the "@@" lines. An "ok" line discards what was gathered, so answers to
    // actions stay out of the dumps. For "ok\n2000\n@@\n15" the result is the single dump
    // "2000\n": the last line has no newline, because the kill cut it off, and is ignored.
    std::vector<std::string> dumps;
    std::string current;
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t nl = output.find('\n', start);
        if (nl == std::string::npos) break;
        std::string line = output.substr(start, nl - start);
        start = nl + 1;
        if (line == "@@") {
            dumps.push_back(current);
            current.clear();
        } else if (line == "ok") {
            current.clear();
        } else {
            current += line + "\n";
        }
    }
    return dumps;
}

// What the store holds after a kill, read as the game reads it; empty when it is sound.
std::string CheckStore(const fs::path& data, bool mayBeEmpty) {
    using engine::PlayerPrefs;
    // Opens the store in this process, through the one shared PlayerPrefs, so folders are checked
    // one after another. The tests below go from the file as a whole to single values and then to
    // the contents of the documents, and the first failure decides the answer.
    if (!PlayerPrefs::Open(data)) return "the store does not open";
    std::string problem;
    if (PlayerPrefs::RecoveredFromBrokenFile())
        problem = "the store file was broken";
    else if (!PlayerPrefs::KeptAside().empty())
        problem = "a stored value was unreadable";
    else if (!PlayerPrefs::HasKey(Storage::kStorageKey)) {
        // Run passes false, since the seed save already holds this document and a kill at any
        // moment must leave it there.
        if (!mayBeEmpty) problem = "the inventory document is gone";
    } else {
        StorageMain main;
        CustomStorage custom;
        std::string error;
        if (!ReadStorageMain(PlayerPrefs::GetString(Storage::kStorageKey), main, error))
            problem = "the inventory document does not parse: " + error;
        else if (PlayerPrefs::HasKey(Storage::kAdditionalStorageKey) &&
                 !document_check::Read(PlayerPrefs::GetString(Storage::kAdditionalStorageKey), custom, error))
            problem = "the customisation document does not parse: " + error;
        else if (main.coins < 0)
            problem = "the balance is negative";
        else {
            // Insert reports false for an id already in the set, which is how a repeat is found.
            std::set<int> ids;
            for (const StorageItem& e : main.storageItems)
                if (!ids.insert(e.storageId).second)
                    problem = "the storage id " + std::to_string(e.storageId) + " repeats";
        }
    }
    PlayerPrefs::Close(); // nothing changed, so nothing is written
    return problem;
}

// The next start, asked for the balance and inventory it shows.
std::unique_ptr<Game> Restart(const Options& o, const fs::path& data) {
    // Sends the same questions as Player::Dump, so the answer can be compared with a recorded
    // state. It returns without reading anything, which lets several restarts run side by side
    // until Shown collects them.
    auto game = std::make_unique<Game>();
    if (!game->Start(o.game, GameArgs(data, "-", o.seed))) return nullptr;
    for (const char* line : {"coins", "inventory", "echo @@", "quit"})
        game->Send(line);
    game->CloseInput();
    return game;
}

// Collects a game begun by Restart. A null game, a missing dump or an exit other than a normal 0
// sets problem; otherwise the one dump asked for is returned.
std::string Shown(Game* game, std::string& problem) {
    if (!game) {
        problem = "cannot start the game again";
        return "";
    }
    std::vector<std::string> dumps = Dumps(game->Drain());
    int status = game->Wait();
    if (dumps.empty() || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        problem = "the game does not start again on the store the kill left";
        return "";
    }
    return dumps[0];
}

} // namespace

// Runs the whole check. A failure in the seed, the session or the calibration ends it early with a
// single problem, before any kill; failures after a kill are counted and the remaining kills go
// on.
Report Run(const Options& o) {
    Report report;
    fs::remove_all(o.work);
    fs::create_directories(o.work);
    const fs::path seed = o.work / "seed";
    std::string seedProblem;
    if (!MakeSeed(o, seed, seedProblem)) {
        report.problems.push_back(seedProblem);
        return report;
    }
    Session session = Play(o, seed);
    if (!session.problem.empty()) {
        report.problems.push_back("the session could not be played: " + session.problem);
        return report;
    }
    // One less than the dumps, as states[0] precedes the actions. One cycle with one step that
    // opens a container gives 1 start + 2 crafts + 1 purchase + 2 for the opening + 1 sale of
    // everything = 7 states, so 6 here.
    report.actions = static_cast<int>(session.states.size()) - 1;
    const fs::path scriptFile = o.work / "session.txt";
    {
        // The inner block closes the stream, so the script is fully written before a game reads
        // it.
        std::ofstream out(scriptFile);
        for (const std::string& line : session.script)
            out << line << '\n';
        out << "quit\n";
    }

    // One run to the end: the session must replay exactly, and its length sets the window for the kills.
    const fs::path calibration = o.work / "calibration";
    CopySeed(seed, calibration);
    auto started = Clock::now();
    {
        Game game;
        game.Start(o.game, GameArgs(calibration, scriptFile.string(), o.seed));
        const std::string out = game.Drain();
        std::vector<std::string> dumps = Dumps(out);
        game.Wait();
        if (dumps != session.states) {
            // Where the replay parted from the session, for whoever looks into it.
            std::string where;
            // An error line explains more than a differing state, so it is looked for first. If it
            // has no newline, the length passed to substr is huge and is cut at the end of the
            // output.
            if (std::size_t e = out.find("error: "); e != std::string::npos)
                where = "; the replay stopped at " + out.substr(e, out.find('\n', e) - e);
            else if (dumps.size() <= session.states.size())
                for (std::size_t i = 0; i < dumps.size() && where.empty(); ++i)
                    if (dumps[i] != session.states[i])
                        where = "; state " + std::to_string(i) + " differs:\n" + dumps[i] + "instead of\n" +
                                session.states[i];
            report.problems.push_back("the session does not replay the same from its script (" +
                                      std::to_string(dumps.size()) + " of " +
                                      std::to_string(session.states.size()) + " states)" + where);
            return report;
        }
    }
    // Covers starting the game as well as playing, so kills can also fall into the start.
    report.sessionSeconds = std::chrono::duration<double>(Clock::now() - started).count();

    std::mt19937_64 random(o.seed);
    // The seed repeats the same draws, but they are scaled to the measured time, so the kill
    // moments still vary with the speed of the machine.
    std::uniform_real_distribution<double> moment(0.0, report.sessionSeconds);
    constexpr int kParallel = 4;
    for (int first = 0; first < o.kills; first += kParallel) {
        // The last group may be smaller: 10 kills run as 4, 4 and 2.
        const int count = std::min(kParallel, o.kills - first);
        std::vector<std::unique_ptr<Game>> games;
        std::vector<Clock::time_point> killAt;
        std::vector<fs::path> folders;
        const auto start = Clock::now();
        for (int i = 0; i < count; ++i) {
            folders.push_back(o.work / ("kill-" + std::to_string(i)));
            CopySeed(seed, folders.back());
            games.push_back(std::make_unique<Game>());
            games.back()->Start(o.game, GameArgs(folders.back(), scriptFile.string(), o.seed));
            // Counted from the start of the group, before the copying. A moment that passes while
            // the other games are being started leads to a kill in the first round of the loop
            // below.
            killAt.push_back(start + std::chrono::duration_cast<Clock::duration>(
                                         std::chrono::duration<double>(moment(random))));
        }
        // Each run is killed at its moment; until then its answers are read so its output never blocks it.
        std::vector<bool> killed(count, false);
        for (int alive = count; alive > 0;) {
            for (int i = 0; i < count; ++i) {
                if (killed[i]) continue;
                if (Clock::now() >= killAt[i]) {
                    games[i]->Kill();
                    // Waits until the process is really gone, so that nothing still writes to the
                    // store when it is checked.
                    games[i]->Wait();
                    killed[i] = true;
                    --alive;
                } else {
                    // Waits at most a millisecond, so one quiet game hardly delays the kill of
                    // another. What is read stays in the game's buffer for Drain.
                    games[i]->Fill(1);
                }
            }
        }
        std::vector<int> acked(count);
        std::vector<std::string> problem(count);
        for (int i = 0; i < count; ++i) {
            // Output the game wrote before the kill is still in the pipe. Draining it counts those
            // dumps too, since they were already acknowledged.
            acked[i] = static_cast<int>(Dumps(games[i]->Drain()).size());
            // Done before any restart, so the check sees the folder as the kill left it.
            problem[i] = CheckStore(folders[i], false);
        }
        // A folder that failed its check gets a null entry, which keeps the indices of the lists
        // in step.
        std::vector<std::unique_ptr<Game>> restarts;
        for (int i = 0; i < count; ++i)
            restarts.push_back(problem[i].empty() ? Restart(o, folders[i]) : nullptr);
        for (int i = 0; i < count; ++i) {
            const int k = first + i;
            ++report.kills;
            report.killedAfter.push_back(acked[i]);
            // Each call is followed by the end of that kill's turn, so one kill adds at most one
            // violation.
            auto fail = [&](const std::string& what) {
                ++report.violations;
                report.problems.push_back("kill " + std::to_string(k) + " after " + std::to_string(acked[i]) +
                                          " acknowledged states: " + what);
            };
            if (!problem[i].empty()) {
                fail(problem[i]);
                continue;
            }
            std::string restartProblem;
            std::string shown = Shown(restarts[i].get(), restartProblem);
            if (!restartProblem.empty()) {
                fail(restartProblem);
                continue;
            }
            bool found = false;
            // With 3 dumps acknowledged the search starts at states[2], the last one seen;
            // matching only states[0] or states[1] would mean a lost action. Later states pass,
            // because an action may be saved before its dump is printed. With no dump at all the
            // search starts at 0.
            for (std::size_t j = acked[i] > 0 ? acked[i] - 1 : 0; j < session.states.size() && !found; ++j)
                found = session.states[j] == shown;
            if (!found) fail("the next start shows a state no acknowledged action left:\n" + shown);
        }
    }
    return report;
}

} // namespace kill_injection
