#pragma once
#include "engine/core/Assets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

struct Weapon;

namespace WeaponCustomization {

// Rebuilds the stickers and charm that the player has applied to an inventory weapon on its model.
class LoadWeaponCustomization : public engine::Behaviour {
  public:
    engine::Prefab prefab;                // the BaseDecals template of a saved sticker
    engine::MaterialPtr stickerMaterial;  // each saved sticker projects a copy of it
    engine::GameObject* _charm = nullptr; // the last charm model made

    // Puts every saved element of the weapon entry with that storage id onto the model, in saved order.
    void InitCustomElement(engine::GameObject* parent, int weaponStorageId);

    // Makes the charm's model and hangs it on the weapon model at the model's origin, turned as the model's
    // holder, with its own material and its swing; null (logged) when it has no model. The caller sets its
    // local position.
    static engine::GameObject* HangCharm(engine::GameObject* model, const Weapon& record);
    // Gives the charm model's "main_material" materials a copy with the charm's own base colour map.
    static void UseOwnMaterial(engine::GameObject* charm, const Weapon& record);
};

} // namespace WeaponCustomization
