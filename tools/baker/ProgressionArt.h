#pragma once
// Pictures of the rank and battle-pass screens: the rank emblems and their glows, the ladder's bars and
// marker, and the pass's star, lock, check, coins, random case and box and the two pass badges.
#include "UiChrome.h"

namespace baker {

// How many rank emblems are drawn ("Sprites/Ranks/1" ... and "Sprites/Ranks/grad1" ...).
inline constexpr int kRankEmblems = 32;

void AddProgressionArt(std::vector<UiPicture>& into);

} // namespace baker
