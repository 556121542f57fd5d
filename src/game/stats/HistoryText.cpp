/*
 * Turns stored history records into what the player reads. Describe takes apart the result text
 * and looks the item up in the catalogue, Value and Date format the amount and the time, and
 * ContainerName names the filter's choice. ResultsOfTier goes the other way, from a tier to the
 * result texts that belong to it. Where a catalogue lookup fails, the stored text is shown in
 * place of a name.
 */
#include "game/stats/HistoryText.h"
#include "game/common/LocalName.h"

#include "game/common/Locale.h"
#include "game/common/NumberFormat.h"
#include "game/data/CatalogueLookup.h"
#include "game/data/DataBaseHandler.h"

#include <cmath>
#include <string_view>

namespace HistoryText {
namespace {

const engine::Sprite kCoins = engine::SpriteAt("Sprites/UI/iconCoins");
const engine::Sprite kGift = engine::SpriteAt("Sprites/UI/iconGift");

std::string Money(double amount) {
    return "G " + NumberFormat::Format(static_cast<float>(amount), "0.##");
}

} // namespace

// Only the part before the first '+' is described. For "weapon:12*3+coins:50" that is
// "weapon:12*3": the count is "3", the word "weapon" and the id "12". The views point into
// row.result, which outlives them; the id is copied into a string for the lookups and atof.
Item Describe(const DropHistory::Row& row) {
    Item item;
    std::string_view first = row.result;
    // With no '+' find gives npos, and substr then keeps the whole text.
    first = first.substr(0, first.find('+'));
    std::string_view count;
    if (auto star = first.find('*'); star != std::string_view::npos) {
        count = first.substr(star + 1);
        first = first.substr(0, star);
    }
    const auto colon = first.find(':');
    const std::string_view word = first.substr(0, colon);
    const std::string id(colon == std::string_view::npos ? std::string_view{} : first.substr(colon + 1));
    if (word == "weapon" || word == "fragment") {
        if (const Weapon* w = FindWeapon(id)) {
            item.sprite = w->previewSprite ? w->previewSprite : w->sprite;
            item.name = WeaponName(*w);
            item.tier = DisplayTier(*w);
        }
    } else if (word == "case") {
        if (const Case* c = FindCase(id)) {
            item.sprite = c->sprite;
            item.name = CaseName(*c);
        }
    } else if (word == "box") {
        if (const Box* b = FindBox(id)) {
            item.sprite = b->sprite;
            item.name = BoxName(*b);
        }
    } else if (word == "gift") {
        item.sprite = kGift;
        item.name = Tr("history.gift");
    } else if (word == "coins") {
        item.sprite = kCoins;
        // For coins the part after the colon is the amount, not an id.
        item.name = Money(std::atof(id.c_str()));
    } else if (word == "entries") {
        item.name = Tr("history.entries");
    }
    // Reached with no name by an unknown word or an item no longer in the catalogue: the raw text
    // is better than a blank row.
    if (item.name.empty()) item.name = row.result.empty() ? Tr("history.nothing") : row.result;
    if (!count.empty()) item.name += " ×" + std::string(count);
    return item;
}

std::string Value(const DropHistory::Row& row) {
    // A record with its own worth shows it unsigned; otherwise the change of the balance is shown
    // with a sign. From 5000 to 7000 the difference is 2000 with a plus.
    if (row.value > 0) return Money(row.value);
    const double moved = row.coinsAfter - row.coinsBefore;
    // Less than half a hundredth would round to zero in the two decimals shown, so it counts as no
    // change.
    if (std::abs(moved) < 0.005) return {};
    return (moved > 0 ? "+" : "-") + Money(std::abs(moved));
}

std::string Date(const std::string& time) {
    // "2026-12-23T10:00:00" → "2026-12-23 10:00"
    if (time.size() < 16) return time;
    // Characters 0 to 9 are the day and 11 to 15 the hour and minute; the separator at 10 and the
    // seconds are dropped. That needs 16 characters, so a shorter text is returned as it is.
    return time.substr(0, 10) + " " + time.substr(11, 5);
}

std::string ContainerName(const std::string& container) {
    SimulatorType type{};
    std::string id;
    if (!DropHistory::ParseContainer(container, type, id)) return container;
    switch (type) {
    case SimulatorType::Case:
        if (const Case* c = FindCase(id)) return CaseName(*c);
        break;
    case SimulatorType::Box:
        if (const Box* b = FindBox(id)) return BoxName(*b);
        break;
    case SimulatorType::Gift:
        return Tr("history.gift");
    case SimulatorType::Fragment:
        if (const Weapon* w = FindWeapon(id)) return WeaponName(*w);
        break;
    }
    // Reached when the id parsed but the catalogue has no such item.
    return container;
}

// Tiers are compared by address, so the argument must be the very object DisplayTier returns; a
// copy would match nothing. Each matching weapon adds two texts, one for the weapon and one for
// its fragment.
std::vector<std::string> ResultsOfTier(const Rarity& tier) {
    std::vector<std::string> results;
    for (const Weapon& w : DataBaseHandler::WeaponDatabase().weapons)
        if (DisplayTier(w) == &tier) {
            results.push_back(DropHistory::ItemText(ItemType::Weapon, std::to_string(w.id)));
            results.push_back(DropHistory::ItemText(ItemType::Fragment, std::to_string(w.id)));
        }
    return results;
}

} // namespace HistoryText
