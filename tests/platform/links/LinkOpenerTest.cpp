/*
 * Checks which links are handed to the system's opener and what happens when it cannot start. The
 * fixture puts a recording launcher in place of the real one, so Open can be followed to the very
 * text it would pass on without a browser starting. The last test leaves the launcher out and
 * starts real programs through Spawn.
 */
#include "platform/links/LinkOpener.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::LinkOpener;

namespace {

// Records what would have been started instead of starting it.
class LinkOpenerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The launcher reads launcherWorks when it is called, so a test can change it after the
        // set-up.
        LinkOpener::SetLauncher([this](const std::string& url) {
            started.push_back(url);
            return launcherWorks;
        });
    }
    // The launcher holds a pointer to this fixture and outlives it unless it is cleared here.
    void TearDown() override { LinkOpener::SetLauncher({}); }

    std::vector<std::string> started;
    bool launcherWorks = true;
};

struct LinkCase {
    const char* url;
    bool opened;
};

TEST_F(LinkOpenerTest, OpensOnlyAbsoluteWebLinksAndPassesThemAsOneArgument) {
    const LinkCase cases[] = {
        {"https://ironvale.example.com/privacy-policy", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/Path?q=1#top", true},
        // Shell syntax is just text in an argument list: it reaches the opener unchanged and runs nothing.
        {"https://example.com/$(touch%20x);rm|&`id`", true},
        {"https://user@example.com:8080/a", true},
        {"", false},
        {"https://", false},
        {"https:///path-without-host", false},
        {"http://@example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com/file", false},
        {"mailto:someone@example.com", false},
        {"example.com", false},
        {"--help", false},
        {"https://example.com/a b", false},
        {"https://example.com/\nsecond", false},
        {"https://example.com/\t", false},
        {" https://example.com", false},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.url);
        // The cases share one fixture, so the record of the case before must go.
        started.clear();
        LogCapture log;
        EXPECT_EQ(LinkOpener::Open(c.url), c.opened);
        EXPECT_EQ(LinkOpener::IsWebLink(c.url), c.opened);
        if (c.opened) {
            ASSERT_EQ(started.size(), 1u);
            EXPECT_EQ(started[0], c.url);
        } else {
            EXPECT_TRUE(started.empty());
            EXPECT_EQ(log.Count("only http and https links"), 1);
        }
    }
}

TEST_F(LinkOpenerTest, AnOpenerThatCannotStartIsLoggedAndReportedAsNotOpened) {
    launcherWorks = false;
    LogCapture log;
    EXPECT_FALSE(LinkOpener::Open("https://example.com"));
    EXPECT_EQ(log.Count("Could not open https://example.com in the browser"), 1);
}

TEST(LinkOpenerSpawnTest, StartsAProgramDirectlyAndFailsCleanlyForAMissingOne) {
    EXPECT_TRUE(LinkOpener::Spawn({"true"}));
    EXPECT_FALSE(LinkOpener::Spawn({"ironvale-no-such-program-here"}));
    // An empty argument list names no program and is a plain failure.
    EXPECT_FALSE(LinkOpener::Spawn({}));
}

} // namespace
