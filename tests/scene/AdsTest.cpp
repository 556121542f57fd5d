/*
 * Plays the real scene with a local ad network and checks what the player sees, what is paid and
 * what is logged. The network is installed before launch; the tests then move game time with Wait
 * past the load, retry and close delays, tap buttons by scene path, and read the network's state,
 * the save and the event log. Interstitials come from closing the inspect screen, counted in
 * Interstitial::count, while rewarded ads come from buttons whose payment waits in
 * RewardedAds::onReward. Both are static, so a test that depends on their value sets or clears it
 * itself.
 */
#include "support/InventoryFixture.h"

#include "game/common/AdQuiet.h"
#include "game/common/Locale.h"
#include "game/customization/InspectWeapon.h"
#include "game/data/CatalogueLookup.h"
#include "game/market/MarketTrade.h"
#include "game/progression/BattlePassCore.h"
#include "game/progression/RewardReveal.h"
#include "game/services/Interstitial.h"
#include "game/services/RewardedAds.h"
#include "platform/ads/AdNetwork.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using platform::AdNetwork;
using platform::AdState;

// The real scene with a local ad network of known settings: loads take 1 s, a failed one is tried again after
// 5 s, an ad runs 5 s and a rewarded one may be closed, unpaid, after 2 s.
class AdsTest : public InventoryFixture {
  protected:
    // Children are reached by appending to these paths, as in kAd + "/CloseButton", so a renamed
    // panel is changed here alone.
    static constexpr const char* kAd = "Canvas/AdPanel";
    static constexpr const char* kAddMoney = "Canvas/AddMoneyPanel";
    static constexpr const char* kFreeCase = "Canvas/ShopPanel/Shop/Viewport/Content/ShopItem_8C";
    // A load takes 1 s, which leaves half a second to spare. The wait also stays well under the 5
    // s retry delay, so after it a failed unit is still waiting to retry.
    static constexpr float kReady = 1.5f; // start-up plus one load, with a margin

    // At 1 every load fills, at 0 none does. It is read once, in BeforeLaunch; from a test body
    // the rate is changed through Network().SetFillRate.
    float fillRate = 1.0f;

    // Starts from a copy of the build's own settings, so fields not set here keep the build's
    // values and the build's settings stay as they were. The times in the test bodies are worked
    // out from these four delays.
    void BeforeLaunch() override {
        platform::AdSettings settings = platform::BuildSettings::Current().ads;
        settings.fillRate = fillRate;
        settings.loadDelaySeconds = 1.0f;
        settings.retryDelaySeconds = 5.0f;
        settings.showSeconds = 5.0f;
        settings.closeAfterSeconds = 2.0f;
        AdNetwork::Use(std::make_shared<AdNetwork>(settings));
    }
    void TearDown() override {
        // The action is static and outlives the scene. One left waiting by a test would still be
        // there for the next, so it is dropped before the scene goes.
        RewardedAds::onReward = nullptr;
        InventoryFixture::TearDown();
    }

