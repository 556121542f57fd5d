/*
 * Turns one inventory entry into a tile with its picture, name, price and badges, and runs the
 * menu of actions on it. Init sorts by the entry's kind and, beside filling in the tile, only
 * notes captions, flags and actions, because the menu does not exist yet. EnsureMenu builds the
 * menu when it is first needed and ApplyMenuPlan carries those notes over once, so Init has to run
 * before the first click. OpenMenu then shows what ItemRules allows at that moment, and CloseMenu
 * hides it again. The button handlers pass the work on to InventoryHandler, Navigation, ItemRules
 * or MarketStorage, mostly by storage id.
 */
#include "game/inventory/Item.h"
#include "game/common/LocalName.h"
#include "game/data/SimulatorType.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/Locale.h"
#include "game/common/Navigation.h"
#include "game/common/NumberFormat.h"
#include "game/common/SoundContoller.h"
#include "game/customization/UIPositionAdjuster.h"
#include "game/customization/WeaponTextures.h"
#include "game/data/CatalogueLookup.h"
#include "game/inventory/InventoryHandler.h"
#include "game/inventory/ItemParts.h"
#include "game/inventory/ItemRules.h"
#include "game/market/MarketStorage.h"
#include "game/storage/ItemLocks.h"
#include "game/storage/Storage.h"

#include <algorithm>

using engine::Debug;

namespace {

void PlayClick() {
    if (SoundContoller::instance) SoundContoller::instance->Click();
}

// An unset button is passed over, so callers need no check for a template without that button or
// for one ApplyMenuPlan has cleared.
void Show(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}

void SetImage(const engine::Ref<engine::Image>& image, const engine::Sprite& sprite) {
    if (image) image->overrideSprite = sprite;
}

// Walks the whole list and returns the first record with the id, or null when the entry has none.
// The pointer leads to the record itself and not to a copy, so it should not be kept across
// changes to the custom storage.
const CustomData* FindCustom(int storageId) {
    for (const CustomData& d : Storage::GetCustomStorage().CustomDataItem)
        if (d.StorageId == storageId) return &d;
    return nullptr;
}

// While the screen fills its grid it knows every record by storage id; otherwise the list is searched.
const CustomData* FindCustom(const InventoryHandler* handler, int storageId) {
    if (handler && handler->IsFilling()) return handler->CustomOf(storageId);
    return FindCustom(storageId);
}

} // namespace

engine::GameObject* Item::NewItem() const {
    return _newItem.Get();
}

// Returns a reference, so the empty sprite for a tile without a rarity is static: a local one
// would be gone before the caller could read it.
const engine::Sprite& Item::Gradient() const {
    static const engine::Sprite none;
    return _rarity ? _rarity->gradientSprite : none;
}

// Both ids are part of the key: storage id 12 with item "345" gives "12/345". A mark left for one
// item therefore does not count for a different item under the same storage id.
std::string Item::NewItemKey(int storageId, const std::string& itemId) {
    return std::to_string(storageId) + "/" + itemId;
}

// The tile itself is the key of the subscription, which is how OnDisable finds it again. Without
// that removal the lambda would keep a pointer to a tile that may be gone.
void Item::OnEnable() {
    onClick.Subscribe(this, [this](int id) { Click(id); });
}

void Item::OnDisable() {
    onClick.Unsubscribe(this);
}

// Raises the storage id instead of calling Click directly; Click then drops any id that is not
// this tile's own.
void Item::OnPointerClick(const engine::PointerEventData&) {
    onClick.Raise(_storageId);
}

void Item::Click(int id) {
    if (id != _storageId) return;
    // The first click is what builds the menu. The selection below is raised even when no menu
    // could be made, so listeners still learn of the click.
    if (EnsureMenu()) _menuPanel->SetInspected(true);
    OnItemSelected.Raise(this);
}

