/*
 * Presents a won weapon or gift: its texts, its collection art, and either a 3D model or a flat
 * picture. Both Win overloads switch the label row off, fill the panel, set the back button and
 * end with StartRow, which switches the row on again. ShowModelOrPicture decides between model and
 * picture and keeps the model in _tempModel, so that the next such call or the hiding of the panel
 * can destroy it. SizeModel then fits the model to the camera's view.
 */
#include "game/opening/WinPanelController.h"
#include "game/common/LocalName.h"

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/Navigation.h"
#include "game/common/SoundContoller.h"
#include "game/customization/InspectTest.h"
#include "game/customization/WeaponTextures.h"
#include "game/data/CatalogueLookup.h"
#include "game/services/Interstitial.h"

#include <cmath>
#include <string>

namespace {
// Both overloads accept null, so an unassigned part of the panel is simply passed over.
void Show(engine::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}
void Show(engine::GameObject* g, bool shown) {
    if (g) g->SetActive(shown);
}
} // namespace

void WinPanelController::ShowCollection(const std::string& collectionId) {
    const Collection* collection = FindCollection(collectionId);
    // An unknown collection leaves the images and text as they were.
    if (!collection) return;
    if (_collectionImage) _collectionImage->sprite = collection->collectionLogoSprite;
    if (_bgImage) _bgImage->sprite = collection->collectionBgSprite;
    if (_collectionText) _collectionText->text = CollectionName(*collection);
}

// Returns the model, or null when the picture is shown, and callers use that to skip the
// model-only steps. The previous model is destroyed first, so one is on stage at a time.
engine::GameObject* WinPanelController::ShowModelOrPicture(const Weapon& weapon) {
    DestroyModel();
    engine::GameObject* model = nullptr;
    if (weapon.prefab) {
        // A model is made only if the weapon has a base colour map and a baked PNG exists for it.
        // Otherwise the picture stands in.
        bool textured = weapon.albedo && !engine::Resources::BakedFile(weapon.albedo.path, ".png").empty();
        if (!textured)
            engine::Debug::LogWarning("WinPanel: " + weapon.weaponName +
                                      " has no base colour map; its picture is shown instead of its model");
        else if (_mainContainer)
            model = engine::Resources::Instantiate(weapon.prefab, _mainContainer->gameObject());
        if (textured && !model)
            engine::Debug::LogWarning("WinPanel: the model \"" + weapon.prefab.path + "\" of " +
                                      weapon.weaponName + " cannot be made; its picture is shown instead");
    }
    // The rotation icon and the picture are opposites: the icon goes with a model, the picture
    // with its absence.
    Show(_rotIcon, model != nullptr);
    Show(_weaponImage, model == nullptr);
    if (!model) {
        if (_weaponImage) _weaponImage->sprite = weapon.sprite;
        return nullptr;
    }
    // Stored before texturing, as this reference is how DestroyModel finds the model later.
    _tempModel = model;
    SetTexture(weapon);
    return model;
}

void WinPanelController::Win(const Weapon& weapon, TypeBack typeBack) {
    // Switched off while the texts change; StartRow at the end turns it back on.
    if (_horiz) _horiz->enabled = false;
    Show(_collectionImage, true);
    Show(_collectionText, true);
    if (_weaponImage) _weaponImage->sprite = weapon.sprite;
    ShowCollection(weapon.collectionId);
    // Without a tier, the name, the rarity text and the background all keep their previous
    // content.
    if (const Rarity* tier = DisplayTier(weapon)) {
        if (_weaponText)
            _weaponText->text =
                (weapon.isStatTrack ? StatTrakPrefix(kWeaponStatTrakColour) : "") + WeaponName(weapon);
        if (_rarityText) _rarityText->text = TierName(*tier);
        if (_gradBg) _gradBg->sprite = tier->bgSprite;
    }
    if (engine::GameObject* model = ShowModelOrPicture(weapon)) {
        auto* inspect = model->GetComponent<InspectTest>();
        engine::Transform* t = model->transform();
        // A charm is moved to a fixed height, keeping its x and z. Another model is turned to its
        // preview rotation instead, if it has the inspect component.
        if (weapon.isCharm) {
            glm::vec3 p = t->localPosition();
            t->SetLocalPosition({p.x, kCharmHeight, p.z});
        } else if (inspect) {
            inspect->SetPreviewRotation();
        }
        SizeModel(model, weapon);
        if (inspect && inspect->statTrackObject) inspect->statTrackObject->SetActive(weapon.isStatTrack);
    }
    if (_backButton) _backButton->onClick.RemoveAllListeners();
    SetBackButton(typeBack);
    StartRow(true);
}

