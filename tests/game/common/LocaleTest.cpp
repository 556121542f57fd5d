/*
 * Tests the text tables of Locale, the placeholder filling of FormatText and the labels that
 * follow the current language. Most table tests feed Locale::Load from memory through LoadTables,
 * while the first reads the shipped files through Locale::Init. Text looks in the table of the
 * language, then in the English one, and at last gives back the key. The tables and the current
 * language are static, so the fixture restores both after each test.
 */
#include "game/common/Locale.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "support/LogCapture.h"
#include "support/TempPrefsTest.h"

#include <filesystem>
#include <map>

namespace {

// Loads tables from texts in memory, keyed by resource path; a path not in the map is a missing file.
void LoadTables(const std::map<std::string, std::string>& files) {
    // A missing path returns no value instead of an empty text, since Locale reports a missing
    // file and a broken one in different words.
    Locale::Load([&](const std::string& path) -> std::optional<std::string> {
        auto it = files.find(path);
        if (it == files.end()) return std::nullopt;
        return it->second;
    });
}

class LocaleTest : public TempPrefsTest {
  protected:
    void SetUp() override {
        TempPrefsTest::SetUp();
        engine::Debug::SetQuiet(true);
        savedAssets_ = engine::Application::assetsPath;
        // Locale::Init finds the shipped tables through this path, so it points at the source tree
        // while a test runs.
        engine::Application::assetsPath = std::filesystem::path(IV_SOURCE_DIR) / "assets";
    }
    void TearDown() override {
        LanguageContoller::ChangeLanguage(SystemLanguage::English);
        // Must run before the next line puts the old path back, as Init still needs the source
        // tree's assets.
        Locale::Init(); // the shipped tables for the tests that follow
        engine::Application::assetsPath = savedAssets_;
        TempPrefsTest::TearDown();
    }
    std::filesystem::path savedAssets_;
};

// The shipped tables, checked the way `ironvale --check-catalogue` does: every key in every language,
// the same placeholders, sorted keys.
TEST_F(LocaleTest, TheShippedTablesAreCompleteAndSorted) {
    LogCapture log;
    Locale::Init();
    EXPECT_EQ(log.errors, std::vector<std::string>{});
    // Guards the checks below: tables that are all empty would also agree in size.
    EXPECT_FALSE(Locale::TableOf(SystemLanguage::English).empty());
    EXPECT_EQ(Locale::Problems(), std::vector<std::string>{});
    for (SystemLanguage language : Locale::Languages())
        EXPECT_EQ(Locale::TableOf(language).size(), Locale::TableOf(SystemLanguage::English).size())
            << platform::SystemLanguageName(language);
}

// The order of the lines is compared too. The faults within the files come first, so the two for
// Ukrainian stand before the comparisons with English, which go through Russian and then
// Ukrainian. The number 5 shows up twice: once as a value that is not a text, and once as a
// missing key, because it never became an entry.
TEST_F(LocaleTest, TheCheckNamesEveryFaultOfTheTables) {
    LoadTables({
        {"Locale/en", R"({"a.title": "Title", "b.count": "{0} of {1}", "c.only_english": "Only"})"},
        {"Locale/ru", R"({"a.title": "Заголовок", "b.count": "{0} из", "d.only_russian": "Только"})"},
        {"Locale/uk", R"({"b.count": "{0} з {1}", "a.title": "Заголовок", "c.only_english": 5})"},
    });
    std::vector<std::string> problems = Locale::Problems();
    std::vector<std::string> expected{
        "locale \"Locale/uk\": \"a.title\" is out of sorted order",
        "locale \"Locale/uk\": the value of \"c.only_english\" is not a text",
        "locale \"Locale/ru\": the text of \"b.count\" has other placeholders than the English one",
        "locale \"Locale/ru\" has no text for \"c.only_english\"",
        "locale \"Locale/ru\" has \"d.only_russian\", which English lacks",
        "locale \"Locale/uk\" has no text for \"c.only_english\"",
    };
    EXPECT_EQ(problems, expected);
}

TEST_F(LocaleTest, AMissingOrBrokenFileIsReportedAndReadsAsEnglish) {
    LogCapture log;
    // Russian is present but does not parse, and Ukrainian is absent. Each gives its own log line,
    // and both then read from the English table.
    LoadTables({{"Locale/en", R"({"a.title": "Title"})"}, {"Locale/ru", "{not json"}});
    EXPECT_EQ(log.Count("\"Locale/ru\" is not a JSON object"), 1);
    EXPECT_EQ(log.Count("\"Locale/uk\" is missing"), 1);
    EXPECT_EQ(Locale::Text("a.title", SystemLanguage::Russian), "Title");
    EXPECT_EQ(Locale::Text("a.title", SystemLanguage::Ukrainian), "Title");

    // A load replaces the earlier tables and does not add to them: "a.title" was known a moment
    // ago and now comes back as the key.
    LoadTables({});
    EXPECT_EQ(Locale::Text("a.title", SystemLanguage::English), "a.title") << "no table at all shows keys";
    std::vector<std::string> problems = Locale::Problems();
    // Looks for this one line only, as the other tables are missing too and may add lines of their
    // own.
    EXPECT_NE(std::find(problems.begin(), problems.end(), "locale \"Locale/en\" holds no texts"),
              problems.end());
}

TEST_F(LocaleTest, AMissingKeyFallsBackToEnglishWithOneLogLine) {
    LoadTables({
        {"Locale/en", R"({"a.title": "Title", "b.body": "Body"})"},
        {"Locale/ru", R"({"a.title": "Заголовок"})"},
        {"Locale/uk", R"({"a.title": "Заголовок", "b.body": "Текст"})"},
    });
    struct Case {
        const char* key;
        SystemLanguage language;
        const char* expected;
    };
    const Case cases[] = {
        {"a.title", SystemLanguage::Russian, "Заголовок"},
        {"b.body", SystemLanguage::Russian, "Body"},
        {"b.body", SystemLanguage::Ukrainian, "Текст"},
        {"a.title", SystemLanguage::German, "Title"}, // no table of its own: English
        {"z.nowhere", SystemLanguage::Ukrainian, "z.nowhere"},
    };
    // Created after LoadTables, so it collects only what the reads below log.
    LogCapture log;
    // The second round reads the same keys again; a line logged for each read would double the
    // counts.
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases)
            EXPECT_EQ(Locale::Text(c.key, c.language), c.expected) << c.key;
    EXPECT_EQ(log.Count("\"Locale/ru\" has no text for \"b.body\"; English is shown"), 1);
    EXPECT_EQ(log.Count("no text for \"z.nowhere\"; the key is shown"), 1);
    // The German read falls back to English without a line: only a gap in a table that exists is
    // worth one.
    EXPECT_EQ(log.lines.size(), 2u) << "one line per key, however often it is read";
}

