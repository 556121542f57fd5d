/*
 * Checks how settings text becomes a BuildSettings value. The shipped assets go through Reload and
 * Current, while broken or partly wrong documents are handed straight to Parse, and a LogCapture
 * shows which errors were reported on the way. The assets path and the current settings are shared
 * by the whole process, so a test that points the path elsewhere has to put it back.
 */
#include "platform/settings/BuildSettings.h"
#include "engine/core/Resources.h"
#include "platform/links/LinkOpener.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>

using platform::BuildSettings;

namespace {

// An empty string passes, because the loop finds no character to reject. Callers that need a real
// identifier must check the length as well.
bool IsHex(const std::string& s) {
    // The cast inside the loop matters: isxdigit is undefined for a negative char, which a
    // non-ASCII byte can be.
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

TEST(BuildSettingsTest, TheShippedSettingsHoldWebLinksAndWellFormedIdentifiers) {
    auto saved = engine::Application::assetsPath;
    engine::Application::assetsPath = std::filesystem::path(IV_SOURCE_DIR) / "assets";
    LogCapture log;
    BuildSettings::Reload();
    const BuildSettings& s = BuildSettings::Current();
    // The path is needed for the reload alone, so it goes back before the first check.
    engine::Application::assetsPath = saved;

    EXPECT_TRUE(log.errors.empty());
    // The shipped build names no policy page: the policy ships in the game and is read there.
    EXPECT_EQ(s.privacyPolicyUrl, "");
    EXPECT_TRUE(platform::LinkOpener::IsWebLink(s.storePageUrl)) << s.storePageUrl;
    EXPECT_TRUE(platform::LinkOpener::IsWebLink(s.communityUrl)) << s.communityUrl;
    EXPECT_EQ(s.leaderboardTotalOpenedCases.size(), 18u);
    EXPECT_EQ(s.leaderboardTotalEarnedCoins.size(), 18u);
    EXPECT_NE(s.leaderboardTotalOpenedCases, s.leaderboardTotalEarnedCoins);
    for (const std::string& key : {s.ads.appKey, s.ads.interstitialAdUnitId, s.ads.rewardedAdUnitId}) {
        // The length check also covers the empty key, which IsHex would accept.
        EXPECT_EQ(key.size(), 16u) << key;
        EXPECT_TRUE(IsHex(key)) << key;
    }
    EXPECT_GE(s.ads.fillRate, 0.0f);
    EXPECT_LE(s.ads.fillRate, 1.0f);
}

struct BadSettingsCase {
    const char* name;
    const char* text;
};

TEST(BuildSettingsTest, ABrokenDocumentLeavesEveryLinkAndIdentifierEmptyWithALogLine) {
    // The first text lacks its closing brace. Its link could be read, yet nothing of a document
    // that fails to parse may be kept.
    const BadSettingsCase cases[] = {
        {"not JSON", "{\"privacyPolicyUrl\": \"https://x.com\""},
        {"a list", "[\"https://x.com\"]"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case keeps the count of one error from including those of the
        // case before.
        LogCapture log;
        BuildSettings s = BuildSettings::Parse(c.text);
        EXPECT_EQ(s.privacyPolicyUrl, "");
        EXPECT_EQ(s.leaderboardTotalOpenedCases, "");
        EXPECT_EQ(log.errors.size(), 1u);
    }
}

TEST(BuildSettingsTest, MembersOfTheWrongKindKeepTheirDefaultsAndUnknownOnesAreIgnored) {
    // One bad member does not spoil the rest: the number and the text \"x\" leave the defaults
    // \"\" and 1.0, while the store link beside them is still read.
    BuildSettings s = BuildSettings::Parse(
        R"({"privacyPolicyUrl": 5, "storePageUrl": "https://store", "later": true, "ads": {"fillRate": "x"}})");
    EXPECT_EQ(s.privacyPolicyUrl, "");
    EXPECT_EQ(s.storePageUrl, "https://store");
    EXPECT_EQ(s.ads.fillRate, 1.0f);
}

TEST(BuildSettingsTest, AMissingFileIsLoggedAndTheGameRunsWithoutLinks) {
    auto saved = engine::Application::assetsPath;
    engine::Application::assetsPath = std::filesystem::temp_directory_path() / "iv-no-assets-here";
    LogCapture log;
    BuildSettings::Reload();
    EXPECT_EQ(BuildSettings::Current().privacyPolicyUrl, "");
    EXPECT_EQ(log.Count("settings.json is missing"), 1);
    engine::Application::assetsPath = saved;
    // Without this second reload the settings of the missing file would stay current for the tests
    // that run later in the process.
    BuildSettings::Reload();
}

} // namespace