// The handler and the storage id are set first because the kind functions below use them to find
// the custom record and to word their warnings. The item id and kind are stored after the switch,
// and the lock badge comes last since Locked reads both.
void Item::Init(const StorageItem& item, InventoryHandler* inventoryHandler) {
    _inventoryHandler = inventoryHandler;
    _storageId = item.storageId;

    std::string key = NewItemKey(item.storageId, item.itemId);
    // An entry met for the first time leaves the marker as the template has it and writes its key;
    // the next Init of the same entry finds the key and hides the marker. The marker is never
    // switched on here.
    if (engine::PlayerPrefs::HasKey(key)) {
        if (_newItem) _newItem->SetActive(false);
    } else {
        engine::PlayerPrefs::SetInt(key, 1);
    }

    // Price, stickers and charms start hidden, and the kind functions switch on just what the
    // entry has; a case, for example, ends up with no price.
    if (_priceText) _priceText->gameObject()->SetActive(false);
    for (auto& s : stickers)
        if (s) s->gameObject()->SetActive(false);
    for (auto& c : charms)
        if (c) c->gameObject()->SetActive(false);

    switch (item.itemType) {
    case ItemType::Weapon:
        InitAsWeapon(item.itemId);
        break;
    case ItemType::Case:
        InitAsCase(item.itemId);
        break;
    case ItemType::Box:
        InitAsBox(item.itemId);
        break;
    case ItemType::Gift:
        InitAsGift();
        break;
    case ItemType::Fragment:
        InitAsFragment(item.itemId);
        break;
    default:
        Debug::LogWarning("Inventory entry " + std::to_string(item.storageId) + " has the unknown kind " +
                          std::to_string(static_cast<int>(item.itemType)) + "; its tile stays empty");
        break;
    }
    itemID = item.itemId;
    _itemType = item.itemType;
    if (_lockBadge) _lockBadge->SetActive(Locked());
}

// Only weapon entries can count as locked. The answer depends on _itemType and itemID, so it means
// nothing before Init has set them.
bool Item::Locked() const {
    return _itemType == ItemType::Weapon && ItemLocks::IsLocked(_storageId, itemID);
}

// A nameless weapon takes a tier whose chance id contains "NAME1", which needs the full pass over
// the list; any other weapon stops at the first tier equal to its case or box rarity id. With no
// match, the gradient and _rarity stay as they were.
void Item::ResolveRarity(const Weapon& weapon) {
    const Rarity* taken = nullptr;
    for (const Rarity& r : DataBaseHandler::RarityDatabase().rarities) {
        if (weapon.isNameless) {
            if (r.chanceId.find("NAME1") != std::string::npos) taken = &r; // the last such tier stays
        } else if (r.chanceId == weapon.rarityCaseId || r.chanceId == weapon.rarityBoxId) {
            taken = &r;
            break;
        }
    }
    if (!taken) return;
    if (_gradImage) {
        _gradImage->gameObject()->SetActive(true);
        _gradImage->overrideSprite = taken->gradientSprite;
    }
    // Points into the rarity list instead of copying the tier; Gradient and OpenMenu read it
    // later, so the list has to outlive the tile.
    _rarity = taken;
}

// Shared by weapons and fragments. It keeps a pointer to the record it is given, so the caller
// must pass one that lives in the catalogue and not a temporary.
void Item::ApplyRecord(const Weapon& weapon) {
    currentWeapon = &weapon;
    ResolveRarity(weapon);
    SetImage(_spriteImage, weapon.previewSprite ? weapon.previewSprite : weapon.sprite);
    if (_nameText) _nameText->text = WeaponName(weapon);
    SetInspectText();
    // The badge is built only for a StatTrack record that has none yet. If the tile already has a
    // badge, the line after this block switches it on or off to suit the record.
    if (weapon.isStatTrack && !_statTrack) {
        if (engine::GameObject* badge = MakePart(_statTrackTemplate))
            _statTrack = badge->GetComponent<engine::Image>();
    }
    if (_statTrack) _statTrack->gameObject()->SetActive(weapon.isStatTrack);
}

