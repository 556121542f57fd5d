#pragma once
#include "engine/core/GameObject.h"

// The reward panel "RewardPanel" over every screen: the title, the rows of what arrived
// ("Window/List/Viewport/Content/rewardRow[N]") and "Window/TakeButton". Its controller sits on the canvas,
// which is always there to hear a reward.
engine::GameObject* BuildRewardPanel(engine::GameObject* canvas);
