#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    bool offscreen = false;
    bool showcase = false;
    bool musicDemo = false; // the adaptive music player's demonstration screen alone
    bool checkCatalogue = false;
    bool help = false;
    bool version = false;
    bool gles = false;   // draws on an OpenGL ES 3.0 context instead of OpenGL 3.3 core
    std::string dataDir; // empty: $XDG_DATA_HOME/ironvale or ~/.local/share/ironvale
    std::optional<std::uint64_t> seed;
    std::string clock;        // ISO date that pins the wall clock
    std::string script;       // driver script file, or "-" for standard input
    std::string locale;       // overrides the system locale (decimal separator, language)
    std::string remoteConfig; // the remote configuration file instead of the build setting's
    std::string exportFile;   // writes the whole save to this file and exits
    std::string importFile;   // checks this file and puts its save in place of the current one, then exits
    std::string audioOut;     // headless or offscreen: writes what the mixer plays to this WAV file
    int width = 540;
    int height = 960;
    bool sizeGiven = false; // --size was on the command line: it wins over the remembered window
};

struct ParseResult {
    Options options;
    std::string error; // non-empty: print it with the usage line and exit 2
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
const char* Usage();
// What --help prints after the usage line: every option, as the table of docs/driver.md describes it.
const char* Help();
std::string DefaultDataDir();
// The game's release number, such as 1.0.0, as --version prints it.
const char* Version();

} // namespace app
