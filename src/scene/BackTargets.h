#pragma once
#include "engine/core/GameObject.h"

#include <string_view>
#include <utility>
#include <vector>

// Every overlay the back key closes, by path from the canvas, with the path of the button it presses (empty
// for one that holds the key until the player answers it).
const std::vector<std::pair<std::string_view, std::string_view>>& BackTargetPaths();

// Marks the overlays of the built canvas; a path that names nothing is logged and skipped.
void WireBackTargets(engine::GameObject* canvas);
