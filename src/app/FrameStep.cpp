#include "app/FrameStep.h"

#include "app/Driver.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace app {

void StepFrame(engine::World& world) {
    if (engine::Clock::IsPinned()) engine::Clock::Advance(std::chrono::duration<double>(Driver::kFrame));
    world.Step(Driver::kFrame);
}

} // namespace app
