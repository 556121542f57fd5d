#pragma once
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

#include <memory>
#include <string>

// The item models: one template per model the catalogue names ("Models/rifle_vanta"), built from its baked
// mesh and the description beside it: the InspectTest with the model's own size factor, its charm anchors
// with their markers and colliders, and its StatTrak counter. A model whose mesh is missing is logged and
// makes nothing, so the screens show the item's picture instead.
namespace scene {

inline constexpr const char* kBaseDecalsTemplate = "Customization/BaseDecals";
// The sticker being placed: the same decal, projecting PlacementDecalMaterial, with its frame shown.
inline constexpr const char* kPlacementDecalsTemplate = "Customization/PlacementDecals";

// The material every weapon model draws with; the inspect and result screens put the item's maps in it.
const engine::MaterialPtr& WeaponModelMaterial();
// The material that saved stickers copy before taking their own picture.
const engine::MaterialPtr& StickerMaterial();

// The material the sticker being placed projects; the placement puts the sticker's picture in it.
const engine::MaterialPtr& PlacementDecalMaterial();

// Registers a template for every distinct model of the catalogue, and the sticker template.
void RegisterModelTemplates();
// Builds one model from its baked files; null (logged) when the mesh cannot be loaded.
std::unique_ptr<engine::GameObject> BuildItemModel(const std::string& resourcePath);

} // namespace scene
