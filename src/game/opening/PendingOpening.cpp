/*
 * Carries an opening's drops from the tap to the player's storage through a JSON record in the
 * preferences. Begin swaps the consumed entries for the record, and Finish swaps the record for
 * the new entries, each closing with one save, so a stop between the two leaves the record behind.
 * ResumeAtStartup reads such a record through Recorded, runs the same Finish on it and keeps one
 * drop in memory until TakeResumed collects it. The single-drop overloads of Begin and Finish wrap
 * the list ones.
 */
#include "game/opening/PendingOpening.h"

#include "engine/core/Debug.h"
#include "engine/json/JsonUtility.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/common/Counter.h"
#include "game/data/CatalogueLookup.h"
#include "game/data/Gift.h"
#include "game/data/Weapon.h"
#include "game/opening/CaseOpenController.h"
#include "game/progression/BattlePassCore.h"
#include "game/storage/DropHistory.h"
#include "game/storage/Storage.h"

#include <algorithm>
#include <cmath>

namespace PendingOpening {
namespace {

// Lives in memory only. By the time it is set Finish has cleared the record, so a drop nobody
// takes before the game ends is not announced again, though it is already in storage.
std::optional<Drop>& Resumed() {
    static std::optional<Drop> drop;
    return drop;
}

} // namespace

// The price serves as both earned and value, and a negative price becomes 0. A fragment weapon
// differs only in the item type it is stored under.
Drop FromWeapon(const Weapon& weapon) {
    float value = weapon.price > 0 ? weapon.price : 0;
    return {weapon.isFragment ? ItemType::Fragment : ItemType::Weapon,
            std::to_string(weapon.id),
            -1,
            weapon.isKnife,
            value,
            {},
            value};
}

// A gift leaves earned at 0, so it never raises the total earned; its price goes into value alone.
// The knife flag needs a catalogue lookup, because the gift itself does not carry it.
Drop FromGift(const Gift& gift, int giftIndex) {
    Drop drop{gift.itemType, gift.itemId, giftIndex, false, 0, {}, gift.price > 0 ? gift.price : 0};
    if (gift.itemType == ItemType::Weapon)
        if (const Weapon* content = FindWeapon(gift.itemId)) drop.knife = content->isKnife;
    return drop;
}

namespace {

engine::json::Json DropJson(const Drop& drop) {
    engine::json::Json j = engine::json::Json::object();
    j["itemType"] = static_cast<int>(drop.itemType);
    j["itemId"] = drop.itemId;
    j["giftIndex"] = drop.giftIndex;
    j["knife"] = drop.knife;
    j["earned"] = drop.earned;
    j["container"] = drop.container;
    j["value"] = drop.value;
    return j;
}

// Only itemType and itemId are required. Another field that is absent or of the wrong type keeps
// its default, so a record without giftIndex reads as -1, and an earned of -5 or a non-finite
// number becomes 0.
std::optional<Drop> DropFrom(const engine::json::Json& j) {
    if (!j.is_object()) return std::nullopt;
    auto type = j.find("itemType");
    auto id = j.find("itemId");
    if (type == j.end() || !type->is_number_integer() || id == j.end() || !id->is_string())
        return std::nullopt;
    int kind = type->get<int>();
    // The number comes from saved text, so its range is tested before the cast to ItemType.
    if (kind < static_cast<int>(ItemType::Weapon) || kind > static_cast<int>(ItemType::Fragment))
        return std::nullopt;
    Drop drop;
    drop.itemType = static_cast<ItemType>(kind);
    drop.itemId = id->get<std::string>();
    if (auto g = j.find("giftIndex"); g != j.end() && g->is_number_integer()) drop.giftIndex = g->get<int>();
    if (auto k = j.find("knife"); k != j.end() && k->is_boolean()) drop.knife = k->get<bool>();
    if (auto e = j.find("earned"); e != j.end() && e->is_number()) {
        float earned = e->get<float>();
        drop.earned = std::isfinite(earned) && earned > 0 ? earned : 0;
    }
    if (auto c = j.find("container"); c != j.end() && c->is_string()) drop.container = c->get<std::string>();
    if (auto v = j.find("value"); v != j.end() && v->is_number()) {
        float value = v->get<float>();
        drop.value = std::isfinite(value) && value > 0 ? value : 0;
    }
    return drop;
}

} // namespace

std::string ToJson(const Drop& drop) {
    return DropJson(drop).dump();
}

std::optional<Drop> FromJson(const std::string& text) {
    engine::json::Json j = engine::json::Json::parse(text, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return DropFrom(j);
}

// A single drop is written as a bare object without the "drops" key, and FromJsonList tells the
// two shapes apart by that key. An empty list is written as an empty array, which FromJsonList
// refuses.
std::string ToJson(const std::vector<Drop>& drops) {
    if (drops.size() == 1) return ToJson(drops.front());
    engine::json::Json list = engine::json::Json::array();
    for (const Drop& d : drops)
        list.push_back(DropJson(d));
    engine::json::Json j = engine::json::Json::object();
    j["drops"] = std::move(list);
    return j.dump();
}

std::optional<std::vector<Drop>> FromJsonList(const std::string& text) {
    // The last argument turns parse exceptions off, so malformed text comes back as a discarded
    // value and is tested for below.
    engine::json::Json j = engine::json::Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    auto list = j.find("drops");
    if (list == j.end()) {
        std::optional<Drop> one = DropFrom(j);
        if (!one) return std::nullopt;
        return std::vector<Drop>{*one};
    }
    if (!list->is_array() || list->empty()) return std::nullopt;
    std::vector<Drop> drops;
    for (const engine::json::Json& item : *list) {
        std::optional<Drop> d = DropFrom(item);
        if (!d) return std::nullopt; // all or nothing: a record that is partly readable is not trusted
        drops.push_back(*d);
    }
    return drops;
}

void Begin(const std::vector<int>& consumed, const Drop& drop) {
    Begin(consumed, std::vector<Drop>{drop});
}

// The removal and the record must reach the same save. Saved apart, a stop between them would
// either lose the container with no drop recorded or leave it owned alongside a drop still to be
// handed over.
void Begin(const std::vector<int>& consumed, const std::vector<Drop>& drops) {
    Storage::Batch batch;
    Storage::RemoveItems(consumed);
    engine::PlayerPrefs::SetString(kKey, ToJson(drops));
    Storage::Save();
}

int Finish(const Drop& drop) {
    return Finish(std::vector<Drop>{drop}).front();
}

// The returned ids follow the order of the drops, one for each. An empty list adds nothing but
// still clears the record and saves.
std::vector<int> Finish(const std::vector<Drop>& drops) {
    Storage::Batch batch;
    std::vector<int> storageIds;
    float earned = 0;
    for (const Drop& drop : drops) {
        DropHistory::Row row = DropHistory::Begin(DropHistory::Source::kOpen);
        storageIds.push_back(Storage::AddItem(drop.itemType, drop.itemId));
        // A knife raises two counters, the daily one and the general one.
        if (drop.knife) {
            CountUpPref(BattlePassCore::DailyKnifeTag());
            CountUpPref(BattlePassCore::KnifeTag());
        }
        earned += drop.earned;
        row.container = drop.container;
        row.result = DropHistory::ItemText(drop.itemType, drop.itemId);
        row.value = drop.value;
        row.knife = drop.knife;
        row.giftIndex = drop.giftIndex;
        DropHistory::Record(row);
    }
    // The sum is added once, after the loop. When it is 0 the stored total is not written at all.
    if (earned > 0)
        engine::PlayerPrefs::SetFloat(
            CaseOpenController::kTotalEarnedKey,
            engine::PlayerPrefs::GetFloat(CaseOpenController::kTotalEarnedKey, 0.0f) + earned);
    // Deleted before the save that stores the new items. If the record outlived that save, the
    // next start would give the same drops again.
    engine::PlayerPrefs::DeleteKey(kKey);
    Storage::Save();
    return storageIds;
}

std::vector<Drop> Recorded() {
    if (!engine::PlayerPrefs::HasKey(kKey)) return {};
    std::string text = engine::PlayerPrefs::GetString(kKey);
    std::optional<std::vector<Drop>> drops = FromJsonList(text);
    if (!drops) {
        engine::Debug::LogError("The unfinished opening in the save cannot be read (" + text +
                                "); it is dropped");
        // An unreadable record is removed with a save of its own, or each later start would meet
        // it and log it again.
        engine::PlayerPrefs::DeleteKey(kKey);
        engine::PlayerPrefs::Save();
        return {};
    }
    // One tap opens at most this many; a longer record is damage, and only what a tap can use is handed over.
    if (drops->size() > static_cast<std::size_t>(CaseOpenController::kMaxOpenCount)) {
        engine::Debug::LogWarning("The unfinished opening in the save holds " +
                                  std::to_string(drops->size()) +
                                  " drops, more than one opening makes; the first " +
                                  std::to_string(CaseOpenController::kMaxOpenCount) + " are handed over");
        // Cuts from the end, so a record one drop over the limit loses only its last.
        drops->resize(static_cast<std::size_t>(CaseOpenController::kMaxOpenCount));
    }
    return *drops;
}

// Recorded must run before Finish, which deletes the key. The drop to show is chosen last, from
// the local list; among equal values max_element picks the earliest.
void ResumeAtStartup() {
    Resumed().reset();
    std::vector<Drop> drops = Recorded();
    if (drops.empty()) return;
    engine::Debug::Log("An opening stopped mid-spin is completed: " + std::to_string(drops.size()) +
                       " drops, the first " + drops.front().itemId);
    Finish(drops);
    Resumed() = *std::max_element(drops.begin(), drops.end(),
                                  [](const Drop& a, const Drop& b) { return a.value < b.value; });
}

// Hands out a copy and empties the slot, so a second call returns nothing.
std::optional<Drop> TakeResumed() {
    std::optional<Drop> drop = Resumed();
    Resumed().reset();
    return drop;
}

} // namespace PendingOpening
