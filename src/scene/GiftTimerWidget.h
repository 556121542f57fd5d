#pragma once
#include "engine/core/GameObject.h"

// The gift badge "GiftTimer" on a screen's top bar: a gift icon ("Icon") over the time left until the next
// daily reward ("Countdown"), and the small skip button "SkipDayButton". The timer opens dailyRewardPanel.
engine::GameObject* BuildGiftTimer(engine::GameObject* parent, engine::GameObject* dailyRewardPanel);
