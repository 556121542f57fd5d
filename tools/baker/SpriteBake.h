#pragma once
// The "sprites" section of the bake: every picture and material texture the catalogue names.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace baker {

struct BakeOptions {
    std::filesystem::path database; // assets/Database
    std::filesystem::path out;      // the build's baked/ folder
    int threads = 0;                // 0: one per hardware thread
};

struct BakeResult {
    size_t files = 0;                  // files written
    size_t pictures = 0;               // pictures drawn (a StatTrak twin shares its skin's)
    std::vector<std::string> warnings; // odd catalogue data, each handled safely
    std::vector<std::string> errors;   // files that could not be made
};

BakeResult BakeSprites(const BakeOptions& options);

// A resource path the baker will write under baked/: relative, no "..", plain characters only.
bool IsSafeResourcePath(const std::string& path);

} // namespace baker
