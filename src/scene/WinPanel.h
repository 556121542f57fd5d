#pragma once
#include "engine/core/GameObject.h"

// The drop result screen "WinPanel" under the canvas: the collection card with the item's name, tier and
// collection at the top, the model (filmed by the main camera) or the item's picture in the middle, the
// turn hint and the back button below. Puts the interstitial pacing on the canvas and hands the screen to
// the hub.
engine::GameObject* BuildWinPanel(engine::GameObject* canvas);