TEST(FormatTextTest, FillsNumberedPlaceholdersAndLeavesTheRest) {
    struct Case {
        const char* pattern;
        std::vector<std::string> args;
        const char* expected;
    };
    // Anything that is not a number with a matching argument stays as written. In the case of
    // "{1}" given as an argument, a second pass over the result would turn it into "no". The
    // twenty-digit index is too large for a 64-bit integer and must be left alone, not wrapped to
    // a small index.
    const Case cases[] = {
        {"{0} of {1}", {"3", "10"}, "3 of 10"},
        {"{1} before {0}", {"a", "b"}, "b before a"},
        {"{0}{0}", {"x"}, "xx"},
        {"{2} has no argument", {"a"}, "{2} has no argument"},
        {"{name} is no placeholder", {"a"}, "{name} is no placeholder"},
        {"{} and {", {"a"}, "{} and {"},
        {"{0}", {"{1}", "no"}, "{1}"}, // an argument is not read again for placeholders
        {"Ціна: {0} G", {"250"}, "Ціна: 250 G"},
        {"{99999999999999999999}", {"a"}, "{99999999999999999999}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatText(c.pattern, c.args), c.expected) << c.pattern;
}

// The world is never stepped here, so each new text has to appear within the call that causes it:
// Localize, ChangeLanguage, SetArgs or SetActive.
TEST_F(LocaleTest, ALocalizedLabelFollowsTheLanguageAndCatchesUpWhenShownAgain) {
    LoadTables({
        {"Locale/en", R"({"a.count": "{0} left", "a.title": "Title"})"},
        {"Locale/ru", R"({"a.count": "осталось {0}", "a.title": "Заголовок"})"},
        {"Locale/uk", R"({"a.count": "лишилося {0}", "a.title": "Заголовок"})"},
    });
    engine::World world;
    engine::GameObject* canvas = world.Add(engine::Canvas::Create("Canvas"));
    auto* title = canvas->CreateChild("Title", true)->AddComponent<engine::Text>();
    auto* count = canvas->CreateChild("Count", true)->AddComponent<engine::Text>();
    Localize(title, "a.title");
    // The returned component holds the key and the arguments, which is why later language changes
    // can fill the pattern again without the caller.
    LocalizedText* counter = Localize(count, "a.count", {"3"});
    EXPECT_EQ(title->text, "Title");
    EXPECT_EQ(count->text, "3 left");

    LanguageContoller::ChangeLanguage(SystemLanguage::Russian);
    EXPECT_EQ(title->text, "Заголовок");
    EXPECT_EQ(count->text, "осталось 3");
    // New arguments are shown at once in the current language, with no change of language needed.
    counter->SetArgs({"2"});
    EXPECT_EQ(count->text, "осталось 2");

    // The language changes while the label is off. Its text is read only once it is on again, and
    // it must then hold the new language with the latest argument, 2 and not 3.
    count->gameObject()->SetActive(false);
    LanguageContoller::ChangeLanguage(SystemLanguage::Ukrainian);
    count->gameObject()->SetActive(true);
    EXPECT_EQ(count->text, "лишилося 2");

    // A second call re-keys the label instead of stacking a second translator on it.
    Localize(title, "a.count", {"7"});
    EXPECT_EQ(title->gameObject()->GetComponents<LocalizedText>().size(), 1u);
    LanguageContoller::ChangeLanguage(SystemLanguage::English);
    EXPECT_EQ(title->text, "7 left");

    // A language with no table of its own keeps what the labels show; a new label reads English.
    LanguageContoller::ChangeLanguage(SystemLanguage::Russian);
    LanguageContoller::ChangeLanguage(SystemLanguage::German);
    EXPECT_EQ(title->text, "осталось 7");
    auto* fresh = canvas->CreateChild("Fresh", true)->AddComponent<engine::Text>();
    Localize(fresh, "a.title");
    EXPECT_EQ(fresh->text, "Title");
}

} // namespace
