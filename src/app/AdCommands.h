#pragma once

namespace app {

// Driver commands of the ad network: "ads" (each unit's state) and "ad finish" / "ad close".
void RegisterAdCommands();

} // namespace app
