/*
 * Fills a weapon material from a catalogue record and gathers the picture paths to decode ahead of
 * its screens. WeaponPictures makes the list for one record and PrefetchWeaponPictures passes it
 * on, while PrefetchInspectPictures covers the backdrops shared by many records.
 */
#include "game/customization/WeaponTextures.h"

#include "engine/render/Pictures.h"
#include "game/data/CatalogueLookup.h"
#include "game/data/DataBaseHandler.h"
#include "game/data/Weapon.h"

namespace WeaponCustomization {

void SetWeaponTextures(engine::Material& material, const Weapon& weapon) {
    // The material is shared, so a map that this record lacks would otherwise remain from the
    // weapon shown before.
    for (const char* slot : {"_MainTex", "_BumpMap", "_OcclusionMap", "_DetailMask", "_DetailAlbedoMap",
                             "_DetailNormalMap", "_ParallaxMap", "_MetallicGlossMap"})
        material.SetTexture(slot, engine::Texture{});
    material.DisableKeyword("_NORMALMAP");
    if (weapon.albedo) material.SetTexture("_MainTex", weapon.albedo);
    if (weapon.metalic) material.SetTexture("_MetallicGlossMap", weapon.metalic);
    if (weapon.normalMap) {
        material.SetTexture("_BumpMap", weapon.normalMap);
        // Switched on only along with a map, so a record without one is drawn without normal
        // mapping.
        material.EnableKeyword("_NORMALMAP");
    }
    if (weapon.heightMap) material.SetTexture("_ParallaxMap", weapon.heightMap);
    if (weapon.occlussin) material.SetTexture("_OcclusionMap", weapon.occlussin);
    if (weapon.detailMask) material.SetTexture("_DetailMask", weapon.detailMask);
    if (weapon.detailAlbedo) material.SetTexture("_DetailAlbedoMap", weapon.detailAlbedo);
}

std::vector<std::string> WeaponPictures(const Weapon& weapon) {
    std::vector<std::string> paths;
    // Maps matter only to a record with a model. One with albedo, normal map and a collection
    // backdrop but no tier backdrop gives three paths; without a prefab it gives one.
    if (weapon.prefab)
        for (const engine::Texture* map :
             {&weapon.albedo, &weapon.metalic, &weapon.normalMap, &weapon.heightMap, &weapon.occlussin,
              &weapon.detailMask, &weapon.detailAlbedo})
            if (*map) paths.push_back(map->path);
    if (const Collection* collection = FindCollection(weapon.collectionId))
        if (!collection->collectionBgSprite.path.empty())
            paths.push_back(collection->collectionBgSprite.path);
    if (const Rarity* tier = DisplayTier(weapon))
        if (!tier->bgSprite.path.empty()) paths.push_back(tier->bgSprite.path);
    return paths;
}

void PrefetchWeaponPictures(const Weapon& weapon) {
    engine::Pictures::Prefetch(WeaponPictures(weapon));
}

void PrefetchInspectPictures() {
    std::vector<std::string> paths;
    // Covers the tiers that the rarity database holds at the moment of the call.
    for (const Rarity& tier : DataBaseHandler::RarityDatabase().rarities)
        if (!tier.bgSprite.path.empty()) paths.push_back(tier.bgSprite.path);
    engine::Pictures::Prefetch(paths);
}

} // namespace WeaponCustomization
