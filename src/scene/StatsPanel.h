#pragma once
#include "engine/core/GameObject.h"

// The statistics screen, Canvas/StatsPanel, shown over the profile from its StatsButton: the totals, the
// player's luck, the openings since the last knife, a chart of tiers and a line per container.
engine::GameObject* BuildStatsPanel(engine::GameObject* canvas);
