#pragma once
#include "engine/core/GameObject.h"

// The promo-code screen "PromocodePanel": the code field "Card/InputField", "Card/OkButton", the refusal
// "Card/ErrorText", the channel link "ChannelButton", and the win card "WinPanel" ("Window/WinImage",
// "Window/NameText", "Window/CloseButton") shown after a good code.
engine::GameObject* BuildPromocodePanel(engine::GameObject* canvas);
