#include "app/BrowserMain.h"

#ifdef __EMSCRIPTEN__
#include "app/Boot.h"
#include "app/CommandLine.h"
#include "app/Driver.h"
#include "app/FrameStep.h"
#include "app/SceneSelect.h"
#include "app/WindowLoop.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Window.h"
#include "game/Startup.h"
#include "game/storage/SaveTransfer.h"
#include "game/ui/PanelController.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <emscripten.h>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>

namespace app {
namespace {

// Everything the frame loop needs, on the heap: handing the loop to the browser unwinds main's stack.
struct Page {
    engine::render::Window window;
    engine::World world;
    engine::render::WindowEvents events;
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
    long long savedGeneration = 0;
};
Page* g_page = nullptr;

// A parameter of the page's address, after its ? or its # (where a long script goes: no server reads it),
// empty when absent.
std::string PageParameter(const char* name) {
    const std::string code = std::string("new URLSearchParams(location.search).get('") + name +
                             "') || new URLSearchParams(location.hash.slice(1)).get('" + name + "') || ''";
    return emscripten_run_script_string(code.c_str());
}

void ShowError(const std::string& text) {
    std::cerr << "ironvale: " << text << '\n';
    EM_ASM({ Module.ivShowError(UTF8ToString($0)); }, text.c_str());
}

// The page says a save changed as soon as it has: the browser keeps the folder only once it is synced.
void SyncIfSaved(Page& page) {
    const long long generation = engine::PlayerPrefs::Generation();
    if (generation == page.savedGeneration) return;
    page.savedGeneration = generation;
    EM_ASM({ Module.ivSync(); });
}

void Frame(void* arg) {
    Page& page = *static_cast<Page*>(arg);
    const auto now = std::chrono::steady_clock::now();
    // A tab in the background gets no frames; the first one back does not jump the game by the time away.
    const float dt = std::clamp(std::chrono::duration<float>(now - page.last).count(), 0.0f, 0.1f);
    page.last = now;
    engine::Input::BeginFrame();
    page.window.PollEvents(page.events);
    if (engine::Clock::IsPinned()) engine::Clock::Advance(std::chrono::duration<double>(dt));
    page.world.Step(dt);
    page.window.DrawFrame(page.world);
    page.window.Present();
    SyncIfSaved(page);
}

// A save picked in the page on its last visit is put in place before the game reads it, as --import does.
void ImportPending(const std::filesystem::path& data) {
    const std::filesystem::path pending = data / "import-pending.ivsave";
    std::error_code ec;
    if (!std::filesystem::exists(pending, ec)) return;
    std::string why;
    if (SaveTransfer::Import(pending, why)) {
        engine::Debug::Log("Imported the save picked in the page");
        game::RunStartupHooks();
    } else {
        // The game plays on with the save it had; the line beside the save buttons says why.
        std::cerr << "ironvale: the picked file was not imported: " << why << '\n';
        EM_ASM({ Module.ivNotice(UTF8ToString($0)); },
               ("The picked file was not imported: " + why + "; nothing was changed.").c_str());
    }
    std::filesystem::remove(pending, ec);
    EM_ASM({ Module.ivSync(); });
}

} // namespace

int RunInBrowser() {
    Options options;
    options.gles = true;       // WebGL 2 is OpenGL ES 3.0
    options.dataDir = "/save"; // the folder the page keeps in IndexedDB
    const std::string size = PageParameter("size");
    bool fill = true;
    if (int w = 0, h = 0; std::sscanf(size.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0) {
        options.width = w;
        options.height = h;
        fill = false;
    } else {
        // The canvas fills the tab above the save buttons and follows it when the tab is resized: the page
        // sizes it, and SDL takes the size the page gives it.
        options.width = std::max(EM_ASM_INT({ return Module.ivFillCanvas().width; }), 160);
        options.height = std::max(EM_ASM_INT({ return Module.ivFillCanvas().height; }), 160);
    }
    const std::string script = PageParameter("script");
    options.clock = PageParameter("clock");
    if (const std::string seed = PageParameter("seed"); !seed.empty()) {
        char* end = nullptr;
        const unsigned long long value = std::strtoull(seed.c_str(), &end, 10);
        if (*end == '\0' && seed[0] != '-')
            options.seed = value;
        else
            engine::Debug::LogWarning("The page's seed \"" + seed + "\" is not a number; it is left out");
    }
    if (!script.empty() && options.clock.empty())
        engine::Clock::Pin(engine::Clock::Now()); // a script's waits move the wall clock with its frames

    std::string error;
    if (!Boot(options, "/ironvale", error)) {
        ShowError("The game cannot start: " + error + ".");
        Shutdown();
        return 2;
    }
    ImportPending(options.dataDir);
    g_page = new Page();
    Page& page = *g_page;
    engine::render::WindowOptions opening{options.width, options.height, "Ironvale Case Simulator", false,
                                          fill};
    opening.gles = true;
    if (std::string why = page.window.Open(opening); !why.empty()) {
        ShowError("The game cannot draw in this browser: " + why + ".");
        Shutdown();
        return 2;
    }
    EM_ASM({ Module.setStatus(""); });
    engine::audio::Mixer::Current().Open();
    BuildStartScene(page.world, options);
    RegisterWindowCommands(page.world);
    page.window.Show();
    page.events.back = [] {
        if (PanelController::instance) PanelController::instance->Back();
    };
    page.events.background = EnterBackground;
    if (!script.empty()) {
        // The script starts from what the player first sees, as a headless run's does.
        StepFrame(page.world);
        Driver driver(page.world);
        std::istringstream in(script);
        std::ostringstream out;
        const int code = driver.Run(in, out);
        EM_ASM({ Module.ivDriverAnswer(UTF8ToString($0)); }, out.str().c_str());
        engine::PlayerPrefs::Save();
        EM_ASM({ Module.ivDriverDone($0); }, code);
    }
    page.savedGeneration = engine::PlayerPrefs::Generation();
    emscripten_set_main_loop_arg(Frame, g_page, 0, 1);
    return 0;
}

} // namespace app

extern "C" {
// The page is being left or hidden.
EMSCRIPTEN_KEEPALIVE void iv_web_background() {
    app::EnterBackground();
}

// The whole save handed to the player as a download.
EMSCRIPTEN_KEEPALIVE void iv_web_export() {
    engine::PlayerPrefs::Save();
    const std::string name = SaveTransfer::ExportName();
    const std::string file = "/tmp/" + name;
    std::string why;
    if (!SaveTransfer::Export(file, why)) {
        // The game plays on; the line beside the save buttons says why.
        std::cerr << "ironvale: the save was not exported: " << why << '\n';
        EM_ASM({ Module.ivNotice(UTF8ToString($0)); }, ("The save was not exported: " + why + ".").c_str());
        return;
    }
    EM_ASM({ Module.ivDownload(UTF8ToString($0), UTF8ToString($1)); }, file.c_str(), name.c_str());
    std::error_code ec;
    std::filesystem::remove(file, ec); // the download has its own copy
}
}

#endif
