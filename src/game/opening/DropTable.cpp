/*
 * Builds the roll table of one container from the catalogue and draws drops from it. Each For
 * function picks the tiers or the single pool, fills the pools with pointers to catalogue records
 * and ends with Finish, which decides whether a drop is possible and collects the problems. Draw
 * then reads the prepared table without changing it, repeating an attempt when the tier is empty
 * or the StatTrak check fails. Since the table keeps pointers, the weapon, gift and rarity lists
 * must stay in place while it is used.
 */
#include "game/opening/DropTable.h"

#include "engine/core/Debug.h"
#include "game/data/CatalogueLookup.h"
#include "game/opening/OpeningTunables.h"

namespace {

const char* KindName(DropKind kind) {
    switch (kind) {
    case DropKind::Case:
        return "Case";
    case DropKind::FragmentCase:
        return "Fragment case";
    case DropKind::Box:
        return "Box";
    case DropKind::Gift:
        return "Gift roll";
    case DropKind::SkinCreation:
        return "Skin creation from fragment";
    }
    return "Container";
}

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

} // namespace

void DropTable::ChooseTiers(const std::vector<Rarity>& rarities, float Rarity::*column) {
    // A threshold of -1 keeps a tier out of this column, so indexes into tiers_ can differ from
    // those in rarities.
    for (const Rarity& r : rarities)
        if (r.*column != -1.0f) tiers_.push_back(Tier{&r});
    if (tiers_.empty()) {
        // Leaves tierOfRoll_ at zeros with no tier behind them; canDrop_ stays false, so Draw
        // returns before it would index tiers_.
        problems_.push_back("no rarity tier has a threshold in this column");
        return;
    }
    // The first tier takes every roll that no tier from the rarest end claims; index 0 is never tested.
    for (int roll = 0; roll < 100; ++roll) {
        int chosen = 0;
        for (int i = static_cast<int>(tiers_.size()) - 1; i >= 1; --i) {
            // Thresholds are upper bounds, not shares to be added up. With thresholds 5 for the
            // last of three tiers and 20 for the middle one, rolls 0..4 pick the last, 5..19 the
            // middle one (15 rolls) and 20..99 the first (80 rolls).
            if (static_cast<float>(roll) < tiers_[i].rarity->*column) {
                chosen = i;
                break;
            }
        }
        tierOfRoll_[roll] = chosen;
        ++tiers_[chosen].rolls;
    }
}

void DropTable::Finish() {
    canDrop_ = false;
    for (const Tier& t : tiers_) {
        // An empty tier is an accepted redraw for a Case, so it is not reported. SkinCreation has
        // to be excluded too: its single pool has a null rarity, which the message below would
        // dereference.
        if (t.rolls > 0 && t.size() == 0 && kind_ != DropKind::Case && kind_ != DropKind::SkinCreation) {
            problems_.push_back("the tier \"" + t.rarity->chanceId +
                                "\" can be chosen but has nothing to drop; " + "its rolls are drawn again");
        }
        if (t.rolls > 0 && t.size() > 0) canDrop_ = true;
    }
    // With no tiers at all, the problem recorded by ChooseTiers is kept as the reason.
    if (!canDrop_ && !tiers_.empty()) {
        problems_.clear(); // nothing is drawn again when nothing can come out
        problems_.push_back(kind_ == DropKind::SkinCreation ? "no skin is made from it"
                                                            : "no tier it can choose has anything to drop");
    }
}

void DropTable::LogProblems() const {
    for (const std::string& p : problems_)
        engine::Debug::LogError(Describe() + ": " + p);
}

std::string DropTable::Describe() const {
    if (kind_ == DropKind::Gift) return KindName(kind_);
    return std::string(KindName(kind_)) + " \"" + id_ + "\"";
}

DropTable DropTable::ForCase(std::string_view caseId, DropKind kind, const std::vector<Weapon>& weapons,
                             const std::vector<Rarity>& rarities) {
    DropTable t;
    // Any kind other than FragmentCase is treated as Case.
    t.kind_ = kind == DropKind::FragmentCase ? DropKind::FragmentCase : DropKind::Case;
    t.id_ = caseId;
    t.ChooseTiers(rarities, t.kind_ == DropKind::Case ? &Rarity::chanceCase : &Rarity::chanceFragment);
    for (const Weapon& w : weapons)
        if (w.caseId == caseId) t.AddToTier(w.rarityCaseId, &w);
    if (t.kind_ == DropKind::Case) {
        // Searches from the rarest end and leaves index 0 out; if nothing matches,
        // namelessGradient_ stays null and nameless weapons leave the cell's gradient unchanged.
        for (int i = static_cast<int>(t.tiers_.size()) - 1; i >= 1; --i) {
            if (Contains(t.tiers_[i].rarity->chanceId, "NAME1")) {
                t.namelessGradient_ = t.tiers_[i].rarity;
                break;
            }
        }
    }
    t.Finish();
    return t;
}

