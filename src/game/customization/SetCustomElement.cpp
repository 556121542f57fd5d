/*
 * Turns an inventory entry into one movable sticker or charm on a weapon model. Init clears the
 * previous placement, looks the entry up in storage and then in the catalogue, and branches to the
 * sticker or the charm path. From then on Update reads the pointer: _init turns on dragging and
 * the landing check, while a live _charm turns on anchor presses. Both paths leave the placed
 * transform in Element, from which ElementLocalPosition answers.
 */
#include "game/customization/SetCustomElement.h"

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Decal.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "game/customization/BaseDecals.h"
#include "game/customization/CharmPosition.h"
#include "game/customization/EventSystemExtensions.h"
#include "game/customization/InspectTest.h"
#include "game/customization/LoadWeaponCustomization.h"
#include "game/data/CatalogueLookup.h"
#include "game/storage/Storage.h"

#include <string>

namespace WeaponCustomization {
namespace {

// Normal of the drag plane, so a sticker dragged on it keeps its world z.
const glm::vec3 kForward{0.0f, 0.0f, 1.0f};

// Asked before a press or a drag is acted on, so a blocked pointer moves neither a sticker nor a
// charm.
bool Blocked() {
    return Utils::EventSystemExtensions::CheckBlock(engine::EventSystem::current());
}

} // namespace

// The old state is cleared before the first early return, so a null model, an unknown storage id
// or an item id that is not a plain number leaves nothing to place and no hint showing.
void SetCustomElement::Init(engine::GameObject* weapon, int storageID) {
    ForgetAnchors();
    _init = false;
    Element.Reset();
    ShowHints(false, false);
    if (!weapon) return;
    const StorageItem* entry = nullptr;
    for (const StorageItem& item : Storage::GetStorage().storageItems)
        if (item.storageId == storageID) {
            entry = &item;
            break;
        }
    std::optional<int> id = entry ? ParseInt32(entry->itemId) : std::nullopt;
    const Weapon* record = id ? FindWeaponById(*id) : nullptr;
    if (!record) {
        engine::Debug::LogWarning("Placement: inventory entry " + std::to_string(storageID) +
                                  " is not a catalogue item; nothing is placed");
        return;
    }
    if (record->isSticker)
        StartSticker(weapon, *record);
    else if (record->isCharm)
        StartCharm(weapon, *record);
    else
        engine::Debug::LogWarning("Placement: " + record->weaponName + " is neither a sticker nor a charm");
}

void SetCustomElement::StartSticker(engine::GameObject* model, const Weapon& record) {
    engine::GameObject* sticker = engine::Resources::Instantiate(prefab, model);
    if (!sticker) {
        engine::Debug::LogError("Placement: the sticker template \"" + prefab.path + "\" makes nothing");
        return;
    }
    _element = sticker;
    model_ = model;
    // No real pose is all zeros, since its bottom right element is 1, so the first landing check
    // cannot be skipped as unchanged.
    stickerCheckedAt_ = glm::mat4(0.0f);
    if (auto* decals = sticker->GetComponent<BaseDecals>(); decals && decals->Marker())
        decals->Marker()->gameObject()->SetActive(true);
    selectedObject = sticker->transform();
    // Until a press hits the sticker, drags use this plane through its starting point and a zero
    // offset, which brings its centre under the pointer.
    dragPlane = engine::Plane(kForward, sticker->transform()->position());
    offset = glm::vec3(0.0f);
    if (decalMaterial) decalMaterial->SetMainTexture(record.albedo);
    Element = sticker->transform();
    _init = true;
    ShowHints(true, false);
    // Must follow ShowHints, which assumes the sticker is on the model and hides the off-model
    // hint; in the other order that would overwrite the result found here until the sticker moved.
    FollowStickerLanding();
}

void SetCustomElement::StartCharm(engine::GameObject* model, const Weapon& record) {
    engine::GameObject* charm = LoadWeaponCustomization::HangCharm(model, record);
    if (!charm) return;
    _charm = charm;
    if (auto* inspect = model->GetComponent<InspectTest>()) inspect->ToggleCharmPos(true);
    std::vector<CharmPosition*> anchors = gameObject()->GetComponentsInChildren<CharmPosition>();
    if (anchors.empty()) {
        engine::Debug::LogWarning("Placement: the model of this weapon has no charm anchor; " +
                                  record.weaponName + " cannot be hung on it");
        // Hidden first because destruction waits for the end of the frame. Element is still empty
        // and _charm is reset, so ElementLocalPosition returns false and Update ignores presses.
        charm->SetActive(false);
        engine::Destroy(charm);
        _charm.Reset();
        return;
    }
    charm->transform()->SetLocalPosition(anchors.front()->transform()->localPosition());
    Element = charm->transform();
    // Goes through SetCharmPos so that the first anchor gets the same drop and hidden point as one
    // the player presses.
    SetCharmPos(anchors.front(), anchors.front()->transform()->localPosition());
    for (CharmPosition* anchor : anchors) {
        anchor->OnObjectClicked.Subscribe(this,
                                          [this](CharmPosition* a, glm::vec3 at) { SetCharmPos(a, at); });
        anchors_.emplace_back(anchor);
    }
    // With a single anchor there is nothing to choose, so the hint stays hidden.
    ShowHints(false, anchors.size() > 1);
}

void SetCustomElement::SetCharmPos(CharmPosition* charmPosition, glm::vec3 pos) {
    engine::GameObject* charm = _charm.Get();
    if (!charm || !charmPosition) return;
    // An anchor at y 0.0100 puts the charm at y 0.0098.
    charm->transform()->SetLocalPosition({pos.x, pos.y - kCharmDrop, pos.z});
    // The anchor left behind shows its point again; pressing the current anchor a second time
    // skips this, and its point stays hidden.
    if (CharmPosition* previous = _charmPosition.Get(); previous && previous != charmPosition)
        previous->TogglePoint(true);
    charmPosition->TogglePoint(false);
    _charmPosition = charmPosition;
}

bool SetCustomElement::ElementLocalPosition(glm::vec3& position) const {
    engine::Transform* element = Element.Get();
    if (!element) return false;
    position = element->localPosition();
    return true;
}

// A charm placement leaves _init false and so counts as on the model; only a sticker can be off
// it.
bool SetCustomElement::ElementOnModel() const {
    return !_init || stickerOnModel_;
}

void SetCustomElement::Update() {
    if (_init) {
        Drag();
        FollowStickerLanding();
    }
    if (_charm) PressAnchor();
}

void SetCustomElement::FollowStickerLanding() {
    engine::GameObject* sticker = _element.Get();
    engine::GameObject* model = model_.Get();
    auto* decals = sticker ? sticker->GetComponent<BaseDecals>() : nullptr;
    engine::Decal* decal = decals ? decals->Decal() : nullptr;
    if (!decal || !model) return;
    // The model moves only with the sticker's parent, so the sticker's pose tells when to look again.
    glm::mat4 pose = sticker->transform()->localToWorldMatrix();
    // The meshes are walked only after a move; an unchanged pose keeps the earlier answer.
    if (pose == stickerCheckedAt_) return;
    stickerCheckedAt_ = pose;
    bool onModel = false;
    for (engine::MeshRenderer* surface : model->GetComponentsInChildren<engine::MeshRenderer>())
        if (decal->CentreMeets(*surface)) {
            onModel = true;
            break;
        }
    // Logged on a change only, so a sticker that starts on the model logs nothing.
    if (onModel != stickerOnModel_)
        engine::Debug::Log(onModel
                               ? "Placement: the sticker lies on the weapon"
                               : "Placement: the sticker lies off the weapon; it cannot be applied there");
    stickerOnModel_ = onModel;
    if (_stickerHint) _stickerHint->SetActive(onModel);
    if (_offModelHint) _offModelHint->SetActive(!onModel);
}

void SetCustomElement::Drag() {
    engine::Transform* selected = selectedObject.Get();
    if (!camera || !selected) return;
    glm::vec3 pointer = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(0) && !Blocked()) {
        engine::Ray ray = camera->ScreenPointToRay(pointer);
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(ray, hit) && hit.transform == selected) {
            dragPlane = engine::Plane(kForward, selected->position());
            float enter = 0.0f;
            dragPlane.Raycast(ray, enter); // a ray along the plane meets it at its origin
            // The gap between the sticker's centre and the grabbed spot. With the centre at x 0.30
            // and the ray meeting the plane at 0.32 it is -0.02, so a drag to 0.40 puts the centre
            // at 0.38 and the sticker does not jump when grabbed.
            offset = selected->position() - ray.GetPoint(enter);
        }
    }
    if (!engine::Input::GetMouseButton(0) || Blocked()) return;
    engine::Ray ray = camera->ScreenPointToRay(pointer);
    float enter = 0.0f;
    // A plane that the ray runs along, or that lies behind the ray's start, gives no usable point,
    // so the sticker stays where it is.
    if (!dragPlane.Raycast(ray, enter) || enter <= 0.0f) return;
    glm::vec3 at = ray.GetPoint(enter);
    glm::vec3 now = selected->position();
    selected->SetPosition({at.x + offset.x, at.y + offset.y, now.z});
}

