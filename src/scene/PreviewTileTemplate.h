#pragma once

// The possible-drops grid's tile: the tier gradient behind the icon, and the name under it.
inline constexpr float kPreviewCellWidth = 240.0f;
inline constexpr float kPreviewCellHeight = 280.0f;

// Registers "GameItems/previewItem" and "GameItems/previewItemBattePass".
void RegisterPreviewTemplates();
