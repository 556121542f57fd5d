/*
 * Chooses and orders the catalogue records the market lists. FilterWeapon passes a list of
 * pointers through four stages, one for each filter type, each reading the output of the one
 * before; the two sort functions take any such list. The functions keep no state and leave the
 * records themselves unchanged.
 */
#include "game/market/MarketFilter.h"

#include "game/common/LocalName.h"

#include <algorithm>

namespace MarketFilter {
namespace {

// Latin and Cyrillic capitals in lower case (UTF-8), so a name typed in either alphabet matches.
std::string Lower(std::string text) {
    // The text keeps its length, as each capital handled here takes as many bytes as its small
    // letter. Р is D0 A0 and becomes D1 80: the lead byte changes and the second drops by 20 hex.
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto byte = [&text](std::size_t at) { return static_cast<unsigned char>(text[at]); };
        const unsigned char c = byte(i);
        if (c >= 'A' && c <= 'Z') {
            text[i] = static_cast<char>(c - 'A' + 'a');
            continue;
        }
        if (i + 1 >= text.size()) break;
        const unsigned char next = byte(i + 1);
        if (c == 0xD0 && next >= 0x90 && next <= 0x9F) { // А to П
            text[i + 1] = static_cast<char>(next + 0x20);
        } else if (c == 0xD0 && next >= 0xA0 && next <= 0xAF) { // Р to Я
            text[i] = static_cast<char>(0xD1);
            text[i + 1] = static_cast<char>(next - 0x20);
        } else if (c == 0xD0 && next >= 0x80 && next <= 0x8F) { // Ѐ to Џ, Ukrainian Є, І, Ї among them
            text[i] = static_cast<char>(0xD1);
            text[i + 1] = static_cast<char>(next + 0x10);
        } else if (c == 0xD2 && next == 0x90) { // Ґ
            text[i + 1] = static_cast<char>(0x91);
        }
        if (c >= 0xC0) ++i; // the second byte is done
    }
    return text;
}

// A tier with no id names nothing, though records with no box or case tier carry an empty id.
bool NamedByTier(const Weapon& w, const std::string& chanceId) {
    return !chanceId.empty() && (w.rarityBoxId == chanceId || w.rarityCaseId == chanceId);
}

// Runs one stage: with no filter of the type the input passes; else each filter's matches are appended.
template <class Append>
WeaponList Stage(const WeaponList& input, const FilterList& filters, FilterType type, Append append) {
    WeaponList out;
    // Kept apart from the output being empty: a filter that matches nothing must give an empty
    // list, not let the whole input through.
    bool any = false;
    for (const FilterRef& f : filters) {
        if (!f || f->type != type) continue;
        any = true;
        append(*f, input, out);
    }
    return any ? out : input;
}

} // namespace

// The pointers lead into the given vector, so it must outlive the list and not be resized
// meanwhile.
WeaponList WholeCatalogue(const std::vector<Weapon>& weapons) {
    WeaponList all;
    all.reserve(weapons.size());
    for (const Weapon& w : weapons)
        all.push_back(&w);
    return all;
}

// The words overlap: a knife with isStatTrack set is in both Knife and StatTrack, so choosing both
// lists it twice. Weapon is what remains once knives, charms and stickers are set aside.
bool InCategory(const Weapon& w, const std::string& category) {
    if (category == "Weapon") return !w.isKnife && !w.isCharm && !w.isSticker;
    if (category == "Knife") return w.isKnife;
    if (category == "Charm") return w.isCharm;
    if (category == "Sticker") return w.isSticker;
    if (category == "StatTrack") return w.isStatTrack;
    return false;
}

WeaponList FilterWeapon(const WeaponList& weapons, const FilterList& filters, const RarityDatabase& rarities,
                        const CollectionDatabase& collections) {
    if (filters.empty()) return weapons;
    WeaponList list = Stage(weapons, filters, FilterType::Category,
                            [](const Filter& f, const WeaponList& in, WeaponList& out) {
                                for (const Weapon* w : in)
                                    if (InCategory(*w, f.name)) out.push_back(w);
                            });
    list = Stage(list, filters, FilterType::Collection,
                 [&collections](const Filter& f, const WeaponList& in, WeaponList& out) {
                     for (const Collection& c : collections.collections) {
                         if (c.collectionName != f.name) continue;
                         for (const Weapon* w : in)
                             if (w->collectionId == c.collectionId) out.push_back(w);
                     }
                 });
    list = Stage(list, filters, FilterType::Rarity,
                 [&rarities](const Filter& f, const WeaponList& in, WeaponList& out) {
                     for (const Rarity& r : rarities.rarities) {
                         if (r.chanceName != f.name) continue;
                         // Nameless records are listed under tiers whose id contains this mark,
                         // whatever tier ids they carry themselves; other records go by their box
                         // or case tier. The two tests below exclude each other, so one tier adds
                         // a record at most once.
                         const bool namelessTier = r.chanceId.find("NAME1") != std::string::npos;
                         for (const Weapon* w : in) {
                             if (!w->isNameless && NamedByTier(*w, r.chanceId)) out.push_back(w);
                             if (namelessTier && w->isNameless) out.push_back(w);
                         }
                     }
                 });
    list = Stage(list, filters, FilterType::Name, [](const Filter& f, const WeaponList& in, WeaponList& out) {
        // Both the catalogue name and the displayed one are searched, so a part of either finds
        // the record, whatever the case of the letters Lower handles.
        const std::string part = Lower(f.name);
        for (const Weapon* w : in)
            if (Lower(w->weaponName).find(part) != std::string::npos ||
                Lower(WeaponName(*w)).find(part) != std::string::npos)
                out.push_back(w);
    });
    return list;
}

WeaponList SortedByPrice(WeaponList weapons, bool dearestFirst) {
    std::stable_sort(weapons.begin(), weapons.end(),
                     [](const Weapon* a, const Weapon* b) { return a->price < b->price; });
    // Reversing the ascending list also turns equal prices round: A at 5, B at 5 and C at 9 come
    // out as C, B, A.
    if (dearestFirst) std::reverse(weapons.begin(), weapons.end());
    return weapons;
}

WeaponList SortedByRarity(const WeaponList& weapons, bool reversed, const RarityDatabase& rarities) {
    WeaponList list;
    list.reserve(weapons.size());
    // Within a tier the input order holds: with a in the second tier and b and c in the first,
    // input a, b, c gives b, c, a, and reversed a, c, b.
    for (const Rarity& r : rarities.rarities)
        for (const Weapon* w : weapons)
            if (NamedByTier(*w, r.chanceId)) list.push_back(w);
    if (reversed) std::reverse(list.begin(), list.end());
    return list;
}

} // namespace MarketFilter
