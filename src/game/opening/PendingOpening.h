#pragma once
#include "game/data/ItemType.h"

#include <optional>
#include <string>
#include <vector>

struct Gift;
struct Weapon;

// An opening from the tap that uses the container up to the moment the player has its drop. The tap's
// save records the drop it decided together with the consumed entries, the count and the points; the
// save that adds the drop clears the record. A game stopped mid-spin finds the record at the next start
// and hands the drop over then, so what the spin used is never lost.
namespace PendingOpening {

inline constexpr const char* kKey = "PendingOpening";

struct Drop {
    ItemType itemType = ItemType::Weapon;
    std::string itemId;
    int giftIndex = -1;    // a gift opening's gift, by its place in the gift list; -1 otherwise
    bool knife = false;    // counts for the knife missions
    float earned = 0;      // what it adds to the total earned
    std::string container; // what was opened, as the drop history names it
    float value = 0;       // its sale value, as the drop history keeps it
    bool operator==(const Drop&) const = default;
};

// The drop a weapon or a gift of the gift list gives.
Drop FromWeapon(const Weapon& weapon);
Drop FromGift(const Gift& gift, int giftIndex);

// The tap: removes the consumed entries and records the drop (several for a bulk opening), in one save with
// every preference the caller changed before (count, points, mission counters).
void Begin(const std::vector<int>& consumedStorageIds, const Drop& drop);
void Begin(const std::vector<int>& consumedStorageIds, const std::vector<Drop>& drops);
// The spin's end (or the start after a stop mid-spin): adds the drops, their counters, history rows and the
// total earned and clears the record, in one save. Returns the new entries' storage ids.
int Finish(const Drop& drop);
std::vector<int> Finish(const std::vector<Drop>& drops);

// The recorded opening's drops; none when there is none or it cannot be read (logged, and then dropped).
std::vector<Drop> Recorded();

// Start-up: completes an opening a stopped game left, and keeps its drop for the first screen to show.
void ResumeAtStartup();
// The drop the start-up completed (the most valuable of a bulk opening), once; the screen that shows it takes
// it.
std::optional<Drop> TakeResumed();

// The record's text (and back), as the store keeps it.
std::string ToJson(const Drop& drop);
std::optional<Drop> FromJson(const std::string& text);
// Several drops: {"drops":[...]}; FromJsonList reads that and the one-drop record alike.
std::string ToJson(const std::vector<Drop>& drops);
std::optional<std::vector<Drop>> FromJsonList(const std::string& text);

} // namespace PendingOpening
