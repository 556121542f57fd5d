#pragma once

namespace engine {
class World;
}

namespace app {

// Driver commands of the device services: "notifications" and "remote-config reload".
void RegisterServiceCommands(engine::World& world);

} // namespace app