    static AdNetwork& Network() { return AdNetwork::Current(); }
    // With no ad up there is no format to read, so showing() is tested before it is dereferenced.
    static bool OnScreen(platform::AdFormat format) {
        return Network().showing() && Network().showing()->format == format;
    }
    // The inspect screen opened over the inventory for a fresh weapon and closed with its back button.
    void CloseInspect() {
        Hub()->OpenInspectWeapon(*FindWeaponById(17), 0, TypeBack::Inventory);
        // Gives the screen time to come up before its back button is tapped. Four closings
        // therefore add at least 0.4 s of game time, which counts in tests that trace the retry
        // delay.
        Wait(0.1f);
        // A failed ASSERT in a helper leaves only the helper, and the calling test runs on. A
        // broken back button therefore also shows up as failures further down.
        ASSERT_TRUE(Tap("Canvas/InspectWeapon/BackButton"));
    }
    // A purchase the player cannot afford leaves the add-money panel with its free-coins button up.
    void OpenAddMoney(float coins) {
        // The coins passed must stay below the price of ShopItem_4C, or the purchase goes through
        // and the add-money panel never opens. The tests pass 10.
        UseSave({GiftEntry()}, coins);
        Hub()->OpenShop();
        Step();
        ASSERT_TRUE(Tap("Canvas/ShopPanel/Shop/Viewport/Content/ShopItem_4C"));
        ASSERT_TRUE(Tap("Canvas/BuyPanel/Window/BuyButton"));
        ASSERT_TRUE(Shown(kAddMoney));
    }
    // Counts storage entries, so two cases with the same id count as two.
    int CasesOf(const std::string& id) const {
        int n = 0;
        for (const StorageItem& e : Storage::GetStorage().storageItems)
            n += e.itemType == ItemType::Case && e.itemId == id;
        return n;
    }
    // Keeps the order of the log, so impressions[1] belongs to the second ad shown.
    std::vector<LoggedEvent> Impressions() const {
        std::vector<LoggedEvent> out;
        for (const auto& e : Events())
            if (e.name == "ad_impression") out.push_back(e);
        return out;
    }
};

// No load fills until the test raises the rate. The rate is set in the constructor because the
// launch reads it before the test body runs.
class AdsFailingTest : public AdsTest {
  protected:
    AdsFailingTest() { fillRate = 0.0f; }
};

// Starts the game with the agreement not yet accepted. The flag is set in the constructor since it
// must be in place before the launch.
class AdsFreshInstallTest : public AdsTest {
  protected:
    AdsFreshInstallTest() { freshInstall = true; }
};

TEST_F(AdsFreshInstallTest, NothingLoadsBeforeTheAgreementAndBothUnitsLoadAfterIt) {
    // Three load times: a load begun at start-up would be over by now, so Idle shows that none was
    // begun.
    Wait(3);
    EXPECT_FALSE(Network().initialized());
    EXPECT_FALSE(Logged("INIT"));
    EXPECT_EQ(Network().rewarded().state(), AdState::Idle);
    RewardedAds::ShowRewarded();
    Wait(kReady);
    EXPECT_EQ(Network().rewarded().state(), AdState::Idle) << "a request before the agreement loads nothing";
    EXPECT_FALSE(Shown(kAd));

    ASSERT_TRUE(Tap("Canvas/AgreePanel/Window/AgreeButton"));
    EXPECT_TRUE(Logged("INIT"));
    // Two loads of 1 s one after the other would need 2 s. Both units being ready after 1.5 s
    // shows that they load side by side.
    Wait(kReady);
    EXPECT_TRUE(Network().interstitial().IsLoaded());
    EXPECT_TRUE(Network().rewarded().IsLoaded());
    EXPECT_TRUE(Logged("[Admesh] OnInterstitialAdLoadedEvent event received"));
    EXPECT_TRUE(Logged("[Admesh] OnRewardAdLoadedEvent event received"));
    EXPECT_FALSE(Shown(kAd)) << "loading shows nothing";
}

TEST_F(AdsTest, AtCountZeroClosingTheInspectScreenAsksForTheRatingInsteadOfAnAd) {
    engine::PlayerPrefs::SetInt("Count", 0);
    Wait(kReady);
    CloseInspect();
    EXPECT_TRUE(Shown("Canvas/RatePanel"));
    ASSERT_TRUE(Tap("Canvas/RatePanel/Window/CloseButton"));
    // Five closings are more than the four that bring an ad at Count 8, so it is the stored Count
    // that keeps the ad away, not too few closings.
    for (int closing = 2; closing <= 5; ++closing) {
        CloseInspect();
        EXPECT_FALSE(Shown(kAd)) << "closing " << closing;
    }
    EXPECT_EQ(Interstitial::count, 0);
    // Rules out the other reason for seeing no ad: one was loaded and could have been shown.
    EXPECT_TRUE(Network().interstitial().IsLoaded());
}