// Unlike the weapon overload, this one always leads back to the inventory and starts the row
// without the extra wait.
void WinPanelController::Win(const Gift& gift) {
    if (_horiz) _horiz->enabled = false;
    Show(_weaponImage, true);
    if (_weaponImage) _weaponImage->sprite = gift.sprite;
    ShowCollection(gift.collectionId);
    // A weapon shows the tier of the container it belongs to, as the inspect screen names it later; the
    // gift's own tier is for what is not a weapon.
    const Weapon* content = gift.itemType == ItemType::Weapon ? FindWeapon(gift.itemId) : nullptr;
    if (const Rarity* tier = content ? DisplayTier(*content) : GiftTier(gift)) {
        if (_weaponText) _weaponText->text = GiftName(gift);
        if (_rarityText) _rarityText->text = TierName(*tier);
        if (_gradBg) _gradBg->sprite = tier->bgSprite;
    }
    Show(_rotIcon, false);
    if (gift.itemType == ItemType::Weapon) {
        bool found = false;
        for (const Weapon& weapon : DataBaseHandler::WeaponDatabase().weapons) {
            // The gift holds its weapon's id as text, so the numeric id is converted for the
            // comparison.
            if (std::to_string(weapon.id) != gift.itemId) continue;
            found = true;
            engine::GameObject* model = ShowModelOrPicture(weapon);
            if (!model) {
                // ShowModelOrPicture has just put the weapon's own sprite here, so the gift's is
                // set again.
                if (_weaponImage) _weaponImage->sprite = gift.sprite; // the gift's own picture stays
                continue;
            }
            SizeModel(model, weapon);
            auto* inspect = model->GetComponent<InspectTest>();
            if (inspect && inspect->statTrackObject) inspect->statTrackObject->SetActive(weapon.isStatTrack);
            // The plain gift name was set above; a StatTrak weapon gets the prefix only here, once
            // its model has been made.
            if (weapon.isStatTrack && _weaponText)
                _weaponText->text = StatTrakPrefix(kGiftStatTrakColour) + GiftName(gift);
        }
        if (!found)
            engine::Debug::LogWarning("WinPanel: the gift " + gift.giftName + " names weapon \"" +
                                      gift.itemId + "\", which the catalogue lacks; its picture is shown");
    }
    SetBackButton(TypeBack::Inventory);
    StartRow(false);
}

