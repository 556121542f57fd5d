#pragma once
#include "engine/core/GameObject.h"

// Builds the rating prompt overlay Canvas/RatePanel with its five stars, and lets the interstitial pacing
// ask it to show.
engine::GameObject* BuildRatePanel(engine::GameObject* canvas);
