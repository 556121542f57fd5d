/*
 * Walks through the game's screens in one long test and measures the labels on each, repeating the
 * walk for each pairing of language and window size. SetUp fixes the window, interface size,
 * language and a save full of long names; the test then moves by taps, hub calls or by switching a
 * panel on, and calls ExpectFits at each stop. The stops share one scene and one save, so their
 * order matters: a panel is closed before the next opens, and items added or opened early are
 * still reflected later. TearDown puts the global language, settings and screen size back for
 * other tests. Without the game's fonts the run is skipped, as widths could not be measured.
 */
#include "support/MarketFixture.h"
#include "support/OneLanguage.h"
#include "support/OverflowWalk.h"

#include "app/FrameStep.h"
#include "engine/core/DriverCommands.h"
#include "engine/render/FontMeasurer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/common/LanguageContoller.h"
#include "game/common/LocalName.h"
#include "game/common/Locale.h"
#include "game/common/Settings.h"
#include "game/data/CatalogueLookup.h"
#include "game/opening/CaseOpenController.h"
#include "game/progression/BattlePassCore.h"
#include "game/progression/PromocodeModule.h"
#include "game/progression/RewardReveal.h"
#include "game/storage/SaveBackups.h"
#include "game/storage/Storage.h"
#include "game/ui/NicknameModule.h"
#include "platform/ads/AdScreen.h"

#include <ostream>
#include <sstream>
#include <tuple>

