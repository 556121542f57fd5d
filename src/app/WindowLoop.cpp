/*
 * Runs the game in a window, or keeps an offscreen one for driver runs. The windowed run restores
 * the saved placement, opens the window and the sound, then repeats input, world step, drawing and
 * waiting until polling reports the end, and saves the placement on the way out. The offscreen
 * window lives in one shared slot that opening fills and closing empties. The screenshot command
 * can serve either run, since it draws on whichever window is current when it is called.
 */
#include "app/WindowLoop.h"

#include "app/SceneSelect.h"
#include "app/WindowSettings.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Debug.h"
#include "engine/core/DriverCommands.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/FramePacer.h"
#include "engine/render/Window.h"

#include <iostream>
#include <memory>

namespace app {
namespace {
// Created empty on the first call; OpenOffscreen and CloseOffscreen work on this one owner.
std::unique_ptr<engine::render::Window>& Offscreen() {
    static std::unique_ptr<engine::render::Window> window;
    return window;
}
} // namespace

int RunWindowLoop(const Options& options, std::function<void()> onBack) {
    engine::render::Window window;
    engine::render::WindowOptions opening{options.width, options.height, "Ironvale Case Simulator", false,
                                          true};
    const std::filesystem::path dataDir = engine::Application::persistentDataPath;
    if (auto kept = LoadWindowPlacement(dataDir)) {
        // The window opens where the player left it, at the size it had unless --size asks for another.
        opening.position = kept->position;
        opening.fullscreen = kept->fullscreen;
        // With a kept size of 1000x700 and --size given, the options' size stays, but the position
        // and fullscreen state are still restored.
        if (!options.sizeGiven) {
            opening.width = kept->size.x;
            opening.height = kept->size.y;
        }
    }
    opening.gles = options.gles;
    std::string error = window.Open(opening);
    // Leaves before the sound opens and before any save, so a failed start keeps the stored
    // placement as it was.
    if (!error.empty()) {
        std::cerr << "ironvale: " << error << "; the game needs a desktop session (try `xvfb-run ./run`, "
                  << "or play it headless with `./run --headless --script FILE`)\n";
        return 2;
    }
    engine::audio::Mixer::Current().Open();
    {
        // The inner block destroys the world before the mixer and the window are closed.
        engine::World world;
        BuildStartScene(world, options);
        RegisterWindowCommands(world);
        window.Show();
        engine::render::WindowEvents events;
        events.back = std::move(onBack);
        events.background = EnterBackground;
        engine::render::FramePacer pacer(60.0);
        // No frame has been timed yet, so the first step takes the nominal 1/60 s, about 16.7 ms.
        float dt = 1.0f / 60.0f;
        for (;;) {
            engine::Input::BeginFrame();
            if (!window.PollEvents(events)) break;
            world.Step(dt);
            // A minimised window still steps the world; only the drawing is skipped, and the pacer
            // is told of it.
            bool idle = window.minimized();
            if (!idle) {
                window.DrawFrame(world);
                window.Present();
            }
            dt = pacer.Wait(idle);
        }
    }
    engine::audio::Mixer::Current().Close();
    // The placement is read before the window closes.
    SaveWindowPlacement(dataDir, window.placement());
    window.Close();
    return 0;
}

void EnterBackground() {
    engine::Debug::Log("Going to the background: saving now");
    engine::PlayerPrefs::Save();
}

bool OpenOffscreen(const Options& options, std::string& error) {
    auto& window = Offscreen();
    if (window && window->isOpen()) return true;
    window = std::make_unique<engine::render::Window>();
    engine::render::WindowOptions opening{options.width, options.height, "Ironvale Case Simulator", true,
                                          false};
    opening.gles = options.gles;
    error = window->Open(opening);
    if (!error.empty()) {
        // Emptying the slot lets a later call start again with a new window.
        window.reset();
        return false;
    }
    return true;
}

void CloseOffscreen() {
    Offscreen().reset();
}

void RegisterWindowCommands(engine::World& world) {
    // The command keeps this pointer, so the world must outlive every use of it.
    engine::World* w = &world;
    engine::DriverCommands::Register({"screenshot", "screenshot FILE",
                                      [w](const std::vector<std::string>& args, const std::string& rest,
                                          std::string& error) -> std::vector<std::string> {
                                          engine::render::Window* window = engine::render::Window::Current();
                                          if (!window) {
                                              error = "screenshot needs --offscreen";
                                              return {};
                                          }
                                          if (args.empty()) {
                                              error = "usage: screenshot FILE";
                                              return {};
                                          }
                                          // Draws without stepping, so taking a picture does not
                                          // advance the world.
                                          window->DrawFrame(*w);
                                          std::string why;
                                          if (!window->Screenshot(rest, &why)) {
                                              error = why;
                                              return {};
                                          }
                                          auto size = window->drawableSize();
                                          return {"wrote " + rest + " (" + std::to_string(size.x) + "x" +
                                                  std::to_string(size.y) + ")"};
                                      }});
}

} // namespace app
