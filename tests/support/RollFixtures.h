/*
 * Supplies predictable random sources and small catalogue records for opening tests. A test builds
 * its pool with the record builders, then passes a roll source in place of a random one:
 * ScriptedRolls steers each draw and logs the range requested, while LowestRolls answers without
 * end and counts the requests. Fields that a builder does not set keep their defaults.
 */
#pragma once
#include "game/data/Gift.h"
#include "game/data/Rarity.h"
#include "game/data/Weapon.h"
#include "game/opening/RollSource.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

// Hands out scripted draws, checking that each lies in the range asked for, and records the ranges.
class ScriptedRolls final : public RollSource {
  public:
    explicit ScriptedRolls(std::vector<int> draws) : draws_(draws.begin(), draws.end()) {}
    int Range(int minInclusive, int maxExclusive) override {
        // Recorded before the empty check, so a request beyond the script shows up here too.
        asked.emplace_back(minInclusive, maxExclusive);
        if (draws_.empty()) {
            ADD_FAILURE() << "the roll asked for more draws than scripted";
            // The failure is already noted, and a value in range lets the roll carry on instead of
            // stopping the test here.
            return minInclusive;
        }
        int v = draws_.front();
        draws_.pop_front();
        // These checks do not stop the call: with a script of {5}, Range(0, 3) records (0, 3),
        // reports a failure and still returns 5.
        EXPECT_GE(v, minInclusive) << "scripted draw outside [" << minInclusive << ", " << maxExclusive
                                   << ")";
        EXPECT_LT(v, maxExclusive) << "scripted draw outside [" << minInclusive << ", " << maxExclusive
                                   << ")";
        return v;
    }
    // Zero after a roll shows that it used the whole script.
    std::size_t left() const { return draws_.size(); }
    std::vector<std::pair<int, int>> asked;

  private:
    std::deque<int> draws_;
};

// Always the lowest value: every StatTrak check fails, so a StatTrak-only pool never settles.
class LowestRolls final : public RollSource {
  public:
    int Range(int minInclusive, int) override {
        ++calls;
        return minInclusive;
    }
    long calls = 0;
};

inline Rarity Tier(const char* id, float chanceCase, float chanceBox, float chanceSticker,
                   float chanceFragment) {
    Rarity r;
    r.chanceId = id;
    r.chanceName = id;
    r.chanceCase = chanceCase;
    r.chanceBox = chanceBox;
    r.chanceSticker = chanceSticker;
    r.chanceFragment = chanceFragment;
    // The sprite path comes from the id, so "X" gives "Sprites/Rarity/X_grad".
    r.gradientSprite = engine::SpriteAt(std::string("Sprites/Rarity/") + id + "_grad");
    return r;
}

inline Weapon Skin(int id, const char* caseId, const char* rarityCaseId, bool statTrak = false) {
    Weapon w;
    w.id = id;
    w.weaponName = std::string("skin ") + std::to_string(id);
    w.caseId = caseId;
    w.rarityCaseId = rarityCaseId;
    w.isStatTrack = statTrak;
    w.price = 10;
    return w;
}

// Leaves caseId unset and marks the item as a sticker, whereas Skin fills the case fields and
// leaves the box ones.
inline Weapon BoxItem(int id, const char* boxId, const char* rarityBoxId) {
    Weapon w;
    w.id = id;
    w.weaponName = std::string("sticker ") + std::to_string(id);
    w.boxId = boxId;
    w.rarityBoxId = rarityBoxId;
    w.isSticker = true;
    return w;
}

inline Gift GiftOf(const char* name, const char* rarityId) {
    Gift g;
    g.giftName = name;
    g.rarityId = rarityId;
    g.itemId = "C1";
    g.itemType = ItemType::Case;
    return g;
}