// Three closings raise the counter to 3; the fourth shows the ad and sets the counter back to 0.
TEST_F(AdsTest, AtCountEightTheFourthClosingShowsTheInterstitialWhichClosesOnlyAfterItsCountdown) {
    engine::PlayerPrefs::SetInt("Count", 8);
    Wait(kReady);
    for (int closing = 1; closing <= 3; ++closing) {
        CloseInspect();
        EXPECT_FALSE(Shown(kAd)) << "closing " << closing;
    }
    CloseInspect();
    ASSERT_TRUE(Shown(kAd));
    EXPECT_TRUE(OnScreen(platform::AdFormat::Interstitial));
    EXPECT_EQ(Interstitial::count, 0);
    EXPECT_TRUE(Logged("[Admesh] OnInterstitialAdOpenedEvent event received"));
    EXPECT_NE(Label(std::string(kAd) + "/Caption"), "") << "a case of the game's own is advertised";
    EXPECT_EQ(Label(std::string(kAd) + "/Timer/Text"), "5");
    EXPECT_FALSE(Shown(std::string(kAd) + "/CloseButton"));
    EXPECT_FALSE(Shown(std::string(kAd) + "/RewardHint")) << "an interstitial promises nothing";

    // The ad runs 5 s. At 4.5 s the button must still be hidden, and the 0.6 s added below makes
    // 5.1 s, just past the end.
    Wait(4.5f);
    EXPECT_FALSE(Shown(std::string(kAd) + "/CloseButton"));
    EXPECT_FALSE(Tap(std::string(kAd) + "/CloseButton"));
    Wait(0.6f);
    ASSERT_TRUE(Tap(std::string(kAd) + "/CloseButton"));
    EXPECT_FALSE(Shown(kAd));
    EXPECT_TRUE(Logged("[Admesh] OnInterstitialAdClosedEvent event received"));
    // Checked before any further Wait, because a second later the load would be done and the state
    // no longer Loading.
    EXPECT_EQ(Network().interstitial().state(), AdState::Loading) << "the next one is asked for at once";

    auto impressions = Impressions();
    ASSERT_EQ(impressions.size(), 1u);
    EXPECT_EQ(impressions[0].Text("ad_platform"), "Admesh");
    EXPECT_EQ(impressions[0].Text("ad_source"), AdNetwork::kNetworkName);
    EXPECT_EQ(impressions[0].Text("ad_format"), "Interstitial");
    EXPECT_EQ(impressions[0].Text("currency"), "USD");
    EXPECT_GT(impressions[0].Number("value"), 0.0);
}

// A purchase, a reward taken or an Apply is never followed at once by an interstitial: the closing that would
// show one holds it back (and still counts), and a closing once the moment has passed shows it.
TEST_F(AdsTest, NoInterstitialFollowsAPurchaseOrARewardWithinTheSameFewSeconds) {
    engine::PlayerPrefs::SetInt("Count", 8);
    Wait(kReady);
    const ::Weapon& bought = *FindWeaponById(17);
    // Each action runs between the third and the fourth closing, so the closing that is due to
    // show the ad comes right after it. The lambdas capture by reference and run only inside this
    // test, while those locals still exist.
    const std::vector<std::pair<const char*, std::function<void()>>> moments = {
        {"a market purchase", [&] { ASSERT_TRUE(MarketTrade::Buy(bought)); }},
        {"a shop purchase",
         [&] {
             Hub()->OpenShop();
             Step();
             ASSERT_TRUE(Tap("Canvas/ShopPanel/Shop/Viewport/Content/ShopItem_1C"));
             ASSERT_TRUE(Tap("Canvas/BuyPanel/Window/BuyButton"));
         }},
        {"a reward taken",
         [&] {
             RewardReveal::instance->Show({RewardReveal::Row{{}, "Coins", "90 coins"}});
             ASSERT_TRUE(Tap("Canvas/RewardPanel/Window/TakeButton"));
         }},
    };
    for (const auto& [what, act] : moments) {
        SCOPED_TRACE(what);
        // Gives every moment the same start: three closings make 3, the action follows, and the
        // fourth makes 4 while the ad is held back. Without the reset the counter left at 4 would
        // bring the ad at the first closing of the next round.
        Interstitial::count = 0;
        for (int closing = 1; closing <= 3; ++closing)
            CloseInspect();
        act();
        CloseInspect();
        EXPECT_FALSE(Shown(kAd)) << "an interstitial came right after " << what;
        EXPECT_EQ(Interstitial::count, 4) << "the held closing still counts";
        // Lets the quiet run out, so it neither reaches into the next moment nor holds back the
        // closing after the loop.
        Wait(AdQuiet::kSeconds);
    }
    CloseInspect();
    EXPECT_TRUE(OnScreen(platform::AdFormat::Interstitial)) << "the closing after the quiet shows the ad";
}

