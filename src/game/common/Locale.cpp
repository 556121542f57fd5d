/*
 * Loads a table of texts per language and turns keys into texts for the interface. Tr asks
 * Locale::Text for the current language, which falls back to the English text and then to the key
 * itself, so a gap still shows something. The tables sit in one shared state that is filled by
 * Init or, failing that, by the first lookup. LocalizedText and LanguageFollower listen for
 * language changes while they are enabled and bring themselves up to date when enabled again.
 */
#include "game/common/Locale.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/json/JsonUtility.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <set>
#include <utility>

namespace {

struct LoadedTable {
    Locale::Table texts;
    std::vector<std::string> problems; // found while reading the file
};

// reported holds the pairs of language and key already logged, so a label that is refreshed often
// logs its missing text once.
struct State {
    bool loaded = false;
    std::map<SystemLanguage, LoadedTable> tables;
    std::set<std::pair<SystemLanguage, std::string>, std::less<>> reported;
};

State& Loaded() {
    static State state;
    return state;
}

// Returns a table in every case: empty when the text is missing or is not an object, and without
// the faulty entries otherwise. Problems are collected rather than logged here because Load logs
// them and Locale::Problems hands them out again later.
LoadedTable Parse(const std::string& path, const std::optional<std::string>& text) {
    LoadedTable table;
    if (!text) {
        table.problems.push_back("locale \"" + path + "\" is missing");
        return table;
    }
    // The last argument turns exceptions off: malformed text gives a discarded value, which the
    // next test catches.
    engine::json::Json doc = engine::json::Json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        table.problems.push_back("locale \"" + path + "\" is not a JSON object of texts");
        return table;
    }
    const std::string* previous = nullptr;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (!it.value().is_string()) {
            table.problems.push_back("locale \"" + path + "\": the value of \"" + it.key() +
                                     "\" is not a text");
            continue;
        }
        if (previous && !(*previous < it.key()))
            table.problems.push_back("locale \"" + path + "\": \"" + it.key() + "\" is out of sorted order");
        previous = &it.key();
        table.texts[it.key()] = it.value().get<std::string>();
    }
    return table;
}

// Lets a lookup work before the start-up hook has run. Load sets the flag even when files are
// missing, so a failed load is not repeated on each lookup.
void EnsureLoaded() {
    if (!Loaded().loaded) Locale::Init();
}

// The placeholders ("{0}", "{1}") a text uses, as a sorted set.
std::set<std::string> Placeholders(std::string_view text) {
    std::set<std::string> found;
    // The search resumes one character after the opening brace, not after the closing one, so
    // "{{0}" still yields "{0}". Being a set, the result ignores order and repeats: "{1} {0} {1}"
    // equals "{0} {1}", which lets a translation reorder its words.
    for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
        std::size_t close = text.find('}', open);
        if (close == std::string_view::npos) break;
        std::string_view inside = text.substr(open + 1, close - open - 1);
        if (!inside.empty() &&
            std::all_of(inside.begin(), inside.end(), [](char c) { return c >= '0' && c <= '9'; }))
            found.insert(std::string(text.substr(open, close - open + 1)));
    }
    return found;
}

} // namespace

const std::vector<SystemLanguage>& Locale::Languages() {
    static const std::vector<SystemLanguage> languages{SystemLanguage::English, SystemLanguage::Russian,
                                                       SystemLanguage::Ukrainian};
    return languages;
}

bool Locale::IsTranslated(SystemLanguage language) {
    const auto& languages = Languages();
    return std::find(languages.begin(), languages.end(), language) != languages.end();
}

// A language without texts of its own gets the English code, and so the English path.
const char* Locale::Code(SystemLanguage language) {
    switch (language) {
    case SystemLanguage::Russian:
        return "ru";
    case SystemLanguage::Ukrainian:
        return "uk";
    default:
        return "en";
    }
}

std::string Locale::ResourcePath(SystemLanguage language) {
    return std::string("Locale/") + Code(language);
}

