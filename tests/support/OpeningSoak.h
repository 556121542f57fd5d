#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Opens cases through the driver, one after another, as a player would (buy in the shop, open from the
// inventory, sell the drop, open the containers the pass gives on the way), on a save given a large balance
// and common skins to craft first, with the skip-opening setting on: the same roll and save as the full spin,
// without its ten seconds of slide. Every craftEvery openings it crafts ten of the skins and sells the
// result. At each checkpoint it reads the game's memory from /proc, checks that storage ids are unique and
// increasing, that the opened-case count equals the openings made and that each craft took its ten skins.
namespace opening_soak {

struct Options {
    std::string game;
    std::filesystem::path work;
    int openings = 10;
    std::vector<int> checkpoints; // opening counts at which to measure; the last opening always is
    int craftEvery = 1000;        // 0: no crafts
    std::uint64_t seed = 1;
};

struct Checkpoint {
    int openings = 0;
    long residentKb = 0; // VmRSS
    long peakKb = 0;     // VmHWM
    double seconds = 0;
};

struct Report {
    int openings = 0;
    int crafts = 0;
    std::vector<Checkpoint> checkpoints;
    std::vector<std::string> problems;
};

Report Run(const Options& options);

} // namespace opening_soak
