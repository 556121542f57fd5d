#pragma once

namespace engine {
class World;
}

namespace app {

// One virtual frame of 1/60 s; the pinned wall clock moves with it. With an offscreen window the frame is
// drawn too; its times go to FrameTimes.
void StepFrame(engine::World& world);
// Driver commands that read and touch the scene (tap, text, tree, ...).
void RegisterSceneCommands();

} // namespace app
