/*
 * Steps an ad network frame by frame and checks its start, loads, fill rate, retries, showings and
 * rewards. The usual order is Make, Start, Load, Run past the load delay, then Show; a showing
 * ends through Close, Finish or the loss of its screen. What the network and its two units raise
 * is added to `seen` as text, so tests can compare order and counts. Time comes from the seconds
 * handed to Tick, so no test waits on a clock.
 */
#include "platform/ads/AdNetwork.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "platform/ads/AdScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using platform::AdError;
using platform::AdFormat;
using platform::AdNetwork;
using platform::AdSettings;
using platform::AdState;

// The delays differ so that the tests can tell them apart: 1 s to load, 3 s before a retry, 5 s of
// countdown, and 2 s until a rewarded ad may be closed. Since 2 is less than 5, a rewarded ad can
// be given up before it pays. By default every load fills.
AdSettings Settings(float fill = 1.0f) {
    AdSettings s;
    s.appKey = "1f50e0a4f32f7a35";
    s.interstitialAdUnitId = "8d41e0c6a2b97f35";
    s.rewardedAdUnitId = "c07b5e9d13f6a248";
    s.fillRate = fill;
    s.loadDelaySeconds = 1.0f;
    s.retryDelaySeconds = 3.0f;
    s.showSeconds = 5.0f;
    s.closeAfterSeconds = 2.0f;
    return s;
}

// A network with an ad screen in a world of its own, and a record of what its units raised.
class AdNetworkTest : public ::testing::Test {
  protected:
    // May be called again within a test: it replaces the network, whose units and fill count start
    // afresh, but keeps `seen`, which the test clears itself when old entries would mislead.
    // Without a screen the network can start and load, but not show.
    void Make(AdSettings settings, bool withScreen = true) {
        network = std::make_unique<AdNetwork>(std::move(settings));
        if (withScreen) {
            auto object = engine::GameObject::Create("AdPanel");
            screen = object->AddComponent<platform::AdScreen>();
            world.Add(std::move(object));
            network->AttachScreen(screen);
        }
        for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
            platform::AdUnit& unit = network->unit(format);
            // Captured by value below, because the handlers run long after this pass of the loop
            // has ended.
            std::string prefix = format == AdFormat::Rewarded ? "rewarded " : "interstitial ";
            unit.onLoaded.Subscribe(this, [this, prefix] { seen.push_back(prefix + "loaded"); });
            unit.onLoadFailed.Subscribe(this, [this, prefix](const AdError& e) {
                seen.push_back(prefix + "load failed " + e.ToString());
            });
            unit.onOpened.Subscribe(this, [this, prefix] { seen.push_back(prefix + "opened"); });
            unit.onOpenFailed.Subscribe(this, [this, prefix](const AdError& e) {
                seen.push_back(prefix + "open failed " + e.ToString());
            });
            unit.onClosed.Subscribe(this, [this, prefix] { seen.push_back(prefix + "closed"); });
            unit.onRewardEarned.Subscribe(this, [this, prefix] { seen.push_back(prefix + "earned"); });
            unit.onRevenuePaid.Subscribe(this, [this, prefix](const platform::AdValue& v) {
                seen.push_back(prefix + "revenue " + v.networkName + " " + v.currencyCode);
            });
        }
        network->onInitialized.Subscribe(this, [this](bool ok, const AdError& e) {
            seen.push_back(ok ? "started" : "start failed " + e.ToString());
        });
    }
    // Steps the network in frames of 1/60 s.
    void Run(float seconds) {
        // Adding a half rounds to the nearest frame. 0.9 s is 54 frames, and a product just under
        // 54 would otherwise be cut to 53.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i)
            network->Tick(1.0f / 60.0f);
    }
    void Start() {
        network->Initialize();
        // The extra 0.05 s is three frames, enough to cover the rounding error of many small
        // steps. The other runs overshoot their delays for the same reason.
        Run(AdNetwork::kStartSeconds + 0.05f);
    }
    // Looks for the whole text at any position, so it proves that an event came, not when or how
    // often.
    bool Saw(const std::string& what) const {
        return std::find(seen.begin(), seen.end(), what) != seen.end();
    }

    engine::World world;
    // Declared after the world and so destroyed before it: the screen outlives the network that
    // shows ads on it.
    std::unique_ptr<AdNetwork> network;
    platform::AdScreen* screen = nullptr;
    std::vector<std::string> seen;
};

