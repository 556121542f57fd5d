// A new player's first five minutes, in each language the game speaks: the agreement, the welcome gift and
// its result, the shop, a case opened and its drop sold from the result, the battle pass's first reward, the
// first rank's prize, and the back key on every screen on the way. The driver's `overflow` lists nothing
// anywhere, and no screen in Russian or Ukrainian shows a word of English.
#include "support/GameSceneFixture.h"
#include "support/OneLanguage.h"
#include "support/OverflowWalk.h"

#include "app/FrameStep.h"
#include "engine/core/DriverCommands.h"
#include "engine/render/FontMeasurer.h"
#include "game/common/LanguageContoller.h"
#include "game/common/LocalName.h"
#include "game/common/Locale.h"
#include "game/data/CatalogueLookup.h"
#include "game/inventory/Item.h"
#include "game/progression/BattlePassCore.h"
#include "game/storage/Storage.h"
#include "platform/SystemLanguage.h"

#include <ostream>
#include <sstream>

namespace {

struct Language {
    const char* name;
    SystemLanguage language;
    friend std::ostream& operator<<(std::ostream& out, const Language& l) { return out << l.name; }
};

class FirstFiveMinutesTest : public GameSceneFixture, public ::testing::WithParamInterface<Language> {
  protected:
    FirstFiveMinutesTest() { freshInstall = true; }
    void SetUp() override {
        if (!fonts_.isOpen()) GTEST_SKIP() << "the game's fonts are not installed";
        GameSceneFixture::SetUp();
        app::RegisterSceneCommands();
    }
    void BeforeLaunch() override {
        engine::PlayerPrefs::SetString(LanguageContoller::kLanguageKey,
                                       std::string(platform::SystemLanguageName(GetParam().language)));
    }
    void TearDown() override {
        if (!fonts_.isOpen()) return;
        LanguageContoller::ChangeLanguage(SystemLanguage::English);
        GameSceneFixture::TearDown();
    }
    // What the driver's `overflow` lists for the whole scene.
    std::string Overflow() { return OverflowLines(world()); }
    void ExpectFits(const std::string& screen) {
        EXPECT_EQ(Overflow(), "") << "on " << screen;
        EXPECT_EQ(one_language::ForeignWords(world()), "") << "on " << screen;
    }
    // The overlays that come on their own on the way (the rating prompt, a house ad) are closed as a player
    // closes them.
    void Dismiss() {
        if (Shown("Canvas/RatePanel")) {
            ASSERT_TRUE(Tap("Canvas/RatePanel/Window/CloseButton"));
        }
        for (int i = 0; i < 30 && Shown("Canvas/AdPanel"); ++i) {
            if (Shown("Canvas/AdPanel/CloseButton")) {
                ASSERT_TRUE(Tap("Canvas/AdPanel/CloseButton"));
            } else {
                Wait(1);
            }
        }
    }
    void BuyCases(int count) {
        ASSERT_TRUE(Tap("Canvas/InventoryPanel/NavBar/ShopButton"));
        ExpectFits("the shop");
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(Tap("Canvas/ShopPanel/Shop/Viewport/Content/ShopItem_1C"));
            ExpectFits("the buy panel");
            ASSERT_TRUE(Tap("Canvas/BuyPanel/Window/BuyButton"));
            if (i + 1 < count) {
                ASSERT_TRUE(Tap("Canvas/InventoryPanel/NavBar/ShopButton"));
            }
        }
        ASSERT_EQ(CurrentPanelName(), "InventoryPanel");
    }
    // Opens the first case of the grid from its tile's menu and lets the spin run out.
    void OpenFirstTile() {
        std::string tile;
        for (int n = 0; n < 12 && tile.empty(); ++n) {
            std::string path =
                "Canvas/InventoryPanel/ScrollRect/Viewport/Content/inventoryItem[" + std::to_string(n) + "]";
            engine::GameObject* go = Find(path);
            if (go && go->GetComponent<Item>() && go->GetComponent<Item>()->_itemType == ItemType::Case)
                tile = path;
        }
        ASSERT_FALSE(tile.empty()) << "no case in the grid";
        ASSERT_TRUE(Tap(tile));
        ExpectFits("a case's menu");
        ASSERT_TRUE(Tap(tile + "/MenuPanel/InspectOpenButton"));
        ExpectFits("the opening screen");
        ASSERT_TRUE(Tap("Canvas/OpenCasePanel/OpenCaseButton"));
        Wait(11);
        ASSERT_TRUE(Shown("Canvas/InspectWeapon/ResultBar"));
        ExpectFits("a case's result");
        // The tier reads in the player's language.
        const Weapon* drop = FindWeapon(Storage::GetStorage().storageItems.back().itemId);
        ASSERT_NE(drop, nullptr);
        const Rarity* tier = DisplayTier(*drop);
        ASSERT_NE(tier, nullptr);
        EXPECT_EQ(Label("Canvas/InspectWeapon/Horiz/RarityText"), TierName(*tier));
        if (GetParam().language != SystemLanguage::English) {
            EXPECT_NE(Label("Canvas/InspectWeapon/Horiz/RarityText"), tier->chanceName);
        }
    }
    // The back key from a screen the inventory opens leads back to the inventory.
    void BackFrom(const std::string& button, const std::string& panel) {
        ASSERT_TRUE(Tap("Canvas/InventoryPanel/NavBar/" + button));
        ASSERT_EQ(CurrentPanelName(), panel);
        ExpectFits(panel);
        Hub()->Back();
        Step();
        EXPECT_EQ(CurrentPanelName(), "InventoryPanel") << "back from " << panel;
    }

