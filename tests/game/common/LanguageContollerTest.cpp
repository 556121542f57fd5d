/*
 * Tests how the current language is chosen at start-up, stored under the "Language" key and
 * announced to listeners, and how language names map to numbers. Init reads the stored name; with
 * none stored it looks at the device, and a name it does not know gives English and a log line.
 * The language and the event are static, so they outlive a test and the fixture has to put them
 * back.
 */
#include "game/common/LanguageContoller.h"
#include "support/LogCapture.h"
#include "support/TempPrefsTest.h"

#include <cstdlib>
#include <optional>

using engine::PlayerPrefs;

namespace {

class LanguageContollerTest : public TempPrefsTest {
  protected:
    void TearDown() override {
        // This must come before ChangeLanguage, which raises the event: a listener that captured a
        // local of the finished test would write to memory that is gone.
        LanguageContoller::onLanguagChanged.Unsubscribe(this);
        LanguageContoller::ChangeLanguage(SystemLanguage::English);
        TempPrefsTest::TearDown();
    }
};

// One start-up: what the store holds before Init, and what the language, the store and the log
// show after it.
struct StartCase {
    const char* name;
    std::optional<std::string> stored; // nothing: no "Language" key
    SystemLanguage expected;
    const char* storedAfter;
    bool logs;
};

TEST_F(LanguageContollerTest, StartUpReadsTheStoredMemberNameAndFallsBackToEnglish) {
    // Names are matched exactly, case included. "30" is the number of Russian, yet as a stored
    // text it counts as no language. In the rejected cases Init also overwrites the bad value with
    // "English".
    const StartCase cases[] = {
        {"first start", std::nullopt, SystemLanguage::English, "English", false},
        {"Ukrainian", "Ukrainian", SystemLanguage::Ukrainian, "Ukrainian", false},
        {"Russian", "Russian", SystemLanguage::Russian, "Russian", false},
        {"a language with no texts of its own", "German", SystemLanguage::German, "German", false},
        {"no such language", "Klingon", SystemLanguage::English, "English", true},
        {"empty", "", SystemLanguage::English, "English", true},
        {"wrong case", "russian", SystemLanguage::English, "English", true},
        {"a number", "30", SystemLanguage::English, "English", true},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        LanguageContoller::ChangeLanguage(SystemLanguage::Chinese); // something else before start-up
        // Has to follow ChangeLanguage, which has just stored "Chinese" itself.
        PlayerPrefs::DeleteAll();
        if (c.stored) PlayerPrefs::SetString("Language", *c.stored);
        LogCapture log;
        LanguageContoller::Init();
        EXPECT_EQ(LanguageContoller::CurrentLanguage(), c.expected);
        EXPECT_EQ(PlayerPrefs::GetString("Language"), c.storedAfter);
        EXPECT_EQ(log.Count("names no language"), c.logs ? 1 : 0);
    }
}

TEST_F(LanguageContollerTest, AFirstStartFollowsTheDeviceLanguageWhenTheGameSpeaksIt) {
    const char* saved = std::getenv("LANG");
    // Copied because the setenv calls below may invalidate the pointer getenv returned; after
    // them, saved only tells whether the variable was set.
    std::string previous = saved ? saved : "";
    struct Case {
        const char* device;
        SystemLanguage expected;
        const char* stored;
    };
    // German falls back to English here although a stored "German" is accepted at start-up: the
    // device language counts only where the game has texts for it.
    for (const Case& c : {Case{"ru_RU.UTF-8", SystemLanguage::Russian, "Russian"},
                          Case{"uk_UA.UTF-8", SystemLanguage::Ukrainian, "Ukrainian"},
                          Case{"de_DE.UTF-8", SystemLanguage::English, "English"},
                          Case{"C", SystemLanguage::English, "English"}}) {
        SCOPED_TRACE(c.device);
        // LC_ALL outranks LANG in POSIX, so both get the same value and the result does not hang
        // on which one is read.
        setenv("LANG", c.device, 1);
        setenv("LC_ALL", c.device, 1);
        // Without a stored name each round is a first start again.
        PlayerPrefs::DeleteAll();
        LanguageContoller::Init();
        EXPECT_EQ(LanguageContoller::CurrentLanguage(), c.expected);
        EXPECT_EQ(PlayerPrefs::GetString("Language"), c.stored);
        // A stored choice wins over the device at every later start.
        LanguageContoller::ChangeLanguage(SystemLanguage::English);
        LanguageContoller::Init();
        EXPECT_EQ(LanguageContoller::CurrentLanguage(), SystemLanguage::English);
    }
    unsetenv("LC_ALL");
    // A variable that was not set is removed again, since an empty one is not the same as none.
    if (saved)
        setenv("LANG", previous.c_str(), 1);
    else
        unsetenv("LANG");
}

TEST_F(LanguageContollerTest, AChoiceIsStoredRaisedAndKeptAcrossARestart) {
    LanguageContoller::Init();
    std::vector<SystemLanguage> raised;
    LanguageContoller::onLanguagChanged.Subscribe(this, [&](SystemLanguage l) {
        // Listeners see the new language already current.
        EXPECT_EQ(LanguageContoller::CurrentLanguage(), l);
        raised.push_back(l);
    });
    LanguageContoller::ChangeLanguage(SystemLanguage::Ukrainian);
    LanguageContoller::ChangeLanguage(SystemLanguage::Ukrainian);
    // Choosing the current language again still raises the event, so a listener may be called with
    // no change.
    EXPECT_EQ(raised, (std::vector<SystemLanguage>{SystemLanguage::Ukrainian, SystemLanguage::Ukrainian}));
    EXPECT_EQ(PlayerPrefs::GetString("Language"), "Ukrainian");

    // The choice is on disk at once: opening the store again drops unsaved changes, as a crash would.
    PlayerPrefs::Open(dir_);
    EXPECT_EQ(PlayerPrefs::GetString("Language"), "Ukrainian");
}

// Pins the numbers behind some members, so inserting or reordering members of the enum shows up
// here.
TEST(SystemLanguageTest, MemberNamesAndPlatformNumbersMatch) {
    struct Case {
        SystemLanguage language;
        int number;
        const char* name;
    };
    for (const Case& c :
         {Case{SystemLanguage::English, 10, "English"}, Case{SystemLanguage::Russian, 30, "Russian"},
          Case{SystemLanguage::Ukrainian, 38, "Ukrainian"}, Case{SystemLanguage::Afrikaans, 0, "Afrikaans"},
          Case{SystemLanguage::Unknown, 42, "Unknown"}}) {
        EXPECT_EQ(static_cast<int>(c.language), c.number) << c.name;
        EXPECT_EQ(platform::SystemLanguageName(c.language), c.name);
        EXPECT_EQ(platform::SystemLanguageFromName(c.name), c.language);
    }
    // A number without a member gives an empty name, and a trailing space is enough for a name to
    // be refused.
    EXPECT_EQ(platform::SystemLanguageName(static_cast<SystemLanguage>(99)), "");
    EXPECT_FALSE(platform::SystemLanguageFromName("English ").has_value());
}

} // namespace
