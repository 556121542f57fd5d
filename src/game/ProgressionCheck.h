#pragma once
#include "game/data/DataBaseHandler.h"
#include "game/progression/BattlePassCore.h"

#include <string>
#include <vector>

// Checks the rank ladder, the missions, the reward track and the battle-pass containers against the item
// catalogue; returns one text per violation.
std::vector<std::string> ValidateProgression(const Catalogue& catalogue, const ProgressionContent& content);
