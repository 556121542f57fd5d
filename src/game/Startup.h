#pragma once

namespace game {

// The start-up hooks, run once before the first scene; none reads what another sets up.
void RunStartupHooks();

} // namespace game
