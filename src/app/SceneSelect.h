#pragma once
#include "app/CommandLine.h"

namespace engine {
class World;
}

namespace app {

// Builds the scene the options ask for: the game, the widget showcase or the music demonstration.
void BuildStartScene(engine::World& world, const Options& options);
// Opens the window and plays until it is closed; returns the exit code.
int RunWindowed(const Options& options);
// Validates the catalogue, printing each violation; 0 when it is sound.
int CheckCatalogue();

} // namespace app
