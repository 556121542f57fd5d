#include "game/Startup.h"

namespace game {

void RunStartupHooks() {}

} // namespace game
