#pragma once

namespace engine {
class World;
}

namespace scene {

// A small scene (one panel, a label, a button that counts taps) that proves the driver end to end.
void BuildDriverTestScene(engine::World& world);

} // namespace scene
