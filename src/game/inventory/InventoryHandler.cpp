#include "game/inventory/InventoryHandler.h"
#include "game/common/Counter.h"
#include "game/common/LocalName.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/common/InventoryGrid.h"
#include "game/common/LanguageContoller.h"
#include "game/common/Locale.h"
#include "game/common/Navigation.h"
#include "game/common/NumberFormat.h"
#include "game/common/SoundContoller.h"
#include "game/data/CatalogueLookup.h"
#include "game/data/DataBaseHandler.h"
#include "game/inventory/Item.h"
#include "game/market/MarketTunables.h"
#include "game/progression/BattlePassCore.h"
#include "game/progression/BattlePassRewardGive.h"
#include "game/storage/DropHistory.h"
#include "game/storage/ItemLocks.h"
#include "game/storage/Storage.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <numeric>
#include <string_view>

using engine::Debug;

namespace {

const engine::Color kCaptionOff{0.5f, 0.5f, 0.5f, 1.0f};
const engine::Color kCaptionOn{1.0f, 1.0f, 1.0f, 1.0f};

// Scene references may be unset, so this helper and the two after it do nothing for an empty one.
void SetColor(const engine::Ref<engine::Text>& text, const engine::Color& color) {
    if (text) text->color = color;
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Turns about the z axis: 0 is the arrow's upward state and 180 its downward one.
void SetTurn(const engine::Ref<engine::GameObject>& arrow, float degrees) {
    if (arrow) arrow->transform()->SetLocalEulerAngles({0, 0, degrees});
}

void IncrementCounter(const std::string& key) {
    CountUpPref(key);
}

// The kind (0 to 5) of a fragment entry's item id, or -1 for an id outside "798" to "803".
int FragmentKind(const std::string& itemId) {
    // Built on the first call and kept. The match is by exact text: "798" gives 0 and "803" gives
    // 5, while "0798" gives -1.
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

// The catalogue record a tile of the entry shows, as the tile itself finds it: a weapon by its id, a
// fragment by its number (the last record of that number, should there be two).
const Weapon* RecordOf(const StorageItem& entry) {
    if (entry.itemType == ItemType::Weapon) return FindWeapon(entry.itemId);
    // Cases, boxes and gifts have no record, which is why both sorts treat cells without one
    // separately.
    if (entry.itemType != ItemType::Fragment) return nullptr;
    std::optional<int> number = ParseInt32(entry.itemId);
    // The loop runs on after a match so that the last record wins, as in Item::InitAsFragment. The
    // price used for sorting is then that of the record the tile shows.
    const Weapon* found = nullptr;
    if (number)
        for (const Weapon& w : DataBaseHandler::WeaponDatabase().weapons)
            if (w.id == *number) found = &w;
    return found;
}

// Asked at the moment a sale is confirmed, since the entry can leave the storage while the panel
// is open.
bool HasEntry(int storageId) {
    const auto& items = Storage::GetStorage().storageItems;
    return std::any_of(items.begin(), items.end(),
                       [&](const StorageItem& e) { return e.storageId == storageId; });
}

} // namespace

void InventoryHandler::OnEnable() {
    // A drag or the wheel moves the grid on from the tile whose menu was open.
    if (scrollRect) scrollRect->onScrollStarted.Subscribe(this, [this] { CloseMenu(); });
    // Unlocked battle-pass rewards arrive before the tiles are built, so they show at once.
    BattlePassRewardGive::GiveAndReveal();
    GenerateObjects();
    SetShown(_rarityArrow, false);
    SetShown(_priceArrow, false);
    SetColor(_rarityText, kCaptionOff);
    SetColor(_priceText, kCaptionOff);
    _isRarityUp = false;
    _isPriceUp = false;
    UpdateText();
}

// Undoes OnEnable: the scroll subscription is dropped under the same owner, and the grid is
// detached before the cells can be asked for again.
void InventoryHandler::OnDisable() {
    if (scrollRect) scrollRect->onScrollStarted.Unsubscribe(this);
    DestoyObjects();
}

// Returns null when the template cannot be made or has no Item; an object without one is destroyed
// at once. Callers then leave that place without a tile.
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
    // The tile gets this handler because, during the fill, it looks up its customisation record
    // through CustomOf.
    item->Init(entry, this);
    _items.emplace_back(item);
    item->OnItemSelected.Subscribe(this, [this](Item* selected) { SelectedItem(selected); });
    return item;
}

// The index is a place in cells_, not in the grid's order. MarkSeen has stored the entry's key
// before this runs, so Init finds the key and hides the new-item marker; the marker is therefore
// set again here from the cell.
Item* InventoryHandler::CreateTile(int index) {
    const Cell& cell = cells_[static_cast<std::size_t>(index)];
    Item* item = CreateTile(cell.entry);
    if (!item) return nullptr;
    // Each fragment is handed to the tile in turn, so twelve fragments of one kind end as a
    // counter of 12.
    if (cell.fragmentKind >= 0) {
        _fragments[static_cast<std::size_t>(cell.fragmentKind)] = item;
        for (int storageId : cell.fragments)
            item->AddFragment(storageId);
    }
    // The entry was seen when the grid was filled; the marker tells whether that was its first time.
    if (engine::GameObject* marker = item->NewItem()) marker->SetActive(cell.isNew);
    // Tiles are built switched off; a tile made here is in view.
    item->gameObject()->SetActive(true);
    return item;
}

// The map holds records during the fill and is empty otherwise, so callers test IsFilling first;
// null outside the fill says nothing about the entry.
const CustomData* InventoryHandler::CustomOf(int storageId) const {
    auto it = customs_.find(storageId);
    return it == customs_.end() ? nullptr : it->second;
}

// Null when the content is unset or carries no grid; GenerateObjects then gives every cell a tile.
InventoryGrid* InventoryHandler::Grid() const {
    return _content ? _content->GetComponent<InventoryGrid>() : nullptr;
}

void InventoryHandler::GenerateObjects() {
    const auto& entries = Storage::GetStorage().storageItems;
    if (!PatchCells(entries)) FillCells(entries);
    revision_ = Storage::Revision();
    order_ = creation_;

    shownFirst_ = shownLast_ = 0;
    InventoryGrid* grid = Grid();
    // A grid makes a screenful of tiles, each of which finds its record by a search; without one every
    // tile is made, and the records are gathered by storage id first.
    customs_.clear();
    if (!grid)
        for (const CustomData& d : Storage::GetCustomStorage().CustomDataItem)
            customs_.emplace(d.StorageId, &d);
    filling_ = !grid;
    if (grid) {
        engine::Ref<InventoryHandler> self(this);
        grid->source.cells = CellCount();
        grid->source.firstCell = 0;
        grid->source.show = [self](int first, int last) {
            if (self) self->ShowCells(first, last);
        };
        glm::ivec2 rows = grid->VisibleRows();
        int columns = grid->Columns();
        ShowCells(std::max(rows.x, 0) * columns, std::min((rows.y + 1) * columns, CellCount()));
    } else {
        ShowCells(0, CellCount());
    }
    filling_ = false;
    customs_.clear();
}

InventoryHandler::Cell InventoryHandler::MakeCell(const StorageItem& entry, int fragmentKind,
                                                  std::size_t entries) {
    Cell cell;
    cell.entry = entry;
    cell.fragmentKind = fragmentKind;
    if (fragmentKind >= 0) cell.fragments.push_back(entry.storageId);
    cell.weapon = RecordOf(entry);
    cell.isNew = MarkSeen(entry, entries);
    return cell;
}

void InventoryHandler::FillCells(const std::vector<StorageItem>& entries) {
    cells_.clear();
    cells_.reserve(entries.size());
    seen_.assign(entries.size(), Seen{});
    fresh_.clear();
    gone_ = 0;
    _fragmentCounts.fill(0);
    std::array<int, kFragmentKinds> fragmentCell;
    fragmentCell.fill(-1);
    // Newest first, as the marks have always been looked up; the cells are turned to storage order after.
    for (std::size_t i = entries.size(); i-- > 0;) {
        const StorageItem& entry = entries[i];
        Seen& seen = seen_[i];
        seen.storageId = entry.storageId;
        int kind = -1;
        if (entry.itemType == ItemType::Fragment) {
            kind = FragmentKind(entry.itemId);
            seen.kind = kind < 0 ? kLeftOut : kind;
            if (kind < 0) continue;
            auto k = static_cast<std::size_t>(kind);
            ++_fragmentCounts[k];
            if (fragmentCell[k] >= 0) {
                cells_[static_cast<std::size_t>(fragmentCell[k])].fragments.push_back(entry.storageId);
                continue;
            }
            fragmentCell[k] = static_cast<int>(cells_.size());
        } else {
            seen.cell = static_cast<int>(cells_.size());
        }
        cells_.push_back(MakeCell(entry, kind, entries.size()));
    }
    std::reverse(cells_.begin(), cells_.end());
    const int last = static_cast<int>(cells_.size()) - 1;
    for (Seen& seen : seen_)
        if (seen.cell >= 0) seen.cell = last - seen.cell;
    for (std::size_t k = 0; k < fragmentCell_.size(); ++k)
        fragmentCell_[k] = fragmentCell[k] < 0 ? -1 : last - fragmentCell[k];
    creation_.clear();
    creation_.reserve(cells_.size());
    for (std::size_t c = cells_.size(); c-- > 0;) {
        creation_.push_back(static_cast<int>(c));
        if (cells_[c].isNew) fresh_.push_back(static_cast<int>(c));
    }
    filled_ = true;
    catalogue_ = DataBaseHandler::Generation();
    loads_ = Storage::Loads();
}

bool InventoryHandler::SameItem(const Seen& seen, const StorageItem& entry) const {
    if (seen.kind == -1) {
        const StorageItem& was = cells_[static_cast<std::size_t>(seen.cell)].entry;
        return was.itemType == entry.itemType && was.itemId == entry.itemId;
    }
    if (entry.itemType != ItemType::Fragment) return false;
    const int kind = FragmentKind(entry.itemId);
    return seen.kind == kLeftOut ? kind < 0 : kind == seen.kind;
}

bool InventoryHandler::PatchCells(const std::vector<StorageItem>& entries) {
    // A save loaded since may give the same ids to other items.
    if (!filled_ || catalogue_ != DataBaseHandler::Generation() || loads_ != Storage::Loads()) return false;
    std::vector<std::size_t> reset;
    if (!ForgetRemovedMarks(&reset)) return false;
    // A save that has not moved holds the entries of the last look: only the marks need a look.
    if (revision_ == Storage::Revision()) {
        for (int c : fresh_)
            cells_[static_cast<std::size_t>(c)].isNew = false;
        fresh_.clear();
        LookAgain(reset, entries.size());
        return true;
    }
    // Between loads entries are only appended, with ids above every other, and removed: the kept ones come in
    // the order they were seen, and whatever follows the last of them is new.
    // What the last look saw is kept in place; a false return leaves it to a fill.
    std::vector<int> removed;
    std::vector<std::size_t> added;
    std::size_t i = 0, kept = 0;
    auto leave = [&](const Seen& seen) {
        if (seen.kind >= 0) return false; // the tile of its kind would go back to an older fragment
        if (seen.kind == -1) removed.push_back(seen.cell);
        return true;
    };
    const std::size_t looked = seen_.size();
    for (std::size_t j = 0; j < entries.size() && i < looked; ++j) {
        const int id = entries[j].storageId;
        while (i < looked && seen_[i].storageId != id)
            if (!leave(seen_[i++])) return false;
        if (i < looked) seen_[kept++] = seen_[i++];
    }
    for (; i < looked; ++i)
        if (!leave(seen_[i])) return false;
    // An id is given again once every entry above it went: such an entry follows every entry kept, so the
    // matches are checked from the last back to the first that shows the same item.
    while (kept > 0 && !SameItem(seen_[kept - 1], entries[kept - 1])) {
        if (!leave(seen_[kept - 1])) return false;
        --kept;
    }
    seen_.resize(kept);
    for (std::size_t j = kept; j < entries.size(); ++j)
        added.push_back(j);
    const std::size_t changed = removed.size() + added.size();
    // Past this a fill costs no more, and it clears away the cells of entries gone.
    if (changed > entries.size() / 2 + 16 ||
        static_cast<std::size_t>(gone_) + changed > cells_.size() / 2 + 64)
        return false;

    // As on a fill, only the entries first seen now show the marker.
    for (int c : fresh_)
        cells_[static_cast<std::size_t>(c)].isNew = false;
    fresh_.clear();
    for (int c : removed) {
        Cell& cell = cells_[static_cast<std::size_t>(c)];
        if (!cell.gone) ++gone_;
        cell.gone = true;
    }
    for (int c : removed)
        DropFromCreation(c);
    std::vector<int> made;
    for (std::size_t j : added) {
        const StorageItem& entry = entries[j];
        Seen& seen = seen_.emplace_back(Seen{entry.storageId, -1, -1});
        int kind = -1;
        if (entry.itemType == ItemType::Fragment) {
            kind = FragmentKind(entry.itemId);
            seen.kind = kind < 0 ? kLeftOut : kind;
            if (kind < 0) continue;
            ++_fragmentCounts[static_cast<std::size_t>(kind)];
        }
        Cell cell = MakeCell(entry, kind, entries.size());
        if (kind >= 0) {
            // The newest fragment of a kind carries the tile of every fragment of that kind.
            int& at = fragmentCell_[static_cast<std::size_t>(kind)];
            if (at >= 0) {
                Cell& older = cells_[static_cast<std::size_t>(at)];
                cell.fragments.insert(cell.fragments.end(), older.fragments.begin(), older.fragments.end());
                if (!older.gone) ++gone_;
                older.gone = true;
                DropFromCreation(at);
            }
            at = static_cast<int>(cells_.size());
        } else {
            seen.cell = static_cast<int>(cells_.size());
        }
        if (cell.isNew) fresh_.push_back(static_cast<int>(cells_.size()));
        made.push_back(static_cast<int>(cells_.size()));
        cells_.push_back(std::move(cell));
    }
    // The newest lead the creation order.
    std::vector<int> lead;
    for (auto it = made.rbegin(); it != made.rend(); ++it)
        if (!cells_[static_cast<std::size_t>(*it)].gone) lead.push_back(*it);
    creation_.insert(creation_.begin(), lead.begin(), lead.end());
    LookAgain(reset, entries.size());
    return true;
}

void InventoryHandler::DropFromCreation(int cell) {
    auto at = std::lower_bound(creation_.begin(), creation_.end(), cell, std::greater<int>());
    if (at != creation_.end() && *at == cell) creation_.erase(at);
}

void InventoryHandler::LookAgain(const std::vector<std::size_t>& reset, std::size_t entries) {
    // An entry whose mark the store deleted is looked up again, as a fill would.
    for (std::size_t slot : reset) {
        int c = -1;
        for (const Seen& seen : seen_)
            if (seen.kind == -1 && seen.storageId == static_cast<int>(slot)) c = seen.cell;
        for (int at : fragmentCell_)
            if (at >= 0 && cells_[static_cast<std::size_t>(at)].entry.storageId == static_cast<int>(slot))
                c = at;
        if (c < 0) continue;
        Cell& cell = cells_[static_cast<std::size_t>(c)];
        if (cell.gone) continue;
        cell.isNew = MarkSeen(cell.entry, entries);
        if (cell.isNew) fresh_.push_back(c);
    }
}

bool InventoryHandler::ForgetRemovedMarks(std::vector<std::size_t>* reset) {
    const std::uint64_t since = marksRemovals_;
    if (since == engine::PlayerPrefs::Removals()) return true;
    marksRemovals_ = engine::PlayerPrefs::Removals();
    std::vector<std::string> removed;
    // Only the marks whose keys went are forgotten: ending an opening deletes a key of its own.
    if (!engine::PlayerPrefs::KeysRemovedSince(since, removed)) {
        marks_.clear();
        return false;
    }
    for (const std::string& key : removed) {
        std::size_t slot = 0;
        auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), slot);
        if (error == std::errc() && end != key.data() + key.size() && *end == '/' && slot < marks_.size()) {
            marks_[slot].reset();
            if (reset) reset->push_back(slot);
        }
    }
    return true;
}

