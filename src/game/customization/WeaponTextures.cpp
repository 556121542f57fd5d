/*
 * Fills a material's texture slots from a catalogue record, clearing them first so that the result
 * depends on that record alone.
 */
#include "game/customization/WeaponTextures.h"

#include "game/data/Weapon.h"

namespace WeaponCustomization {

void SetWeaponTextures(engine::Material& material, const Weapon& weapon) {
    // A reused material still holds the previous item's maps, and a record without, say, a height
    // map would otherwise show the old one.
    for (const char* slot : {"_MainTex", "_BumpMap", "_OcclusionMap", "_DetailMask", "_DetailAlbedoMap",
                             "_DetailNormalMap", "_ParallaxMap", "_MetallicGlossMap"})
        material.SetTexture(slot, engine::Texture{});
    material.DisableKeyword("_NORMALMAP");
    if (weapon.albedo) material.SetTexture("_MainTex", weapon.albedo);
    if (weapon.metalic) material.SetTexture("_MetallicGlossMap", weapon.metalic);
    if (weapon.normalMap) {
        material.SetTexture("_BumpMap", weapon.normalMap);
        // Switched on only together with a normal map, since it was turned off above.
        material.EnableKeyword("_NORMALMAP");
    }
    if (weapon.heightMap) material.SetTexture("_ParallaxMap", weapon.heightMap);
    if (weapon.occlussin) material.SetTexture("_OcclusionMap", weapon.occlussin);
    if (weapon.detailMask) material.SetTexture("_DetailMask", weapon.detailMask);
    if (weapon.detailAlbedo) material.SetTexture("_DetailAlbedoMap", weapon.detailAlbedo);
}

} // namespace WeaponCustomization
