#include "app/SceneSelect.h"

#include "engine/core/Debug.h"
#include "game/GameCommands.h"
#include "game/data/CatalogueValidator.h"
#include "app/WindowLoop.h"
#include "game/ui/PanelController.h"
#include "scene/GameScene.h"
#include "scene/showcase/Showcase.h"

#include <iostream>

namespace app {

void BuildStartScene(engine::World& world, const Options& options) {
    game::RegisterGameCommands();
    if (options.showcase) scene::BuildShowcase(world);
    else BuildGameScene(world);
}

int RunWindowed(const Options& options) {
    // Escape leaves whatever screen is up for the inventory, as the back button of a phone would.
    return RunWindowLoop(options, [] {
        if (PanelController::instance && PanelController::instance->currentPanel() &&
            PanelController::instance->currentPanel() != PanelController::instance->_inventoryPanel &&
            PanelController::instance->currentPanel() != PanelController::instance->_openCasePanel)
            PanelController::instance->OpenInventoryPanel();
    });
}

int CheckCatalogue() { return RunCatalogueCheck(); }

} // namespace app
