#pragma once
#include "game/common/LanguageContoller.h"
#include "game/common/Locale.h"
#include "game/data/Box.h"
#include "game/data/Case.h"
#include "game/data/Collection.h"
#include "game/data/Gift.h"
#include "game/data/Weapon.h"

#include <string>

// A catalogue name in the current language: the Russian or Ukrainian one where the record has it, the English
// one otherwise (and in every other language).
inline const std::string& LocalName(const std::string& english, const std::string& russian,
                                    const std::string& ukrainian) {
    switch (LanguageContoller::CurrentLanguage()) {
    case SystemLanguage::Russian:
        return russian.empty() ? english : russian;
    case SystemLanguage::Ukrainian:
        return ukrainian.empty() ? english : ukrainian;
    default:
        return english;
    }
}

// A tier's name (chanceName) and a rank's (rankName) as the player reads them.
template <typename Tier> const std::string& TierName(const Tier& tier) {
    return LocalName(tier.chanceName, tier.chanceNameRus, tier.chanceNameUkr);
}
template <typename Step> const std::string& RankName(const Step& rank) {
    return LocalName(rank.rankName, rank.rankNameRus, rank.rankNameUkr);
}

// The StatTrak mark a name starts with, in the player's language and the colour given ("#FFAD41").
inline std::string StatTrakPrefix(const std::string& colour) {
    return "<color=" + colour + ">" + Tr("item.stattrak_prefix") + "</color>";
}

// The catalogue's names as the player reads them.
inline const std::string& WeaponName(const Weapon& w) {
    return LocalName(w.weaponName, w.weaponNameRus, w.weaponNameUkr);
}
inline const std::string& CaseName(const Case& c) {
    return LocalName(c.caseName, c.caseNameRus, c.caseNameUkr);
}
inline const std::string& BoxName(const Box& b) {
    return LocalName(b.boxName, b.boxNameRus, b.boxNameUkr);
}
inline const std::string& GiftName(const Gift& g) {
    return LocalName(g.giftName, g.giftNameRus, g.giftNameUkr);
}
inline const std::string& CollectionName(const Collection& c) {
    return LocalName(c.collectionName, c.collectionNameRus, c.collectionNameUkr);
}
