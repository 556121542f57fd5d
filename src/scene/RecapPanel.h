#pragma once
#include "engine/core/GameObject.h"

class CaseOpenController;

// The count of one tap on the opening screen, Canvas/OpenCasePanel/CountRow: LessButton, Count, MoreButton.
void BuildCountStepper(engine::GameObject* openCasePanel, CaseOpenController* controller);
// What a bulk opening gave, Canvas/OpenCasePanel/RecapPanel: Window/Title, Window/Total, the tiles
// Window/Grid/Viewport/Content/recapItem[N] (the most valuable first) and Window/CloseButton.
engine::GameObject* BuildRecapPanel(engine::GameObject* openCasePanel, CaseOpenController* controller);
