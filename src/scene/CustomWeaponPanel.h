#pragma once
#include "engine/core/GameObject.h"

// The customisation overlay "CustomWeaponPanel" under the canvas: a top bar with the back button, a header
// with the sticker or charm being applied, and a scroll view ("ScrollRect/Viewport/Content") of the weapons
// that can take it. Hands the screen to the hub; build it after the inspect overlay, which it opens.
engine::GameObject* BuildCustomWeaponPanel(engine::GameObject* canvas);
