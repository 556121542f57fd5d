#pragma once
// Texture maps of a weapon record's material. The model's silhouette is laid out as two islands (its two
// sides) and painted with the skin; every map is derived from that one surface, so they line up.
#include "Catalogue.h"
#include "Image.h"

#include <string>
#include <vector>

namespace baker {

constexpr int kTextureSize = 256;

enum class MapKind { Albedo, Metallic, Normal, Height, Occlusion, DetailMask, DetailAlbedo, DetailNormal };

// The map a record field holds ("albedo", "metalic", "normalMap", ...); false for fields that are not maps.
bool MapKindOfField(const std::string& field, MapKind& kind);

// Every requested map of one record, in the order asked, from one shared surface.
std::vector<Image> MaterialMaps(const Catalogue& c, const WeaponRecord& w, const std::vector<MapKind>& kinds,
                                int size = kTextureSize);

} // namespace baker
