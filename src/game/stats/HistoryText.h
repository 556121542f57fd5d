#pragma once
#include "engine/core/Assets.h"
#include "game/storage/DropHistory.h"

#include <string>

struct Rarity;

// How the drop history screen words a row and its filters.
namespace HistoryText {

// What a row gave, as the screen shows it: the first thing its result names.
struct Item {
    engine::Sprite sprite;
    std::string name;
    const Rarity* tier = nullptr;
};
Item Describe(const DropHistory::Row& row);
// What the row was worth: an opening's sale value, else the coins it moved ("G 9.61", "+G 500", "-G 150");
// empty when neither.
std::string Value(const DropHistory::Row& row);
// "2026-12-23 10:00" from the stored UTC time.
std::string Date(const std::string& time);
// A container as the filter names it ("Foundry Case"), the text itself when the catalogue lacks it.
std::string ContainerName(const std::string& container);
// The results that stand for the tier's skins and fragments, as rows write them.
std::vector<std::string> ResultsOfTier(const Rarity& tier);

} // namespace HistoryText
