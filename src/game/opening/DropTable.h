#pragma once
#include "game/data/Gift.h"
#include "game/data/Rarity.h"
#include "game/data/Weapon.h"
#include "game/opening/RollSource.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// What a roulette cell rolls for.
enum class DropKind {
    Case,         // column chanceCase; a tier with no weapons is rolled again
    FragmentCase, // a case whose weapons are fragment records: column chanceFragment
    Box,          // column chanceBox, or chanceSticker for the box "7B"
    Gift,         // column chanceSticker over the gift list; no StatTrak rule
    SkinCreation, // every skin made from one fragment kind, equally likely before the StatTrak rule
};

// One cell's roll result. gradient is the tier whose gradient the cell shows; null leaves it as it was.
struct Drop {
    const Weapon* weapon = nullptr;
    const Gift* gift = nullptr;
    const Rarity* gradient = nullptr;
    explicit operator bool() const { return weapon || gift; }
};

// The drop roll of one container, prepared once from the catalogue: the tiers its column can choose, the
// tier each whole roll 0..99 picks, and each tier's pool in catalogue order. Draw then follows the roll
// exactly, one draw at a time, so seeded draws repeat. Records are referenced, never copied: the
// catalogue must outlive the table.
class DropTable {
  public:
    struct Tier {
        const Rarity* rarity = nullptr;
        int rolls = 0; // how many of the 100 rolls choose this tier
        std::vector<const Weapon*> weapons;
        std::vector<const Gift*> gifts;
        std::size_t size() const { return weapons.empty() ? gifts.size() : weapons.size(); }
    };

    static constexpr int kMaxAttempts = 10000;

    static DropTable ForCase(std::string_view caseId, DropKind kind, const std::vector<Weapon>& weapons,
                             const std::vector<Rarity>& rarities);
    static DropTable ForBox(std::string_view boxId, const std::vector<Weapon>& weapons,
                            const std::vector<Rarity>& rarities);
    static DropTable ForGifts(const std::vector<Gift>& gifts, const std::vector<Rarity>& rarities);
    static DropTable ForSkinCreation(std::string_view fragmentId, const std::vector<Weapon>& weapons,
                                     const std::vector<Rarity>& rarities);
    // The opening screen rolls a case whose weapons include a fragment record with the fragment column.
    static bool IsFragmentCase(std::string_view caseId, const std::vector<Weapon>& weapons);

    // One cell's roll. Nothing comes out, without drawing, when the catalogue gives this container no
    // possible drop (see problems()), and with a log line when kMaxAttempts attempts all had to be redrawn.
    // diagnostics logs one line per attempt of a box: its id, its number of tiers, the roll and the tier.
    Drop Draw(RollSource& source, bool diagnostics = false) const;

    // False when no roll can ever give a drop; problems() says why.
    bool CanDrop() const { return canDrop_; }
    // Catalogue limits this container breaks (a tier that can be chosen but has nothing to drop, no usable
    // tier, no skins for a fragment); empty for a sound container.
    const std::vector<std::string>& problems() const { return problems_; }
    // One error line per problem, naming the container.
    void LogProblems() const;
    // "Box \"7B\"", "Gift roll"...
    std::string Describe() const;

    DropKind kind() const { return kind_; }
    const std::string& id() const { return id_; }
    const std::vector<Tier>& tiers() const { return tiers_; }
    // Skin creation: the gradient each pool entry shows (null: unchanged).
    const std::vector<const Rarity*>& creationGradients() const { return creationGradients_; }
    // Case: the gradient shown for a nameless weapon (null: unchanged).
    const Rarity* namelessGradient() const { return namelessGradient_; }

  private:
    DropTable() = default;
    void ChooseTiers(const std::vector<Rarity>& rarities, float Rarity::*column);
    void Finish();
    void AddToTier(const std::string& chanceId, const Weapon* weapon);
    Drop Show(const Tier& tier, const Weapon* weapon) const;

    DropKind kind_ = DropKind::Case;
    std::string id_;
    std::vector<Tier> tiers_;
    std::array<int, 100> tierOfRoll_{};
    std::vector<const Rarity*> creationGradients_;
    const Rarity* namelessGradient_ = nullptr;
    std::vector<std::string> problems_;
    bool canDrop_ = false;
};
