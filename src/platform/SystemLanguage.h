#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The device languages, numbered as the platform numbers them; the game stores one by its member name.
enum class SystemLanguage {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
};

// The member name ("English"); empty for a value that is no member.
std::string_view SystemLanguageName(SystemLanguage language);
// The member with exactly this name; nothing when no member has it.
std::optional<SystemLanguage> SystemLanguageFromName(std::string_view name);

// Which of the system's locale settings a reader wants: the language of texts, or the writing of numbers.
enum class LocaleCategory { Messages, Numeric };
// The system locale's name ("ru_RU.UTF-8", "de_CH"), the game's one reader of it: the locale given with
// UseDeviceLocale, else the POSIX environment (LC_ALL, then LC_MESSAGES or LC_NUMERIC, then LANG, which
// keeps LC_ALL's precedence that SDL's own reading skips), else the player's preferred locales as SDL
// reports them (what Android, browsers and other systems without that environment have); empty when
// nothing names one.
std::string SystemLocale(LocaleCategory category = LocaleCategory::Messages);

// The device's system language, from SystemLocale: "ru_RU.UTF-8" is Russian, "uk_UA" Ukrainian; an
// unknown or missing locale is English.
SystemLanguage DeviceLanguage();
// Takes the device language from a locale name ("ru_RU"); an empty name goes back to the environment.
void UseDeviceLocale(std::string_view localeName);
// The language a locale name ("uk_UA.UTF-8", "de", "C") stands for.
SystemLanguage LanguageOfLocale(std::string_view localeName);

} // namespace platform