// Every screen the player reaches, in each language the game speaks, with a balance and names as long as
// they come: the driver's `overflow` lists no label whose text stands out of its rectangle, and in Russian
// and Ukrainian no label shows a word of English.
namespace {

constexpr int kLongKnife = 207;     // the longest weapon name of the catalogue in English
constexpr int kStatTrakKnife = 202; // a StatTrak record, whose name carries the prefix
constexpr int kLongSticker = 315;
// A float of this size moves in steps of 8, so the value is held as 123456792. It still has nine
// digits, which is what makes the balance label wide.
constexpr float kRichBalance = 123456789.5f;
constexpr const char* kLongNickname =
    "WWWWWWWWWWWWWWWWWWWW"; // as many of the widest letter as the form takes

// The name goes into the test's name, and the stream operator lets GoogleTest print it in
// messages.
struct Language {
    const char* name;
    SystemLanguage language;
    friend std::ostream& operator<<(std::ostream& out, const Language& l) { return out << l.name; }
};

// A window the game is played in, at an interface size: the canvas takes its shape.
struct WindowSize {
    int width, height;
    // The default of 100 lets the plain window sizes in the list below leave it out. SetUp divides
    // it by 100, so 150 becomes a factor of 1.5.
    int uiScale = 100; // percent
    friend std::ostream& operator<<(std::ostream& out, const WindowSize& s) {
        return out << s.width << "x" << s.height << " at " << s.uiScale << " %";
    }
};

class TextFitTest : public MarketFixture,
                    public ::testing::WithParamInterface<std::tuple<Language, WindowSize>> {
  protected:
    void SetUp() override {
        // A skip here leaves SetUp before the base fixture has built anything. GoogleTest still
        // calls TearDown afterwards, which is why that method makes the same check.
        if (!fonts_.isOpen()) GTEST_SKIP() << "the game's fonts are not installed";
        const WindowSize size = std::get<1>(GetParam());
        // The screen size is given before the base SetUp, so the scene is built for this window
        // from the start.
        engine::CanvasScaler::SetScreen({size.width, size.height});
        MarketFixture::SetUp();
        // The interface size is changed on the running scene and needs a step to reach the canvas.
        // The assertion below stops the run if the canvas did not take it, since the walk would
        // then measure the wrong layout.
        Settings::SetUiScale(size.uiScale);
        Step();
        ASSERT_EQ(engine::Canvas::size(),
                  engine::CanvasScaler::CanvasSizeFor({size.width, size.height},
                                                      static_cast<float>(size.uiScale) / 100));
        app::RegisterSceneCommands();
        // The language has to be set before LongestNamed, which compares names as they read in the
        // current language.
        LanguageContoller::ChangeLanguage(std::get<0>(GetParam()).language);
        engine::PlayerPrefs::SetString(NicknameModule::kNicknameKey, kLongNickname);
        longest_ = LongestNamed();
        // The test refers to these entries by position, counted from 0: 0 is the long knife, 1 the
        // StatTrak knife, 2 the sticker and 3 the case 4C. Add new entries at the end, or the
        // numbers in the test point to other items.
        UseSave({Weapon(kLongKnife), Weapon(kStatTrakKnife), Weapon(kLongSticker), CaseEntry("4C"),
                 BoxEntry("1B"), GiftEntry(), Fragment(799), Weapon(longest_)},
                kRichBalance);
    }
    // The weapon whose name is the longest in the language shown.
    static int LongestNamed() {
        // The global scope is spelled out because the fixture has a helper called Weapon, used in
        // SetUp, which hides the type of that name. The search starts from kLongKnife, which must
        // be in the catalogue, and a name of equal length does not replace the one found.
        const ::Weapon* longest = FindWeaponById(kLongKnife);
        for (const ::Weapon& w : DataBaseHandler::WeaponDatabase().weapons)
            if (WeaponName(w).size() > WeaponName(*longest).size()) longest = &w;
        return longest->id;
    }
    void TearDown() override {
        // After a skipped SetUp there is no scene to take down and nothing to restore.
        if (!fonts_.isOpen()) return;
        // The test puts its own code into this static, so it is emptied before another test can
        // see it.
        PromocodeModule::promocodes.reset();
        LanguageContoller::ChangeLanguage(SystemLanguage::English);
        MarketFixture::TearDown();
        Settings::Init(); // the store is gone: the interface size is back at 100 %
        engine::CanvasScaler::Reset();
    }

    // What the driver's `overflow` lists for the whole scene.
    std::string Overflow() { return OverflowLines(world()); }
    // Every text fits, and in Russian and Ukrainian none is left in English.
    void ExpectFits(const std::string& screen) {
        // Both checks compare a list of offending labels with the empty string, so a failure
        // prints the labels themselves. They are EXPECTs, so one bad screen does not end the walk
        // and a single run reports the others too.
        EXPECT_EQ(Overflow(), "") << "on " << screen;
        EXPECT_EQ(one_language::ForeignWords(world()), "") << "on " << screen;
    }
    void SetText(const std::string& path, const std::string& text) {
        engine::GameObject* go = Find(path);
        // A failed assertion leaves only this helper, not the test that called it; the failure is
        // still recorded and the null object is not used.
        ASSERT_NE(go, nullptr) << path;
        go->GetComponent<engine::Text>()->text = text;
    }
    // Taps the opening screen's stepper until it stands at its most.
    void StepUpToTheMost() {
        // The stepper starts at one, so the loop taps one time fewer than the maximum: a maximum
        // of 10 would take nine taps. Call it only on a freshly opened screen, or after stepping
        // back down to one.
        for (int i = 1; i < CaseOpenController::kMaxOpenCount; ++i)
            ASSERT_TRUE(Tap("Canvas/OpenCasePanel/CountRow/MoreButton"));
    }
    // Switches a panel on or off directly, for screens whose usual trigger is not part of the
    // walk. The step gives the panel a frame to lay itself out before it is measured.
    void Show(const std::string& path, bool on) {
        engine::GameObject* go = Find(path);
        ASSERT_NE(go, nullptr) << path;
        go->SetActive(on);
        Step();
    }

    // Created with the fixture, before SetUp runs, so SetUp can already ask whether the fonts were
    // opened.
    engine::render::FontMeasurer fonts_;
    // SetUp replaces this with the longest name of the tested language; the test reuses it for the
    // reward and promo cards.
    int longest_ = kLongKnife;
};

// Taps are ASSERTs because later stops depend on them: a panel that did not open or close would
// make the following measurements meaningless. The text checks inside ExpectFits let the walk go
// on.
TEST_P(TextFitTest, EveryScreenShowsItsTextsWhole) {
    const std::string inventory = kPanel;
    ExpectFits("the inventory");
    ASSERT_TRUE(TapTile(TileFor(0)));
    ExpectFits("a weapon's menu");
    ASSERT_TRUE(TapMenu(TileFor(0), "SellButton"));
    ExpectFits("the sell panel");
    ASSERT_TRUE(Tap(inventory + "/SellPanel/Window/CloseButton"));
    ASSERT_TRUE(TapTile(TileFor(2)));
    ExpectFits("a sticker's menu");
    ASSERT_TRUE(TapTile(TileFor(2)));
    ASSERT_TRUE(Tap(inventory + "/SellAllButton"));
    ExpectFits("the sell-all panel");
    ASSERT_TRUE(Tap(inventory + "/SellAllItemPanel/Window/Close"));

    ASSERT_TRUE(Tap(inventory + "/TopBar/SettingsButton"));
    ExpectFits("the settings");
    ASSERT_TRUE(Tap("Canvas/SettingsPanel/Card/LanguageRow/LanguageButton"));
    ExpectFits("the language list");
    ASSERT_TRUE(Tap("Canvas/SettingsPanel/LanguagePanel/Window/CloseButton"));
    const std::string saves = "Canvas/SettingsPanel/SavesPanel";
    // Pending backups are written out first, because the restore tap below needs a row in the
    // list.
    SaveBackups::Flush();
    ASSERT_TRUE(Tap("Canvas/SettingsPanel/SavesButton"));
    ExpectFits("the saves");
    ASSERT_TRUE(Tap(saves + "/Window/List/Viewport/Content/saveRow/RestoreButton"));
    ExpectFits("a restore's confirmation");
    ASSERT_TRUE(Tap(saves + "/ConfirmPanel/Window/CancelButton"));
    // The import view is opened before anything has been exported, so that its empty message can
    // be measured. The next tap on the same button returns to the saves, and once an export exists
    // the third tap lists it as a file.
    ASSERT_TRUE(Tap(saves + "/Window/ImportButton"));
    ASSERT_TRUE(Shown(saves + "/Window/Empty"));
    ExpectFits("no file to import");
    ASSERT_TRUE(Tap(saves + "/Window/ImportButton"));
    ASSERT_TRUE(Tap(saves + "/Window/ExportButton"));
    ExpectFits("the saves after an export");
    ASSERT_TRUE(Tap(saves + "/Window/ImportButton"));
    ExpectFits("the files to import");
    ASSERT_TRUE(Tap(saves + "/Window/List/Viewport/Content/saveRow/RestoreButton"));
    ExpectFits("an import's confirmation");
    ASSERT_TRUE(Tap(saves + "/ConfirmPanel/Window/CancelButton"));
    ASSERT_TRUE(Tap(saves + "/Window/CloseButton"));
    Hub()->OpenMusicPanel();
    Step();
    ExpectFits("the music player");

    Hub()->OpenShop();
    Step();
    ExpectFits("the shop");
    ASSERT_TRUE(Tap("Canvas/ShopPanel/Shop/Viewport/Content/ShopItem_4C"));
    ExpectFits("the buy panel");
    ASSERT_TRUE(Tap("Canvas/BuyPanel/Window/CloseButton"));
    // Shown directly, because with this balance a purchase in the shop would not be refused and
    // the offer would not come up.
    Show("Canvas/AddMoneyPanel", true);
    ExpectFits("the free-coins offer");
    Wait(1.5f); // the first rewarded ad has loaded
    ASSERT_TRUE(Tap("Canvas/AddMoneyPanel/Window/FreeCoinsButton"));
    ASSERT_TRUE(Shown("Canvas/AdPanel"));
    ExpectFits("the house ad");
    // The house ad with each of the cases it may show.
    const std::vector<std::string> captions =
        Find("Canvas/AdPanel")->GetComponent<platform::AdScreen>()->_captions;
    // With no captions the loop below would pass without having measured one.
    ASSERT_FALSE(captions.empty());
    for (const std::string& caption : captions) {
        SetText("Canvas/AdPanel/Caption", caption);
        ExpectFits("the house ad of " + caption);
    }
    // The ad has to run its time before it pays and can be closed, so the wait comes before the
    // tap on its close button.
    Wait(5.1f);
    ExpectFits("the house ad once it has paid");
    ASSERT_TRUE(Tap("Canvas/AdPanel/CloseButton"));
    Show("Canvas/AddMoneyPanel", false);

    // Enough more of the case for a second opening of as many as one tap opens.
    for (int i = 0; i < CaseOpenController::kMaxOpenCount; ++i)
        Storage::AddItem(ItemType::Case, "4C");
    // Read right away, while the last entry is still one of the cases just added; the openings
    // that follow change the inventory.
    const int more = Storage::GetStorage().storageItems.back().storageId;
    // Entry 3 is the case 4C from the save in SetUp. Together with the ones just added there is
    // one more than the maximum, so the single opening here leaves enough for the full bulk
    // opening later.
    Hub()->OpenCasePanel(SimulatorType::Case, "4C", {3});
    Step();
    ExpectFits("the opening screen");
    ASSERT_TRUE(Tap("Canvas/OpenCasePanel/OddsButton"));
    ExpectFits("the odds");
    ASSERT_TRUE(Tap("Canvas/OpenCasePanel/OddsPanel/Window/CloseButton"));
    StepUpToTheMost();
    ExpectFits("the bulk stepper at its most");
    // Steps back down to one, as this opening has to end on the screen of a single drop. The
    // second opening stays at the maximum and ends on the recap instead.
    for (int i = 1; i < CaseOpenController::kMaxOpenCount; ++i)
        ASSERT_TRUE(Tap("Canvas/OpenCasePanel/CountRow/LessButton"));
    ASSERT_TRUE(Tap("Canvas/OpenCasePanel/OpenCaseButton"));
    // Lets the opening's animation run out, since the drop's texts are measured once it is on
    // show.
    Wait(12);
    ExpectFits("the drop");
    Hub()->CloseInspectWeapon();
    Step();
    ExpectFits("after the drop");
    Hub()->OpenCasePanel(SimulatorType::Case, "4C", {more});
    Step();
    StepUpToTheMost();
    ASSERT_TRUE(Tap("Canvas/OpenCasePanel/OpenCaseButton"));
    Wait(12);
    ASSERT_TRUE(Shown("Canvas/OpenCasePanel/RecapPanel"));
    ExpectFits("the recap of a bulk opening");
    ASSERT_TRUE(Tap("Canvas/OpenCasePanel/RecapPanel/Window/CloseButton"));

    // The 1 is the position of the StatTrak knife in the save, matching the weapon passed before
    // it.
    Hub()->OpenInspectWeapon(*FindWeaponById(kStatTrakKnife), 1, TypeBack::Inventory, true);
    Wait(1); // the label row is laid out after a short wait
    ExpectFits("the inspect screen");
    ASSERT_TRUE(Tap("Canvas/InspectWeapon/BackButton"));
    Show("Canvas/RatePanel", true);
    ExpectFits("the rating prompt");
    Show("Canvas/RatePanel", false);
    // What the openings earned on the battle pass is listed on the reward panel, the longest name among it.
    ASSERT_NE(RewardReveal::instance, nullptr);
    // The rows are made up here rather than earned, so the longest weapon name and a long coin
    // amount are on the panel whatever the openings gave.
    std::vector<RewardReveal::Row> rows{
        {engine::Sprite{}, WeaponName(*FindWeaponById(longest_)), Tr("reward.count", {"10"})},
        {engine::Sprite{}, Tr("reward.coins_name"), Tr("reward.coins", {"123456.78"})}};
    RewardReveal::instance->Show(rows);
    Step();
    ExpectFits("the reward panel");
    ASSERT_TRUE(Tap("Canvas/RewardPanel/Window/TakeButton"));

    Hub()->OpenPromocode();
    Step();
    ExpectFits("the promo codes");
    // Puts a single code in place, worth one knife, so that typing it below is accepted and the
    // win card appears.
    PromocodeModule::promocodes = PromocodeJson{{{.promo = "EDGE", .type = "Knife", .count = 1}}};
    ASSERT_TRUE(Tap("Canvas/PromocodePanel/Card/InputField"));
    Find("Canvas/PromocodePanel/Card/InputField")->GetComponent<engine::InputField>()->InsertText("EDGE");
    ASSERT_TRUE(Tap("Canvas/PromocodePanel/Card/OkButton"));
    ASSERT_TRUE(Shown("Canvas/PromocodePanel/WinPanel"));
    ExpectFits("the promo win card");
    // As it shows the catalogue's longest knife name, whichever knife the draw gave.
    SetText("Canvas/PromocodePanel/WinPanel/Window/NameText", WeaponName(*FindWeaponById(longest_)));
    ExpectFits("the promo win card of the longest knife");
    ASSERT_TRUE(Tap("Canvas/PromocodePanel/WinPanel/Window/CloseButton"));
    Hub()->OpenPresentADSPanel();
    Step();
    ExpectFits("the ad gift");

    Hub()->OpenProfilePanel();
    Step();
    ExpectFits("the profile");
    ASSERT_TRUE(Tap("Canvas/ProfilePanel/Body/LeaderboardButton"));
    ExpectFits("the leaderboards");
    ASSERT_TRUE(Tap("Canvas/LeaderboardPanel/Window/CloseButton"));
    ASSERT_TRUE(Tap("Canvas/ProfilePanel/Body/NicknameButton"));
    ExpectFits("the nickname form");
    ASSERT_TRUE(Tap("Canvas/NicknameModule/Window/CancelButton"));
    ASSERT_TRUE(Tap("Canvas/ProfilePanel/Body/StatsButton"));
    ExpectFits("the statistics");
    ASSERT_TRUE(Tap("Canvas/ProfilePanel/StatsPanel/TopBar/BackButton"));
    ASSERT_TRUE(Tap("Canvas/ProfilePanel/Body/HistoryButton"));
    ExpectFits("the drop history");
    // Both filters are tapped before measuring, so their labels are checked in a state other than
    // the one the panel opens with.
    ASSERT_TRUE(Tap("Canvas/ProfilePanel/HistoryPanel/Filters/ContainerFilter"));
    ASSERT_TRUE(Tap("Canvas/ProfilePanel/HistoryPanel/Filters/RarityFilter"));
    ExpectFits("the drop history, filtered");
    ASSERT_TRUE(Tap("Canvas/ProfilePanel/HistoryPanel/TopBar/BackButton"));
    Hub()->OpenAvatarPanel();
    Step();
    ExpectFits("the avatars");

    Hub()->OpenBattlePassPanel();
    Step();
    ExpectFits("the battle pass");
    ASSERT_TRUE(Tap("Canvas/BattlePassPanel/MissionsButton"));
    ExpectFits("the missions");
    ASSERT_TRUE(Tap("Canvas/BattlePassTasksPanel/TopBar/BackButton"));
    ASSERT_TRUE(Tap("Canvas/BattlePassPanel/TopBar/RankButton"));
    ExpectFits("the ranks");
    // A climb to the rank of the longest name slides its banner in; a climb past every rank then leads to
    // each prize, one at a time.
    const std::vector<Rank>& ranks = BattlePassCore::RankDatabase().ranks;
    // The front and back of the list are used below, and neither exists in an empty one.
    ASSERT_FALSE(ranks.empty());
    const Rank* longest = &ranks.front();
    for (const Rank& rank : ranks)
        if (rank.rankName.size() > longest->rankName.size()) longest = &rank;
    // Adds only the difference, so the total lands exactly on that rank: with 120 points and a
    // rank at 500 it would add 380.
    Storage::AddPoints(longest->points - Storage::Points());
    Wait(1);
    ASSERT_TRUE(Shown("Canvas/RankUpNotice/Banner"));
    ExpectFits("the rank-up banner of " + longest->rankName);
    // Adds the last rank's full points on top of what is already there, so the total reaches that
    // rank whichever one had the longest name.
    Storage::AddPoints(ranks.back().points);
    Wait(1);
    ASSERT_TRUE(Tap("Canvas/RankUpNotice/Banner"));
    ASSERT_TRUE(Shown("Canvas/RankPanel/PrizePanel"));
    // Each tap takes one prize and the panel may show the next. The bound on i ends the loop if
    // the panel never closes, and the check after it then fails instead of the test hanging.
    for (std::size_t i = 0; i < ranks.size() && Shown("Canvas/RankPanel/PrizePanel"); ++i) {
        ExpectFits("the prize of rank " + std::to_string(i + 1));
        ASSERT_TRUE(Tap("Canvas/RankPanel/PrizePanel/Window/TakeButton"));
        // Gives the panel time to bring up the next prize or to close before the loop looks at it
        // again.
        Wait(0.15f);
    }
    EXPECT_FALSE(Shown("Canvas/RankPanel/PrizePanel")) << "every prize was taken";
    ASSERT_TRUE(Tap("Canvas/RankPanel/TopBar/BackButton"));
    // The rank missions the prizes completed pay their battle-pass rewards on the inventory below.
    if (Shown("Canvas/RewardPanel")) {
        // Whether this panel appears depends on the missions completed along the way, so it is not
        // required, but when it does it has to be closed before the walk goes on to the market.
        ExpectFits("the rewards of the rank missions");
        ASSERT_TRUE(Tap("Canvas/RewardPanel/Window/TakeButton"));
    }

    ASSERT_TRUE(OpenMarket());
    ExpectFits("the market");
    ASSERT_TRUE(Tap("Canvas/MarketPanel/Toolbar/FilterButton"));
    ExpectFits("the filters");
    ASSERT_TRUE(Tap("Canvas/FilterPanel/TopBar/BackButton"));
    // The save holds this knife too, so its page can be taken through both the buy and the sell
    // panel.
    ASSERT_TRUE(TapRow(kStatTrakKnife));
    ExpectFits("the market item");
    ASSERT_TRUE(Tap(std::string(kItem) + "/Auctions/Auction[0]/BuyButton"));
    ExpectFits("the market's buy panel");
    ASSERT_TRUE(Tap(std::string(kItem) + "/BuyPanel/Window/CloseButton"));
    ASSERT_TRUE(Tap(std::string(kItem) + "/ItemCard/SellButton"));
    ExpectFits("the market's sell panel");
    ASSERT_TRUE(Tap(std::string(kItem) + "/SellPanel/Window/CloseButton"));
    // Shown directly like the shop's offer, as the balance is too high to run short here.
    Show(std::string(kItem) + "/AdPanel", true);
    ExpectFits("the market's coins offer");
    Show(std::string(kItem) + "/AdPanel", false);

    Hub()->OpenCraftingPanel(0);
    Step();
    ExpectFits("the crafting");
    // Entry 2 is the sticker of the save, and the weapon passed with it is the same record, so
    // position and item agree.
    Hub()->OpenCustomWeapon(2, *FindWeaponById(kLongSticker));
    Step();
    ExpectFits("the customisation");
    Hub()->CloseCustomWeapon();
    Step();

    // The first launch's overlays and the daily calendar, over the inventory.
    Hub()->OpenInventoryPanel();
    Step();
    // Each overlay is hidden again before the next is shown, so its labels are measured without
    // the others on the screen. The path doubles as the screen's name in a failure.
    for (const char* overlay : {"Canvas/AgreePanel", "Canvas/GiftPanel", "Canvas/DailyRewardPanel"}) {
        Show(overlay, true);
        ExpectFits(overlay);
        Show(overlay, false);
    }
}

// Three languages with ten window settings make 30 runs of the walk. A new language or size
// multiplies with the other list, so one more size adds three runs.
INSTANTIATE_TEST_SUITE_P(
    Languages, TextFitTest,
    ::testing::Combine(::testing::Values(Language{"English", SystemLanguage::English},
                                         Language{"Russian", SystemLanguage::Russian},
                                         Language{"Ukrainian", SystemLanguage::Ukrainian}),
                       ::testing::Values(WindowSize{540, 960}, WindowSize{1920, 1080}, WindowSize{1080, 2400},
                                         WindowSize{800, 600},
                                         // the smallest and largest interface sizes
                                         WindowSize{540, 960, 90}, WindowSize{540, 960, 150},
                                         WindowSize{1920, 1080, 90}, WindowSize{1920, 1080, 150},
                                         WindowSize{800, 600, 90}, WindowSize{800, 600, 150})),
    [](const ::testing::TestParamInfo<std::tuple<Language, WindowSize>>& p) {
        // GoogleTest needs unique names made of letters, digits and underscores, so the scale is
        // added as a word and a number: EnglishAt540x960 is the plain size and
        // EnglishAt540x960Scaled150 the enlarged one. Without that ending the two would clash.
        const WindowSize size = std::get<1>(p.param);
        return std::string(std::get<0>(p.param).name) + "At" + std::to_string(size.width) + "x" +
               std::to_string(size.height) +
               (size.uiScale == 100 ? "" : "Scaled" + std::to_string(size.uiScale));
    });

} // namespace
