#include "app/SceneSelect.h"

#include "engine/core/Debug.h"
#include "scene/DriverTestScene.h"

#include <iostream>

namespace app {

void BuildStartScene(engine::World& world, const Options&) { scene::BuildDriverTestScene(world); }

int RunWindowed(const Options&) {
    std::cout << "ironvale: the window is not available in this build yet; try --headless --script FILE\n";
    return 0;
}

int CheckCatalogue() {
    std::cout << "ironvale: the catalogue check is not available in this build yet\n";
    return 1;
}

} // namespace app