bool InventoryHandler::MarkSeen(const StorageItem& entry, std::size_t entries) {
    ForgetRemovedMarks(nullptr);
    // Storage ids run from 0 up; an odd one far beyond the count is looked up, never cached.
    auto slot = static_cast<std::size_t>(entry.storageId);
    bool cacheable = entry.storageId >= 0 && slot < 2 * entries + 1024;
    if (cacheable && slot < marks_.size() && marks_[slot] && *marks_[slot] == entry.itemId) return false;
    // An entry is new until the grid has been filled with it once.
    std::string key = Item::NewItemKey(entry.storageId, entry.itemId);
    bool isNew = !engine::PlayerPrefs::HasKey(key);
    if (isNew) engine::PlayerPrefs::SetInt(key, 1);
    if (cacheable) {
        if (slot >= marks_.size()) marks_.resize(std::max(slot + 1, entries));
        marks_[slot] = entry.itemId;
    }
    return isNew;
}

// Matches the tiles to the places from first up to last: it keeps those still wanted, destroys the
// rest, makes what is missing, puts all in sibling order and records the result.
void InventoryHandler::ShowCells(int first, int last) {
    // Clamping last against the clamped first turns an inverted range into an empty one: 5 to 2
    // becomes 5 to 5.
    first = std::clamp(first, 0, CellCount());
    last = std::clamp(last, first, CellCount());
    // An unchanged range needs no work. With no tiles recorded the work is done anyway, so the
    // first fill is not skipped.
    if (first == shownFirst_ && last == shownLast_ && !shownTiles_.empty()) return;
    std::vector<int> wanted(order_.begin() + first, order_.begin() + last);
    std::vector<Item*> tiles(wanted.size(), nullptr);
    // Tiles whose cell stays in view keep their objects, so a reference to one stays good.
    for (std::size_t j = 0; j < shownTiles_.size(); ++j) {
        Item* tile = shownTiles_[j].Get();
        // A tile being destroyed is passed over, which is how one just sold drops out of the list.
        if (!tile || tile->gameObject()->isDestroying()) continue;
        auto at = std::find(wanted.begin(), wanted.end(), shownCells_[j]);
        if (at != wanted.end() && !tiles[static_cast<std::size_t>(at - wanted.begin())]) {
            tiles[static_cast<std::size_t>(at - wanted.begin())] = tile;
            continue;
        }
        engine::GameObject* go = tile->gameObject();
        // Switched off and moved behind the others, so it does not stand among the children the
        // grid reads as consecutive cells.
        go->SetActive(false);
        go->SetAsLastSibling();
        std::erase_if(_items, [tile](const engine::Ref<Item>& r) { return r.Get() == tile; });
        // The open menu goes with its tile. Forgetting the tile lets the next tap open a menu
        // rather than merely close one.
        if (_selectedItem.Get() == tile) _selectedItem = nullptr;
        engine::Destroy(go);
    }
    for (std::size_t k = 0; k < tiles.size(); ++k)
        if (!tiles[k]) tiles[k] = CreateTile(wanted[k]);
    shownTiles_.clear();
    shownCells_.clear();
    // Moving each tile to the front from last to first leaves them in wanted order: 6, then 5,
    // then 4 gives 4, 5, 6. The two lists are filled in the same step, so they run backwards but
    // match index by index.
    for (std::size_t k = tiles.size(); k-- > 0;) {
        if (!tiles[k]) continue;
        tiles[k]->gameObject()->SetAsFirstSibling();
        shownTiles_.emplace_back(tiles[k]);
        shownCells_.push_back(wanted[k]);
    }
    shownFirst_ = first;
    shownLast_ = last;
    if (InventoryGrid* grid = Grid()) {
        grid->source.cells = CellCount();
        grid->source.firstCell = first;
    }
}