void Item::InitAsWeapon(const std::string& id) {
    const Weapon* weapon = FindWeapon(id);
    if (!weapon) {
        Debug::LogWarning("Inventory entry " + std::to_string(_storageId) + " names the weapon \"" + id +
                          "\", which is not in the catalogue; its tile stays empty and the entry is kept");
        return;
    }
    ApplyRecord(*weapon);
    _inspectOpenAction = [this] { Inspect(); };
    ShowCustomThumbnails();

    // An item that cannot be sold gets no price and no sell, market or crafting button: the three
    // cleared flags make ApplyMenuPlan drop those buttons for good, whatever the plan in OpenMenu
    // says. Only its inspect action is left set.
    if (!ItemRules::IsSellable(*weapon)) {
        _inspectOneItem = true;
        _sellCleared = _marketCleared = _craftingCleared = true;
        return;
    }
    // The price covers the weapon together with the items applied to it. This has to come before
    // the label below, which prints the _sellPrice stored here.
    SetSellText(ItemRules::SalePrice(*weapon, GetPriceForCustom(DataBaseHandler::WeaponDatabase())));
    if (_priceText) {
        _priceText->text = "G " + NumberFormat::Format(_sellPrice, "0.##");
        _priceText->gameObject()->SetActive(true);
    }
    _sellAction = true;
    SetCustomText();
    _removeCustomAction = true;
    _marketAction = true;
    if (weapon->isSticker || weapon->isCharm)
        _craftingCleared = true;
    else
        _craftingAction = true;
}

// Stickers and charms fill their slots with separate counters, in record order: sticker A, charm
// B, sticker C go to stickers[0], charms[0] and stickers[1]. Elements beyond the last slot of
// their sort are not drawn.
void Item::ShowCustomThumbnails() {
    const CustomData* record = FindCustom(_inventoryHandler, _storageId);
    if (!record || record->CustomElementData.empty()) return;
    // The thumbnail part is made only for a tile that has something applied and no slots of its
    // own, so plain tiles do not pay for it. If it cannot be built, both lists stay empty and the
    // loop below draws nothing.
    if (stickers.empty() && charms.empty()) {
        if (engine::GameObject* part = MakePart(_customTemplate)) {
            if (auto* slots = part->GetComponent<ItemCustomSlots>()) {
                stickers = slots->stickers;
                charms = slots->charms;
            }
        }
    }
    std::size_t nextSticker = 0, nextCharm = 0;
    for (const CustomElementData& element : record->CustomElementData) {
        const Weapon* applied = FindWeaponById(element.itemId);
        if (!applied) {
            Debug::LogWarning("The weapon of inventory entry " + std::to_string(_storageId) +
                              " carries item " + std::to_string(element.itemId) +
                              ", which is not in the catalogue; it is not drawn");
            continue;
        }
        if (applied->isSticker && nextSticker < stickers.size()) {
            // The counter moves on even when the slot is unset, so a hole in the list costs one
            // picture and the next sticker still goes to the slot after it.
            if (auto& slot = stickers[nextSticker++]) {
                slot->gameObject()->SetActive(true);
                slot->overrideSprite = engine::SpriteAt(applied->albedo.path);
            }
        } else if (applied->isCharm && nextCharm < charms.size()) {
            if (auto& slot = charms[nextCharm++]) {
                slot->gameObject()->SetActive(true);
                slot->overrideSprite = applied->sprite;
            }
        }
    }
}

void Item::InitAsCase(const std::string& id) {
    const Case* found = FindCase(id);
    if (!found) {
        Debug::LogWarning("Inventory entry " + std::to_string(_storageId) + " names the case \"" + id +
                          "\", which is not in the catalogue; its tile stays empty and the entry is kept");
        return;
    }
    SetImage(_spriteImage, found->sprite);
    if (_nameText) _nameText->text = CaseName(*found);
    SetOpenText();
    _inspectOneItem = true;
    // The id is captured by value because the action runs at a later click, when the string behind
    // the reference may no longer exist.
    _inspectOpenAction = [this, id] { OpenContainer(static_cast<int>(SimulatorType::Case), id); };
}

