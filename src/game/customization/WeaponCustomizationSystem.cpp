#include "game/customization/WeaponCustomizationSystem.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/customization/CustomItem.h"
#include "game/customization/CustomizationRules.h"
#include "game/customization/InspectWeapon.h"
#include "game/data/CatalogueLookup.h"
#include "game/ui/PanelController.h"
#include "game/ui/SoundContoller.h"

#include <string>

namespace WeaponCustomization {

void WeaponCustomizationSystem::Awake() {
    // Listens for the whole life of the screen, hidden or not, so the list never misses a close.
    InspectWeapon::OnPanelOpen.Subscribe(this, [this](bool open) { PanelOpen(open); });
}

void WeaponCustomizationSystem::OnDestroy() {
    InspectWeapon::OnPanelOpen.Unsubscribe(this);
}

void WeaponCustomizationSystem::Init(int storageId, const Weapon& weapon) {
    _customItemStorageId = storageId;
    _customWeapon = weapon;
    if (_customWeaponImage) _customWeaponImage->sprite = weapon.sprite;
    if (_customWeaponName) _customWeaponName->text = weapon.weaponName;
    GenerateWeapon();
}

void WeaponCustomizationSystem::GenerateWeapon() {
    for (engine::Ref<CustomItem>& tile : _customItem)
        if (CustomItem* t = tile.Get()) {
            t->gameObject()->SetActive(false); // out of the list at once; removed at the end of the frame
            engine::Destroy(t->gameObject());
        }
    _customItem.clear();
    if (!_content) return;
    for (const StorageItem& entry : OfferedWeapons(_customWeapon)) {
        engine::GameObject* made = engine::Resources::Instantiate(kItemTemplate, _content->gameObject());
        auto* tile = made ? made->GetComponent<CustomItem>() : nullptr;
        if (!tile) {
            engine::Debug::LogError("The customisation tile template \"" + std::string(kItemTemplate) +
                                    "\" makes no tile; the list stays empty");
            if (made) engine::Destroy(made);
            return;
        }
        _customItem.emplace_back(tile);
        tile->Init(entry);
        tile->OnItemSelected.Subscribe(this, [this](StorageItem item) { OpenCustomMenu(item); });
    }
}

void WeaponCustomizationSystem::OpenCustomMenu(const StorageItem& storageItem) {
    engine::Debug::Log("Open menu item" + std::to_string(storageItem.storageId));
    const Weapon* record = FindWeapon(storageItem.itemId);
    if (!record) {
        engine::Debug::LogWarning("The weapon \"" + storageItem.itemId +
                                  "\" is not in the catalogue; it cannot be decorated");
        return;
    }
    if (!InspectWeapon) {
        engine::Debug::LogError("The customisation screen has no inspect screen to place the item on");
        return;
    }
    InspectWeapon->gameObject()->SetActive(true);
    InspectWeapon->OpenPanel(*record, storageItem.storageId, _customItemStorageId);
}

void WeaponCustomizationSystem::PanelOpen(bool open) {
    inspectOpen_ = open;
    if (_raycaster) _raycaster->blocksRaycasts = !open;
}

void WeaponCustomizationSystem::Close() {
    if (SoundContoller::instance) SoundContoller::instance->Click();
    if (PanelController::instance)
        PanelController::instance->CloseCustomWeapon();
    else
        gameObject()->SetActive(false);
}

void WeaponCustomizationSystem::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    // The placement lies over this list: Escape leaves it first, as its back button does.
    if (inspectOpen_ && InspectWeapon && InspectWeapon->isActiveAndEnabled())
        InspectWeapon->Close();
    else
        Close();
}

} // namespace WeaponCustomization
