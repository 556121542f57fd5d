/*
 * Shows one drop on a result screen and carries out the ways on from it. Show stores the drop,
 * sets which controls are visible and starts the colour sweep; Hide clears the drop and gives the
 * back caption its usual key again. Enabling and disabling the component both run Hide, so Show
 * has to come after the screen is enabled. Sell and OpenAnother leave through Keep first and then
 * ask the hub for the next screen, so they take what they need from the fields beforehand.
 */
#include "game/opening/DropResult.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/Locale.h"
#include "game/common/Navigation.h"
#include "game/common/NumberFormat.h"
#include "game/common/SoundContoller.h"
#include "game/data/Rarity.h"
#include "game/data/Weapon.h"
#include "game/opening/CaseOpenController.h"
#include "game/storage/Storage.h"

#include <algorithm>

namespace {

// Skin creation takes ten fragments of one kind each time.
constexpr std::size_t kFragmentsPerCreation = 10;

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

template <typename T> void SetShown(const engine::Ref<T>& component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

} // namespace

void DropResult::Awake() {
    if (_keepButton) _keepButton->onClick.AddListener([this] { Keep(); });
    if (_sellButton) _sellButton->onClick.AddListener([this] { Sell(); });
    if (_openAnotherButton) _openAnotherButton->onClick.AddListener([this] { OpenAnother(); });
}

void DropResult::OnEnable() {
    // A screen opened for anything but a drop shows none of it; a drop's Show follows the opening.
    Hide();
}

void DropResult::OnDisable() {
    Hide();
}

std::string DropResult::ValueText(float value) {
    return NumberFormat::Format(value, "0.00");
}

std::vector<int> DropResult::NextEntries(const Source& from) {
    std::vector<int> ids;
    const auto& items = Storage::GetStorage().storageItems;
    switch (from.type) {
    case SimulatorType::Case:
    case SimulatorType::Box: {
        const ItemType type = from.type == SimulatorType::Case ? ItemType::Case : ItemType::Box;
        for (const StorageItem& e : items)
            if (e.itemType == type && e.itemId == from.containerId) return {e.storageId};
        return {};
    }
    // Gifts are interchangeable here: containerId is ignored and the first gift entry in storage
    // is used.
    case SimulatorType::Gift:
        for (const StorageItem& e : items)
            if (e.itemType == ItemType::Gift) return {e.storageId};
        return {};
    case SimulatorType::Fragment:
        for (const StorageItem& e : items)
            if (e.itemType == ItemType::Fragment && e.itemId == from.containerId) ids.push_back(e.storageId);
        // A creation needs a full set: 9 matching entries give an empty list, while 12 give the
        // first ten in storage order.
        if (ids.size() < kFragmentsPerCreation) return {};
        ids.resize(kFragmentsPerCreation);
        return ids;
    }
    return {};
}

int DropResult::NewestEntry(ItemType type, const std::string& itemId) {
    int newest = -1;
    // The highest storage id counts as the newest, wherever the entry stands in the list.
    for (const StorageItem& e : Storage::GetStorage().storageItems)
        if (e.itemType == type && e.itemId == itemId) newest = std::max(newest, e.storageId);
    return newest;
}

bool DropResult::Sellable() const {
    // A price of -1 marks a weapon that cannot be sold; a drop without a weapon is not sellable
    // either.
    return weapon_ && weapon_->price != -1.0f;
}

void DropResult::Show(const Weapon* weapon, const Rarity* tier, int storageId, std::optional<Source> from) {
    weapon_ = weapon;
    tier_ = tier;
    storageId_ = storageId;
    from_ = std::move(from);
    shown_ = true;
    SetShown(_bar, true);
    SetShown(_valueRow, Sellable());
    SetShown(_sellButton, Sellable());
    if (_valueText && weapon_) _valueText->text = ValueText(weapon_->price);
    // Storage is searched at this moment, so the button reflects what is left after the opening
    // that gave this drop.
    SetShown(_openAnotherButton, from_ && !NextEntries(*from_).empty());
    SetCaption("result.keep");
    if (_reveal) {
        engine::Color colour = tier ? tier->chanceColor : engine::Color::white();
        colour.a = kRevealAlpha;
        _reveal->color = colour;
        _reveal->SetFillAmount(0.0f);
        // Without a tier the overlay is hidden, so the white fallback colour is not seen and no
        // sweep starts.
        _reveal->gameObject()->SetActive(tier != nullptr);
        if (tier && isActiveAndEnabled()) StartCoroutine(Sweep());
    }
}

void DropResult::Hide() {
    shown_ = false;
    weapon_ = nullptr;
    tier_ = nullptr;
    from_.reset();
    SetShown(_bar, false);
    SetShown(_reveal, false);
    SetCaption(_backKey);
}

void DropResult::SetCaption(const std::string& key) {
    LocalizedText* caption = _backCaption.Get();
    // An empty or unchanged key does nothing, so a repeated Hide causes no extra Refresh.
    if (!caption || key.empty() || caption->_key == key) return;
    caption->_key = key;
    caption->Refresh();
}

engine::Coroutine DropResult::Sweep() {
    if (SoundContoller::instance) SoundContoller::instance->Case();
    float elapsed = 0.0f;
    while (elapsed < kRevealSeconds) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime;
        // After 0.3 of the 0.6 seconds the fill is 0.5; the min keeps a long last frame from
        // passing 1.
        if (_reveal) _reveal->SetFillAmount(std::min(1.0f, elapsed / kRevealSeconds));
    }
    if (SoundContoller::instance) SoundContoller::instance->Click();
    for (float faded = 0.0f; faded < kFadeSeconds;) {
        co_await engine::NextFrame{};
        faded += engine::Time::deltaTime;
        // A fade 0.25 seconds old gives 0.85 * 0.5 = 0.425; the max stops a late frame from making
        // the alpha negative.
        if (_reveal) _reveal->color.a = kRevealAlpha * std::max(0.0f, 1.0f - faded / kFadeSeconds);
    }
    SetShown(_reveal, false);
}

void DropResult::Keep() {
    if (engine::Button* back = _backButton.Get()) back->onClick.Invoke();
}

void DropResult::Sell() {
    if (!Sellable()) return;
    // Read everything before Keep: once the screen is disabled, Hide nulls weapon_ and tier_. The
    // reference binds to the weapon record itself, so clearing the pointer does not affect it.
    const Weapon& weapon = *weapon_;
    const int storageId = storageId_;
    engine::Sprite band = tier_ ? tier_->gradientSprite : engine::Sprite{};
    Keep(); // leaves the screen as its back does, onto the inventory that holds the confirmation
    if (Navigation* hub = Navigation::Current()) hub->OpenSellConfirmation(weapon, storageId, band);
}

void DropResult::OpenAnother() {
    if (!from_) return;
    // A copy, because Hide resets from_ when the screen goes away.
    const Source from = *from_;
    std::vector<int> entries = NextEntries(from);
    // Tested before Keep, so with nothing left to open the player stays on this screen.
    if (entries.empty()) {
        engine::Debug::LogWarning("DropResult: no other " + from.containerId + " is owned; nothing opens");
        return;
    }
    Keep();
    Navigation* hub = Navigation::Current();
    if (!hub) return;
    hub->OpenCasePanel(from.type, from.type == SimulatorType::Gift ? "" : from.containerId, entries);
    if (CaseOpenController* opening = _opening.Get()) opening->OpenCase();
}
