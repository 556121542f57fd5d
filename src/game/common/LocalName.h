#pragma once
#include "game/common/LanguageContoller.h"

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
