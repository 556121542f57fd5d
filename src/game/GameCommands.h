#pragma once

namespace game {

// The game's automation-driver commands: inventory, coins, odds and roll.
void RegisterGameCommands();

} // namespace game