TEST_F(AdsFailingTest, AClosingThatFoundNoInterstitialLoadedIsFollowedByAnotherTryAtTheNext) {
    engine::PlayerPrefs::SetInt("Count", 8);
    Wait(kReady);
    EXPECT_TRUE(
        Logged("[Admesh] OnInterstitialAdLoadFailedEvent event received with error: No fill (code 204)"));
    for (int closing = 1; closing <= 4; ++closing)
        CloseInspect();
    EXPECT_FALSE(Shown(kAd));
    // The counter goes back to 0 only when an ad is shown. Left at 4, it makes the very next
    // closing try again.
    EXPECT_EQ(Interstitial::count, 4);

    Network().SetFillRate(1.0f);
    // About 3.4 s have passed by the end of this wait (1.5 + 0.4 + 1.5). The network's own retry
    // is due only near 6 s, 5 s after the failure at 1 s, so the load must come from the closing.
    Wait(kReady); // the fourth closing asked for a load, which now fills
    ASSERT_TRUE(Network().interstitial().IsLoaded());
    CloseInspect();
    EXPECT_TRUE(OnScreen(platform::AdFormat::Interstitial));
    EXPECT_EQ(Interstitial::count, 0);
}

TEST_F(AdsFailingTest, AFailedLoadIsTriedAgainByItselfAfterTheRetryDelay) {
    Wait(kReady);
    EXPECT_TRUE(Logged("[Admesh] OnRewardAdLoadFailedEvent event received with error: No fill (code 204)"));
    EXPECT_EQ(Network().rewarded().state(), AdState::Retrying);
    Network().SetFillRate(1.0f);
    // The load failed at about 1 s, so the retry starts near 6 s and is done near 7 s. This wait
    // ends at 5.5 s, before the retry, and the next at 8 s, after the load.
    Wait(4.0f);
    EXPECT_FALSE(Network().rewarded().IsLoaded()) << "not before the retry delay";
    Wait(2.5f);
    EXPECT_TRUE(Network().rewarded().IsLoaded()) << "no request was needed";
    EXPECT_TRUE(Logged("[Admesh] OnRewardAdLoadedEvent event received"));
}