TEST_F(AdNetworkTest, StartsOnlyWithAProperAppKey) {
    struct Case {
        std::string key;
        bool starts;
    };
    // A key is 16 hexadecimal characters in either case. The bad ones are empty, one short, one
    // long, and of the right length but with a "g".
    for (const Case& c : std::vector<Case>{{"1f50e0a4f32f7a35", true},
                                           {"1F3C9A7BE5D20486", true},
                                           {"", false},
                                           {"1f3c9a7be5d2048", false},
                                           {"1f50e0a4f32f7a35a", false},
                                           {"1f3c9a7be5d2048g", false}}) {
        AdSettings s = Settings();
        s.appKey = c.key;
        seen.clear();
        Make(s, false);
        network->Initialize();
        EXPECT_TRUE(seen.empty()) << "the result comes a moment later";
        Run(AdNetwork::kStartSeconds + 0.05f);
        // Exactly one result, also for a failed start, which must be reported and not pass in
        // silence.
        ASSERT_EQ(seen.size(), 1u) << c.key;
        EXPECT_EQ(seen[0] == "started", c.starts) << c.key << ": " << seen[0];
        EXPECT_EQ(network->initialized(), c.starts) << c.key;
    }
}

TEST_F(AdNetworkTest, LoadsCompleteAfterTheDelayAndNothingLoadsBeforeTheStart) {
    Make(Settings());
    // Asked too early, the load does not begin: after twice the load delay the unit is still idle,
    // so a caller has to ask again once the network has started.
    network->rewarded().Load();
    Run(2);
    EXPECT_EQ(network->rewarded().state(), AdState::Idle);
    Start();
    network->rewarded().Load();
    network->rewarded().Load(); // a second ask while loading changes nothing
    // 0.9 s is just short of the 1 s delay, and the 0.2 s that follow take it past.
    Run(0.9f);
    EXPECT_EQ(network->rewarded().state(), AdState::Loading);
    Run(0.2f);
    EXPECT_TRUE(network->rewarded().IsLoaded());
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "rewarded loaded"), 1);
    EXPECT_EQ(network->interstitial().state(), AdState::Idle) << "units load independently";
}

TEST_F(AdNetworkTest, TheFillRateDecidesHowManyLoadsFillSpreadEvenly) {
    struct Case {
        float fill;
        std::string pattern; // F for a load that filled
    };
    // The patterns fit a running total, the number of loads times the rate, rounded to the nearest
    // whole with halves going up; a load fills when that total grows. At 0.25 load 2 reaches 0.5
    // and load 6 reaches 1.5, so those two fill. Rates of 7 and -1 act as 1 and 0.
    for (const Case& c : std::vector<Case>{{1.0f, "FFFFFFFF"},
                                           {0.0f, "--------"},
                                           {0.5f, "F-F-F-F-"},
                                           {0.25f, "-F---F--"},
                                           {7.0f, "FFFFFFFF"},
                                           {-1.0f, "--------"}}) {
        // A new network for each rate, so the count of loads starts from zero.
        Make(Settings(c.fill));
        Start();
        std::string pattern;
        for (int i = 0; i < 8; ++i) {
            network->interstitial().Load();
            Run(1.1f);
            if (!network->interstitial().IsLoaded()) {
                pattern += '-';
                continue;
            }
            pattern += 'F';
            network->interstitial().Show(); // spent, so the next load is a fresh one
            network->Finish();
        }
        EXPECT_EQ(pattern, c.pattern) << "fill " << c.fill;
    }
}

TEST_F(AdNetworkTest, AFailedLoadIsReportedAndTriedAgainAfterTheDelayOnlyWithAutoReload) {
    for (bool autoReload : {false, true}) {
        // The failure text of the first round would otherwise satisfy the check in the second.
        seen.clear();
        Make(Settings(0.0f), false);
        Start();
        network->rewarded().SetAutoReload(autoReload);
        network->rewarded().Load();
        Run(1.1f);
        EXPECT_TRUE(Saw("rewarded load failed No fill (code 204)"));
        EXPECT_EQ(network->rewarded().state(), autoReload ? AdState::Retrying : AdState::Idle);
        // Raised after the failure, so a retry would fill. The load failed about 1 s in, so the
        // retry begins near 4 s and ends near 5 s: at 3.9 s nothing is loaded yet, at 5.3 s the ad
        // is there. Without auto-reload the unit stays idle throughout.
        network->SetFillRate(1.0f);
        Run(2.8f);
        EXPECT_FALSE(network->rewarded().IsLoaded());
        Run(1.4f);
        EXPECT_EQ(network->rewarded().IsLoaded(), autoReload);
    }
}

