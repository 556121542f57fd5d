/*
 * Drives the ad-gift screen on the running game, from the navigation bar to the prize in the
 * inventory. The fixture installs a local ad network ahead of the launch, and the tests then tap
 * the watch button and end the ad by hand with Finish. Prizes are read back from Storage and from
 * the inspect and inventory screens. The fill rate is a fixture field read in BeforeLaunch, so a
 * derived fixture has to set it in its constructor.
 */
#include "game/data/DataBaseHandler.h"
#include "game/services/PresentAdsButton.h"
#include "game/services/RewardedAds.h"
#include "game/storage/Storage.h"
#include "platform/ads/AdNetwork.h"
#include "support/GameSceneFixture.h"

namespace {

using platform::AdNetwork;

constexpr const char* kWatch = "Canvas/PresentAdsPanel/Button";

// The ad-gift screen on the real scene with a local ad network whose loads take a second.
class PresentAdsPanelTest : public GameSceneFixture {
  protected:
    // Starts from the build's own ad settings and replaces only the four values the tests' timing
    // depends on.
    void BeforeLaunch() override {
        platform::AdSettings settings = platform::BuildSettings::Current().ads;
        settings.fillRate = fillRate;
        settings.loadDelaySeconds = 1.0f;
        settings.retryDelaySeconds = 5.0f;
        settings.showSeconds = 5.0f;
        AdNetwork::Use(std::make_shared<AdNetwork>(settings));
    }
    void TearDown() override {
        // The reward callback is static, so it is dropped here to keep it from reaching into the
        // next test.
        RewardedAds::onReward = nullptr;
        GameSceneFixture::TearDown();
    }
    // A failed ASSERT in a helper like this one returns from the helper only; the calling test
    // goes on.
    void Open() {
        Wait(1.5f); // the network starts and the first rewarded ad loads
        ASSERT_TRUE(Tap("Canvas/InventoryPanel/NavBar/PresentAdsButton"));
        ASSERT_EQ(CurrentPanelName(), "PresentAdsPanel");
    }
    // Returns copies, so the result stays valid when the storage list changes later.
    std::vector<StorageItem> Weapons() const {
        std::vector<StorageItem> out;
        for (const StorageItem& e : Storage::GetStorage().storageItems)
            if (e.itemType == ItemType::Weapon) out.push_back(e);
        return out;
    }

    float fillRate = 1.0f;
};

TEST_F(PresentAdsPanelTest, AWatchedAdGivesOneOfTheTwoPrizesAndShowsItOnTheInspectScreen) {
    Open();
    EXPECT_EQ(Label("Canvas/PresentAdsPanel/Card/FirstPrize/Chance"), "85% chance");
    EXPECT_EQ(Label("Canvas/PresentAdsPanel/Card/SecondPrize/Chance"), "15% chance");
    ASSERT_TRUE(Tap(kWatch));
    // A second request before the ad ends only replaces the action: still one prize for one ad.
    Find(kWatch)->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_TRUE(Weapons().empty()) << "nothing is given before the ad reports its reward";
    // Finish ends the ad at once instead of waiting out its five seconds; the frame after it lets
    // the gift reach the screens.
    ASSERT_TRUE(AdNetwork::Current().Finish());
    Step();
    auto weapons = Weapons();
    ASSERT_EQ(weapons.size(), 1u);
    // The test leaves the draw open and accepts either prize.
    EXPECT_TRUE(weapons[0].itemId == "10" || weapons[0].itemId == "16") << weapons[0].itemId;
    EXPECT_TRUE(Shown("Canvas/InspectWeapon"));
    std::string name;
    for (const Weapon& w : DataBaseHandler::WeaponDatabase().weapons)
        if (std::to_string(w.id) == weapons[0].itemId) name = w.weaponName;
    EXPECT_NE(Label("Canvas/InspectWeapon/WeaponText").find(name), std::string::npos);
    // Under the inspect screen the inventory already lists the prize.
    ASSERT_TRUE(Tap("Canvas/InspectWeapon/BackButton"));
    ASSERT_EQ(CurrentPanelName(), "InventoryPanel");
    EXPECT_EQ(Label("Canvas/InventoryPanel/ScrollRect/Viewport/Content/*[0]/NameText"), name);
}

TEST_F(PresentAdsPanelTest, APrizeMissingFromTheCatalogueGivesNothingWithALogLine) {
    Open();
    auto* button = Find("Canvas/PresentAdsPanel")->GetComponent<PresentAds::PresentAdsButton>();
    // Both prizes get the unknown id, so the draw ends on it whichever way it falls.
    button->first = button->second = 999999;
    ASSERT_TRUE(Tap(kWatch));
    ASSERT_TRUE(AdNetwork::Current().Finish());
    Step();
    EXPECT_TRUE(Weapons().empty());
    EXPECT_TRUE(Logged("Ad gift: weapon 999999 is not in the catalogue"));
    EXPECT_FALSE(Shown("Canvas/InspectWeapon"));
}

class PresentAdsNoFillTest : public PresentAdsPanelTest {
  public:
    // The constructor runs before SetUp, early enough for BeforeLaunch to read the zero.
    PresentAdsNoFillTest() { fillRate = 0.0f; }
};

TEST_F(PresentAdsNoFillTest, WithNoAdLoadedTheButtonGivesNothing) {
    Open();
    ASSERT_TRUE(Tap(kWatch));
    Wait(1.0f);
    EXPECT_FALSE(AdNetwork::Current().showing().has_value());
    EXPECT_TRUE(Weapons().empty());
    EXPECT_EQ(CurrentPanelName(), "PresentAdsPanel");
}

} // namespace
