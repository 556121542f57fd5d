/*
 * Names the pictures of the rank and battle-pass screens in one place, so that builders share a
 * constant instead of repeating a path. As inline variables they are one object each for the whole
 * program, however many sources include the header. SpriteAt runs for them during static
 * initialisation, so other globals should not count on them being set already.
 */
#pragma once
#include "engine/core/Assets.h"

// The baked pictures of the rank and battle-pass screens.
namespace progression_art {
inline const engine::Sprite kBar = engine::SpriteAt("Sprites/Pass/bar");
// The rank segment is given kBar and this one as two looks of the same bar, so they should keep
// the same proportions.
inline const engine::Sprite kBarPassed = engine::SpriteAt("Sprites/Pass/barPassed");
inline const engine::Sprite kBarFill = engine::SpriteAt("Sprites/Pass/barFill");
inline const engine::Sprite kArrow = engine::SpriteAt("Sprites/Pass/arrow");
inline const engine::Sprite kStar = engine::SpriteAt("Sprites/Pass/star");
inline const engine::Sprite kLock = engine::SpriteAt("Sprites/Pass/lock");
inline const engine::Sprite kCheck = engine::SpriteAt("Sprites/Pass/check");
inline const engine::Sprite kCoins = engine::SpriteAt("Sprites/Pass/coins");
inline const engine::Sprite kRandomCase = engine::SpriteAt("Sprites/Pass/randomCase");
inline const engine::Sprite kRandomBox = engine::SpriteAt("Sprites/Pass/randomBox");
// Comes from the general UI folder, unlike the rest, which are under Sprites/Pass.
inline const engine::Sprite kGift = engine::SpriteAt("Sprites/UI/iconGift");
inline const engine::Sprite kGoldPass = engine::SpriteAt("Sprites/Pass/goldPass");
inline const engine::Sprite kFreePass = engine::SpriteAt("Sprites/Pass/freePass");
} // namespace progression_art