    engine::render::FontMeasurer fonts_;
};

TEST_P(FirstFiveMinutesTest, ANewPlayerReachesEveryFirstScreenInOneLanguageAndBackAgain) {
    ASSERT_EQ(LanguageContoller::CurrentLanguage(), GetParam().language);
    // The agreement over the shop, then the welcome gift.
    ASSERT_TRUE(Shown("Canvas/AgreePanel"));
    ExpectFits("the agreement");
    Hub()->Back();
    Step();
    EXPECT_TRUE(Shown("Canvas/AgreePanel")) << "the agreement must be answered";
    ASSERT_TRUE(Tap("Canvas/AgreePanel/Window/AgreeButton"));
    ASSERT_TRUE(Shown("Canvas/GiftPanel"));
    ExpectFits("the welcome gift");
    ASSERT_TRUE(Tap("Canvas/GiftPanel/Window/OpenButton"));
    ExpectFits("the gift's opening");
    ASSERT_TRUE(Tap("Canvas/OpenCasePanel/OpenCaseButton"));
    Wait(11);
    ASSERT_EQ(CurrentPanelName(), "WinPanel");
    ASSERT_TRUE(Shown("Canvas/WinPanel/ResultBar"));
    EXPECT_EQ(Label("Canvas/WinPanel/BackButton"), Tr("result.keep"));
    ExpectFits("the gift's result");
    Hub()->Back(); // the back key keeps it, as the button does
    Step();
    Dismiss();
    ASSERT_EQ(CurrentPanelName(), "InventoryPanel");

    // Three cases from the shop: the first drop is sold from its result, the rest are kept.
    const float start = Storage::Coins();
    BuyCases(3);
    EXPECT_LT(Storage::Coins(), start);
    OpenFirstTile();
    const std::string value = Label("Canvas/InspectWeapon/ResultBar/ValueRow/Value");
    ASSERT_TRUE(Tap("Canvas/InspectWeapon/ResultBar/SellButton"));
    Dismiss();
    ASSERT_TRUE(Shown("Canvas/InventoryPanel/SellPanel"));
    ExpectFits("the sale of the drop");
    const float beforeSale = Storage::Coins();
    ASSERT_TRUE(Tap("Canvas/InventoryPanel/SellPanel/Window/SellButton"));
    EXPECT_GT(Storage::Coins(), beforeSale) << "the drop worth " << value << " was not paid";
    for (int i = 0; i < 2; ++i) {
        if (Shown("Canvas/RewardPanel")) {
            ASSERT_TRUE(Tap("Canvas/RewardPanel/Window/TakeButton"));
        }
        OpenFirstTile();
        Hub()->Back();
        Step();
        Dismiss();
    }

    // The first battle-pass level's reward arrives on the inventory, listed.
    BattlePassCore::SetCountOfStars(std::max(BattlePassCore::CountOfStars(), 10));
    Hub()->ReOpenPanel();
    Step();
    ASSERT_TRUE(Shown("Canvas/RewardPanel"));
    ExpectFits("the pass reward");
    Hub()->Back();
    Step();
    EXPECT_FALSE(Shown("Canvas/RewardPanel")) << "the back key takes the rewards";

    // Thirty points from the three cases reach the first rank: the pass's badge says a prize waits on the
    // ranks.
    EXPECT_TRUE(Shown("Canvas/InventoryPanel/NavBar/BattlePassButton/Notification"));
    ASSERT_TRUE(Tap("Canvas/InventoryPanel/NavBar/BattlePassButton"));
    if (Shown("Canvas/RewardPanel")) {
        ASSERT_TRUE(Tap("Canvas/RewardPanel/Window/TakeButton"));
    }
    ExpectFits("the battle pass");
    ASSERT_TRUE(Tap("Canvas/BattlePassPanel/TopBar/RankButton"));
    ASSERT_TRUE(Shown("Canvas/RankPanel/PrizePanel"));
    ExpectFits("the rank prize");
    ASSERT_TRUE(Tap("Canvas/RankPanel/PrizePanel/Window/TakeButton"));
    Wait(0.2f);
    ExpectFits("the ranks");
    Hub()->Back(); // to the pass the ranks were opened from
    Step();
    EXPECT_FALSE(Shown("Canvas/RankPanel"));
    EXPECT_EQ(CurrentPanelName(), "BattlePassPanel");
    if (Shown("Canvas/RewardPanel")) {
        ASSERT_TRUE(Tap("Canvas/RewardPanel/Window/TakeButton"));
    }
    Hub()->Back();
    Step();
    ASSERT_EQ(CurrentPanelName(), "InventoryPanel");

    // Back from every screen of the bar.
    BackFrom("ShopButton", "ShopPanel");
    BackFrom("MarketButton", "MarketPanel");
    BackFrom("BattlePassButton", "BattlePassPanel");
    if (Shown("Canvas/RewardPanel")) {
        ASSERT_TRUE(Tap("Canvas/RewardPanel/Window/TakeButton"));
    }
    BackFrom("ProfileButton", "ProfilePanel");
    BackFrom("PromocodeButton", "PromocodePanel");
    BackFrom("PresentAdsButton", "PresentAdsPanel");
    ExpectFits("the inventory at the end");
}

INSTANTIATE_TEST_SUITE_P(Languages, FirstFiveMinutesTest,
                         ::testing::Values(Language{"English", SystemLanguage::English},
                                           Language{"Russian", SystemLanguage::Russian},
                                           Language{"Ukrainian", SystemLanguage::Ukrainian}),
                         [](const auto& language) { return std::string(language.param.name); });

} // namespace