void Item::InitAsBox(const std::string& id) {
    const Box* found = FindBox(id);
    if (!found) {
        Debug::LogWarning("Inventory entry " + std::to_string(_storageId) + " names the box \"" + id +
                          "\", which is not in the catalogue; its tile stays empty and the entry is kept");
        return;
    }
    SetImage(_spriteImage, found->sprite);
    if (_nameText) _nameText->text = BoxName(*found);
    SetOpenText();
    _inspectOneItem = true;
    _inspectOpenAction = [this, id] { OpenContainer(static_cast<int>(SimulatorType::Box), id); };
}

void Item::InitAsGift() {
    if (_gradImage) _gradImage->gameObject()->SetActive(false);
    SetImage(_spriteImage, _giftSprite);
    if (_nameText) _nameText->text = Tr("inventory.gift");
    SetOpenText();
    _inspectOneItem = true;
    _inspectOpenAction = [this] { OpenContainer(static_cast<int>(SimulatorType::Gift), ""); };
}

// The id must read as a number to match a catalogue record. The loop goes on after a match, so if
// several records share the id, the last one is what the tile shows.
void Item::InitAsFragment(const std::string& id) {
    bool found = false;
    if (std::optional<int> number = ParseId(id)) {
        for (const Weapon& w : DataBaseHandler::WeaponDatabase().weapons) {
            if (w.id != *number) continue;
            ApplyRecord(w);
            found = true;
        }
    }
    if (!found) {
        Debug::LogWarning("Inventory entry " + std::to_string(_storageId) + " is a fragment \"" + id +
                          "\" that the catalogue does not have; its tile stays empty");
        return;
    }
    _marketAction = true;
}

// Adds one fragment to the tile; the number shown is simply how many ids have been collected, so
// each fragment must be added once. With 9 the text reads 9/10 with only the 9 in white; from 10
// on it is all white and the fragment picture appears, and 23 fragments read 23/10.
void Item::AddFragment(int storageId) {
    if (!_countText) {
        // Behind the picture and the name, over the rarity gradient.
        int behindPicture = _spriteImage ? _spriteImage->gameObject()->GetSiblingIndex() : -1;
        if (engine::GameObject* part = MakePart(_fragmentTemplate, behindPicture)) {
            if (auto* counter = part->GetComponent<ItemFragmentCounter>()) {
                _countText = counter->countText;
                _fragmentImage = counter->fragmentImage;
            }
        }
    }
    if (_countText) _countText->gameObject()->SetActive(true);
    // Stored before the counter is checked: the menu plan, creating and exchanging all work from
    // this list, even on a tile whose counter could not be made.
    _storageIds.push_back(storageId);
    int n = static_cast<int>(_storageIds.size());
    if (!_countText) return;
    if (n < 10) {
        _countText->text = "<color=white>" + std::to_string(n) + "</color>/10";
    } else {
        if (_fragmentImage) _fragmentImage->gameObject()->SetActive(true);
        _countText->text = "<color=white>" + std::to_string(n) + "/10</color>";
    }
}

void Item::SetOpenText() {
    _inspectOpenCaption = Tr("inventory.menu_open");
}

void Item::SetInspectText() {
    _inspectOpenCaption = Tr("inventory.menu_inspect");
}

// Caption and price are kept apart until ApplyMenuPlan joins them; the weapon tile's own price
// label also reads _sellPrice.
void Item::SetSellText(float price) {
    _sellFormat = Tr("inventory.menu_sell");
    _sellPrice = price;
}

void Item::SetCustomText() {
    _removeCustomCaption = Tr("inventory.menu_remove_custom");
}

float Item::GetPriceForCustom(const ::WeaponDatabase& weaponDatabase) const {
    return ItemRules::AppliedItemsPrice(FindCustom(_inventoryHandler, _storageId), weaponDatabase);
}

std::optional<int> Item::ParseId(const std::string& id) {
    return ParseInt32(id);
}

