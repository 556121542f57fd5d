#pragma once

// The battle pass's level arithmetic: ten stars a level, level 1 from 0 stars.
namespace PassLevel {

constexpr int kStarsPerLevel = 10;

// 0 to 9 stars is level 1, 10 to 19 level 2; a negative count from a damaged save is level 1.
int Level(int stars);
// A reward of level N is unlocked from 10 × (N − 1) stars on.
bool IsUnlocked(int rewardId, int stars);
// The share of the current level already climbed, 0 to 0.9.
float Fill(int stars);
// The star count at which the next level starts.
int NextLevelStars(int stars);
// The level shown for a track of `levels` levels: the level, but never beyond the last one.
int ShownLevel(int stars, int levels);

} // namespace PassLevel
