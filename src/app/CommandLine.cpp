/*
 * Turns the command line into an Options record or one error text, and holds the usage, help and
 * version texts. ParseCommandLine walks the arguments once from left to right and stops at the
 * first mistake, then checks how the given options go together. After an error the options may be
 * half filled, so the error has to be looked at first. The option names are written out separately
 * in the usage line, the help and the parser, so a new option has to be added in all three.
 */
#include "app/CommandLine.h"

#include "platform/folder/DataFolders.h"

#include <charconv>
#include <cstdlib>
#include <optional>

#ifndef IV_VERSION
// Used when the build defines no version. A build that does must define a quoted string, since
// Version() returns it as a const char*.
#define IV_VERSION "0"
#endif

namespace app {

// Neighbouring literals join into one text, so every piece needs its own blank or line break at
// the seam.
const char* Usage() {
    return "usage: ironvale [--data-dir DIR] [--seed N] [--clock 2026-12-23T10:00:00] [--locale ru_RU]\n"
           "                [--remote-config FILE] [--headless | --offscreen] [--script FILE|-] [--showcase] "
           "[--music-demo] [--size WxH] [--gles]\n"
           "                [--audio-out FILE.wav] "
           "[--check-catalogue] [--export FILE | --import FILE] [--help] [--version]";
}

const char* Help() {
    return "Ironvale Case Simulator: a case-opening game for the weapon skins of Ironvale.\n"
           "\n"
           "options:\n"
           "  --data-dir DIR          the save folder, which then holds the log too (default\n"
           "                          $XDG_DATA_HOME/ironvale or ~/.local/share/ironvale, with the log in\n"
           "                          $XDG_STATE_HOME/ironvale or ~/.local/state/ironvale); one game at a\n"
           "                          time may use it\n"
           "  --headless              no window: a virtual clock of 1/60 s per frame, driven by --script\n"
           "  --offscreen             renders every frame with OpenGL but shows no window (screenshots,\n"
           "                          frame times); driven by --script\n"
           "  --script FILE | -       runs automation driver commands from a file or standard input\n"
           "                          (alone, it runs headless)\n"
           "  --seed N                seeds the game's random source\n"
           "  --clock ISO             pins the wall clock (UTC), such as 2026-12-23T10:00:00\n"
           "  --locale NAME           overrides the system locale, such as ru_RU (decimal separator,\n"
           "                          notification language)\n"
           "  --remote-config FILE    serves remote configuration from FILE instead of the file the\n"
           "                          settings name\n"
           "  --size WxH              window size (default 540x960, or the size the window had when\n"
           "                          the last play ended); headless, the canvas takes its shape\n"
           "  --gles                  draws on an OpenGL ES 3.0 context, as phones and browsers do,\n"
           "                          instead of OpenGL 3.3 core\n"
           "  --audio-out FILE.wav    with --headless or --offscreen: writes what the mixer plays, at\n"
           "                          the game's virtual time, to FILE.wav (16-bit PCM, 48000 Hz,\n"
           "                          stereo)\n"
           "  --showcase              the widget and 3D showcase instead of the game\n"
           "  --music-demo            the adaptive music player's demonstration screen alone\n"
           "  --check-catalogue       validates the catalogue and the locale tables and prints each\n"
           "                          violation\n"
           "  --export FILE           writes the whole save to FILE as one checked file, then exits\n"
           "  --import FILE           checks FILE and puts its save in place of the current one (which\n"
           "                          is kept in exports/ of the data folder), then exits; a file that\n"
           "                          does not check changes nothing\n"
           "  --help, -h              this text\n"
           "  --version               the game's version\n"
           "\n"
           "An option's value may also follow an equals sign: --data-dir=DIR, --seed=7.\n"
           "\n"
           "exit codes: 0 played or checked fine; 1 a driver command failed or the catalogue has\n"
           "violations; 2 a mistake on the command line, no catalogue, no display, another game\n"
           "already running on the data folder, or a save file that cannot be written or imported";
}

// The parser does not call this: without --data-dir, Options::dataDir stays empty.
std::string DefaultDataDir() {
    return platform::DefaultDataFolder().string();
}

const char* Version() {
    return IV_VERSION;
}

// Every element is read as an option or its value, so the program's own name must not be in args.
// An option given twice keeps its last value.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // --name=value is the same as --name value; the value may itself hold '=' or be empty.
        std::string a = args[i];
        // Optional rather than an empty string, so that "--clock=" (an empty value) differs from
        // "--clock" (the value is the next argument).
        std::optional<std::string> inlineValue;
        // Only the first '=' splits: "--script=a=b" becomes the option "--script" with the value
        // "a=b". A word without the two dashes, such as "-h=1", stays whole and ends as an unknown
        // option.
        if (const auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            // The value is copied out before the name is cut, because the cut drops it from the
            // string.
            inlineValue = a.substr(eq + 1);
            a.resize(eq);
        }
        bool valueTaken = false;
        // Fetches the current option's value, from after the equals sign or else from the next
        // argument. Taking the next one moves i on, so the loop does not read it again as an
        // option. It is taken even when it starts with dashes: "--script --headless" names a
        // script "--headless". False means r.error is already set.
        auto value = [&](std::string& out) {
            valueTaken = true;
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless")
            o.headless = true;
        else if (a == "--offscreen")
            o.offscreen = true;
        else if (a == "--showcase")
            o.showcase = true;
        else if (a == "--music-demo")
            o.musicDemo = true;
        else if (a == "--check-catalogue")
            o.checkCatalogue = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--gles")
            o.gles = true;
        else if (a == "--data-dir") {
            if (!value(o.dataDir)) return r;
            // An empty name would silently mean the default folder, and the player's own save.
            if (o.dataDir.empty()) {
                r.error = "--data-dir needs a folder name, not an empty text";
                return r;
            }
        } else if (a == "--script") {
            if (!value(o.script)) return r;
            if (o.script.empty()) {
                r.error = "--script needs a file name or -, not an empty text";
                return r;
            }
        } else if (a == "--clock") {
            // The text is stored as it stands; a wrong date is not noticed here.
            if (!value(o.clock)) return r;
        } else if (a == "--locale") {
            if (!value(o.locale)) return r;
        } else if (a == "--audio-out") {
            if (!value(o.audioOut)) return r;
            if (o.audioOut.empty()) {
                r.error = "--audio-out needs a file name, not an empty text";
                return r;
            }
        } else if (a == "--remote-config") {
            if (!value(o.remoteConfig)) return r;
        } else if (a == "--export" || a == "--import") {
            // One reference lets both options share the checks below; giving both is only refused
            // after the loop.
            std::string& file = a == "--export" ? o.exportFile : o.importFile;
            if (!value(file)) return r;
            if (file.empty()) {
                r.error = a + " needs a file name, not an empty text";
                return r;
            }
        } else if (a == "--seed") {
            if (!value(v)) return r;
            std::uint64_t seed = 0;
            // from_chars skips no blanks and takes no sign for an unsigned number, so "-1", "+7"
            // and " 7" are refused, and so is an empty text. "7x" stops before the end, and
            // 18446744073709551616, one above the largest value, reports a range error.
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
            if (ec != std::errc() || p != v.data() + v.size()) {
                r.error = "--seed takes a whole number, not \"" + v + "\"";
                return r;
            }
            o.seed = seed;
        } else if (a == "--size") {
            if (!value(v)) return r;
            int w = 0, h = 0;
            char x = 0;
            // The extra %c catches a tail: "540x960" fills two fields and passes, "540x960p" fills
            // three and "540" only one. Both sides may run from 100 to 10000, the limits included.
            if (std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &x) != 2 || w < 100 || h < 100 || w > 10000 ||
                h > 10000) {
                r.error = "--size takes WIDTHxHEIGHT, such as 540x960";
                return r;
            }
            o.width = w;
            o.height = h;
            // Width and height have defaults, so a typed 540x960 could not be told from no --size
            // without this flag.
            o.sizeGiven = true;
        } else {
            r.error = "unknown option \"" + a + "\"";
            return r;
        }
        // Asked after the chain, since only the branch that ran knows whether its option takes a
        // value. "--headless=1" sets the flag and is then refused here.
        if (inlineValue && !valueTaken) {
            r.error = a + " takes no value";
            return r;
        }
    }
    // These runs skip the checks on combinations, so "--help --headless --offscreen" is no error.
    // A mistake in a single option has already returned from the loop.
    if (o.help || o.version || o.checkCatalogue) return r;
    // The order matters: a lone script turns headless on only in the last branch, after the checks
    // on modes, so the --audio-out check further down already finds the script's run settled.
    if (o.headless && o.offscreen) r.error = "--headless and --offscreen exclude each other";
    // With no window and no script nothing would happen: the game would start and stop at once.
    else if ((o.headless || o.offscreen) && o.script.empty())
        r.error = std::string(o.headless ? "--headless" : "--offscreen") +
                  " needs --script FILE (or --script - for standard input)";
    else if (!o.exportFile.empty() && !o.importFile.empty())
        r.error = "--export and --import exclude each other";
    else if (!o.script.empty() && !o.headless && !o.offscreen)
        o.headless = true; // a script alone runs headless
    // The recording follows the virtual clock of a scripted run; a window plays to the sound card.
    if (r.error.empty() && !o.audioOut.empty() && o.script.empty())
        r.error = "--audio-out needs --headless or --offscreen with --script";
    return r;
}

} // namespace app