// The clamp in ShowCells never yields -1, so the early return cannot apply. After a sale the same
// call also shortens the range: 0 to 9 becomes 0 to 8 when 8 cells are left.
void InventoryHandler::RefreshCells() {
    int first = shownFirst_, last = shownLast_;
    shownLast_ = -1; // whatever the range, the cells in it have changed
    ShowCells(first, last);
}

void InventoryHandler::DestoyObjects() {
    // Last first: each tile then leaves the end of its parent's list.
    for (auto it = _items.rbegin(); it != _items.rend(); ++it)
        if (Item* item = it->Get()) engine::Destroy(item->gameObject());
    // The cells stay for the next return to patch.
    _fragments.fill(nullptr);
    _items.clear();
    shownTiles_.clear();
    shownCells_.clear();
    order_.clear();
    shownFirst_ = shownLast_ = 0;
    if (InventoryGrid* grid = Grid()) grid->source = {};
}

void InventoryHandler::UpdateText() {
    SetShown(_empty, CellCount() == 0);
    if (!_countOfItems) return;
    _countOfItems->text = Tr("inventory.count", {std::to_string(CellCount())});
}

void InventoryHandler::SelectedItem(Item* item) {
    // While a menu is open, a tap on any tile, the open one too, only closes it.
    if (CloseMenu()) return;
    _selectedItem = item;
    if (!item) return;
    // The menu lies over its own tile, so the whole tile comes into view first: a tile of the lowest row,
    // cut by the edge, would show its menu cut too.
    if (scrollRect) scrollRect->RevealRect(item->rectTransform()->WorldRect());
    item->OpenMenu();
}

