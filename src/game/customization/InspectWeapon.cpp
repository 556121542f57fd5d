/*
 * Runs the inspect screen, which shows a catalogue weapon as a turnable model, or as a flat
 * picture when no model can be made, and can also place a sticker or charm on it. OpenPanel
 * switches the main camera off, fills the labels, builds the model, sets its camera, scales it
 * and, for placement, hands it to setCustomElement. Update then keeps the scale and the Apply
 * button current. Apply writes the placed element to the store and leaves through Close. OnDisable
 * removes the model and restores the main camera if the screen was hidden another way.
 */
#include "game/customization/InspectWeapon.h"
#include "game/common/LocalName.h"

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/AdQuiet.h"
#include "game/common/Navigation.h"
#include "game/customization/ICustomElementPlacement.h"
#include "game/customization/InspectTest.h"
#include "game/customization/LoadWeaponCustomization.h"
#include "game/customization/WeaponTextures.h"
#include "game/data/CatalogueLookup.h"
#include "game/storage/Storage.h"

#include <cmath>
#include <string>

namespace WeaponCustomization {
namespace {

void Show(engine::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}

const StorageItem* FindEntry(int storageId) {
    // The result points into the stored list itself, so it holds only until that list changes;
    // Apply depends on this.
    for (const StorageItem& item : Storage::GetStorage().storageItems)
        if (item.storageId == storageId) return &item;
    return nullptr;
}

// The picture of a record can stand in for its model: a model needs its base colour map to read as the skin.
bool HasUsableTextures(const Weapon& weapon) {
    return weapon.albedo && !engine::Resources::BakedFile(weapon.albedo.path, ".png").empty();
}

} // namespace

void InspectWeapon::Awake() {
    if (_applyButton) _applyButton->onClick.AddListener([this] { Apply(); });
    if (_backButton) _backButton->onClick.AddListener([this] { Close(); });
    PrefetchInspectPictures();
}

std::optional<int> InspectWeapon::ParseId(std::string_view id) {
    return ParseInt32(id);
}

// Only the pair of storage id 0 and custom item -1 is treated as no entry: (0, -1) gives false,
// while (7, -1) inspects entry 7 and (7, 9) places item 9 on it.
void InspectWeapon::OpenPanel(const Weapon& weapon, int weaponStorageId, int customItemStorageId) {
    // Placement always works on a real entry; in inspection the hub's storage id 0 names no entry.
    OpenPanel(weapon, weaponStorageId, customItemStorageId,
              customItemStorageId != -1 || weaponStorageId != 0);
}

void InspectWeapon::OpenPanel(const Weapon& weapon, int weaponStorageId, int customItemStorageId,
                              bool inventoryEntry) {
    if (engine::GameObject* camera = mainCamera.Get()) camera->SetActive(false);
    _weaponStorageId = weaponStorageId;
    _customItemStorageId = customItemStorageId;
    OnPanelOpen.Raise(true);

    // The row's layout stays off while the labels below get their new texts; WaitAndShowRow turns
    // it on again after kHorizWait seconds.
    if (_horiz) _horiz->enabled = false;
    Show(_collectionImage, true);
    Show(_collectionText, true);
    if (const Collection* collection = FindCollection(weapon.collectionId)) {
        if (_collectionImage) _collectionImage->sprite = collection->collectionLogoSprite;
        if (_bgImage) _bgImage->sprite = collection->collectionBgSprite;
        if (_collectionText) _collectionText->text = CollectionName(*collection);
    }
    if (const Rarity* tier = DisplayTier(weapon)) {
        if (_weaponText)
            _weaponText->text =
                (weapon.isStatTrack ? StatTrakPrefix(kStatTrakColour) : "") + WeaponName(weapon);
        if (_rarityText) _rarityText->text = TierName(*tier);
        if (_gradBg) _gradBg->sprite = tier->bgSprite;
    }

    // Clears the model of an earlier opening before anything new is made. This also drops
    // fitsModel_, so the picture paths below leave nothing for Update to rescale.
    DestroyModel();
    showsCustomisation_ = false;
    if (!weapon.prefab) {
        ShowPicture(weapon);
        Show(_applyButton, false); // nothing to place a sticker or charm on
    } else if (!ShowModel(weapon)) {
        // ShowModel has already logged the reason and left _tempModel empty, so the screen falls
        // back to the same state as for a weapon without a prefab.
        ShowPicture(weapon);
        Show(_applyButton, false);
    } else {
        if (_weaponImage) _weaponImage->gameObject()->SetActive(false);
        engine::GameObject* model = _tempModel.Get();
        // The order of the two tests matters: OwnsEntry logs a warning when it fails, so it is
        // asked only when the caller claims a real entry.
        if (inventoryEntry && OwnsEntry(weapon, weaponStorageId)) {
            showsCustomisation_ = true;
            if (loadWeaponCustomization) loadWeaponCustomization->InitCustomElement(model, weaponStorageId);
        }
        SetTexture(weapon);
        auto* inspect = model->GetComponent<InspectTest>();
        if (engine::GameObject* camera = InspectCamera.Get()) {
            glm::vec3 at = camera->transform()->localPosition();
            // The model's size factor sets the camera's depth, so a factor of 1.5 gives z = 0.5; x
            // and y keep their current values. A charm overrides all three with a fixed close
            // view.
            if (inspect) at.z = inspect->_scaleModificator - 1.0f;
            if (weapon.isCharm) at = {0.0f, -0.06f, 0.8f};
            camera->transform()->SetLocalPosition(at);
        }
        // Must follow the camera move, because FitModel reads the camera's local z as the viewing
        // distance. Charms keep the scale they were made with.
        fitsModel_ = inspect && !weapon.isCharm;
        FitModel();
        // A custom item id of -1 means plain inspection, so there is nothing to apply. Otherwise
        // placement starts here, after the fit, on a model that already has its final scale.
        if (customItemStorageId == -1) {
            Show(_applyButton, false);
        } else {
            if (setCustomElement)
                setCustomElement->Init(model, customItemStorageId);
            else
                engine::Debug::LogWarning("InspectWeapon: no placement is set up, so nothing can be placed");
            Show(_applyButton, true);
            // InspectTest turns the model on every drag, which would move it under the sticker or
            // charm being positioned.
            if (inspect) inspect->SetEnabled(false);
        }
        if (inspect && inspect->statTrackObject) inspect->statTrackObject->SetActive(weapon.isStatTrack);
    }

    // The delayed row needs a coroutine, which runs only on an active object; a hidden panel gets
    // its row back immediately instead of never.
    if (isActiveAndEnabled()) {
        StartCoroutine(WaitAndShowRow());
    } else {
        engine::Debug::LogWarning("InspectWeapon: opened while hidden; the label row is laid out at once");
        if (_horiz) _horiz->enabled = true;
    }
}

// Returns true only once _tempModel holds a new model under the container. On false nothing has
// been created and the caller shows the picture.
bool InspectWeapon::ShowModel(const Weapon& weapon) {
    if (!HasUsableTextures(weapon)) {
        engine::Debug::LogWarning("InspectWeapon: " + weapon.weaponName +
                                  " has no base colour map; its picture is shown instead of its model");
        return false;
    }
    engine::GameObject* container = _mainContainer ? _mainContainer->gameObject() : nullptr;
    engine::GameObject* model =
        container ? engine::Resources::Instantiate(weapon.prefab, container) : nullptr;
    if (!model) {
        engine::Debug::LogWarning("InspectWeapon: the model \"" + weapon.prefab.path + "\" of " +
                                  weapon.weaponName + " cannot be made; its picture is shown instead");
        return false;
    }
    _tempModel = model;
    return true;
}

void InspectWeapon::ShowPicture(const Weapon& weapon) {
    if (!_weaponImage) return;
    _weaponImage->sprite = weapon.sprite;
    // The image is switched off when the record has no sprite, so an empty image or the previous
    // weapon's picture is not left on view.
    _weaponImage->gameObject()->SetActive(static_cast<bool>(weapon.sprite));
    if (!weapon.sprite)
        engine::Debug::LogWarning("InspectWeapon: " + weapon.weaponName + " has no picture either");
}

// The id alone is not enough: the entry must be a weapon and hold this same catalogue item, or
// another weapon's stickers would be drawn on the model. Entries store the item id as text, so
// weapon 12 is compared as "12".
bool InspectWeapon::OwnsEntry(const Weapon& weapon, int storageId) const {
    const StorageItem* entry = FindEntry(storageId);
    if (entry && entry->itemType == ItemType::Weapon && entry->itemId == std::to_string(weapon.id))
        return true;
    engine::Debug::LogWarning("InspectWeapon: storage id " + std::to_string(storageId) +
                              " is not an inventory " + "entry of " + weapon.weaponName +
                              "; it is shown without customisation");
    return false;
}

engine::Coroutine InspectWeapon::WaitAndShowRow() {
    // Tells OnDisable that the row is still off, since hiding the screen stops this wait before
    // its last line can run.
    rowPending_ = true;
    co_await engine::WaitForSeconds{kHorizWait};
    rowPending_ = false;
    if (_horiz) _horiz->enabled = true;
}

void InspectWeapon::SetTexture(const Weapon& weapon) {
    if (_mainWeaponMaterial) SetWeaponTextures(*_mainWeaponMaterial, weapon);
}

// Each check comes before the first write, so a refusal leaves the store as it was and the panel
// open for another try.
void InspectWeapon::Apply() {
    const StorageItem* element = FindEntry(_customItemStorageId);
    const StorageItem* weaponEntry = FindEntry(_weaponStorageId);
    if (_customItemStorageId == -1 || !element || !weaponEntry) {
        engine::Debug::LogWarning("Apply: the sticker or charm (" + std::to_string(_customItemStorageId) +
                                  ") or the weapon (" + std::to_string(_weaponStorageId) +
                                  ") is not in the inventory; nothing is applied");
        return;
    }
    std::optional<int> id = ParseId(element->itemId);
    const Weapon* record = id ? FindWeaponById(*id) : nullptr;
    glm::vec3 position{0.0f};
    if (!record) {
        engine::Debug::LogWarning("Apply: the item \"" + element->itemId + "\" is not in the catalogue");
        return;
    }
    if (!setCustomElement || !setCustomElement->ElementLocalPosition(position)) {
        engine::Debug::LogWarning("Apply: nothing has been placed yet");
        return;
    }
    if (!setCustomElement->ElementOnModel()) {
        engine::Debug::LogWarning("Apply: the sticker lies off the weapon; nothing is applied");
        return;
    }
    // Copied before the batch because weaponEntry points into the stored list, which RemoveItem
    // below changes. The text is still needed afterwards for the marker's key, such as "7/12" for
    // entry 7 holding item 12.
    const std::string weaponItemId = weaponEntry->itemId;
    {
        // The new element, the sticker or charm leaving the inventory and the weapon's fresh new-item marker
        // reach the store in one commit: all of it or none of it.
        Storage::Batch batch;
        Storage::AddCustom(_weaponStorageId).CustomElementData.push_back({record->id, position});
        Storage::RemoveItem(_customItemStorageId);
        engine::PlayerPrefs::DeleteKey(std::to_string(_weaponStorageId) + "/" + weaponItemId);
        Storage::Save();
    }
    // The batch's scope has ended here, so the inventory opened below is built from a store that
    // has the new element and no longer has the used item.
    AdQuiet::Hold();
    Close();
    if (Navigation* hub = Navigation::Current()) {
        hub->CloseCustomWeapon();
        hub->OpenInventoryPanel();
        hub->SortInventoryPanel();
    }
}

// The size factor places the camera by the model's length; the base size then makes every weapon span the
// same share of the view, neither a speck nor cut at the edges.
void InspectWeapon::FitModel() {
    engine::GameObject* model = _tempModel.Get();
    engine::GameObject* camera = InspectCamera.Get();
    auto* inspect = model ? model->GetComponent<InspectTest>() : nullptr;
    auto* lens = camera ? camera->GetComponent<engine::Camera>() : nullptr;
    const glm::vec2 canvas = engine::Canvas::size();
    // Noted before the early return, so that Update does not call again every frame for a canvas
    // size that was already handled.
    fittedFor_ = canvas;
    const float distance = camera ? camera->transform()->localPosition().z : 0.0f;
    if (!fitsModel_ || !inspect || !lens || distance <= 0) return;
    // A view wider than the portrait reference keeps the model at its portrait size, unless the labels'
    // column leaves it a wider part of its own.
    float aspect =
        std::min(lens->aspect(), engine::CanvasScaler::kReference.x / engine::CanvasScaler::kReference.y);
    // Applies to landscape canvases only. With a 1600 by 900 canvas and a 700 wide column, the
    // model's part is 900 / 900 = 1.0; max keeps the portrait aspect when the column leaves less
    // than that.
    if (_wideColumn > 0 && canvas.x > canvas.y && canvas.y > 0)
        aspect = std::max(aspect, (canvas.x - _wideColumn) / canvas.y);
    // The width the camera sees at the model's distance. At distance 0.5, a 60 degree field of
    // view and aspect 0.5, the height is 2 * 0.5 * tan(30) = 0.577 and the width 0.289. The model
    // is then scaled to span _modelSpan of that width.
    float viewWidth = 2.0f * distance * std::tan(glm::radians(lens->fieldOfView / 2.0f)) * aspect;
    model->transform()->SetLocalScale(glm::vec3(inspect->ScaleToSpan(_modelSpan * viewWidth)));
}

void InspectWeapon::Update() {
    // Refits when the canvas changes size while the screen is open, as when the device is turned.
    if (fitsModel_ && engine::Canvas::size() != fittedFor_) FitModel();
    // A sticker dragged off the weapon would be saved where nothing shows it, so Apply waits until it is
    // back.
    if (_applyButton && setCustomElement && _applyButton->gameObject()->activeSelf())
        if (bool offered = setCustomElement->ElementOnModel(); offered != _applyButton->interactable())
            _applyButton->SetInteractable(offered);
}

void InspectWeapon::Close() {
    // The camera comes back on before the object is deactivated; OnDisable runs from that last
    // call and would otherwise log that the screen was hidden without Close.
    if (engine::GameObject* camera = mainCamera.Get()) camera->SetActive(true);
    OnPanelOpen.Raise(false);
    engine::Debug::Log("Close");
    gameObject()->SetActive(false);
}

void InspectWeapon::DestroyModel() {
    // Cleared together with the model so that Update stops fitting. With no model present the rest
    // does nothing harmful, which lets both OpenPanel and OnDisable call this freely.
    fitsModel_ = false;
    if (engine::GameObject* model = _tempModel.Get()) {
        model->SetActive(false); // gone from view at once; removed at the end of the frame
        engine::Destroy(model);
    }
    _tempModel.Reset();
}

void InspectWeapon::OnDisable() {
    DestroyModel();
    if (rowPending_) {
        // The wait stops with the screen; the row is switched back on all the same.
        rowPending_ = false;
        if (_horiz) _horiz->enabled = true;
    }
    engine::GameObject* camera = mainCamera.Get();
    if (camera && !camera->activeSelf()) {
        // Hidden without Close: the rest of the game would stay invisible and untouchable.
        engine::Debug::LogWarning("InspectWeapon: hidden without Close; the main camera is switched back on");
        camera->SetActive(true);
    }
}

} // namespace WeaponCustomization