TEST_F(AdsTest, AWatchedCoinAdPays2000AndOneClosedEarlyPaysNothing) {
    Wait(kReady);
    OpenAddMoney(10);
    const std::string daily = BattlePassCore::DailyRewardTag(), lifetime = BattlePassCore::RewardTag();

    ASSERT_TRUE(Tap(std::string(kAddMoney) + "/Window/FreeCoinsButton"));
    ASSERT_TRUE(OnScreen(platform::AdFormat::Rewarded));
    EXPECT_TRUE(Shown(std::string(kAd) + "/RewardHint"));
    EXPECT_FALSE(Shown(std::string(kAd) + "/CloseButton"));
    // Just past the 2 s after which a rewarded ad may be closed, and well short of the 5 s that
    // earn the reward.
    Wait(2.1f);
    ASSERT_TRUE(Tap(std::string(kAd) + "/CloseButton")) << "a rewarded ad may be given up early";
    EXPECT_FALSE(Shown(kAd));
    EXPECT_FLOAT_EQ(Storage::Coins(), 10);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(lifetime), 0);
    EXPECT_TRUE(Shown(kAddMoney));

    // Giving up the first ad used it up, so the second tap needs a fresh load.
    Wait(kReady);
    ASSERT_TRUE(Tap(std::string(kAddMoney) + "/Window/FreeCoinsButton"));
    // The reward is paid when the 5 s are over, while the ad is still on screen, and not when it
    // is closed: 10 + 2000 = 2010 coins before the close button is tapped.
    Wait(5.1f);
    EXPECT_TRUE(Logged("[Admesh] OnRewardAdEarnedEvent event received"));
    EXPECT_TRUE(Shown(std::string(kAd) + "/RewardDone"));
    EXPECT_FLOAT_EQ(Storage::Coins(), 2010);
    EXPECT_FALSE(Shown(kAddMoney)) << "the panel closes once it has paid";
    EXPECT_EQ(engine::PlayerPrefs::GetInt(daily), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(lifetime), 1);
    ASSERT_TRUE(Tap(std::string(kAd) + "/CloseButton"));
    EXPECT_FLOAT_EQ(Storage::Coins(), 2010) << "closing after the reward pays no more";

    // Starting again from the save shows that the payment was stored, and that the launch does not
    // pay it a second time.
    Relaunch();
    EXPECT_FLOAT_EQ(Storage::Coins(), 2010);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(lifetime), 1);
    auto impressions = Impressions();
    // The ad given up early counts too: revenue is reported for showing an ad, whether or not it
    // paid the player.
    ASSERT_EQ(impressions.size(), 2u) << "each shown ad reports its revenue";
    EXPECT_EQ(impressions[1].Text("ad_format"), "Rewarded");
}

TEST_F(AdsTest, TheShopsFreeCaseComesWithAWatchedAdAndTheAdCoversTheGame) {
    UseSave({GiftEntry()}, 500);
    Hub()->OpenShop();
    Wait(kReady);
    ASSERT_TRUE(Tap(kFreeCase));
    ASSERT_TRUE(OnScreen(platform::AdFormat::Rewarded));
    EXPECT_FALSE(Tap(kFreeCase)) << "nothing under the ad reacts";
    EXPECT_EQ(CasesOf("8C"), 0);
    Wait(5.1f);
    EXPECT_EQ(CasesOf("8C"), 1);
    // The payment has already moved the game from the shop to the inventory underneath, although
    // the ad still covers it.
    EXPECT_EQ(CurrentPanelName(), "InventoryPanel");
    ASSERT_TRUE(Tap(std::string(kAd) + "/CloseButton"));
    EXPECT_EQ(CasesOf("8C"), 1);
    EXPECT_FLOAT_EQ(Storage::Coins(), 500);
}

TEST_F(AdsFailingTest, ALaterRequesterReplacesTheActionOfAnEarlierOneThatFoundNoAd) {
    UseSave({GiftEntry()}, 10);
    Hub()->OpenShop();
    Wait(kReady);
    ASSERT_TRUE(Tap(kFreeCase));
    EXPECT_FALSE(Shown(kAd)) << "no ad is loaded";

    Network().SetFillRate(1.0f);
    // A full retry delay plus a load, 6.5 s in all, since no load before this could fill.
    Wait(5.0f + kReady);
    ASSERT_TRUE(RewardedAds::IsReady());
    OpenAddMoney(10);
    ASSERT_TRUE(Tap(std::string(kAddMoney) + "/Window/FreeCoinsButton"));
    // Ends the ad at once in place of the 5 s wait. The ad panel is then gone after one step, with
    // no tap on its close button.
    ASSERT_TRUE(Network().Finish());
    Step();
    EXPECT_FLOAT_EQ(Storage::Coins(), 2010);
    EXPECT_EQ(CasesOf("8C"), 0) << "the shop's earlier action was replaced";
    EXPECT_FALSE(Shown(kAd));
}