DropTable DropTable::ForBox(std::string_view boxId, const std::vector<Weapon>& weapons,
                            const std::vector<Rarity>& rarities) {
    DropTable t;
    t.kind_ = DropKind::Box;
    t.id_ = boxId;
    // The column has to be settled before the pools are filled, because AddToTier looks only at
    // the tiers chosen here.
    t.ChooseTiers(rarities, boxId == kStickerBoxId ? &Rarity::chanceSticker : &Rarity::chanceBox);
    for (const Weapon& w : weapons)
        if (w.boxId == boxId) t.AddToTier(w.rarityBoxId, &w);
    t.Finish();
    return t;
}

DropTable DropTable::ForGifts(const std::vector<Gift>& gifts, const std::vector<Rarity>& rarities) {
    DropTable t;
    t.kind_ = DropKind::Gift;
    t.ChooseTiers(rarities, &Rarity::chanceSticker);
    for (Tier& tier : t.tiers_)
        for (const Gift& g : gifts)
            if (g.rarityId == tier.rarity->chanceId) tier.gifts.push_back(&g);
    t.Finish();
    return t;
}

DropTable DropTable::ForSkinCreation(std::string_view fragmentId, const std::vector<Weapon>& weapons,
                                     const std::vector<Rarity>& rarities) {
    DropTable t;
    t.kind_ = DropKind::SkinCreation;
    t.id_ = fragmentId;
    // No tier is chosen: one pool that every draw uses.
    Tier all;
    // Claims all 100 rolls so that Finish, which requires rolls above 0, accepts the pool. Its
    // rarity stays null, so code reading the tiers of this kind must not follow that pointer.
    all.rolls = 100;
    for (const Weapon& w : weapons)
        if (std::to_string(w.fragmentId) == fragmentId) all.weapons.push_back(&w);
    for (const Weapon* w : all.weapons) {
        // The first tier of the full list is never examined.
        const Rarity* gradient = nullptr;
        for (int i = static_cast<int>(rarities.size()) - 1; i >= 1; --i) {
            const Rarity& r = rarities[i];
            if (w->isNameless ? Contains(r.chanceId, "NAME1") : r.chanceId == w->rarityCaseId) {
                gradient = &r;
                break;
            }
        }
        // Pushed even when null: creationGradients_ must stay parallel to the pool, since Draw
        // uses one index for both.
        t.creationGradients_.push_back(gradient);
    }
    // The move comes after the loop above, which still reads all.weapons.
    t.tiers_.push_back(std::move(all));
    t.Finish();
    return t;
}

bool DropTable::IsFragmentCase(std::string_view caseId, const std::vector<Weapon>& weapons) {
    for (const Weapon& w : weapons)
        if (w.caseId == caseId && w.isFragment) return true;
    return false;
}

void DropTable::AddToTier(const std::string& chanceId, const Weapon* weapon) {
    // Every tier sharing the chanceId holds the weapon, as a scan per tier would find it.
    for (Tier& tier : tiers_)
        if (tier.rarity->chanceId == chanceId) tier.weapons.push_back(weapon);
}

Drop DropTable::Show(const Tier& tier, const Weapon* weapon) const {
    Drop drop;
    drop.weapon = weapon;
    drop.gradient = tier.rarity;
    // Applies to whichever tier the nameless weapon was drawn from.
    if (kind_ == DropKind::Case && weapon->isNameless) drop.gradient = namelessGradient_;
    return drop;
}

Drop DropTable::Draw(RollSource& source, bool diagnostics) const {
    // Without this check an empty pool would be drawn from, or every attempt would be spent on
    // redraws.
    if (!canDrop_) return {};
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        if (kind_ == DropKind::SkinCreation) {
            const Tier& pool = tiers_[0];
            int index = source.Range(0, static_cast<int>(pool.weapons.size()));
            const Weapon* w = pool.weapons[index];
            // The second Range call happens just for StatTrak weapons. Adding, removing or
            // reordering calls on source would change the results of seeded draws.
            if (w->isStatTrack && source.Range(0, 100) < kStatTrakRedrawPercent) continue;
            return Drop{w, nullptr, creationGradients_[index]};
        }
        int roll = source.Range(0, 100);
        const Tier& tier = tiers_[tierOfRoll_[roll]];
        if (diagnostics) {
            engine::Debug::Log("Box " + id_ + ": " + std::to_string(tiers_.size()) + " tiers, roll " +
                               std::to_string(roll) + ", tier " + tier.rarity->chanceId);
        }
        // Starts over with a new tier roll, so the empty tier's chance is spread over the other
        // tiers in proportion to their own.
        if (tier.size() == 0) continue;
        int index = source.Range(0, static_cast<int>(tier.size()));
        if (kind_ == DropKind::Gift) return Drop{nullptr, tier.gifts[index], tier.rarity};
        const Weapon* w = tier.weapons[index];
        // A failed check discards the tier as well as the weapon: the next attempt rolls both
        // again, which is the process DropOdds normalises for.
        if (w->isStatTrack && source.Range(0, 100) < kStatTrakRedrawPercent) continue;
        return Show(tier, w);
    }
    engine::Debug::LogError(Describe() + ": no drop after " + std::to_string(kMaxAttempts) +
                            " attempts; the cell shows nothing");
    return {};
}
