/*
 * Holds the interface language in memory and mirrors it by name in the preferences. Init takes the
 * stored name or chooses a language, and raises no event. ChangeLanguage sets and saves the
 * language before it raises the event, so a listener that reads CurrentLanguage already gets the
 * new one.
 */
#include "game/common/LanguageContoller.h"

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"

#include <string>

using engine::PlayerPrefs;

void LanguageContoller::Init() {
    if (!PlayerPrefs::HasKey(kLanguageKey)) {
        // A first start speaks the device's language when the game has it, English otherwise.
        const SystemLanguage device = platform::DeviceLanguage();
        _currentLanguage = device == SystemLanguage::Russian || device == SystemLanguage::Ukrainian
                               ? device
                               : SystemLanguage::English;
        // Stored at once, so later starts take the branch below and no longer follow the device's
        // language.
        PlayerPrefs::SetString(kLanguageKey, std::string(platform::SystemLanguageName(_currentLanguage)));
        PlayerPrefs::Save();
        return;
    }
    std::string stored = PlayerPrefs::GetString(kLanguageKey);
    if (auto language = platform::SystemLanguageFromName(stored)) {
        _currentLanguage = *language;
        return;
    }
    engine::Debug::LogWarning("The stored language \"" + stored +
                              "\" names no language; the game is in English");
    _currentLanguage = SystemLanguage::English;
    PlayerPrefs::SetString(kLanguageKey, "English");
    PlayerPrefs::Save();
}

void LanguageContoller::ChangeLanguage(SystemLanguage language) {
    _currentLanguage = language;
    PlayerPrefs::SetString(kLanguageKey, std::string(platform::SystemLanguageName(language)));
    PlayerPrefs::Save();
    onLanguagChanged.Raise(_currentLanguage);
}
