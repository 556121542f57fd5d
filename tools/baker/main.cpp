// The asset baker: makes, at build time, every picture (and later every mesh and sound) the game's
// authored data names, deterministically, into the build's baked/ folder.
#include "SoundBake.h"
#include "ModelBake.h"
#include "SpriteBake.h"
#include "UiChrome.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

void Usage() {
    std::fprintf(stderr, "usage: iv_baker <section> --database DIR --out DIR [--stamp FILE] [--threads N]\n"
                         "sections:\n"
                         "  sprites   pictures and material textures named by the catalogue\n"
                         "  models    item meshes with their anchors and StatTrak counters\n"
                         "  sounds    effect clips and the looping background music\n"
                         "  all       every section\n");
}

} // namespace

// Returns 2 for bad arguments, 1 when a bake or the stamp fails, and 0 otherwise, so a build
// script can tell a wrong call from a failed bake.
int main(int argc, char** argv) {
    if (argc < 2) {
        Usage();
        return 2;
    }
    std::string section = argv[1];
    baker::BakeOptions options;
    std::string stamp;
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        // A flag given last without its value matches no branch below and is reported as an
        // unknown argument.
        bool hasValue = i + 1 < argc;
        if (arg == "--database" && hasValue)
            options.database = argv[++i];
        else if (arg == "--out" && hasValue)
            options.out = argv[++i];
        else if (arg == "--stamp" && hasValue)
            stamp = argv[++i];
        else if (arg == "--threads" && hasValue)
            options.threads = std::atoi(argv[++i]);
        else {
            std::fprintf(stderr, "iv_baker: unknown argument \"%s\"\n", arg.c_str());
            Usage();
            return 2;
        }
    }
    // The section is checked before any baking starts, so a misspelt name gets the usage text
    // instead of a run that bakes nothing.
    bool known = section == "sprites" || section == "sounds" || section == "models" || section == "all";
    if (options.database.empty() || options.out.empty() || !known) {
        Usage();
        return 2;
    }
    auto start = std::chrono::steady_clock::now();
    auto runs = [&section](const char* name) { return section == name || section == "all"; };
    // Starts from an empty result when sprites are not wanted, so the later sections can always
    // merge into it. "models" skips this and the next two steps, while "all" runs all four.
    baker::BakeResult result = runs("sprites") ? baker::BakeSprites(options) : baker::BakeResult{};
    if (runs("sprites")) baker::AddResult(result, baker::BakeUiChrome(options));
    if (runs("sounds")) baker::AddResult(result, baker::BakeSounds(options));
    if (runs("models")) baker::AddResult(result, baker::BakeModels(options));
    // Warnings are only printed; errors also decide the exit code further down.
    for (const std::string& w : result.warnings)
        std::fprintf(stderr, "iv_baker: warning: %s\n", w.c_str());
    for (const std::string& e : result.errors)
        std::fprintf(stderr, "iv_baker: error: %s\n", e.c_str());
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("iv_baker: %zu pictures, %zu files in %.1f s\n", result.pictures, result.files, seconds);
    // Leaves before the stamp is touched, so a failed bake neither creates nor refreshes it. The
    // summary above is still printed.
    if (!result.errors.empty()) return 1;
    if (!stamp.empty()) {
        std::ofstream out(stamp, std::ios::trunc);
        out << section << " " << result.files << "\n";
        // A failed open also leaves the stream in a failed state, so this one test covers it as
        // well as a write error already seen.
        if (!out) {
            std::fprintf(stderr, "iv_baker: error: cannot write the stamp %s\n", stamp.c_str());
            return 1;
        }
    }
    return 0;
}
