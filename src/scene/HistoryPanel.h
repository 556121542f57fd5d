#pragma once
#include "engine/core/GameObject.h"

// The drop history, Canvas/ProfilePanel/HistoryPanel, shown over the profile from its HistoryButton: every
// row of the history newest first, with a filter by container and one by tier. Returned hidden.
engine::GameObject* BuildHistoryPanel(engine::GameObject* profilePanel);
