#include "app/FrameStep.h"

#include "app/Driver.h"
#include "app/FrameTimes.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Window.h"

#include <chrono>

namespace app {

void StepFrame(engine::World& world) {
    if (engine::Clock::IsPinned()) engine::Clock::Advance(std::chrono::duration<double>(Driver::kFrame));
    auto start = std::chrono::steady_clock::now();
    world.Step(Driver::kFrame);
    // An offscreen run draws every frame, as the window would, so its frames cost what the player's do.
    engine::render::Window* window = engine::render::Window::Current();
    if (window) window->DrawFrame(world);
    double cpu = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    FrameTimes::Record(cpu, window ? window->TakeGpuMillis() : std::nullopt);
    // Pointer changes made by the script before the next frame count as that frame's input.
    engine::Input::BeginFrame();
}

} // namespace app