TEST_F(AdNetworkTest, ABadUnitIdFailsEveryLoad) {
    // The fill rate is 1 and the app key is good, so the unit id is the one thing that can make
    // the load fail.
    AdSettings s = Settings();
    s.rewardedAdUnitId = "not-an-id";
    Make(s, false);
    Start();
    network->rewarded().Load();
    Run(1.1f);
    EXPECT_TRUE(
        Saw("rewarded load failed The ad unit id \"not-an-id\" is not 16 hexadecimal characters (code 102)"));
    EXPECT_FALSE(network->rewarded().IsLoaded());
}

TEST_F(AdNetworkTest, ShowingNeedsALoadedAdAScreenAndNoOtherAdOnIt) {
    Make(Settings(), false);
    Start();
    network->interstitial().Show();
    EXPECT_TRUE(Saw("interstitial open failed No ad is loaded (code 300)"));
    network->interstitial().Load();
    Run(1.1f);
    network->interstitial().Show();
    EXPECT_TRUE(Saw("interstitial open failed There is no screen to show the ad on (code 302)"));
    EXPECT_TRUE(network->interstitial().IsLoaded()) << "the ad is kept for a later showing";

    seen.clear();
    // A second network, this time with a screen. Both units are loaded, so the refusal of the
    // second showing is due to the busy screen and not to a missing ad.
    Make(Settings());
    Start();
    network->interstitial().Load();
    network->rewarded().Load();
    Run(1.1f);
    seen.clear();
    network->interstitial().Show();
    // Revenue is raised when the ad opens, right after the opening itself, and does not wait for
    // it to be watched or closed.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"interstitial opened", "interstitial revenue IronvaleHouseAds USD"}));
    EXPECT_TRUE(screen->gameObject()->activeSelf());
    network->rewarded().Show();
    EXPECT_TRUE(Saw("rewarded open failed Another ad is on screen (code 301)"));
}

TEST_F(AdNetworkTest, AnInterstitialClosesOnlyAfterItsCountdown) {
    Make(Settings());
    Start();
    network->interstitial().Load();
    Run(1.1f);
    network->interstitial().Show();
    // Long past the 2 s after which a rewarded ad could be closed: an interstitial holds until its
    // full 5 s are over, which the next 0.15 s complete.
    Run(4.9f);
    EXPECT_FALSE(network->Close());
    Run(0.15f);
    EXPECT_TRUE(network->Close());
    EXPECT_TRUE(Saw("interstitial closed"));
    EXPECT_FALSE(Saw("interstitial earned"));
    EXPECT_FALSE(screen->gameObject()->activeSelf());
    EXPECT_EQ(network->interstitial().state(), AdState::Idle);
}

TEST_F(AdNetworkTest, ARewardedAdPaysOnceAtTheEndOfItsCountdownAndNotWhenGivenUpEarly) {
    Make(Settings());
    Start();
    network->rewarded().Load();
    Run(1.1f);
    network->rewarded().Show();
    EXPECT_FALSE(network->Close()) << "not before the close button shows";
    // 2.1 s is past the close button but short of the countdown, so the ad closes without paying.
    Run(2.1f);
    EXPECT_TRUE(network->Close());
    EXPECT_FALSE(Saw("rewarded earned"));

    network->rewarded().Load();
    Run(1.1f);
    network->rewarded().Show();
    // The reward comes when the countdown ends, with the ad still on screen, and does not depend
    // on Close. Staying 3 s longer must not pay again.
    Run(5.1f);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "rewarded earned"), 1);
    EXPECT_TRUE(network->showing()->earned);
    Run(3);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "rewarded earned"), 1);
    EXPECT_TRUE(network->Close());

    network->rewarded().Load();
    Run(1.1f);
    network->rewarded().Show();
    // Finish runs out the countdown and closes in one call, so it brings the second reward of this
    // test; the ad given up early brought none.
    EXPECT_TRUE(network->Finish()) << "watched to the end at once";
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "rewarded earned"), 2);
    EXPECT_FALSE(network->showing());
    EXPECT_FALSE(network->Finish()) << "nothing is on screen";
}

TEST_F(AdNetworkTest, AnAdWhoseScreenGoesAwayEndsClosedAndUnpaid) {
    Make(Settings());
    Start();
    network->rewarded().Load();
    Run(1.1f);
    network->rewarded().Show();
    engine::Destroy(screen->gameObject());
    // Destroy takes effect during the step. The network then finds its screen gone in its own next
    // ticks and ends the showing, so a caller waiting for the close is not left hanging.
    world.Step(1.0f / 60.0f);
    Run(0.1f);
    EXPECT_FALSE(network->showing());
    EXPECT_TRUE(Saw("rewarded closed"));
    EXPECT_FALSE(Saw("rewarded earned"));
}

} // namespace
