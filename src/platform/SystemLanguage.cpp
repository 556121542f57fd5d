/*
 * Finds the system locale's name and turns it into a language, and converts languages to and from
 * their names. SystemLocale picks the source, LanguageOfLocale reduces the name to its language
 * code and looks it up, and DeviceLanguage joins the two. A locale given to UseDeviceLocale is
 * kept in one shared string that SystemLocale checks first.
 */
#include "platform/SystemLanguage.h"

#include <SDL.h>
#include <array>
#include <cstdlib>
#include <string>

namespace platform {
namespace {
// Indexed by the enum's value, so the order must match SystemLanguage exactly: English is 10 and
// sits at index 10. A new member needs its name at the same position and a larger array size.
constexpr std::array<std::string_view, 43> kNames = {"Afrikaans",
                                                     "Arabic",
                                                     "Basque",
                                                     "Belarusian",
                                                     "Bulgarian",
                                                     "Catalan",
                                                     "Chinese",
                                                     "Czech",
                                                     "Danish",
                                                     "Dutch",
                                                     "English",
                                                     "Estonian",
                                                     "Faroese",
                                                     "Finnish",
                                                     "French",
                                                     "German",
                                                     "Greek",
                                                     "Hebrew",
                                                     "Hungarian",
                                                     "Icelandic",
                                                     "Indonesian",
                                                     "Italian",
                                                     "Japanese",
                                                     "Korean",
                                                     "Latvian",
                                                     "Lithuanian",
                                                     "Norwegian",
                                                     "Polish",
                                                     "Portuguese",
                                                     "Romanian",
                                                     "Russian",
                                                     "SerboCroatian",
                                                     "Slovak",
                                                     "Slovenian",
                                                     "Spanish",
                                                     "Swedish",
                                                     "Thai",
                                                     "Turkish",
                                                     "Ukrainian",
                                                     "Vietnamese",
                                                     "ChineseSimplified",
                                                     "ChineseTraditional",
                                                     "Unknown"};
} // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
    // A negative value becomes a huge unsigned index, so the single upper-bound test rejects it as
    // well.
    auto index = static_cast<std::size_t>(language);
    return index < kNames.size() ? kNames[index] : std::string_view{};
}

std::optional<SystemLanguage> SystemLanguageFromName(std::string_view name) {
    // The match is exact and case-sensitive: "English" gives 10, "english" gives nothing.
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<SystemLanguage>(i);
    return std::nullopt;
}

namespace {
// Being a local static, the string is built on first use, so calls made during static
// initialisation find it ready. The reference lets UseDeviceLocale write to it.
std::string& DeviceLocale() {
    static std::string locale;
    return locale;
}

struct LocaleLanguage {
    std::string_view code;
    SystemLanguage language;
};
// Codes must be lower case, because the lookup lowers only the locale's side. Norwegian has two
// codes, "nb" and "no". Chinese has just "zh", so a locale never yields ChineseSimplified or
// ChineseTraditional.
constexpr LocaleLanguage kLocaleLanguages[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"zh", SystemLanguage::Chinese},       {"cs", SystemLanguage::Czech},
    {"da", SystemLanguage::Danish},        {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},       {"et", SystemLanguage::Estonian},
    {"fo", SystemLanguage::Faroese},       {"fi", SystemLanguage::Finnish},
    {"fr", SystemLanguage::French},        {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},         {"he", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},    {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},      {"ko", SystemLanguage::Korean},
    {"lv", SystemLanguage::Latvian},       {"lt", SystemLanguage::Lithuanian},
    {"nb", SystemLanguage::Norwegian},     {"no", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
    {"sh", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish},       {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish},       {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese},
};
} // namespace

SystemLanguage LanguageOfLocale(std::string_view localeName) {
    // Cuts at the first separator of either style: "uk_UA.UTF-8" gives "uk" and "pt-BR" gives
    // "pt". With no separator the search returns npos, and the whole name is kept.
    std::string_view code = localeName.substr(0, localeName.find_first_of("_.@-"));
    std::string lower;
    // Lowers ASCII letters by hand, so the result does not depend on the C locale: 'R' is 82, and
    // 82 + 32 is 'r'.
    for (char c : code)
        lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    for (const auto& entry : kLocaleLanguages)
        if (entry.code == lower) return entry.language;
    // "C", "POSIX" and an empty name end up here too, as no entry has their code.
    return SystemLanguage::English;
}

std::string SystemLocale(LocaleCategory category) {
    if (!DeviceLocale().empty()) return DeviceLocale();
    // A variable set to an empty string counts as unset: with LC_ALL empty, LC_MESSAGES missing
    // and LANG at "de_CH", the answer is "de_CH". A set LC_ALL of "C" does win, and gives English.
    for (const char* name :
         {"LC_ALL", category == LocaleCategory::Numeric ? "LC_NUMERIC" : "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(name); v && *v) return v;
    std::string name;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // SDL ends its list with an entry whose language is null, so this also covers an empty
        // list. The country may be null by itself, which leaves just the language.
        if (locales[0].language) {
            name = locales[0].language;
            if (locales[0].country) name += std::string("_") + locales[0].country;
        }
        // SDL hands the list over to the caller to free; the strings were copied into name first,
        // as they go with it.
        SDL_free(locales);
    }
    return name;
}

SystemLanguage DeviceLanguage() {
    const std::string locale = SystemLocale(LocaleCategory::Messages);
    return locale.empty() ? SystemLanguage::English : LanguageOfLocale(locale);
}

// The name is copied, so the caller's text need not outlive the call. It overrides both
// categories, so number formatting follows it as well as the language.
void UseDeviceLocale(std::string_view localeName) {
    DeviceLocale() = std::string(localeName);
}

} // namespace platform