// The engine has no press callback on 3D objects, so a press is cast through the view here and handed to
// the anchor it lands on.
void SetCustomElement::PressAnchor() {
    if (!camera || !engine::Input::GetMouseButtonDown(0) || Blocked()) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()), hit) ||
        !hit.transform)
        return;
    if (auto* anchor = hit.transform->gameObject()->GetComponent<CharmPosition>()) anchor->OnMouseDown();
}

// The subscriptions capture this object, so they must be gone before it is destroyed and before a
// new placement adds its own. Anchors that no longer exist are skipped.
void SetCustomElement::ForgetAnchors() {
    for (engine::Ref<CharmPosition>& anchor : anchors_)
        if (CharmPosition* a = anchor.Get()) a->OnObjectClicked.Unsubscribe(this);
    anchors_.clear();
    _charmPosition.Reset();
    _charm.Reset();
}

void SetCustomElement::ShowHints(bool sticker, bool charm) {
    if (_stickerHint) _stickerHint->SetActive(sticker);
    if (_charmHint) _charmHint->SetActive(charm);
    if (_offModelHint) _offModelHint->SetActive(false);
    stickerOnModel_ = true;
}

void SetCustomElement::OnDisable() {
    ShowHints(false, false); // the screen is closing; the next opening may be an inspection
}

void SetCustomElement::OnDestroy() {
    ForgetAnchors();
}

} // namespace WeaponCustomization