// Builds a template and hands it to the tile as a child, so the returned pointer is not the
// caller's to free. It is null when the template is unset or cannot be built, which callers have
// to check. A negative index means no wish for a place.
engine::GameObject* Item::MakePart(const engine::Prefab& part, int index) {
    if (!part) return nullptr;
    std::unique_ptr<engine::GameObject> built = engine::Resources::Build(part.path);
    if (!built) return nullptr;
    // Parts go under the menu, which is drawn over everything else of the tile.
    if (index < 0 && _menuPanel) index = _menuPanel->gameObject()->GetSiblingIndex();
    return gameObject()->AddChild(std::move(built), index);
}

// Returns at once when the menu exists, so its buttons are fetched and given their listeners a
// single time. A false result means the tile has no menu, and the next call tries again.
bool Item::EnsureMenu() {
    if (_menuPanel) return true;
    engine::GameObject* part = MakePart(_menuTemplate);
    if (!part) return false;
    // Hidden straight away, so that building the menu on a click shows nothing until OpenMenu
    // switches it on.
    part->SetActive(false);
    _menuPanel = part->GetComponent<Inventory::UIPositionAdjuster>();
    if (!_menuPanel) {
        engine::Debug::LogError(std::string("The menu template \"") + _menuTemplate.path +
                                "\" has no position adjuster; the tile has no menu");
        engine::Destroy(part);
        return false;
    }
    if (auto* menu = part->GetComponent<ItemMenu>()) {
        _createWeaponButton = menu->createWeaponButton;
        _upperRarityButton = menu->upperRarityButton;
        _inspectOpenButton = menu->inspectOpenButton;
        _inspectOpenText = menu->inspectOpenText;
        _removeCustom = menu->removeCustom;
        _removeCustomText = menu->removeCustomText;
        _sellButton = menu->sellButton;
        _sellText = menu->sellText;
        _findInTheMarket = menu->findInTheMarket;
        _craftingButton = menu->craftingButton;
        _useButton = menu->useButton;
        _lockButton = menu->lockButton;
        _lockText = menu->lockText;
    }
    ApplyMenuPlan();
    return true;
}

// Gives the new menu the captions and actions decided at Init; a cleared button never appears.
void Item::ApplyMenuPlan() {
    // Hiding alone would not last, as OpenMenu shows buttons by its own plan. With the reference
    // emptied as well, those later calls pass the button over.
    auto clear = [](engine::Ref<engine::Button>& button) {
        if (button) button->gameObject()->SetActive(false);
        button = nullptr;
    };
    // Everything starts hidden because OpenMenu mostly switches buttons on and relies on the rest
    // being off already.
    for (auto* b : {&_createWeaponButton, &_upperRarityButton, &_inspectOpenButton, &_removeCustom,
                    &_sellButton, &_findInTheMarket, &_craftingButton, &_useButton, &_lockButton})
        Show(*b, false);
    if (_inspectOpenText && !_inspectOpenCaption.empty()) _inspectOpenText->text = _inspectOpenCaption;
    if (_inspectOpenButton) {
        if (_inspectOneItem && _oneItem) {
            if (auto* image = _inspectOpenButton->GetComponent<engine::Image>()) image->sprite = _oneItem;
        }
        if (_inspectOpenAction) _inspectOpenButton->onClick.AddListener(_inspectOpenAction);
    }
    if (_sellCleared) clear(_sellButton);
    if (_marketCleared) clear(_findInTheMarket);
    if (_craftingCleared) clear(_craftingButton);
    if (_sellText && !_sellFormat.empty())
        _sellText->text = FormatText(_sellFormat, {NumberFormat::ToText(_sellPrice)});
    if (_removeCustomText && !_removeCustomCaption.empty()) _removeCustomText->text = _removeCustomCaption;
    // These listeners are added once and stay for the life of the menu, so OpenMenu only shows or
    // hides their buttons; the ones it passes to offer get their listener anew at each opening.
    if (_sellButton && _sellAction) _sellButton->onClick.AddListener([this] { Sell(); });
    if (_findInTheMarket && _marketAction) _findInTheMarket->onClick.AddListener([this] { Market(); });
    if (_craftingButton && _craftingAction) _craftingButton->onClick.AddListener([this] { Crafting(); });
    if (_removeCustom && _removeCustomAction) _removeCustom->onClick.AddListener([this] { RemoveCustom(); });
}

