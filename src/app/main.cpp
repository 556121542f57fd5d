#include "app/Boot.h"
#include "app/BrowserMain.h"
#include "app/CommandLine.h"
#include "app/Driver.h"
#include "app/FrameStep.h"
#include "app/SceneSelect.h"
#include "app/WindowLoop.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/render/FontMeasurer.h"
#include "engine/render/MessageBox.h"
#include "engine/ui/CanvasScaler.h"
#include "game/storage/SaveTransfer.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>

namespace {
// A message box shows each part of the reason on a line of its own, the first one capitalised.
std::string BoxLines(const std::string& reason) {
    std::string out;
    bool lineStart = true;
    for (std::size_t i = 0; i < reason.size(); ++i) {
        if (reason.compare(i, 2, "; ") == 0) {
            out += ".\n";
            ++i;
            lineStart = true;
            continue;
        }
        const auto c = static_cast<unsigned char>(reason[i]);
        out += static_cast<char>(lineStart ? std::toupper(c) : c);
        lineStart = false;
    }
    return out + ".";
}
} // namespace

int main(int argc, char** argv) {
#ifdef __EMSCRIPTEN__
    // A page has no command line: its address carries what the game takes.
    (void)argc;
    (void)argv;
    return app::RunInBrowser();
#endif
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::cerr << "ironvale: " << parsed.error << '\n' << app::Usage() << '\n';
        return 2;
    }
    const app::Options& options = parsed.options;
    if (options.help) {
        std::cout << app::Usage() << "\n\n" << app::Help() << '\n';
        return 0;
    }
    if (options.version) {
        std::cout << "Ironvale Case Simulator " << app::Version() << '\n';
        return 0;
    }
    // A script that cannot be read is a mistake on the command line, told before anything starts.
    std::ifstream scriptFile;
    if (!options.script.empty() && options.script != "-") {
        std::error_code ec;
        if (std::filesystem::is_directory(options.script, ec)) {
            std::cerr << "ironvale: the script " << options.script << " is a folder, not a file\n";
            return 2;
        }
        scriptFile.open(options.script);
        if (!scriptFile) {
            std::cerr << "ironvale: cannot read the script " << options.script << '\n';
            return 2;
        }
    }
    std::string error;
    if (!app::Boot(options, argv[0], error)) {
        std::cerr << "ironvale: " << error << '\n';
        // A player who started the game from the desktop sees no terminal: the reason comes in a box too.
        if (!options.headless && !options.offscreen && !options.checkCatalogue &&
            options.exportFile.empty() && options.importFile.empty())
            engine::render::ShowErrorBox("Ironvale Case Simulator",
                                         "The game cannot start.\n\n" + BoxLines(error));
        app::Shutdown();
        return 2;
    }
    int code = 0;
    if (!options.exportFile.empty() || !options.importFile.empty()) {
        // One-shot save transfer: done with the store as a start-up leaves it, then out.
        const bool exporting = !options.exportFile.empty();
        const std::string& file = exporting ? options.exportFile : options.importFile;
        std::string why;
        if (exporting ? SaveTransfer::Export(file, why) : SaveTransfer::Import(file, why)) {
            std::cout << (exporting ? "exported the save to " : "imported the save from ") << file << '\n';
        } else {
            std::cerr << "ironvale: " << file << (exporting ? " was not written: " : " was not imported: ")
                      << why << (exporting ? "" : "; nothing was changed") << '\n';
            code = 2;
        }
    } else if (options.checkCatalogue) {
        code = app::CheckCatalogue();
    } else if (options.headless || options.offscreen) {
        if (options.offscreen && !app::OpenOffscreen(options, error)) {
            std::cerr << "ironvale: " << error << '\n';
            app::Shutdown();
            return 2;
        }
        // Headless labels are measured with the window's fonts, so text fits and wraps as the player sees it.
        std::optional<engine::render::FontMeasurer> fonts;
        if (options.headless) fonts.emplace();
        // With no window the canvas takes the shape of the --size window the player would see.
        if (options.headless) engine::CanvasScaler::SetScreen({options.width, options.height});
        engine::World world;
        app::BuildStartScene(world, options);
        // The first frame runs before the script, so the script starts from what the player first sees.
        app::StepFrame(world);
        app::Driver driver(world);
        app::RegisterWindowCommands(world);
        if (options.script == "-") {
            code = driver.Run(std::cin, std::cout);
        } else {
            code = driver.Run(scriptFile, std::cout);
        }
    } else {
        code = app::RunWindowed(options);
    }
    if (options.offscreen) app::CloseOffscreen();
    app::Shutdown();
    return code;
}
