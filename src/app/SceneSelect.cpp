#include "app/SceneSelect.h"

#include "engine/core/Debug.h"
#include "game/GameCommands.h"
#include "game/data/CatalogueValidator.h"
#include "scene/GameScene.h"
#include "scene/showcase/Showcase.h"

#include <iostream>

namespace app {

void BuildStartScene(engine::World& world, const Options& options) {
    game::RegisterGameCommands();
    if (options.showcase) scene::BuildShowcase(world);
    else BuildGameScene(world);
}

int RunWindowed(const Options&) {
    std::cout << "ironvale: the window is not available in this build yet; try --headless --script FILE\n";
    return 0;
}

int CheckCatalogue() { return RunCatalogueCheck(); }

} // namespace app
