#pragma once
#include "engine/core/GameObject.h"

// The strips over the first screen that tell the player their progress is not being kept, or that their save
// was restored or started anew and where the old data was kept: Canvas/SaveNotice/NotKept and
// Canvas/SaveNotice/Recovered, each with its "Text" (Recovered also "Kept") and "CloseButton". Built from
// what the start-up found, so it comes after the start-up hooks; a strip with nothing to say stays hidden.
engine::GameObject* BuildSaveNotice(engine::GameObject* canvas);