void Item::OpenMenu() {
    PlayClick();
    if (!EnsureMenu()) return;
    _menuPanel->gameObject()->SetActive(true);
    // Searches the storage itself, so the remove button depends on what is applied at this opening
    // and not on what was there when the tile was made.
    const CustomData* record = _itemType == ItemType::Weapon ? FindCustom(_storageId) : nullptr;
    ItemRules::MenuPlan plan =
        ItemRules::PlanMenu({_itemType, currentWeapon, _rarity, static_cast<int>(_storageIds.size()),
                             record && !record->CustomElementData.empty()});
    // Old listeners go first because the same menu is opened many times; otherwise a third opening
    // would leave three of them and one tap would run the action three times. A button that is not
    // offered is left as it is, hidden by ApplyMenuPlan or CloseMenu.
    auto offer = [](engine::Ref<engine::Button>& button, bool shown, std::function<void()> action) {
        if (!button || !shown) return;
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(std::move(action));
        Show(button, true);
    };
    Show(_inspectOpenButton, plan.openOrInspect);
    // The inspect screen is one tap away now: its pictures are decoded from here on, rather than for every
    // tile a scroll brings into view, which would keep the decoder busy through a scroll.
    if (plan.openOrInspect && _itemType == ItemType::Weapon && currentWeapon)
        WeaponCustomization::PrefetchWeaponPictures(*currentWeapon);
    Show(_sellButton, plan.sell);
    Show(_findInTheMarket, plan.market);
    Show(_removeCustom, plan.removeCustom);
    Show(_craftingButton, plan.crafting);
    offer(_useButton, plan.use, [this] { Use(); });
    // A locked skin offers its unlock in place of every way it could leave the inventory.
    const bool locked = Locked();
    // Must follow the calls above, which may just have shown these three buttons according to the
    // plan.
    if (locked) {
        Show(_sellButton, false);
        Show(_findInTheMarket, false);
        Show(_craftingButton, false);
    }
    if (_lockText) _lockText->text = Tr(locked ? "inventory.menu_unlock" : "inventory.menu_lock");
    const bool lockable = _itemType == ItemType::Weapon && currentWeapon &&
                          ItemRules::IsSellable(*currentWeapon) && !currentWeapon->isSticker &&
                          !currentWeapon->isCharm;
    offer(_lockButton, lockable, [this] { ToggleLock(); });
    offer(_createWeaponButton, plan.create, [this] { CreateFromFragments(); });
    offer(_upperRarityButton, plan.exchange, [this] { ExchangeFragments(); });
}

// Hides each button as well as the panel, so the next OpenMenu starts from nothing and an action
// offered last time does not linger.
void Item::CloseMenu() {
    for (auto* b : {&_inspectOpenButton, &_sellButton, &_findInTheMarket, &_craftingButton,
                    &_upperRarityButton, &_createWeaponButton, &_useButton, &_removeCustom, &_lockButton})
        Show(*b, false);
    if (_menuPanel) _menuPanel->gameObject()->SetActive(false);
}

// The lock is stored before the menu is closed and opened again, since OpenMenu reads it afresh to
// choose the caption and to hide or bring back the sell, market and crafting buttons.
void Item::ToggleLock() {
    const bool lock = !Locked();
    ItemLocks::SetLocked(_storageId, itemID, lock);
    if (_lockBadge) _lockBadge->SetActive(lock);
    CloseMenu();
    OpenMenu();
}

void Item::Inspect() {
    if (!currentWeapon) return;
    bool applied = currentWeapon->isSticker || currentWeapon->isCharm;
    if (Navigation::Current())
        // An owned weapon is inspected as this entry, so its stickers and charm show even when its id is 0.
        Navigation::Current()->OpenInspectWeapon(*currentWeapon, applied ? 0 : _storageId,
                                                 TypeBack::Inventory, !applied);
    PlayClick();
}