void Locale::Init() {
    Load([](const std::string& path) { return engine::Resources::LoadText(path); });
}

// The loader is a parameter, so the texts can come from somewhere other than the resources.
// Earlier tables are discarded, and the record of logged keys with them, so gaps in the new texts
// are logged afresh.
void Locale::Load(const TextLoader& loadText) {
    State& state = Loaded();
    state.loaded = true;
    state.tables.clear();
    state.reported.clear();
    for (SystemLanguage language : Languages()) {
        std::string path = ResourcePath(language);
        LoadedTable table = Parse(path, loadText(path));
        for (const std::string& problem : table.problems)
            engine::Debug::LogError(problem);
        // A file that could not be read still gets its empty table, so lookups in that language go
        // on to English one key at a time.
        state.tables[language] = std::move(table);
    }
}

void Locale::Use(SystemLanguage language, Table table) {
    // Loading has to come first: otherwise the next lookup would trigger Load, which clears the
    // tables and would throw this one away.
    EnsureLoaded();
    Loaded().tables[language] = LoadedTable{std::move(table), {}};
    Loaded().reported.clear();
}

// An unknown language gets the English table. The reference stays good until Load or Use replaces
// the tables, so callers should not hold on to it.
const Locale::Table& Locale::TableOf(SystemLanguage language) {
    EnsureLoaded();
    static const Table empty;
    auto it = Loaded().tables.find(language);
    if (it == Loaded().tables.end()) it = Loaded().tables.find(SystemLanguage::English);
    return it == Loaded().tables.end() ? empty : it->second.texts;
}

std::string Locale::Text(std::string_view key, SystemLanguage language) {
    const Table& table = TableOf(language);
    if (auto it = table.find(key); it != table.end()) return it->second;
    State& state = Loaded();
    const Table& english = TableOf(SystemLanguage::English);
    auto fallback = english.find(key);
    // A key that English lacks too is filed under English whichever language asked, so asking in
    // Russian and then in Ukrainian logs one error. A key missing from a translation is logged
    // once for that language.
    SystemLanguage reportedAs = fallback == english.end() ? SystemLanguage::English : language;
    if (state.reported.emplace(reportedAs, std::string(key)).second) {
        if (fallback == english.end())
            engine::Debug::LogError("locale: no text for \"" + std::string(key) + "\"; the key is shown");
        else
            engine::Debug::LogWarning("locale \"" + ResourcePath(language) + "\" has no text for \"" +
                                      std::string(key) + "\"; English is shown");
    }
    return fallback == english.end() ? std::string(key) : fallback->second;
}

// Lists what was found while reading, then compares each translation with English in both
// directions: keys it lacks, keys it has in excess, and texts whose placeholders differ. The
// comparison runs anew on each call, so it also covers tables set through Use.
std::vector<std::string> Locale::Problems() {
    EnsureLoaded();
    std::vector<std::string> problems;
    const State& state = Loaded();
    for (SystemLanguage language : Languages()) {
        auto it = state.tables.find(language);
        if (it != state.tables.end())
            problems.insert(problems.end(), it->second.problems.begin(), it->second.problems.end());
    }
    const Table& english = TableOf(SystemLanguage::English);
    if (english.empty())
        problems.push_back("locale \"" + ResourcePath(SystemLanguage::English) + "\" holds no texts");
    for (SystemLanguage language : Languages()) {
        if (language == SystemLanguage::English) continue;
        std::string path = ResourcePath(language);
        const Table& table = TableOf(language);
        for (const auto& [key, text] : english) {
            auto found = table.find(key);
            if (found == table.end())
                problems.push_back("locale \"" + path + "\" has no text for \"" + key + "\"");
            else if (Placeholders(found->second) != Placeholders(text))
                problems.push_back("locale \"" + path + "\": the text of \"" + key +
                                   "\" has other placeholders than the English one");
        }
        for (const auto& [key, text] : table)
            if (!english.contains(key))
                problems.push_back("locale \"" + path + "\" has \"" + key + "\", which English lacks");
    }
    return problems;
}

