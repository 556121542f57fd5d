/*
 * Follows a fresh install through its first launches: the agreement over the shop, the welcome
 * gift after it, and what the next launch remembers. FirstLaunchTest asks the fixture for a fresh
 * install, and its tests tap the panels and then compare what is shown with the saved preferences,
 * the storage and the recorded events. Relaunch stands for quitting and starting again, with the
 * saved data and the event list carried over. The agreement callback is counted through a shared
 * event, so the listener has to be removed when a test ends.
 */
#include "support/GameSceneFixture.h"

#include "game/storage/Storage.h"

#include <algorithm>

namespace {

// Counts exact matches, so a test can tell an event recorded once from one recorded again after a
// relaunch.
int Count(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

class FirstLaunchTest : public GameSceneFixture {
  protected:
    FirstLaunchTest() { freshInstall = true; }

    // Counts the runs of the agreement callback from here on, as the ad controller would see them.
    void ListenForAgreement() {
        // The fixture's address is the key under which TearDown removes the listener. The
        // subscription survives Relaunch, so one call covers several launches.
        PanelController::onAgreeAccepted.Subscribe(this, [this] { ++agreementRuns; });
    }
    void TearDown() override {
        // The callback captures this fixture. Left subscribed, the shared event would call into a
        // destroyed object in a later test. Tests that never listened pass through here too.
        PanelController::onAgreeAccepted.Unsubscribe(this);
        GameSceneFixture::TearDown();
    }
    int agreementRuns = 0;
};

TEST_F(FirstLaunchTest, OpensOnTheShopUnderTheAgreementUntilItIsAccepted) {
    EXPECT_EQ(CurrentPanelName(), "ShopPanel");
    EXPECT_TRUE(Shown("Canvas/ShopPanel"));
    EXPECT_FALSE(Shown("Canvas/InventoryPanel"));
    EXPECT_TRUE(Shown("Canvas/AgreePanel"));
    EXPECT_FALSE(Shown("Canvas/GiftPanel"));
    // The agreement is recorded as a screen view after the shop although the shop remains the
    // current panel.
    EXPECT_EQ(ScreenViews(), (std::vector<std::string>{"ShopPanel", "AgreementPanel"}));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Agreement"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Nickname"));

    // The overlay covers the shop: its back button cannot be reached.
    EXPECT_FALSE(Tap("Canvas/ShopPanel/TopBar/BackButton"));
    // Time alone must neither dismiss the agreement nor bring up the gift.
    Wait(2.0f);
    EXPECT_TRUE(Shown("Canvas/AgreePanel"));
    EXPECT_FALSE(Shown("Canvas/GiftPanel"));
}

TEST_F(FirstLaunchTest, AcceptingShowsTheWelcomeGiftOnceAndNeitherComesBackAtTheNextLaunch) {
    ListenForAgreement();
    ASSERT_TRUE(Tap("Canvas/AgreePanel/Window/AgreeButton"));
    EXPECT_FALSE(Shown("Canvas/AgreePanel"));
    EXPECT_TRUE(Shown("Canvas/GiftPanel"));
    EXPECT_EQ(CurrentPanelName(), "ShopPanel");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Agreement"), 1);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("Nickname"));
    // The fallback \"unset\" tells a nickname stored as empty from one that was never stored,
    // which would come back as the fallback.
    EXPECT_EQ(engine::PlayerPrefs::GetString("Nickname", "unset"), "");
    EXPECT_EQ(agreementRuns, 1);
    EXPECT_EQ(Count(EventNames(), "agree"), 1);

    ASSERT_TRUE(Tap("Canvas/GiftPanel/Window/LaterButton"));
    EXPECT_FALSE(Shown("Canvas/GiftPanel"));
    ASSERT_EQ(Storage::GetStorage().storageItems.size(), 1u) << "the gift stays in the inventory for later";
    EXPECT_EQ(Storage::GetStorage().storageItems[0].itemType, ItemType::Gift);

    Relaunch();
    EXPECT_EQ(CurrentPanelName(), "InventoryPanel");
    EXPECT_TRUE(Shown("Canvas/InventoryPanel"));
    EXPECT_FALSE(Shown("Canvas/AgreePanel"));
    EXPECT_FALSE(Shown("Canvas/GiftPanel"));
    EXPECT_FALSE(Shown("Canvas/ShopPanel"));
    // The callback runs at start-up for an earlier acceptance, so the ads start without asking again.
    EXPECT_EQ(agreementRuns, 2);
    // The callback has now run twice, once for the tap and once at the relaunch, but the event
    // belongs to the tap and stays at one.
    EXPECT_EQ(Count(EventNames(), "agree"), 1);
    EXPECT_EQ(Count(ScreenViews(), "AgreementPanel"), 1);
}

