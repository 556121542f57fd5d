#pragma once

// The numbers the inventory is tuned by, in one place.

// What selling all adds to the total, as a share of it: a fifth is kept back.
inline constexpr float kSellAllDeduction = -0.2f;
// Stripping a weapon's stickers and charm costs this much, and is offered from this balance on.
inline constexpr float kStripFee = 100.0f;
inline constexpr float kStripThreshold = 99.0f;
