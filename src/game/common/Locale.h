#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/common/LanguageContoller.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Text;
}

// Every text a player sees, one flat table per language ("Locale/en", "Locale/ru", "Locale/uk"), keyed by
// a string id named by screen and role ("buy.total"). Texts may hold {0}, {1}, ... placeholders.
// A key a language lacks falls back to English; a key English lacks shows as the key itself.
class Locale {
  public:
    using Table = std::map<std::string, std::string, std::less<>>;
    using TextLoader = std::function<std::optional<std::string>(const std::string& resourcePath)>;

    // The languages the game is translated into; any other language reads the English table.
    static const std::vector<SystemLanguage>& Languages();
    static bool IsTranslated(SystemLanguage language);
    // "en", "ru" or "uk": the code naming the language's files ("en" for any other language).
    static const char* Code(SystemLanguage language);
    // "Locale/en", "Locale/ru", "Locale/uk".
    static std::string ResourcePath(SystemLanguage language);

    // Loads every table by resource path through engine::Resources. A missing or broken file leaves
    // its table empty, with one log line; later look-ups fall back to English.
    static void Init();
    // The same through another loader (tests, the catalogue check).
    static void Load(const TextLoader& loadText);
    // Replaces one table (tests).
    static void Use(SystemLanguage language, Table table);

    static const Table& TableOf(SystemLanguage language);

    // The key's text in that language (English when it lacks the key, with one log line per key and
    // language; the key itself when English lacks it too).
    static std::string Text(std::string_view key, SystemLanguage language);

    // One line per fault of the loaded tables: a key missing in a language, a key English lacks, a
    // translation whose placeholders differ from the English text, a file that is broken or unsorted.
    static std::vector<std::string> Problems();
};

// The key's text in the current language.
std::string Tr(std::string_view key);
// The same with {0}, {1}, ... replaced by the arguments in order.
std::string Tr(std::string_view key, const std::vector<std::string>& args);
// Replaces {0}, {1}, ... in pattern; a placeholder with no argument stays as written.
std::string FormatText(std::string_view pattern, const std::vector<std::string>& args);

// Keeps a label in the current language: it re-reads its key when the language changes while it is
// enabled, and catches up when it is enabled again. A change to a language the game has no texts for
// leaves the label as it is.
class LocalizedText : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> _text;
    std::string _key;
    std::vector<std::string> _args;

    // A world torn down without disabling its objects still leaves the language event.
    ~LocalizedText() override;

    // Changes the placeholders' values and shows the text at once.
    void SetArgs(std::vector<std::string> args);
    void Refresh();

  protected:
    void Follow(SystemLanguage language);
    void OnEnable() override;
    void OnDisable() override;
};

// Keeps what code builds from the catalogue in the current language: `refresh` runs whenever the object is
// enabled and on every language change while it is.
class LanguageFollower : public engine::Behaviour {
  public:
    std::function<void()> refresh;

    ~LanguageFollower() override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Sets the label to the key's text in the current language and keeps it so on language change.
// Calling it again on the same label changes its key instead of adding a second translator.
LocalizedText* Localize(engine::Text* label, std::string_view key, std::vector<std::string> args = {});
