#pragma once
#include "engine/core/GameObject.h"

// The battle pass, Canvas/BattlePassPanel: the level and stars ("ProgressWidget"), the reward preview
// ("Preview"), the track of levels ("Track/Viewport/Content/rewardItem[N]"), the gold-pass button
// ("GoldPassButton") and the buttons to the missions ("MissionsButton") and ranks ("TopBar/RankButton").
engine::GameObject* BuildBattlePassPanel(engine::GameObject* canvas);

// The missions, Canvas/BattlePassTasksPanel: the next two levels' rewards ("NextRewards"), today's missions
// ("Daily/Content/missionItem[N]") and the lifetime ones ("Missions/Viewport/Content/missionItem[N]").
engine::GameObject* BuildBattlePassTasksPanel(engine::GameObject* canvas);
