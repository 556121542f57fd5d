#include "game/inventory/InventoryHandler.h"
#include "game/common/Counter.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/common/NumberFormat.h"
#include "game/data/DataBaseHandler.h"
#include "game/inventory/Item.h"
#include "game/progression/BattlePassCore.h"
#include "game/storage/Storage.h"
#include "game/ui/LanguageContoller.h"
#include "game/ui/PanelController.h"
#include "game/ui/SoundContoller.h"

#include <algorithm>

using engine::Debug;

namespace {

const engine::Color kCaptionOff{0.5f, 0.5f, 0.5f, 1.0f};
const engine::Color kCaptionOn{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kCommission = 1.2f;

void SetColor(const engine::Ref<engine::Text>& text, const engine::Color& color) {
    if (text) text->color = color;
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetTurn(const engine::Ref<engine::GameObject>& arrow, float degrees) {
    if (arrow) arrow->transform()->SetLocalEulerAngles({0, 0, degrees});
}

void IncrementCounter(const std::string& key) { CountUpPref(key); }

// The kind (0 to 5) of a fragment entry's item id, or -1 for an id outside "798" to "803".
int FragmentKind(const std::string& itemId) {
    static const std::array<std::string, InventoryHandler::kFragmentKinds> ids = [] {
        std::array<std::string, InventoryHandler::kFragmentKinds> out;
        for (int k = 0; k < InventoryHandler::kFragmentKinds; ++k)
            out[static_cast<std::size_t>(k)] = std::to_string(InventoryHandler::kFirstFragmentId + k);
        return out;
    }();
    for (std::size_t k = 0; k < ids.size(); ++k)
        if (itemId == ids[k]) return static_cast<int>(k);
    return -1;
}

bool HasEntry(int storageId) {
    const auto& items = Storage::GetStorage().storageItems;
    return std::any_of(items.begin(), items.end(),
                       [&](const StorageItem& e) { return e.storageId == storageId; });
}

} // namespace

void InventoryHandler::OnEnable() {
    // FIXME: ask the battle-pass reward giver for unlocked rewards once the reward track is built.
    GenerateObjects();
    SetShown(_rarityArrow, false);
    SetShown(_priceArrow, false);
    SetColor(_rarityText, kCaptionOff);
    SetColor(_priceText, kCaptionOff);
    _isRarityUp = false;
    _isPriceUp = false;
    UpdateText();
}

void InventoryHandler::OnDisable() {
    DestoyObjects();
}

Item* InventoryHandler::CreateTile(const StorageItem& entry) {
    engine::GameObject* tile =
        engine::Resources::Instantiate(kItemTemplate, _content ? _content->gameObject() : nullptr);
    Item* item = tile ? tile->GetComponent<Item>() : nullptr;
    if (!item) {
        if (tile) {
            Debug::LogError(std::string("The template \"") + kItemTemplate +
                            "\" carries no Item; no tile is shown");
            engine::Destroy(tile);
        }
        return nullptr;
    }
    item->Init(entry, this);
    _items.emplace_back(item);
    item->OnItemSelected.Subscribe(this, [this](Item* selected) { SelectedItem(selected); });
    return item;
}

const CustomData* InventoryHandler::CustomOf(int storageId) const {
    auto it = customs_.find(storageId);
    return it == customs_.end() ? nullptr : it->second;
}

void InventoryHandler::GenerateObjects() {
    const auto& entries = Storage::GetStorage().storageItems;
    _items.reserve(entries.size());
    customs_.clear();
    for (const CustomData& d : Storage::GetCustomStorage().CustomDataItem)
        customs_.emplace(d.StorageId, &d);
    filling_ = true;
    // Newest first: the walk runs from the last entry to the first.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const StorageItem& entry = *it;
        if (entry.itemType != ItemType::Fragment) {
            CreateTile(entry);
            continue;
        }
        int kind = FragmentKind(entry.itemId);
        if (kind < 0) continue;
        auto k = static_cast<std::size_t>(kind);
        if (_fragmentCounts[k]++ == 0) _fragments[k] = CreateTile(entry);
        if (Item* tile = _fragments[k].Get()) tile->AddFragment(entry.storageId);
    }
    filling_ = false;
    customs_.clear();
}

void InventoryHandler::DestoyObjects() {
    // Last first: each tile then leaves the end of its parent's list.
    for (auto it = _items.rbegin(); it != _items.rend(); ++it)
        if (Item* item = it->Get()) engine::Destroy(item->gameObject());
    _fragmentCounts.fill(0);
    _items.clear();
}

void InventoryHandler::UpdateText() {
    if (!_countOfItems) return;
    bool russian = LanguageContoller::CurrentLanguage() == SystemLanguage::Russian;
    _countOfItems->text =
        std::string(russian ? "<color=#808080>Предметов: </color>" : "<color=#808080>Items: </color>") +
        std::to_string(_items.size());
}

void InventoryHandler::SelectedItem(Item* item) {
    if (Item* open = _selectedItem.Get()) {
        open->CloseMenu();
        _selectedItem = nullptr;
        if (scrollRect) scrollRect->vertical = true;
        return;
    }
    if (scrollRect) scrollRect->vertical = false;
    _selectedItem = item;
    if (item) item->OpenMenu();
}

void InventoryHandler::SellItem(const Weapon& weapon, Item* item, const engine::Sprite& gradSprite,
                                float customPrices) {
    if (!_sellButton) return;
    _sellButton->onClick.RemoveAllListeners();
    if (_weaponSprite)
        _weaponSprite->overrideSprite = weapon.previewSprite ? weapon.previewSprite : weapon.sprite;
    if (_weaponName) _weaponName->text = weapon.weaponName;
    if (_gradSprite) {
        _gradSprite->gameObject()->SetActive(static_cast<bool>(gradSprite));
        if (gradSprite) _gradSprite->overrideSprite = gradSprite;
    }
    float value = weapon.price + customPrices;
    if (_priceNoCommission) _priceNoCommission->text = NumberFormat::Format(value * kCommission, "#.#");
    if (_priceWithCommission) _priceWithCommission->text = NumberFormat::ToText(value);
    SetShown(_sellPanel, true);

    int storageId = item ? item->StorageId() : -1;
    engine::Ref<Item> tile(item);
    _sellButton->onClick.AddListener([this, value, storageId, tile] {
        SetShown(_sellPanel, false);
        if (!HasEntry(storageId)) {
            Debug::LogWarning("Inventory entry " + std::to_string(storageId) +
                              " is gone before its sale was confirmed; nothing is sold or paid");
            return;
        }
        {
            // The payment and the removal reach the store together.
            Storage::Batch batch;
            Storage::AddMoney(value);
            if (Item* live = tile.Get()) {
                RemoveItem(live);
            } else {
                IncrementCounter(BattlePassCore::DailySellTag());
                IncrementCounter(BattlePassCore::SellTag());
                Storage::RemoveItem(storageId);
                if (PanelController::instance) PanelController::instance->OpenInventoryPanel();
            }
        }
        if (SoundContoller::instance) {
            SoundContoller::instance->Click();
            SoundContoller::instance->Coins();
        }
    });
}

void InventoryHandler::RemoveItem(Item* item) {
    if (!item) return;
    {
        Storage::Batch batch;
        IncrementCounter(BattlePassCore::DailySellTag());
        IncrementCounter(BattlePassCore::SellTag());
        Storage::RemoveItem(item->StorageId());
    }
    std::erase_if(_items, [item](const engine::Ref<Item>& r) { return r.Get() == item; });
    engine::Destroy(item->gameObject());
    UpdateText();
    if (PanelController::instance) PanelController::instance->OpenInventoryPanel();
}

std::vector<Item*> InventoryHandler::LiveItems() const {
    std::vector<Item*> out;
    out.reserve(_items.size());
    for (const auto& r : _items)
        if (Item* i = r.Get()) out.push_back(i);
    return out;
}

void InventoryHandler::SetSiblindIndex(const std::vector<Item*>& items) {
    for (Item* item : items)
        item->gameObject()->SetAsFirstSibling();
}

void InventoryHandler::SortByRarity() {
    SetShown(_priceArrow, false);
    SetColor(_priceText, kCaptionOff);
    std::vector<Item*> all = LiveItems();
    std::vector<Item*> list;
    list.reserve(all.size());
    for (Item* i : all)
        if (i->_itemType != ItemType::Weapon) list.push_back(i);
    for (const Rarity& rarity : DataBaseHandler::RarityDatabase().rarities) {
        for (Item* i : all) {
            if (i->_itemType != ItemType::Weapon || !i->currentWeapon) continue;
            if (i->currentWeapon->rarityCaseId == rarity.chanceId ||
                i->currentWeapon->rarityBoxId == rarity.chanceId)
                list.push_back(i);
        }
    }
    SetShown(_rarityArrow, true);
    _isRarityUp = !_isRarityUp;
    SetColor(_rarityText, kCaptionOn);
    if (_isRarityUp) {
        SetTurn(_rarityArrow, 0);
    } else {
        SetTurn(_rarityArrow, 180);
        std::reverse(list.begin(), list.end());
    }
    SetSiblindIndex(list);
}

void InventoryHandler::SortByPrice() {
    SetShown(_rarityArrow, false);
    SetColor(_rarityText, kCaptionOff);
    SetColor(_priceText, kCaptionOn);
    std::vector<Item*> all = LiveItems();
    std::vector<Item*> list;
    for (Item* i : all)
        if (i->currentWeapon) list.push_back(i);
    std::sort(list.begin(), list.end(),
              [](const Item* a, const Item* b) { return a->currentWeapon->price < b->currentWeapon->price; });
    SetShown(_priceArrow, true);
    _isPriceUp = !_isPriceUp;
    if (_isPriceUp) {
        SetTurn(_priceArrow, 0);
    } else {
        SetTurn(_priceArrow, 180);
        std::reverse(list.begin(), list.end());
    }
    for (Item* i : all)
        if (!i->currentWeapon) list.push_back(i);
    SetSiblindIndex(list);
}

void InventoryHandler::SortByKeyPresence() {
    std::vector<Item*> list = LiveItems();
    std::stable_sort(list.begin(), list.end(), [](const Item* a, const Item* b) {
        auto shown = [](const Item* i) { return i->NewItem() && i->NewItem()->activeSelf(); };
        return !shown(a) && shown(b);
    });
    SetSiblindIndex(list);
}