// Starts from the model's own scale and replaces it only when the view can be measured. Charms
// keep their own scale, and a model without the inspect component is left untouched.
void WinPanelController::SizeModel(engine::GameObject* model, const Weapon& weapon) {
    auto* inspect = model->GetComponent<InspectTest>();
    if (!inspect) return;
    float scale = inspect->GetScaleModificator();
    engine::Camera* camera = engine::Camera::main();
    if (!weapon.isCharm && camera && _mainContainer) {
        // The stage lies straight ahead of the camera; its container's own scale shrinks what it holds.
        float distance = std::abs(_mainContainer->position().z - camera->transform()->position().z);
        // A view wider than the portrait reference keeps the model at its portrait size, centred.
        float aspect = std::min(camera->aspect(),
                                engine::CanvasScaler::kReference.x / engine::CanvasScaler::kReference.y);
        // The field of view is the vertical angle, so the aspect turns the visible height into a
        // width. At distance 10, 60 degrees and aspect 0.5, that is 2 * 10 * 0.577 * 0.5, about
        // 5.77. With a span of 0.8 and a container scale of 0.5, the model is asked to span about
        // 9.24 local units.
        float viewWidth = 2.0f * distance * std::tan(glm::radians(camera->fieldOfView / 2.0f)) * aspect;
        float containerScale = std::abs(_mainContainer->lossyScale().x);
        // Guards the division by the container's scale; a flat container or zero distance keeps
        // the model's own scale.
        if (distance > 0 && containerScale > 1e-6f)
            scale = inspect->ScaleToSpan(_modelSpan * viewWidth / containerScale);
    }
    model->transform()->SetLocalScale(glm::vec3(scale));
}

// The coroutines are started only on an active, enabled panel; otherwise the row is switched on
// directly.
void WinPanelController::StartRow(bool withWait) {
    if (!isActiveAndEnabled()) {
        engine::Debug::LogWarning("WinPanel: shown while hidden; the label row is laid out at once");
        if (_horiz) _horiz->enabled = true;
        return;
    }
    StartCoroutine(UpdateHoriz());
    // This runs alongside UpdateHoriz, so with the wait the row is enabled twice. The second time
    // changes nothing if it is still on.
    if (withWait) StartCoroutine(WaitAndShowRow());
}

engine::Coroutine WinPanelController::UpdateHoriz() {
    co_await engine::EndOfFrame{};
    if (_horiz) _horiz->enabled = true;
}

engine::Coroutine WinPanelController::WaitAndShowRow() {
    co_await engine::WaitForSeconds{kHorizWait};
    if (_horiz) _horiz->enabled = true;
}

void WinPanelController::SetBackButton(TypeBack typeBack) {
    if (!_backButton) return;
    // Each showing adds a listener, so the old ones go first; otherwise one press would run the
    // actions of earlier showings too.
    _backButton->onClick.RemoveAllListeners();
    if (typeBack == TypeBack::MarketItem) {
        _backButton->onClick.AddListener([this] {
            if (SoundContoller::instance) SoundContoller::instance->Click();
            if (Interstitial* inter = _inter.Get()) inter->TryShowInter();
            if (Navigation* hub = Navigation::Current()) hub->OpenMarketItemFromMarket();
        });
    } else {
        // The hub and the interstitial are looked up at the press, not now. The interstitial is
        // tried before the panel changes, and unlike the market branch no click sound is played
        // here.
        _backButton->onClick.AddListener([this] {
            if (Interstitial* inter = _inter.Get()) inter->TryShowInter();
            if (Navigation* hub = Navigation::Current()) hub->OpenInventoryPanel();
        });
    }
}

void WinPanelController::Close() {
    if (Navigation* hub = Navigation::Current()) hub->OpenInventoryPanel();
}

void WinPanelController::SetTexture(const Weapon& weapon) {
    if (!_mainWeaponMaterial) return;
    WeaponCustomization::SetWeaponTextures(*_mainWeaponMaterial, weapon);
    // Set after the weapon's textures, so this value is the one that remains on the material. The
    // material belongs to the panel, not to the model, so each weapon overwrites the last one's
    // settings.
    _mainWeaponMaterial->SetInt("_Metallic", 0);
}

void WinPanelController::DestroyModel() {
    if (engine::GameObject* model = _tempModel.Get()) {
        // Deactivated first so that the old model is out of sight even if its destruction takes
        // effect later.
        model->SetActive(false);
        engine::Destroy(model);
    }
    // With the reference emptied, a repeated call finds nothing and does no harm.
    _tempModel.Reset();
}

// Hiding the panel removes the model, so none is left on the stage under _mainContainer.
void WinPanelController::OnDisable() {
    DestroyModel();
}
