#pragma once
#include "engine/core/GameObject.h"

// Builds Canvas/AgreePanel, the first-launch agreement overlay: the text, "PrivacyPolicyButton" (opens
// the policy in the browser) and "AgreeButton" (the hub's Agree).
engine::GameObject* BuildAgreePanel(engine::GameObject* canvas);
