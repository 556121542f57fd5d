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
#include "game/stats/DropHistory.h"
#include "game/storage/Storage.h"

#include <cmath>

namespace PendingOpening {
namespace {

std::optional<Drop>& Resumed() {
    static std::optional<Drop> drop;
    return drop;
}

} // namespace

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

Drop FromGift(const Gift& gift, int giftIndex) {
    Drop drop{gift.itemType, gift.itemId, giftIndex, false, 0, {}, gift.price > 0 ? gift.price : 0};
    if (gift.itemType == ItemType::Weapon)
        if (const Weapon* content = FindWeapon(gift.itemId)) drop.knife = content->isKnife;
    return drop;
}

std::string ToJson(const Drop& drop) {
    engine::json::Json j = engine::json::Json::object();
    j["itemType"] = static_cast<int>(drop.itemType);
    j["itemId"] = drop.itemId;
    j["giftIndex"] = drop.giftIndex;
    j["knife"] = drop.knife;
    j["earned"] = drop.earned;
    j["container"] = drop.container;
    j["value"] = drop.value;
    return j.dump();
}

std::optional<Drop> FromJson(const std::string& text) {
    engine::json::Json j = engine::json::Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    auto type = j.find("itemType");
    auto id = j.find("itemId");
    if (type == j.end() || !type->is_number_integer() || id == j.end() || !id->is_string())
        return std::nullopt;
    int kind = type->get<int>();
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

void Begin(const std::vector<int>& consumed, const Drop& drop) {
    Storage::Batch batch;
    Storage::RemoveItems(consumed);
    engine::PlayerPrefs::SetString(kKey, ToJson(drop));
    Storage::Save();
}

int Finish(const Drop& drop) {
    Storage::Batch batch;
    DropHistory::Row row = DropHistory::Begin(DropHistory::Source::kOpen);
    int storageId = Storage::AddItem(drop.itemType, drop.itemId);
    if (drop.knife) {
        CountUpPref(BattlePassCore::DailyKnifeTag());
        CountUpPref(BattlePassCore::KnifeTag());
    }
    if (drop.earned > 0)
        engine::PlayerPrefs::SetFloat(
            CaseOpenController::kTotalEarnedKey,
            engine::PlayerPrefs::GetFloat(CaseOpenController::kTotalEarnedKey, 0.0f) + drop.earned);
    engine::PlayerPrefs::DeleteKey(kKey);
    row.container = drop.container;
    row.result = DropHistory::ItemText(drop.itemType, drop.itemId);
    row.value = drop.value;
    row.knife = drop.knife;
    row.giftIndex = drop.giftIndex;
    DropHistory::Record(row);
    Storage::Save();
    return storageId;
}

std::optional<Drop> Recorded() {
    if (!engine::PlayerPrefs::HasKey(kKey)) return std::nullopt;
    std::string text = engine::PlayerPrefs::GetString(kKey);
    std::optional<Drop> drop = FromJson(text);
    if (!drop) {
        engine::Debug::LogError("The unfinished opening in the save cannot be read (" + text +
                                "); it is dropped");
        engine::PlayerPrefs::DeleteKey(kKey);
        engine::PlayerPrefs::Save();
    }
    return drop;
}

void ResumeAtStartup() {
    Resumed().reset();
    std::optional<Drop> drop = Recorded();
    if (!drop) return;
    engine::Debug::Log("An opening stopped mid-spin is completed: " + drop->itemId);
    Finish(*drop);
    Resumed() = drop;
}

std::optional<Drop> TakeResumed() {
    std::optional<Drop> drop = Resumed();
    Resumed().reset();
    return drop;
}

} // namespace PendingOpening
