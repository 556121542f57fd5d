#pragma once
#include "engine/core/GameObject.h"

// The ad-gift screen "PresentAdsPanel": the two prizes ("Card/FirstPrize", "Card/SecondPrize", each with
// "Image", "Name" and "Chance") and the button "Button" that starts a rewarded ad for one of them.
engine::GameObject* BuildPresentAdsPanel(engine::GameObject* canvas);
