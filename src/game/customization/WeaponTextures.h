#pragma once
#include "engine/render/Material.h"

struct Weapon;

namespace WeaponCustomization {

// Puts a catalogue record's maps into the shared weapon material: every slot is emptied and the normal
// mapping switched off first, then each present map fills its slot ("_DetailNormalMap" stays empty).
void SetWeaponTextures(engine::Material& material, const Weapon& weapon);

} // namespace WeaponCustomization