// Replaces "{n}" with args[n] and copies the rest: "{0} of {1}, {5}" with "3" and "10" gives "3 of
// 10, {5}". Inserted text is not scanned again, so braces inside an argument come out as they are.
std::string FormatText(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size());
    std::size_t i = 0;
    while (i < pattern.size()) {
        if (pattern[i] == '{') {
            std::size_t close = pattern.find('}', i);
            if (close != std::string_view::npos && close > i + 1) {
                std::string_view inside = pattern.substr(i + 1, close - i - 1);
                // Three digits at most keep the number small enough for stoul, which throws when a
                // value is out of range.
                bool digits = inside.size() <= 3 && std::all_of(inside.begin(), inside.end(),
                                                                [](char c) { return c >= '0' && c <= '9'; });
                if (digits) {
                    std::size_t index = std::stoul(std::string(inside));
                    if (index < args.size()) {
                        out += args[index];
                        i = close + 1;
                        continue;
                    }
                }
            }
        }
        // Copies one character and moves on, so a brace just after this one is still tried: "{{0}"
        // with "x" gives "{x".
        out += pattern[i++];
    }
    return out;
}

std::string Tr(std::string_view key) {
    return Locale::Text(key, LanguageContoller::CurrentLanguage());
}

std::string Tr(std::string_view key, const std::vector<std::string>& args) {
    return FormatText(Tr(key), args);
}

// The subscribed callback captures this, so it has to be removed before the object is gone, even
// if OnDisable did not run.
LocalizedText::~LocalizedText() {
    LanguageContoller::onLanguagChanged.Unsubscribe(this);
}

void LocalizedText::SetArgs(std::vector<std::string> args) {
    _args = std::move(args);
    Refresh();
}

void LocalizedText::Refresh() {
    if (_text) _text->text = _args.empty() ? Tr(_key) : Tr(_key, _args);
}

void LocalizedText::Follow(SystemLanguage language) {
    // A language the game has no texts for keeps what is shown; a label with nothing shown yet reads English.
    if (_text && !_text->text.empty() && !Locale::IsTranslated(language)) return;
    Refresh();
}

void LocalizedText::OnEnable() {
    LanguageContoller::onLanguagChanged.Subscribe(this,
                                                  [this](SystemLanguage language) { Follow(language); });
    // Picks up a change that was raised while the label was disabled and not listening.
    Follow(LanguageContoller::CurrentLanguage());
}

void LocalizedText::OnDisable() {
    LanguageContoller::onLanguagChanged.Unsubscribe(this);
}

LanguageFollower::~LanguageFollower() {
    LanguageContoller::onLanguagChanged.Unsubscribe(this);
}

// Unlike LocalizedText, this runs its callback for any language, including one without texts. An
// unset callback is skipped.
void LanguageFollower::OnEnable() {
    LanguageContoller::onLanguagChanged.Subscribe(this, [this](SystemLanguage) {
        if (refresh) refresh();
    });
    if (refresh) refresh();
}

void LanguageFollower::OnDisable() {
    LanguageContoller::onLanguagChanged.Unsubscribe(this);
}

// A label keeps a single LocalizedText: calling this again for the same label replaces its key and
// arguments. Returns null, after logging an error, when there is no label.
LocalizedText* Localize(engine::Text* label, std::string_view key, std::vector<std::string> args) {
    if (!label) {
        engine::Debug::LogError("Localize(\"" + std::string(key) + "\") was given no label");
        return nullptr;
    }
    auto* localized = label->gameObject()->GetComponent<LocalizedText>();
    if (!localized) localized = label->gameObject()->AddComponent<LocalizedText>();
    localized->_text = label;
    localized->_key = std::string(key);
    localized->_args = std::move(args);
    // Refresh rather than Follow, because the key may be new: Follow would keep the old words in a
    // language that has no texts.
    localized->Refresh();
    return localized;
}
