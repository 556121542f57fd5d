#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Plays the real game in a child process (crafts, purchases, openings, single sales, sell-alls) and kills it
// with SIGKILL at random moments. After each kill the store must open, both documents parse, storage ids be
// unique, the balance be 0 or more, and the balance and inventory the game shows on its next start must be
// the state some action the driver acknowledged left (that one or a later one: nothing acknowledged is lost).
namespace kill_injection {

struct Options {
    std::string game;           // the game binary
    std::filesystem::path work; // a scratch folder, emptied first
    int kills = 50;
    int cycles = 1; // rounds of buying three cases, then opening and selling from the first tile
    int steps = 5;  // openings or sales in each round
    std::uint64_t seed = 1;
};

struct Report {
    int kills = 0;
    int violations = 0;
    int actions = 0; // acknowledged actions in the played session
    double sessionSeconds = 0;
    std::vector<std::string> problems; // what went wrong, one line each (setup failures too)
    std::vector<int> killedAfter;      // how many actions each killed run had acknowledged
};

Report Run(const Options& options);

} // namespace kill_injection
