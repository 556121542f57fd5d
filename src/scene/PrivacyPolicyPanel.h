#pragma once
#include "engine/core/GameObject.h"

// The privacy policy read in the game: Canvas/PrivacyPolicyPanel with Window/Title, Window/Text and
// Window/CloseButton. Built hidden.
engine::GameObject* BuildPrivacyPolicyPanel(engine::GameObject* canvas);