// The reference is cleared before the tile is told to close. A tile that no longer exists counts
// as no open menu.
bool InventoryHandler::CloseMenu() {
    Item* open = _selectedItem.Get();
    _selectedItem = nullptr;
    if (!open) return false;
    open->CloseMenu();
    return true;
}

void InventoryHandler::ScrollToTop() {
    if (scrollRect) scrollRect->JumpToTop();
}

void InventoryHandler::SellItem(const Weapon& weapon, Item* item, const engine::Sprite& gradSprite,
                                float customPrices) {
    OfferSale(weapon, item ? item->StorageId() : -1, item, gradSprite, customPrices);
}

void InventoryHandler::SellEntry(const Weapon& weapon, int storageId, const engine::Sprite& gradSprite,
                                 float customPrices) {
    // The entry's tile, when the grid shows one, goes as a sale from the tile does.
    Item* shown = nullptr;
    for (const engine::Ref<Item>& tile : shownTiles_)
        if (tile && tile->StorageId() == storageId) shown = tile.Get();
    OfferSale(weapon, storageId, shown, gradSprite, customPrices);
}

void InventoryHandler::OfferSale(const Weapon& weapon, int storageId, Item* item,
                                 const engine::Sprite& gradSprite, float customPrices) {
    if (!_sellButton) return;
    if (storageId >= 0 && ItemLocks::IsLocked(storageId)) {
        Debug::LogWarning("Inventory entry " + std::to_string(storageId) +
                          " is locked; unlock it to sell it");
        return;
    }
    _sellButton->onClick.RemoveAllListeners();
    if (_weaponSprite)
        _weaponSprite->overrideSprite = weapon.previewSprite ? weapon.previewSprite : weapon.sprite;
    if (_weaponName) _weaponName->text = WeaponName(weapon);
    if (_gradSprite) {
        _gradSprite->gameObject()->SetActive(static_cast<bool>(gradSprite));
        if (gradSprite) _gradSprite->overrideSprite = gradSprite;
    }
    float value = weapon.price + customPrices;
    if (_priceNoCommission) _priceNoCommission->text = NumberFormat::Format(value * kCommissionMarkup, "#.#");
    if (_priceWithCommission) _priceWithCommission->text = NumberFormat::ToText(value);
    SetShown(_sellPanel, true);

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
            DropHistory::Row row = DropHistory::Begin(DropHistory::Source::kSell);
            row.result = DropHistory::EntryText(storageId);
            Storage::AddMoney(value);
            DropHistory::Record(row);
            if (Item* live = tile.Get()) {
                RemoveItem(live);
            } else {
                IncrementCounter(BattlePassCore::DailySellTag());
                IncrementCounter(BattlePassCore::SellTag());
                Storage::RemoveItem(storageId);
                if (Navigation* hub = Navigation::Current()) hub->OpenInventoryPanel();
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
    for (std::size_t j = 0; j < shownTiles_.size(); ++j) {
        if (shownTiles_[j].Get() != item) continue;
        std::erase(order_, shownCells_[j]);
        Cell& cell = cells_[static_cast<std::size_t>(shownCells_[j])];
        if (!cell.gone) ++gone_;
        cell.gone = true;
    }
    engine::Destroy(item->gameObject());
    RefreshCells();
    UpdateText();
    if (Navigation* hub = Navigation::Current()) hub->OpenInventoryPanel();
}

void InventoryHandler::SetSiblindIndex(const std::vector<int>& cells) {
    // The place in the list of each cell's last mention, or -1.
    std::vector<int> last(cells_.size(), -1);
    for (std::size_t i = 0; i < cells.size(); ++i)
        last[static_cast<std::size_t>(cells[i])] = static_cast<int>(i);
    // Read from the back, keeping each cell's last mention: with cells 0 to 3, the list 2, 0, 2, 1
    // gives 1, 2, 0, and the unlisted 3 follows. Callers must leave out sold cells, or these would
    // return to the order.
    std::vector<int> next;
    next.reserve(order_.size());
    for (std::size_t i = cells.size(); i-- > 0;)
        if (last[static_cast<std::size_t>(cells[i])] == static_cast<int>(i)) next.push_back(cells[i]);
    for (int c : order_)
        if (last[static_cast<std::size_t>(c)] < 0) next.push_back(c);
    order_ = std::move(next);
    // A new order is read from its start: the menu of a tile that moves away closes.
    CloseMenu();
    ScrollToTop();
    RefreshCells();
}

void InventoryHandler::SortByRarity() {
    SetShown(_priceArrow, false);
    SetColor(_priceText, kCaptionOff);
    std::vector<int> list;
    list.reserve(cells_.size());
    for (std::size_t c = cells_.size(); c-- > 0;)
        if (!cells_[c].gone && cells_[c].entry.itemType != ItemType::Weapon)
            list.push_back(static_cast<int>(c));
    // Tier by tier in the catalogue's order, the weapons of that tier (by case or by box) in creation order.
    const auto& rarities = DataBaseHandler::RarityDatabase().rarities;
    std::unordered_map<std::string_view, std::vector<std::size_t>> tiersOf;
    for (std::size_t r = 0; r < rarities.size(); ++r)
        tiersOf[rarities[r].chanceId].push_back(r);
    std::vector<std::vector<int>> byTier(rarities.size());
    for (std::size_t c = cells_.size(); c-- > 0;) {
        const Cell& cell = cells_[c];
        if (cell.gone || cell.entry.itemType != ItemType::Weapon || !cell.weapon) continue;
        // A weapon counts once in each tier its case rarity or its box rarity names.
        auto addTo = [&](const std::string& id) {
            if (auto it = tiersOf.find(id); it != tiersOf.end())
                for (std::size_t r : it->second)
                    byTier[r].push_back(static_cast<int>(c));
        };
        addTo(cell.weapon->rarityCaseId);
        if (cell.weapon->rarityBoxId != cell.weapon->rarityCaseId) addTo(cell.weapon->rarityBoxId);
    }
    for (const auto& tier : byTier)
        list.insert(list.end(), tier.begin(), tier.end());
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
    std::vector<int> list;
    list.reserve(cells_.size());
    for (std::size_t c = cells_.size(); c-- > 0;)
        if (!cells_[c].gone && cells_[c].weapon) list.push_back(static_cast<int>(c));
    std::sort(list.begin(), list.end(), [this](int a, int b) {
        return cells_[static_cast<std::size_t>(a)].weapon->price <
               cells_[static_cast<std::size_t>(b)].weapon->price;
    });
    SetShown(_priceArrow, true);
    _isPriceUp = !_isPriceUp;
    if (_isPriceUp) {
        SetTurn(_priceArrow, 0);
    } else {
        SetTurn(_priceArrow, 180);
        std::reverse(list.begin(), list.end());
    }
    for (std::size_t c = cells_.size(); c-- > 0;)
        if (!cells_[c].gone && !cells_[c].weapon) list.push_back(static_cast<int>(c));
    SetSiblindIndex(list);
}

void InventoryHandler::SortByKeyPresence() {
    std::vector<int> list;
    list.reserve(cells_.size());
    for (std::size_t c = cells_.size(); c-- > 0;)
        if (!cells_[c].gone) list.push_back(static_cast<int>(c));
    std::stable_sort(list.begin(), list.end(), [this](int a, int b) {
        return !cells_[static_cast<std::size_t>(a)].isNew && cells_[static_cast<std::size_t>(b)].isNew;
    });
    SetSiblindIndex(list);
}
