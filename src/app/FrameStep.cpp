#include "app/FrameStep.h"

#include "app/Driver.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace app {

void StepFrame(engine::World& world) {
    if (engine::Clock::IsPinned()) engine::Clock::Advance(std::chrono::duration<double>(Driver::kFrame));
    world.Step(Driver::kFrame);
    // Pointer changes made by the script before the next frame count as that frame's input.
    engine::Input::BeginFrame();
}

} // namespace app
