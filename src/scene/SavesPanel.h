#pragma once
#include "engine/core/GameObject.h"

// Builds the settings' saves view over the settings panel: "SavesPanel" with its list of saves
// (Window/List/Viewport/Content/saveRow[N]), "ExportButton", "ImportButton", "Message", "CloseButton", and
// the confirmation "ConfirmPanel" (Window/Text, Window/ConfirmButton, Window/CancelButton).
engine::GameObject* BuildSavesPanel(engine::GameObject* settingsPanel);
