#pragma once
#include "engine/render/Material.h"

#include <string>
#include <vector>

struct Weapon;

namespace WeaponCustomization {

// Puts a catalogue record's maps into the shared weapon material: every slot is emptied and the normal
// mapping switched off first, then each present map fills its slot ("_DetailNormalMap" stays empty).
void SetWeaponTextures(engine::Material& material, const Weapon& weapon);

// The pictures the inspect and result screens draw a record's model with: its maps, its collection's backdrop
// and its tier's.
std::vector<std::string> WeaponPictures(const Weapon& weapon);
// Starts decoding those pictures ahead, for a record one tap from being inspected (a drop decided, a tile
// shown), so that its screen's first frame finds them decoded and uploaded.
void PrefetchWeaponPictures(const Weapon& weapon);
// Starts decoding, at start, what the inspect and result screens show of any record: every tier's backdrop.
void PrefetchInspectPictures();

} // namespace WeaponCustomization
