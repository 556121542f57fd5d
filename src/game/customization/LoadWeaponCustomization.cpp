/*
 * Puts a weapon's saved decorations back on its model. InitCustomElement finds the saved data of
 * an inventory entry, looks each element up in the catalogue and makes either a sticker decal or a
 * charm, placed in the model's local space. Charms go through HangCharm, which in turn calls
 * UseOwnMaterial; the placement code hangs its new charm through the same function, so both are
 * built alike. An element that cannot be resolved or made is skipped and the rest still appear.
 */
#include "game/customization/LoadWeaponCustomization.h"

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Decal.h"
#include "engine/render/MeshRenderer.h"
#include "game/customization/BaseDecals.h"
#include "game/customization/CharmSwing.h"
#include "game/customization/CustomizationRules.h"
#include "game/customization/InspectTest.h"
#include "game/customization/WeaponTextures.h"
#include "game/data/CatalogueLookup.h"
#include "game/storage/Storage.h"

#include <glm/gtc/quaternion.hpp>

namespace WeaponCustomization {

// Looks only at the first mesh renderer found under the charm. The name test is a substring match,
// so "main_material (Instance)" counts too; other slots keep the material they share.
void LoadWeaponCustomization::UseOwnMaterial(engine::GameObject* charm, const Weapon& record) {
    auto* renderer = charm->GetComponentInChildren<engine::MeshRenderer>(true);
    if (!renderer) return;
    std::vector<engine::MaterialPtr> materials = renderer->sharedMaterials();
    for (engine::MaterialPtr& m : materials) {
        if (!m || m->name.find("main_material") == std::string::npos) continue;
        // The copy comes before any map is written, because writing to the shared material would
        // repaint whatever else uses it.
        auto own = std::make_shared<engine::Material>(*m);
        // All of the charm's own maps, not only its colour: the shared material still holds another item's.
        SetWeaponTextures(*own, record);
        m = own;
    }
    // The loop changed a local list, so the renderer keeps its old materials until the list is
    // handed back.
    renderer->SetSharedMaterials(std::move(materials));
}

engine::GameObject* LoadWeaponCustomization::HangCharm(engine::GameObject* model, const Weapon& record) {
    engine::Transform* holder = model->transform()->parent();
    engine::GameObject* charm =
        engine::Resources::Instantiate(record.prefab, holder ? holder->gameObject() : model);
    if (!charm) {
        engine::Debug::LogWarning("The charm " + record.weaponName + " has no model; it is not shown");
        return nullptr;
    }
    charm->transform()->SetPosition(model->transform()->position());
    // glm's constructor takes w first, so this is the identity rotation.
    charm->transform()->SetRotation(glm::quat(1, 0, 0, 0));
    if (auto* inspect = charm->GetComponent<InspectTest>()) inspect->SetEnabled(false);
    charm->SetParent(model, true);
    UseOwnMaterial(charm, record);
    charm->AddComponent<CharmSwing>();
    return charm;
}

// A null model, an unknown entry or an entry with no saved elements leaves the model as it is.
void LoadWeaponCustomization::InitCustomElement(engine::GameObject* parent, int weaponStorageId) {
    if (!parent) return;
    const CustomData* custom = FindCustom(weaponStorageId);
    if (!custom || custom->CustomElementData.empty()) return;
    // A copy: making objects below may run code that changes the customisation list.
    std::vector<CustomElementData> elements = custom->CustomElementData;
    for (const CustomElementData& element : elements) {
        const Weapon* record = FindWeaponById(element.itemId);
        if (!record) {
            engine::Debug::LogWarning("A saved customisation of entry " + std::to_string(weaponStorageId) +
                                      " names item " + std::to_string(element.itemId) +
                                      ", which the catalogue lacks; it is not shown");
            continue;
        }
        if (record->isSticker) {
            engine::GameObject* sticker = engine::Resources::Instantiate(prefab, parent);
            if (!sticker) continue;
            // One material per sticker: with a shared one, every sticker would show the picture
            // set last.
            auto material = std::make_shared<engine::Material>(stickerMaterial ? *stickerMaterial
                                                                               : engine::Material("Decal"));
            engine::Debug::Log(record->weaponName);
            material->SetMainTexture(record->albedo);
            if (auto* decals = sticker->GetComponent<BaseDecals>(); decals && decals->Decal())
                decals->Decal()->SetMaterial(material);
            sticker->transform()->SetLocalPosition(element.position);
        } else if (record->isCharm) {
            engine::GameObject* charm = HangCharm(parent, *record);
            if (!charm) continue;
            // With several saved charms this ends up as the last one made.
            _charm = charm;
            // Replaces the position HangCharm gave. The saved value is used as it stands, with no
            // drop below an anchor subtracted here.
            charm->transform()->SetLocalPosition(element.position);
        } else {
            engine::Debug::LogWarning("A saved customisation names " + record->weaponName +
                                      ", which is neither a sticker nor a charm; it is not shown");
        }
    }
}

} // namespace WeaponCustomization
