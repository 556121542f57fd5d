#include "game/common/NumberFormat.h"
#include "platform/SystemLanguage.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

namespace {
using platform::LocaleCategory;
using platform::SystemLanguage;

// The variables this reader and SDL's read, set for one case.
class LocaleEnvironment : public ScopedEnvironment {
  public:
    explicit LocaleEnvironment(const std::map<std::string, std::string>& values)
        : ScopedEnvironment({"LC_ALL", "LC_MESSAGES", "LC_NUMERIC", "LANG", "LANGUAGE"}, values) {}
};

// One reader serves the language of texts and the writing of numbers: the POSIX order where the
// environment names a locale, SDL's preferred locales where it does not, and --locale over both.
TEST(SystemLocaleTest, TheEnvironmentInPosixOrderThenSdlsPreferredLocales) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> env;
        std::string override;
        std::string messages, numeric;
        SystemLanguage language;
        std::string separator;
    } cases[] = {
        {"LC_ALL over everything",
         {{"LC_ALL", "ru_RU.UTF-8"}, {"LANG", "en_US.UTF-8"}},
         "",
         "ru_RU.UTF-8",
         "ru_RU.UTF-8",
         SystemLanguage::Russian,
         ","},
        {"each category its own variable",
         {{"LC_MESSAGES", "uk_UA.UTF-8"}, {"LC_NUMERIC", "en_US.UTF-8"}, {"LANG", "de_DE.UTF-8"}},
         "",
         "uk_UA.UTF-8",
         "en_US.UTF-8",
         SystemLanguage::Ukrainian,
         "."},
        {"LANG for both",
         {{"LANG", "de_DE.UTF-8"}},
         "",
         "de_DE.UTF-8",
         "de_DE.UTF-8",
         SystemLanguage::German,
         ","},
        // LANGUAGE is read by SDL only: a system that names the player's languages that way is still heard.
        {"SDL's preferred locales",
         {{"LANGUAGE", "uk_UA"}},
         "",
         "uk_UA",
         "uk_UA",
         SystemLanguage::Ukrainian,
         ","},
        {"--locale over the environment",
         {{"LC_ALL", "ru_RU.UTF-8"}},
         "en_GB",
         "en_GB",
         "en_GB",
         SystemLanguage::English,
         "."},
        {"nothing named", {}, "", "", "", SystemLanguage::English, "."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocaleEnvironment env(c.env);
        platform::UseDeviceLocale(c.override);
        EXPECT_EQ(platform::SystemLocale(LocaleCategory::Messages), c.messages);
        EXPECT_EQ(platform::SystemLocale(LocaleCategory::Numeric), c.numeric);
        EXPECT_EQ(platform::DeviceLanguage(), c.language);
        NumberFormat::UseLocale("");
        EXPECT_EQ(NumberFormat::DecimalSeparator(), c.separator);
    }
    platform::UseDeviceLocale("");
    NumberFormat::UseLocale("");
}

} // namespace
