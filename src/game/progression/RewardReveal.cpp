/*
 * Finds out what a reward gave by comparing the storage with an earlier snapshot, and lists it on
 * a panel. The caller runs Take before granting and ShowSince afterwards; RowsSince turns the
 * difference into rows. This relies on new items being appended to storageItems. rows_ holds the
 * data and made_ the objects built from it, and both grow with each Show until Close empties them.
 */
#include "game/progression/RewardReveal.h"
#include "game/common/LocalName.h"

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/AdQuiet.h"
#include "game/common/Locale.h"
#include "game/common/NumberFormat.h"
#include "game/common/SoundContoller.h"
#include "game/data/CatalogueLookup.h"
#include "game/storage/Storage.h"

#include <algorithm>
#include <utility>

namespace {

// A fragment borrows the picture of its weapon. An id that is not in the catalogue gives an empty
// sprite, and the row is still made.
engine::Sprite PictureOf(const StorageItem& entry, const engine::Sprite& gift) {
    switch (entry.itemType) {
    case ItemType::Weapon:
    case ItemType::Fragment:
        if (const Weapon* w = FindWeapon(entry.itemId))
            return w->previewSprite ? w->previewSprite : w->sprite;
        break;
    case ItemType::Case:
        if (const Case* c = FindCase(entry.itemId)) return c->sprite;
        break;
    case ItemType::Box:
        if (const Box* b = FindBox(entry.itemId)) return b->sprite;
        break;
    case ItemType::Gift:
        return gift;
    }
    return {};
}

std::string NameOf(const StorageItem& entry) {
    switch (entry.itemType) {
    case ItemType::Weapon:
    case ItemType::Fragment:
        if (const Weapon* w = FindWeapon(entry.itemId)) return WeaponName(*w);
        break;
    case ItemType::Case:
        if (const Case* c = FindCase(entry.itemId)) return CaseName(*c);
        break;
    case ItemType::Box:
        if (const Box* b = FindBox(entry.itemId)) return BoxName(*b);
        break;
    case ItemType::Gift:
        return Tr("reward.gift");
    }
    // Reached when a lookup above found nothing; the id stands in for the name so that the item is
    // still announced.
    engine::Debug::LogWarning("RewardReveal: \"" + entry.itemId +
                              "\" is not in the catalogue; shown by its id");
    return entry.itemId;
}

} // namespace

void RewardReveal::Awake() {
    instance = this;
    if (_takeButton) _takeButton->onClick.AddListener([this] { Close(); });
}

void RewardReveal::OnDestroy() {
    // Only the current panel clears the pointer, so destroying an older one does not unregister
    // its successor.
    if (instance == this) instance = nullptr;
}

RewardReveal::Snapshot RewardReveal::Take() {
    return {Storage::GetStorage().storageItems.size(), Storage::Coins()};
}

std::vector<RewardReveal::Row> RewardReveal::RowsSince(const Snapshot& before) {
    const auto& items = Storage::GetStorage().storageItems;
    const engine::Sprite gift = instance ? instance->_giftSprite : engine::Sprite{};
    // One row per item, in the order the items first came, with how many came.
    std::vector<std::pair<const StorageItem*, int>> kinds;
    // The clamp covers an inventory that has shrunk: with 10 entries before and 8 now, the loop
    // starts at 8 and finds nothing.
    for (std::size_t i = std::min(before.entries, items.size()); i < items.size(); ++i) {
        const StorageItem& e = items[i];
        // Type and id together identify an item. A linear search keeps the order of arrival, so A,
        // B, A becomes A with 2 and then B with 1.
        auto same = std::find_if(kinds.begin(), kinds.end(), [&](const auto& k) {
            return k.first->itemType == e.itemType && k.first->itemId == e.itemId;
        });
        if (same != kinds.end())
            ++same->second;
        else
            kinds.emplace_back(&e, 1);
    }
    std::vector<Row> rows;
    // The entries are pointers into storageItems, so the inventory must not change until these
    // rows are built.
    for (const auto& [entry, count] : kinds)
        rows.push_back(
            {PictureOf(*entry, gift), NameOf(*entry), Tr("reward.count", {std::to_string(count)})});
    // This is the net change: spending 50 and gaining 200 since the snapshot shows 150, and a net
    // loss adds no row.
    const float gained = Storage::Coins() - before.coins;
    if (gained > 0.0f)
        rows.push_back({instance ? instance->_coinsSprite : engine::Sprite{}, Tr("reward.coins_name"),
                        Tr("reward.coins", {NumberFormat::Format(gained, "0.##")})});
    return rows;
}

bool RewardReveal::ShowSince(const Snapshot& before) {
    std::vector<Row> rows = RowsSince(before);
    // Tested before the panel, so the warning below appears only when something really arrived.
    if (rows.empty()) return false;
    if (!instance) {
        engine::Debug::LogWarning("RewardReveal: no panel is set up; the reward arrives unannounced");
        return false;
    }
    instance->Show(rows);
    return true;
}

void RewardReveal::Show(const std::vector<Row>& rows) {
    // Appends, so a second reward joins the rows still waiting to be taken.
    rows_.insert(rows_.end(), rows.begin(), rows.end());
    if (_panel) _panel->SetActive(true);
    Build();
}

void RewardReveal::Build() {
    // The whole list is rebuilt from rows_, so the old objects must go first or earlier rewards
    // would appear twice.
    for (auto& row : made_)
        if (row) engine::Destroy(row.Get());
    made_.clear();
    // Without a parent no objects are made, but rows_ keeps its data.
    if (!_content) return;
    for (const Row& row : rows_) {
        engine::GameObject* go = engine::Resources::Instantiate(kRowTemplate, _content.Get());
        if (!go) {
            engine::Debug::LogError("RewardReveal: no row template at " + std::string(kRowTemplate));
            return;
        }
        // A template may leave out any of these three children, but one that is present must carry
        // the matching Image or Text, since the component is used without a check.
        if (auto* picture = go->Find("Picture")) picture->GetComponent<engine::Image>()->sprite = row.picture;
        if (auto* name = go->Find("Name")) name->GetComponent<engine::Text>()->text = row.name;
        if (auto* amount = go->Find("Amount")) amount->GetComponent<engine::Text>()->text = row.amount;
        made_.emplace_back(go);
    }
}

void RewardReveal::Clear() {
    for (auto& row : made_)
        if (row) engine::Destroy(row.Get());
    made_.clear();
    rows_.clear();
}

void RewardReveal::Close() {
    if (SoundContoller::instance) SoundContoller::instance->Click();
    // Emptying rows_ as well as the objects makes the next Show start a fresh list instead of
    // repeating rewards already taken.
    Clear();
    AdQuiet::Hold();
    if (_panel) _panel->SetActive(false);
}
