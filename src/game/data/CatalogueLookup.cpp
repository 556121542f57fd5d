/*
 * Turns ids, given as text or as numbers, into records of the lists it is handed. Results are
 * pointers into the caller's vector, so they last only while that vector is neither resized nor
 * destroyed; nullptr or an empty list means that nothing matched. Weapon and fragment ids are
 * stored as integers, so their text passes through ParseInt32 first, while the other ids are
 * compared as text.
 */
#include "game/data/CatalogueLookup.h"

#include <charconv>

std::optional<int> ParseInt32(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // Index of the first character after an optional minus sign: 0 for "12", 1 for "-3". A lone
    // "-" has nothing left at that index and is refused.
    std::size_t digits = text[0] == '-' ? 1 : 0;
    if (digits == text.size()) return std::nullopt;
    // A leading zero is only plain text for zero itself, and "-0" is not how zero is written.
    if (text[digits] == '0' && (text.size() > digits + 1 || digits == 1)) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reports overflow through ec, so "2147483648" is refused, and it stops at the
    // first character that is no digit, so "12x" leaves end short of the text's end.
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

const Weapon* FindWeapon(std::string_view itemId, const std::vector<Weapon>& weapons) {
    std::optional<int> id = ParseInt32(itemId);
    return id ? FindWeaponById(*id, weapons) : nullptr;
}

const Weapon* FindWeaponById(int id, const std::vector<Weapon>& weapons) {
    for (const Weapon& w : weapons)
        if (w.id == id) return &w;
    return nullptr;
}

const Case* FindCase(std::string_view caseId, const std::vector<Case>& cases) {
    for (const Case& c : cases)
        if (c.caseId == caseId) return &c;
    return nullptr;
}

const Box* FindBox(std::string_view boxId, const std::vector<Box>& boxes) {
    for (const Box& b : boxes)
        if (b.boxId == boxId) return &b;
    return nullptr;
}

const Collection* FindCollection(std::string_view collectionId, const std::vector<Collection>& collections) {
    for (const Collection& c : collections)
        if (c.collectionId == collectionId) return &c;
    return nullptr;
}

const Rarity* FindRarity(std::string_view chanceId, const std::vector<Rarity>& rarities) {
    for (const Rarity& r : rarities)
        if (r.chanceId == chanceId) return &r;
    return nullptr;
}

const Rarity* NamelessTier(const std::vector<Rarity>& rarities) {
    for (const Rarity& r : rarities)
        if (r.chanceId.find("NAME1") != std::string::npos) return &r;
    return nullptr;
}

const Rarity* DisplayTier(const Weapon& weapon, const std::vector<Rarity>& rarities) {
    if (weapon.isNameless) return NamelessTier(rarities);
    // The order of the tiers decides, not that of the two ids: with tiers A, B and a weapon whose
    // case tier is B and box tier is A, the result is A.
    for (const Rarity& r : rarities)
        if (r.chanceId == weapon.rarityCaseId || r.chanceId == weapon.rarityBoxId) return &r;
    return nullptr;
}

const Rarity* GiftTier(const Gift& gift, const std::vector<Rarity>& rarities) {
    return FindRarity(gift.rarityId, rarities);
}

std::vector<const Weapon*> CaseContents(std::string_view caseId, const std::vector<Weapon>& weapons) {
    std::vector<const Weapon*> out;
    for (const Weapon& w : weapons)
        if (w.caseId == caseId) out.push_back(&w);
    return out;
}

std::vector<const Weapon*> BoxContents(std::string_view boxId, const std::vector<Weapon>& weapons) {
    std::vector<const Weapon*> out;
    for (const Weapon& w : weapons)
        if (w.boxId == boxId) out.push_back(&w);
    return out;
}

std::vector<const Weapon*> CreatableFrom(std::string_view fragmentId, const std::vector<Weapon>& weapons) {
    std::vector<const Weapon*> out;
    std::optional<int> id = ParseInt32(fragmentId);
    // Text that is no number creates nothing; leaving here also keeps the loop from reading an
    // empty optional.
    if (!id) return out;
    for (const Weapon& w : weapons)
        if (w.fragmentId == *id) out.push_back(&w);
    return out;
}
