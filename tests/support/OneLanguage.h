#pragma once
// The words of another language a screen shows in Russian or Ukrainian: every shown label whose text, without
// its markup, holds a word in Latin letters other than the proper names the catalogue keeps in that language
// (models and places) and the game's own name. The player's own typing (a nickname, a promo code) and
// a file's path are theirs.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/common/LanguageContoller.h"
#include "game/common/LocalName.h"
#include "game/common/Locale.h"
#include "game/data/DataBaseHandler.h"
#include "game/progression/BattlePassCore.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace one_language {

// Names every language writes in Latin letters, removed from a text before its words are read.
inline const std::vector<std::string>& KeptNames() {
    // The game's name, a key's name, the English language button, which names its language in it, the
    // store's file and the time zone of the clock.
    static const std::vector<std::string> names = {
        "Ironvale Case Simulator", "Ironvale", "Ctrl+V", "English", "prefs.sqlite", "UTC"};
    return names;
}

// The words of two or more Latin letters in a text, its markup and kept names left out.
inline std::vector<std::string> LatinWords(std::string text) {
    for (std::size_t open = text.find('<'); open != std::string::npos; open = text.find('<', open + 1)) {
        const std::size_t close = text.find('>', open);
        if (close == std::string::npos) break;
        text.replace(open, close - open + 1, " ");
    }
    for (const std::string& name : KeptNames())
        for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name))
            text.replace(at, name.size(), " ");
    // A file's path is the player's system's, whatever the language; a label may break it over lines.
    text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
    for (std::size_t slash = text.find('/'); slash != std::string::npos; slash = text.find('/')) {
        std::size_t from = text.find_last_of(' ', slash);
        std::size_t to = text.find(' ', slash);
        from = from == std::string::npos ? 0 : from;
        text.replace(from, (to == std::string::npos ? text.size() : to) - from, " ");
    }
    std::vector<std::string> words;
    std::string word;
    for (char c : text + " ") {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            word += c;
            continue;
        }
        if (word.size() >= 2) words.push_back(word);
        word.clear();
    }
    return words;
}

// Every name the catalogue gives in the current language: weapons, cases, boxes, gifts, collections, tiers
// and ranks.
inline std::vector<std::string> CatalogueNames() {
    std::vector<std::string> names;
    for (const Weapon& w : DataBaseHandler::WeaponDatabase().weapons)
        names.push_back(WeaponName(w));
    for (const Case& c : DataBaseHandler::CaseDatabase().cases)
        names.push_back(CaseName(c));
    for (const Box& b : DataBaseHandler::BoxDatabase().boxes)
        names.push_back(BoxName(b));
    for (const Gift& g : DataBaseHandler::GiftDatabase().gifts)
        names.push_back(GiftName(g));
    for (const Collection& c : DataBaseHandler::CollectionDatabase().collections)
        names.push_back(CollectionName(c));
    for (const Rarity& r : DataBaseHandler::RarityDatabase().rarities)
        names.push_back(TierName(r));
    for (const Rank& r : BattlePassCore::RankDatabase().ranks)
        names.push_back(RankName(r));
    return names;
}

// The Latin words the current language's catalogue names hold: proper names kept on purpose.
inline std::set<std::string> CatalogueWords() {
    std::set<std::string> words;
    for (const std::string& name : CatalogueNames())
        for (const std::string& w : LatinWords(name))
            words.insert(w);
    return words;
}

// One line per shown label with a word of another language: "PATH: TEXT". Empty in English.
inline std::string ForeignWords(engine::World& world) {
    const SystemLanguage language = LanguageContoller::CurrentLanguage();
    if (language != SystemLanguage::Russian && language != SystemLanguage::Ukrainian) return "";
    std::set<std::string> allowed = CatalogueWords();
    for (const std::string& w : LatinWords(engine::PlayerPrefs::GetString("Nickname", "")))
        allowed.insert(w);
    std::set<const engine::Text*> typed;
    for (engine::InputField* field : world.root()->GetComponentsInChildren<engine::InputField>(true))
        if (field->textComponent) typed.insert(field->textComponent.Get());
    std::ostringstream out;
    auto leaving = [](const engine::GameObject* go) {
        for (; go; go = go->parent())
            if (go->isDestroying()) return true;
        return false;
    };
    for (engine::Text* text : world.root()->GetComponentsInChildren<engine::Text>(false)) {
        if (!text->enabled || !text->gameObject()->activeInHierarchy() || typed.count(text)) continue;
        if (leaving(text->gameObject())) continue; // gone at the end of the frame
        std::string foreign;
        for (const std::string& w : LatinWords(text->text))
            if (!allowed.count(w)) foreign += (foreign.empty() ? "" : " ") + w;
        if (!foreign.empty())
            out << "\n  " << text->gameObject()->Path() << ": \"" << text->text << "\" (" << foreign << ")";
    }
    return out.str();
}

} // namespace one_language
