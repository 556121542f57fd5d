#pragma once

// The numbers an opening is tuned by, in one place.

// A StatTrak weapon that comes up is drawn again this many times in a hundred, which makes it rarer than
// the other weapons of its tier.
inline constexpr int kStatTrakRedrawPercent = 80;
// The box whose tiers take the sticker chances instead of the box chances.
inline constexpr const char* kStickerBoxId = "7B";
