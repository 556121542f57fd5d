#pragma once
#include "engine/core/GameObject.h"

// The full-screen house ad the local ad network shows, Canvas/AdPanel; built last so it covers everything.
engine::GameObject* BuildAdPanel(engine::GameObject* canvas);
