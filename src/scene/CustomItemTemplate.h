#pragma once

// The customisation screen's tile template "GameItems/customItem": a card with the weapon's rarity glow and
// picture, its name, the StatTrak pill and a row of badges for the stickers and charm it already carries.
namespace scene {

inline constexpr float kCustomItemWidth = 328.0f;
inline constexpr float kCustomItemHeight = 380.0f;

void RegisterCustomItemTemplate();

} // namespace scene
