/*
 * Turns the options into something to run: a start scene for a world, a windowed run with the back
 * key wired to the panels, or a check that yields an exit code.
 */
#include "app/SceneSelect.h"

#include "app/AdCommands.h"

#include "app/ServiceCommands.h"
#include "app/WindowLoop.h"
#include "engine/core/Debug.h"
#include "game/CatalogueValidator.h"
#include "game/GameCommands.h"
#include "game/common/Locale.h"
#include "game/ui/PanelController.h"
#include "scene/GameScene.h"
#include "scene/MusicPanel.h"
#include "scene/showcase/Showcase.h"

#include <iostream>

namespace app {

void BuildStartScene(engine::World& world, const Options& options) {
    game::RegisterGameCommands();
    RegisterServiceCommands(world);
    RegisterAdCommands();
    // The showcase wins when both flags are set; the game is what remains when neither is.
    if (options.showcase)
        scene::BuildShowcase(world);
    else if (options.musicDemo)
        BuildMusicDemoScene(world);
    else
        BuildGameScene(world);
}

int RunWindowed(const Options& options) {
    // Escape is the back key: the topmost overlay closes first, then the screen leaves for the inventory.
    return RunWindowLoop(options, [] {
        // Looked up at each press, so a press with no controller does nothing.
        if (PanelController::instance) PanelController::instance->Back();
    });
}

int CheckCatalogue() {
    int catalogue = RunCatalogueCheck();
    Locale::Init();
    std::vector<std::string> problems = Locale::Problems();
    for (const std::string& problem : problems)
        std::cout << problem << '\n';
    std::cout << "locale: " << Locale::TableOf(SystemLanguage::English).size() << " texts in "
              << Locale::Languages().size() << " languages; " << problems.size()
              << (problems.size() == 1 ? " problem" : " problems") << '\n';
    // The locale check runs whatever the catalogue gave: a catalogue result of 0 with one locale
    // problem still returns 1.
    return catalogue == 0 && problems.empty() ? 0 : 1;
}

} // namespace app