// The entry's storage id travels as a list of one, because the same call takes ten ids when
// fragments are turned into a weapon.
void Item::OpenContainer(int simulatorType, const std::string& id) {
    PlayClick();
    if (Navigation* hub = Navigation::Current())
        hub->OpenCasePanel(static_cast<SimulatorType>(simulatorType), id, {_storageId});
}

void Item::Sell() {
    PlayClick();
    if (!currentWeapon || !_inventoryHandler) return;
    // The value of the applied items is worked out again at the click, while the menu caption
    // still holds the price from Init.
    _inventoryHandler->SellItem(*currentWeapon, this, Gradient(),
                                GetPriceForCustom(DataBaseHandler::WeaponDatabase()));
}

void Item::Market() {
    PlayClick();
    if (!currentWeapon) return;
    // The navigation call below takes no arguments, so the chosen weapon and its storage id have
    // to be in MarketStorage before it is made.
    MarketStorage::currentClickedWeapon = *currentWeapon;
    MarketStorage::currentClickedStorageId = _storageId;
    if (Navigation* hub = Navigation::Current()) hub->OpenMarketItemFromInventory();
}

void Item::Crafting() {
    PlayClick();
    if (Navigation* hub = Navigation::Current()) hub->OpenCraftingPanel(_storageId);
}

void Item::RemoveCustom() {
    PlayClick();
    const CustomData* record = FindCustom(_storageId);
    // Strip decides from the balance and the record whether anything is removed. When it reports
    // false the screen stays as it is; otherwise the inventory is opened again.
    if (!ItemRules::Strip(_storageId, ItemRules::PlanStrip(Storage::Coins(), record))) return;
    if (Navigation* hub = Navigation::Current()) hub->OpenInventoryPanel();
}

// Reads the entry from the storage again by its id and does not rely on currentWeapon. If the
// entry is gone, its id is not a number or the catalogue lacks it, record stays null and only the
// warning follows.
void Item::Use() {
    const Weapon* record = nullptr;
    for (const StorageItem& e : Storage::GetStorage().storageItems) {
        if (e.storageId != _storageId) continue;
        if (std::optional<int> id = ParseId(e.itemId)) record = FindWeaponById(*id);
        break;
    }
    if (record) {
        if (Navigation* hub = Navigation::Current()) hub->OpenCustomWeapon(_storageId, *record);
    } else {
        Debug::LogWarning("Inventory entry " + std::to_string(_storageId) +
                          " is no longer a catalogue sticker or charm; there is nothing to apply");
    }
    PlayClick();
    CloseMenu();
}

// Without a weapon record or a set of ten this ends silently, before the click sound. The
// catalogue id goes along as text, so fragment kind 798 is passed as "798", together with the ten
// storage ids to use.
void Item::CreateFromFragments() {
    std::optional<std::vector<int>> ten = ItemRules::TakeTen(_storageIds);
    if (!currentWeapon || !ten) return;
    if (Navigation* hub = Navigation::Current())
        hub->OpenCasePanel(SimulatorType::Fragment, std::to_string(currentWeapon->id), *ten);
    PlayClick();
}

void Item::ExchangeFragments() {
    std::optional<std::vector<int>> ten = ItemRules::TakeTen(_storageIds);
    std::optional<int> next = currentWeapon ? ItemRules::ExchangeResult(*currentWeapon) : std::nullopt;
    // Both the ten fragments and the resulting kind must be known before Exchange runs, so no
    // fragments are given up for a kind that has no next one.
    if (!ten || !next) return;
    ItemRules::Exchange(*ten, *next);
    Navigation* hub = Navigation::Current();
    // The exchange has already happened by now; without a navigation hub only the display of its
    // result is skipped.
    if (!hub) return;
    if (const Weapon* record = FindWeaponById(*next)) {
        hub->OpenInspectWeapon(*record, 0, TypeBack::Inventory);
    } else {
        Debug::LogWarning("The catalogue has no fragment " + std::to_string(*next) +
                          " to show after the exchange; the inventory is shown instead");
        hub->OpenInventoryPanel();
    }
}