TEST_F(AdsFailingTest, TheFreeCoinsButtonDoesNothingWithoutALoadedAd) {
    Wait(kReady);
    OpenAddMoney(10);
    ASSERT_TRUE(Tap(std::string(kAddMoney) + "/Window/FreeCoinsButton"));
    EXPECT_FALSE(Shown(kAd));
    // The panel closes when it has paid, so here it must stay up with the 10 coins unchanged.
    EXPECT_TRUE(Shown(kAddMoney));
    EXPECT_FLOAT_EQ(Storage::Coins(), 10);
}

// Every button that shows a rewarded ad says "Ad loading…" and takes no taps until one has loaded, then shows
// its own caption and takes taps.
TEST_F(AdsFailingTest, AdButtonsSayTheAdIsLoadingUntilOneIsReady) {
    struct Button {
        const char* what;
        // Brings the player to the button's screen. It runs twice, once with no ad and once with
        // one ready, so it has to work from whatever screen the previous entry left.
        std::function<void()> open;
        std::string path;    // the button
        std::string caption; // its caption when an ad is ready
        std::string loading; // its label meanwhile
    };
    // A std::string, because the paths below are built with + and two plain C strings cannot be
    // joined that way.
    const std::string freeCase = kFreeCase;
    const std::vector<Button> buttons = {
        {"ad gift", [this] { Hub()->OpenPresentADSPanel(); }, "Canvas/PresentAdsPanel/Button",
         "Canvas/PresentAdsPanel/Button/Text", "Canvas/PresentAdsPanel/Button/Loading"},
        {"free coins", [this] { OpenAddMoney(10); }, std::string(kAddMoney) + "/Window/FreeCoinsButton",
         std::string(kAddMoney) + "/Window/FreeCoinsButton/Text",
         std::string(kAddMoney) + "/Window/FreeCoinsButton/Loading"},
        {"gold pass", [this] { Hub()->OpenBattlePassPanel(); }, "Canvas/BattlePassPanel/GoldPassButton",
         "Canvas/BattlePassPanel/GoldPassButton/Text", "Canvas/BattlePassPanel/GoldPassButton/Loading"},
        {"free case", [this] { Hub()->OpenShop(); }, freeCase, freeCase + "/Ads/Text",
         freeCase + "/Ads/Loading"},
    };
    // Find's result is used unchecked, so the path must exist. The loops test a label under the
    // same button first.
    auto interactable = [this](const std::string& path) {
        return Find(path)->GetComponent<engine::Button>()->IsInteractable();
    };
    Wait(kReady);
    ASSERT_FALSE(RewardedAds::IsReady());
    for (const Button& b : buttons) {
        b.open();
        Step();
        ASSERT_TRUE(Shown(b.loading)) << b.what;
        EXPECT_EQ(Label(b.loading), Tr("ads.loading")) << b.what;
        EXPECT_FALSE(Shown(b.caption)) << b.what;
        EXPECT_FALSE(interactable(b.path)) << b.what;
        (void)Tap(b.path);
        EXPECT_FALSE(Shown(kAd)) << b.what;
        EXPECT_FALSE(RewardedAds::onReward) << b.what << ": a tap with no ad asks for nothing";
        // The add-money panel lies over the screen that opened it, so it is put away before the
        // next entry opens its own.
        if (Shown(kAddMoney)) Find(kAddMoney)->SetActive(false);
    }

    Network().SetFillRate(1.0f);
    Wait(5.0f + kReady); // the retry loads one
    ASSERT_TRUE(RewardedAds::IsReady());
    // The same screens in the same run: the labels have to change over without a relaunch.
    for (const Button& b : buttons) {
        b.open();
        Step();
        EXPECT_FALSE(Shown(b.loading)) << b.what;
        EXPECT_TRUE(Shown(b.caption)) << b.what;
        EXPECT_TRUE(interactable(b.path)) << b.what;
        if (Shown(kAddMoney)) Find(kAddMoney)->SetActive(false);
    }
}

} // namespace
