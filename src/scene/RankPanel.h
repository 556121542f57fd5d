#pragma once
#include "engine/core/GameObject.h"

// The rank screen, Canvas/RankPanel: an overlay with the highest reached rank, the ladder strip
// ("Strip/Viewport/Content/<index>") and the prize panel ("PrizePanel/Window/TakeButton"). Registers the
// segment template "GameItems/fragment". Returned hidden.
engine::GameObject* BuildRankPanel(engine::GameObject* canvas);

// The banner that slides in over any screen when a new rank is reached, Canvas/RankUpNotice/Banner (a tap
// opens the ranks). Built active, after every panel, so it is drawn on top.
engine::GameObject* BuildRankUpNotice(engine::GameObject* canvas);

// Puts the waiting-prize badge ("Notification") on a button that leads to the ranks.
void AttachRankBadge(engine::GameObject* button);