TEST_F(FirstLaunchTest, QuittingBeforeAcceptingAsksAgainAtTheNextLaunch) {
    ListenForAgreement();
    Relaunch();
    EXPECT_EQ(agreementRuns, 0);
    EXPECT_TRUE(Shown("Canvas/AgreePanel"));
    EXPECT_EQ(CurrentPanelName(), "ShopPanel");
    // One view for each launch, because the unanswered agreement is shown again.
    EXPECT_EQ(Count(ScreenViews(), "AgreementPanel"), 2);
}

TEST_F(FirstLaunchTest, TheWelcomeGiftOpensTheStartingGiftOnTheOpeningScreen) {
    ASSERT_TRUE(Tap("Canvas/AgreePanel/Window/AgreeButton"));
    // Drops the views of the launch and the agreement, so the list below holds just what opening
    // the gift adds.
    ClearEvents();
    ASSERT_TRUE(Tap("Canvas/GiftPanel/Window/OpenButton"));
    EXPECT_FALSE(Shown("Canvas/GiftPanel"));
    EXPECT_EQ(CurrentPanelName(), "OpenCasePanel");
    EXPECT_TRUE(Shown("Canvas/OpenCasePanel"));
    EXPECT_FALSE(Shown("Canvas/ShopPanel"));
    EXPECT_EQ(ScreenViews(), std::vector<std::string>{"OpenCasePanel"});
}

TEST_F(FirstLaunchTest, AcceptingAndOpeningTheWelcomeGiftLeavesItsContentInTheInventory) {
    ASSERT_TRUE(Tap("Canvas/AgreePanel/Window/AgreeButton"));
    ASSERT_TRUE(Tap("Canvas/GiftPanel/Window/OpenButton"));
    ASSERT_TRUE(Tap("Canvas/OpenCasePanel/OpenCaseButton"));
    Wait(11.0f); // the longest spin is 10 seconds
    const auto& items = Storage::GetStorage().storageItems;
    // The save held one gift. Opening removes it and adds its content, 1 - 1 + 1, so one entry is
    // left and index 0 is valid below.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_NE(items[0].itemType, ItemType::Gift) << "the gift is gone and what it held is in its place";
    EXPECT_FALSE(items[0].itemId.empty());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Count"), 1);
    EXPECT_EQ(CurrentPanelName(), "WinPanel");
    // The last view carries the name GiftPanel while the current panel is WinPanel, so view names
    // cannot be taken for panel names.
    EXPECT_EQ(ScreenViews().back(), "GiftPanel");

    // The content is still there at the next launch, which opens on the inventory.
    std::string content = items[0].itemId;
    // The id was copied into a string first, so the comparison after the relaunch does not lean on
    // the reference into the old storage.
    Relaunch();
    ASSERT_EQ(Storage::GetStorage().storageItems.size(), 1u);
    EXPECT_EQ(Storage::GetStorage().storageItems[0].itemId, content);
    EXPECT_EQ(CurrentPanelName(), "InventoryPanel");
    EXPECT_FALSE(Shown("Canvas/GiftPanel"));
}

TEST_F(FirstLaunchTest, ThePrivacyPolicyIsReadOverTheAgreement) {
    ASSERT_TRUE(Tap("Canvas/AgreePanel/Window/PrivacyPolicyButton"));
    // With an empty policy address the button opens the panel inside the game and no link is
    // followed.
    EXPECT_TRUE(openedLinks.empty()) << "the shipped build names no policy page";
    ASSERT_TRUE(Shown("Canvas/PrivacyPolicyPanel"));
    ASSERT_TRUE(Tap("Canvas/PrivacyPolicyPanel/Window/CloseButton"))
        << "the policy is drawn over the agreement";
    EXPECT_FALSE(Shown("Canvas/PrivacyPolicyPanel"));
    EXPECT_TRUE(Shown("Canvas/AgreePanel")) << "reading the policy does not accept it";
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Agreement"));
}

} // namespace
