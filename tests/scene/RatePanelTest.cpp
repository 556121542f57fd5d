/*
 * Checks when the rating prompt appears and what a rating does. A test requests the prompt through
 * the hook the interstitial code uses, taps stars and confirms, then looks at the lit stars, the
 * opened links and two PlayerPrefs keys: one counts the requests, the other marks the game as
 * rated.
 */
#include "support/GameSceneFixture.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/services/Interstitial.h"
#include "game/ui/RateController.h"

namespace {

using engine::PlayerPrefs;

class ShopRatingTest : public GameSceneFixture {
  protected:
    static constexpr const char* kPrompt = "Canvas/RatePanel";
    static std::string Star(int i) {
        return std::string(kPrompt) + "/Window/Stars/Star[" + std::to_string(i) + "]";
    }

    // The interstitial pacing asks for the prompt in place of an advertisement.
    void AskForReview() {
        // The hook has to be set by the running scene before it can be called.
        ASSERT_TRUE(Interstitial::showReview);
        Interstitial::showReview();
        Step();
    }
    // A star counts as lit when it shows the active sprite; each comparison adds 0 or 1, so
    // tapping Star(4) gives 5.
    int Lit() const {
        RateСontroller* rate = RateСontroller::instance;
        int n = 0;
        for (const auto& star : rate->_stars)
            n += star->sprite == rate->_activeSprite;
        return n;
    }
    bool RateUsable() const {
        return Find(std::string(kPrompt) + "/Window/RateButton")
            ->GetComponent<engine::Button>()
            ->interactable();
    }
};

TEST_F(ShopRatingTest, ThePromptIsOfferedOnItsFirstAndSecondRequestsOnly) {
    ASSERT_NE(RateСontroller::instance, nullptr);
    EXPECT_FALSE(Shown(kPrompt));
    // Requests 1 and 2 show the prompt, while 3 and 4 do not but are still counted.
    for (int request = 1; request <= 4; ++request) {
        AskForReview();
        EXPECT_EQ(Shown(kPrompt), request < 3) << "request " << request;
        EXPECT_EQ(PlayerPrefs::GetInt(RateСontroller::kRateCountKey), request);
        EXPECT_FALSE(RateUsable()) << "no star is chosen yet";
        if (Shown(kPrompt)) {
            ASSERT_TRUE(Tap(std::string(kPrompt) + "/Window/CloseButton"));
        }
        EXPECT_FALSE(Shown(kPrompt));
    }
    EXPECT_FALSE(PlayerPrefs::HasKey(RateСontroller::kRateKey)) << "closing is not a rating";
    // The stored count is 4 by now, so the fifth request stays hidden even in a new launch.
    Relaunch();
    AskForReview();
    EXPECT_FALSE(Shown(kPrompt)) << "the count lasts across launches";
}

// The star index starts at 0 and every star up to it lights, so lit is star + 1.
struct RatingCase {
    int star; // tapped, from 0
    int lit;
    bool opensStorePage;
};

TEST_F(ShopRatingTest, OnlyFiveStarsOpenTheStorePageAndAnyRatingEndsThePrompts) {
    for (RatingCase c : {RatingCase{4, 5, true}, RatingCase{3, 4, false}, RatingCase{0, 1, false}}) {
        SCOPED_TRACE(c.star);
        // All rows share one running game: without deleting both keys, the first row's rating
        // would silence the prompt for the next ones.
        PlayerPrefs::DeleteKey(RateСontroller::kRateKey);
        PlayerPrefs::DeleteKey(RateСontroller::kRateCountKey);
        openedLinks.clear();
        AskForReview();
        ASSERT_TRUE(Shown(kPrompt));
        ASSERT_TRUE(Tap(Star(c.star)));
        EXPECT_EQ(Lit(), c.lit);
        EXPECT_TRUE(RateUsable());
        ASSERT_TRUE(Tap(std::string(kPrompt) + "/Window/RateButton"));
        EXPECT_FALSE(Shown(kPrompt));
        EXPECT_EQ(PlayerPrefs::GetInt(RateСontroller::kRateKey), 1);
        if (c.opensStorePage) {
            ASSERT_EQ(openedLinks.size(), 1u);
            EXPECT_EQ(openedLinks[0], RateСontroller::instance->_gameUrl);
            EXPECT_FALSE(RateСontroller::instance->_gameUrl.empty());
        } else {
            EXPECT_TRUE(openedLinks.empty());
        }
        // The rating mark is checked before the counter goes up, so this second request leaves the
        // count at 1.
        AskForReview();
        EXPECT_FALSE(Shown(kPrompt)) << "never again after a rating";
        EXPECT_EQ(PlayerPrefs::GetInt(RateСontroller::kRateCountKey), 1) << "a rated game stops counting";
    }
}

TEST_F(ShopRatingTest, ALaterStarChangesTheRating) {
    AskForReview();
    // Five stars are lit first, then the second star lowers them to two; only the last choice
    // counts, so no store page opens.
    ASSERT_TRUE(Tap(Star(4)));
    ASSERT_TRUE(Tap(Star(1)));
    EXPECT_EQ(Lit(), 2);
    ASSERT_TRUE(Tap(std::string(kPrompt) + "/Window/RateButton"));
    EXPECT_TRUE(openedLinks.empty());
}

} // namespace
