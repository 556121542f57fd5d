/*
 * Gives the automation driver text commands for looking at the player's storage and at the drop
 * rolls. A handler takes the words after the command and returns lines of output; those that read
 * their words report bad input by setting error and returning no lines. Odds and Roll share
 * TableFor, which turns the words into a DropTable, and Tally, which gives each drop name one row.
 * Both fill the rows from the same odds list first, so their outputs line up row by row and
 * computed chances can be compared with counted rolls.
 */
#include "game/GameCommands.h"

#include "engine/core/DriverCommands.h"
#include "engine/json/JsonUtility.h"
#include "game/data/DataBaseHandler.h"
#include "game/opening/DropOdds.h"
#include "game/opening/DropTable.h"
#include "game/stats/OddsSheet.h"
#include "game/storage/DropHistory.h"
#include "game/storage/Storage.h"

#include <charconv>
#include <cstdio>
#include <limits>
#include <optional>
#include <unordered_map>

namespace game {
namespace {

using Args = std::vector<std::string>;
using Lines = std::vector<std::string>;

constexpr const char* kOddsUsage = "odds case|box|gift|fragment ID";
constexpr const char* kRollUsage = "roll case|box|gift|fragment ID N";
// Upper limit for one roll command, which runs its whole loop before it returns.
constexpr long long kMaxRolls = 100000000;

Lines Inventory(const Args&, const std::string&, std::string&) {
    Lines out;
    const auto& items = Storage::GetStorage().storageItems;
    out.reserve(items.size());
    for (const StorageItem& e : items) {
        // The dash stands in for an empty item id, so each line keeps three columns when split at
        // spaces.
        out.push_back(std::to_string(e.storageId) + " " + std::to_string(static_cast<int>(e.itemType)) + " " +
                      (e.itemId.empty() ? "-" : e.itemId));
    }
    return out;
}

Lines Coins(const Args&, const std::string&, std::string&) {
    return {engine::json::FloatToJson(Storage::Coins()).dump()};
}

// The roll the opening screen would make for "case|box|gift|fragment ID"; nothing (with error set) otherwise.
std::optional<DropTable> TableFor(const Args& a, const char* usage, std::string& error) {
    if (a.empty()) {
        error = std::string("usage: ") + usage;
        return std::nullopt;
    }
    const std::string& kind = a[0];
    std::optional<SimulatorType> type;
    for (SimulatorType t :
         {SimulatorType::Case, SimulatorType::Box, SimulatorType::Gift, SimulatorType::Fragment})
        if (kind == SimulatorWord(t)) type = t;
    // A gift needs no ID because all gifts share one roll. An unknown word leaves type empty,
    // which also differs from Gift, so that word alone gets the usage text, while with an ID after
    // it the message below names the bad word.
    if (type != SimulatorType::Gift && a.size() < 2) {
        error = std::string("usage: ") + usage;
        return std::nullopt;
    }
    if (!type) {
        error = "\"" + kind + "\" is not case, box, gift or fragment";
        return std::nullopt;
    }
    std::optional<DropTable> table =
        ContainerTable(*type, a.size() > 1 ? a[1] : std::string(), DataBaseHandler::All());
    // A table that cannot drop is refused here, with its problems joined by semicolons, so Odds
    // and Roll work only with tables that can give something.
    if (!table->CanDrop()) {
        error = table->Describe() + " has no possible drop";
        for (const std::string& p : table->problems())
            error += "; " + p;
        return std::nullopt;
    }
    return table;
}

// Drops are named by weapon id, gifts by their index in the gift list; records sharing an id are summed.
std::string DropName(const Weapon* weapon, const Gift* gift) {
    if (weapon) return std::to_string(weapon->id);
    // The index comes from pointer subtraction, so gift must point into this very list, not at a
    // copy. The third gift gives 2.
    return std::to_string(gift - DataBaseHandler::GiftDatabase().gifts.data());
}

struct Tally {
    std::vector<std::string> names; // in first-appearance order
    std::unordered_map<std::string, std::size_t> index;
    std::size_t Slot(const std::string& name) {
        // The current size is offered as the new slot, and emplace ignores it when the name is
        // already there. The names 12, 7, 12 get the slots 0, 1, 0.
        auto [it, added] = index.emplace(name, names.size());
        if (added) names.push_back(name);
        return it->second;
    }
};

Lines Odds(const Args& a, const std::string&, std::string& error) {
    auto table = TableFor(a, kOddsUsage, error);
    if (!table) return {};
    Tally tally;
    std::vector<double> p;
    for (const DropChance& c : DropOdds::Of(*table)) {
        std::size_t slot = tally.Slot(DropName(c.weapon, c.gift));
        // The slot equals the size just when the name is new, so p grows in step with the tally's
        // names. Two entries of one name with 0.1 and 0.05 end as one row of 0.15.
        if (slot == p.size()) p.push_back(0);
        p[slot] += c.probability;
    }
    Lines out;
    for (std::size_t i = 0; i < p.size(); ++i) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.12g", p[i]);
        out.push_back(tally.names[i] + " " + buf);
    }
    return out;
}

Lines Roll(const Args& a, const std::string&, std::string& error) {
    // "roll gift N" and "roll gift ID N" both work; the count is always last.
    if (a.size() < 2 || (a[0] != "gift" && a.size() < 3)) {
        error = std::string("usage: ") + kRollUsage;
        return {};
    }
    const std::string& countText = a.back();
    long long n = 0;
    auto [end, ec] = std::from_chars(countText.data(), countText.data() + countText.size(), n);
    // The end test refuses text after the digits, such as 10x, which from_chars alone would accept
    // as 10. A number too large for the type shows up in ec.
    if (ec != std::errc{} || end != countText.data() + countText.size() || n < 1 || n > kMaxRolls) {
        error = "\"" + countText + "\" is not a number of rolls from 1 to " + std::to_string(kMaxRolls);
        return {};
    }
    // Without the count, the words have the same form as those of odds: gift 50 becomes gift, and
    // case X 50 becomes case X.
    Args tableArgs(a.begin(), a.end() - 1);
    auto table = TableFor(tableArgs, kRollUsage, error);
    if (!table) return {};
    Tally tally;
    // Gives each possible drop its row before rolling, so one that never comes up is still printed
    // with a count of 0.
    for (const DropChance& c : DropOdds::Of(*table))
        tally.Slot(DropName(c.weapon, c.gift));
    std::vector<long long> counts(tally.names.size(), 0);
    // Remembers the slot by the record's address, so the name is built once per record and not on
    // every roll. Records that share an id have separate entries here that lead to the same slot.
    std::unordered_map<const void*, std::size_t> slotOf;
    long long nothing = 0;
    for (long long i = 0; i < n; ++i) {
        // The strip's own roll; the box's per-attempt diagnostic lines are left out of bulk rolls.
        Drop d = table->Draw(EngineRollSource::Instance(), false);
        if (!d) {
            ++nothing;
            continue;
        }
        // The cast gives both branches a common type, since Weapon and Gift pointers have none of
        // their own.
        const void* key = d.weapon ? static_cast<const void*>(d.weapon) : d.gift;
        auto it = slotOf.find(key);
        if (it == slotOf.end()) it = slotOf.emplace(key, tally.Slot(DropName(d.weapon, d.gift))).first;
        ++counts[it->second];
    }
    Lines out;
    for (std::size_t i = 0; i < counts.size(); ++i)
        out.push_back(tally.names[i] + " " + std::to_string(counts[i]));
    // Printed only when some rolls gave no drop. Together with the rows above it adds up to the
    // number of rolls asked for.
    if (nothing > 0) out.push_back("none " + std::to_string(nothing));
    return out;
}

constexpr const char* kHistoryUsage = "history [N]";

// The newest N rows of the drop history (every row without N), oldest first, one line each.
Lines History(const Args& a, const std::string&, std::string& error) {
    // Starts at the largest int, which stands for every row. It is wider than int so that a larger
    // number can be read and refused before the cast below.
    long long n = std::numeric_limits<int>::max();
    if (!a.empty()) {
        const std::string& text = a[0];
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
        if (a.size() > 1 || ec != std::errc{} || end != text.data() + text.size() || n < 0 ||
            n > std::numeric_limits<int>::max()) {
            error = std::string("usage: ") + kHistoryUsage + " (N a count of rows from 0)";
            return {};
        }
    }
    Lines out;
    for (const DropHistory::Row& row : DropHistory::Last(static_cast<int>(n)))
        out.push_back(DropHistory::Line(row));
    return out;
}

} // namespace

void RegisterGameCommands() {
    engine::DriverCommands::Register({"inventory", "inventory", Inventory});
    engine::DriverCommands::Register({"coins", "coins", Coins});
    engine::DriverCommands::Register({"odds", kOddsUsage, Odds});
    engine::DriverCommands::Register({"roll", kRollUsage, Roll});
    engine::DriverCommands::Register({"history", kHistoryUsage, History});
}

} // namespace game
