/*
 * Walks the reward list up to the player's level and grants what has no marker yet, on the gold
 * track only when the gold pass is owned. TryGive checks the value, the marker and Problem, then
 * sets the marker and calls Give, which puts the item or coins into storage. Give draws from pools
 * and parses amounts without checking them, so it depends on Problem having passed for the same
 * arguments. The whole walk shares one storage batch and at most one drop history row.
 */
#include "game/progression/PassRewards.h"

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/data/CatalogueLookup.h"
#include "game/data/DataBaseHandler.h"
#include "game/progression/BattlePassCore.h"
#include "game/progression/PassLevel.h"
#include "game/storage/DropHistory.h"
#include "game/storage/Storage.h"

#include <set>

using engine::PlayerPrefs;

namespace PassRewards {
namespace {

// Only the gold track can draw cases flagged as battle pass cases. The pointers refer to catalogue
// entries, so they are meant for immediate use.
std::vector<const Case*> CasePool(bool goldTrack) {
    std::vector<const Case*> pool;
    for (const Case& c : DataBaseHandler::CaseDatabase().cases)
        if (goldTrack || !c.isBpCase) pool.push_back(&c);
    return pool;
}

std::vector<const Weapon*> WeaponPool(RewardBattleType type, const std::string& value) {
    return type == RewardBattleType::BattleCase ? CaseContents(value) : BoxContents(value);
}

// The pool must not be empty. The bound passed is its size, one past the last index, so the draw
// relies on Range excluding its upper bound.
template <class T> const T* Draw(const std::vector<const T*>& pool) {
    return pool[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))];
}

Given Give(int level, bool gold, RewardBattleType type, const std::string& value) {
    Given g{level, gold, type};
    switch (type) {
    case RewardBattleType::RandomCase:
        g.itemType = ItemType::Case;
        g.itemId = Draw(CasePool(gold))->caseId;
        break;
    case RewardBattleType::RandomBox: {
        std::vector<const Box*> boxes;
        for (const Box& b : DataBaseHandler::BoxDatabase().boxes)
            boxes.push_back(&b);
        g.itemType = ItemType::Box;
        g.itemId = Draw(boxes)->boxId;
        break;
    }
    case RewardBattleType::BattleCase:
    case RewardBattleType::BattleBox: {
        const Weapon* w = Draw(WeaponPool(type, value));
        // A container can hold fragments as well as whole weapons; both use the weapon's id, and
        // only the item type tells them apart in storage.
        g.itemType = w->isFragment ? ItemType::Fragment : ItemType::Weapon;
        g.itemId = std::to_string(w->id);
        break;
    }
    case RewardBattleType::Gold:
        // Dereferenced directly because Problem has already refused text that does not parse and
        // negative amounts.
        g.coins = *ParseInt32(value);
        Storage::AddMoney(static_cast<float>(g.coins));
        // Coins go to the balance, so this returns before AddItem and leaves the item id empty.
        return g;
    case RewardBattleType::Case:
        g.itemType = ItemType::Case;
        g.itemId = value;
        break;
    }
    Storage::AddItem(g.itemType, g.itemId);
    return g;
}

// Gives one track's reward of an entry when it is due; false when nothing was given.
bool TryGive(const Reward& reward, int index, bool gold, std::vector<Given>& given) {
    const std::string& value = gold ? reward.rewardGold : reward.reward;
    RewardBattleType type = gold ? reward.rewardGoldType : reward.rewardType;
    std::string key = MarkerKey(index, gold);
    if (value.empty() || PlayerPrefs::HasKey(key)) return false;
    std::string problem = Problem(type, value, gold);
    if (!problem.empty()) {
        // A skipped reward stays unmarked and is tried again on each call, so each distinct
        // message is logged once per run.
        static std::set<std::string> told;
        std::string line = std::string("Battle pass: the ") + (gold ? "gold" : "free") + " reward of level " +
                           std::to_string(reward.id) + " is skipped: " + problem;
        if (told.insert(line).second) engine::Debug::LogWarning(line);
        return false;
    }
    // Set only after Problem has passed, so a reward that cannot be given now stays available for
    // a later catalogue that can supply it.
    PlayerPrefs::SetInt(key, 1);
    given.push_back(Give(reward.id, gold, type, value));
    return true;
}

} // namespace

std::string Problem(RewardBattleType type, const std::string& value, bool goldTrack) {
    switch (type) {
    case RewardBattleType::RandomCase:
        if (CasePool(goldTrack).empty())
            return goldTrack ? "the catalogue has no case"
                             : "the catalogue has no case outside the battle pass";
        return {};
    case RewardBattleType::RandomBox:
        if (DataBaseHandler::BoxDatabase().boxes.empty()) return "the catalogue has no box";
        return {};
    case RewardBattleType::BattleCase:
    case RewardBattleType::BattleBox:
        if (WeaponPool(type, value).empty())
            return std::string(type == RewardBattleType::BattleCase ? "case" : "box") + " \"" + value +
                   "\" holds no catalogue weapon";
        return {};
    case RewardBattleType::Gold: {
        std::optional<int> coins = ParseInt32(value);
        if (!coins || *coins < 0) return "\"" + value + "\" is not a coin amount";
        return {};
    }
    case RewardBattleType::Case:
        if (!FindCase(value)) return "\"" + value + "\" names no catalogue case";
        return {};
    }
    // The cases above all return, so only a kind none of them lists gets here. Refusing it keeps
    // it out of Give, whose switch has no default.
    return "its kind " + std::to_string(static_cast<int>(type)) + " is not a reward kind";
}

// The key ends in the entry's position in the list, not its level, so inserting or reordering
// entries would pair existing markers with different rewards.
std::string MarkerKey(int listIndex, bool gold) {
    return (gold ? BattlePassCore::RewardGoldGiveTag : BattlePassCore::RewardGiveTag) +
           std::to_string(listIndex);
}

std::vector<Given> GiveAvailable() {
    std::vector<Given> given;
    const auto& rewards = BattlePassCore::RewardDatabase().rewards;
    int level = PassLevel::Level(BattlePassCore::CountOfStars());
    bool goldPass = BattlePassCore::IsGoldPassBought();
    bool any = false;
    // Declared before the first grant and alive until the function returns, so it spans every
    // marker, item and coin change made here.
    Storage::Batch batch;
    DropHistory::Row row = DropHistory::Begin(DropHistory::Source::kPass);
    // Counted before anything is granted, because Gained needs the earlier size to work out what
    // this call added.
    const std::size_t entriesBefore = Storage::GetStorage().storageItems.size();
    // Stops at the first id above the level, so the list has to be in ascending order. At level 3,
    // ids 1, 2 and 3 are considered and 4 ends the walk.
    for (std::size_t i = 0; i < rewards.size() && rewards[i].id <= level; ++i) {
        // The |= operator evaluates its right side every time; a short-circuiting || would stop
        // granting after the first success.
        any |= TryGive(rewards[i], static_cast<int>(i), false, given);
        if (goldPass) any |= TryGive(rewards[i], static_cast<int>(i), true, given);
    }
    if (any) {
        row.result = DropHistory::Gained(row, entriesBefore);
        DropHistory::Record(row);
        // Every reward already asked the storage to save; this only covers a coin amount of 0.
        Storage::Save();
    }
    return given;
}

} // namespace PassRewards
