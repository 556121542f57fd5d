#pragma once
#include "engine/core/GameObject.h"

// The rank screen, Canvas/RankPanel: an overlay with the highest reached rank, the ladder strip
// ("Strip/Viewport/Content/<index>") and the prize panel ("PrizePanel/Window/TakeButton"). Registers the
// segment template "GameItems/fragment". Returned hidden.
engine::GameObject* BuildRankPanel(engine::GameObject* canvas);
