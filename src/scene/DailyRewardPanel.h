#pragma once
#include "engine/core/GameObject.h"

// The daily reward calendar overlay "DailyRewardPanel": seven slots in "Window/Slots" (rows "Week1" and
// "Week2") and the collect button "Window/Button". Returned hidden: the gift timer shows it when a day has
// passed.
engine::GameObject* BuildDailyRewardPanel(engine::GameObject* canvas);
