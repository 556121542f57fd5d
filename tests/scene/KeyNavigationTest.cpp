// Playing the real game by keyboard and controller: the focus moves between what can be tapped by where it
// sits, a press acts as a tap, lists scroll to the focus, Space opens the case, and text fields take keys.
#include "support/InventoryFixture.h"

#include "engine/ui/InputField.h"
#include "engine/ui/KeyNavigation.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "game/inventory/CraftingItem.h"
#include "game/inventory/CraftingSystem.h"
#include "game/market/MarketPlaceController.h"
#include "game/market/MarketScrollItem.h"
#include "game/opening/CaseOpenController.h"

#include <algorithm>
#include <functional>

namespace {

using engine::KeyCode;
using engine::KeyNavigation;
using Outcome = engine::KeyNavigation::Outcome;

class KeyNavigationTest : public InventoryFixture {
  protected:
    void TearDown() override {
        KeyNavigation::Reset();
        InventoryFixture::TearDown();
    }
    // A key as the window delivers it, then a frame.
    Outcome Key(KeyCode key, bool shift = false) {
        Outcome outcome = KeyNavigation::KeyDown(key, shift);
        if (outcome == Outcome::Back) Hub()->Back();
        Step();
        return outcome;
    }
    // The focused object's path, with its place among its siblings.
    std::string Focused() const {
        engine::GameObject* go = KeyNavigation::focused();
        if (!go) return "none";
        engine::GameObject* parent = go->parent();
        int index = 0;
        while (parent && index < parent->childCount() && parent->GetChild(index) != go)
            ++index;
        return go->Path() + " #" + std::to_string(index);
    }
    std::string Tile(int n) const {
        return std::string(kContent) + "/inventoryItem[" + std::to_string(n) + "]";
    }
    bool FocusIs(const std::string& path) const { return KeyNavigation::focused() == Find(path); }
};

TEST_F(KeyNavigationTest, ArrowsMoveTheFocusByWhereTheTilesSitAndEnterActsAsATap) {
    UseSave({Weapon(1), Weapon(2), Weapon(3), Weapon(4), Weapon(5)});
    EXPECT_EQ(Key(KeyCode::Down), Outcome::Handled); // the first key shows the focus on the first control
    EXPECT_TRUE(KeyNavigation::ringShown());
    EXPECT_TRUE(FocusIs("Canvas/InventoryPanel/TopBar/SettingsButton")) << Focused();
    Key(KeyCode::Down); // the main menu's tab column lies below the settings button, the grid beside it
    EXPECT_TRUE(FocusIs("Canvas/InventoryPanel/LeftPanel/ProfileTab")) << Focused();
    Key(KeyCode::Right);
    EXPECT_TRUE(FocusIs(Tile(0))) << Focused();
    Key(KeyCode::Right);
    EXPECT_TRUE(FocusIs(Tile(1))) << Focused();
    Key(KeyCode::Down); // three columns: below the second tile is the fifth
    EXPECT_TRUE(FocusIs(Tile(4))) << Focused();
    Key(KeyCode::Left);
    EXPECT_TRUE(FocusIs(Tile(3))) << Focused();
    Key(KeyCode::Up);
    EXPECT_TRUE(FocusIs(Tile(0))) << Focused();

    // Enter opens the tile's menu as a tap does; the arrows then walk its buttons.
    Key(KeyCode::Return);
    ASSERT_TRUE(Shown(Tile(0) + "/MenuPanel"));
    Key(KeyCode::Down);
    EXPECT_NE(KeyNavigation::focused()->Path().find("/MenuPanel/"), std::string::npos) << Focused();

    // Escape is the back key: it leaves the market for the inventory as the back button would.
    Hub()->OpenMarket();
    Step();
    EXPECT_EQ(Key(KeyCode::Escape), Outcome::Back);
    EXPECT_EQ(CurrentPanelName(), "InventoryPanel");
}

TEST_F(KeyNavigationTest, WalkingDownALongGridScrollsItAndTheFocusStaysInView) {
    std::vector<StorageItem> entries;
    for (int i = 0; i < 60; ++i)
        entries.push_back(Weapon(1 + i % 30));
    UseSave(entries);
    Key(KeyCode::Tab);
    while (!FocusIs(Tile(0)) && KeyNavigation::focused())
        Key(KeyCode::Tab);
    ASSERT_TRUE(FocusIs(Tile(0))) << Focused();
    auto* scroll = Find(std::string(kPanel) + "/ScrollRect")->GetComponent<engine::ScrollRect>();
    const engine::Rect view =
        Find(std::string(kPanel) + "/ScrollRect/Viewport")->rectTransform()->WorldRect();
    for (int row = 1; row <= 12; ++row) {
        Key(KeyCode::GamepadDown); // the d-pad moves as the arrows do
        engine::GameObject* focus = KeyNavigation::focused();
        ASSERT_NE(focus, nullptr);
        ASSERT_NE(focus->GetComponent<Item>(), nullptr)
            << "row " << row << " left the grid for " << Focused();
        world().RunLayout();
        engine::Rect r = focus->rectTransform()->WorldRect();
        EXPECT_GE(r.y, view.y - 1) << "row " << row;
        EXPECT_LE(r.yMax(), view.yMax() + 1) << "row " << row;
    }
    EXPECT_LT(scroll->verticalNormalizedPosition(), 0.9f);
    // Page Up goes most of a view back up.
    const float before = scroll->verticalNormalizedPosition();
    Key(KeyCode::PageUp);
    Step(30);
    EXPECT_GT(scroll->verticalNormalizedPosition(), before);
}

// The market and crafting lists make rows only for what is in view: walking down past them brings the next
// rows in, so the focus goes on down the list.
TEST_F(KeyNavigationTest, WalkingDownAListOfRowsMadeOnlyInViewGoesOnPastTheFirstScreenful) {
    struct List {
        const char* label;
        const char* panel;
        std::function<void()> open;
        std::function<int(engine::GameObject*)> place; // the row's place in the whole list, -1 for none
    };
    const List lists[] = {
        {"market", "Canvas/MarketPanel",
         [this] {
             Hub()->OpenMarket();
             Step();
         },
         [this](engine::GameObject* g) {
             auto* row = g ? g->GetComponent<MarketScrollItem>() : nullptr;
             auto* market = Find("Canvas/MarketPanel")->GetComponent<MarketPlaceController>();
             if (!row || !row->weapon()) return -1;
             const auto& ids = market->ShownIds();
             auto at = std::find(ids.begin(), ids.end(), row->weapon()->id);
             return at == ids.end() ? -1 : static_cast<int>(at - ids.begin());
         }},
        {"crafting", "Canvas/CraftingPanel",
         [this] {
             UseSave(std::vector<StorageItem>(200, Weapon(1)));
             Hub()->OpenCraftingPanel(0);
             Step();
         },
         [this](engine::GameObject* g) {
             auto* tile = g ? g->GetComponent<CraftingItem>() : nullptr;
             auto* system = Find("Canvas/CraftingPanel")->GetComponent<CraftingSystem>();
             if (!tile) return -1;
             const auto& listed = system->listed();
             for (std::size_t i = 0; i < listed.size(); ++i)
                 if (listed[i].storageId == tile->item().storageId) return static_cast<int>(i);
             return -1;
         }},
    };
    for (const List& list : lists) {
        SCOPED_TRACE(list.label);
        list.open();
        const std::string content = std::string(list.panel) + "/ScrollRect/Viewport/Content";
        const int made = Find(content)->childCount();
        Key(KeyCode::Tab);
        for (int i = 0; i < 40 && list.place(KeyNavigation::focused()) < 0 && KeyNavigation::focused(); ++i)
            Key(KeyCode::Tab);
        ASSERT_GE(list.place(KeyNavigation::focused()), 0) << Focused();
        const engine::Rect view =
            Find(std::string(list.panel) + "/ScrollRect/Viewport")->rectTransform()->WorldRect();
        int last = list.place(KeyNavigation::focused());
        for (int step = 0; step < 30; ++step) {
            Key(KeyCode::GamepadDown);
            const int place = list.place(KeyNavigation::focused());
            ASSERT_GE(place, last) << "step " << step << " left the list for " << Focused();
            last = place;
            world().RunLayout();
            engine::Rect r = KeyNavigation::focused()->rectTransform()->WorldRect();
            EXPECT_GE(r.y, view.y - 1) << "step " << step;
            EXPECT_LE(r.yMax(), view.yMax() + 1) << "step " << step;
        }
        EXPECT_GT(last, made) << "the focus went past the rows made at first";
        KeyNavigation::Reset();
    }
}

TEST_F(KeyNavigationTest, TabCyclesInReadingOrderBothWaysAndComesRound) {
    UseSave({Weapon(1), Weapon(2)});
    std::vector<engine::GameObject*> forward;
    for (int i = 0; i < 40; ++i) {
        Key(KeyCode::Tab);
        if (!forward.empty() && KeyNavigation::focused() == forward.front()) break;
        forward.push_back(KeyNavigation::focused());
    }
    ASSERT_GE(forward.size(), 10u); // settings, gift timer, sorts, tiles, sell all, six tabs
    ASSERT_LT(forward.size(), 40u) << "Tab never came back to the first control";
    EXPECT_EQ(forward.front(), Find("Canvas/InventoryPanel/TopBar/SettingsButton"));
    EXPECT_EQ(forward.back(), Find("Canvas/InventoryPanel/NavBar/PresentAdsButton"));
    // Back on the first; Shift+Tab walks the same ring backwards, round to the last first.
    for (std::size_t i = forward.size() - 1; i >= 1; --i) {
        Key(KeyCode::Tab, true);
        EXPECT_EQ(KeyNavigation::focused(), forward[i]) << i;
    }
    // A shoulder button steps on as Tab does.
    Key(KeyCode::GamepadRightShoulder);
    EXPECT_EQ(KeyNavigation::focused(), forward[2]);
}

TEST_F(KeyNavigationTest, SpaceOpensTheCaseWhereverTheFocusIsButNotUnderAnOverlay) {
    int entry = Storage::AddItem(ItemType::Case, "1C");
    Hub()->OpenCasePanel(SimulatorType::Case, "1C", {entry});
    Step();
    auto* controller = Find("Canvas/OpenCasePanel")->GetComponent<CaseOpenController>();
    // With the odds sheet over the screen, Space cannot reach the Open button.
    ASSERT_TRUE(Tap("Canvas/OpenCasePanel/OddsButton"));
    Key(KeyCode::Space);
    EXPECT_FALSE(controller->IsSpinning());
    EXPECT_EQ(Key(KeyCode::Escape), Outcome::Back);
    ASSERT_FALSE(Shown("Canvas/OpenCasePanel/OddsPanel"));

    Key(KeyCode::Tab);
    ASSERT_FALSE(FocusIs("Canvas/OpenCasePanel/OpenCaseButton")); // the exit arrow reads first
    Key(KeyCode::Space);
    EXPECT_TRUE(controller->IsSpinning());
}

TEST_F(KeyNavigationTest, AFocusedTextFieldTakesTheEditingKeysAndEscapeEndsItBeforeGoingBack) {
    Hub()->OpenPromocode();
    Step();
    const std::string field = "Canvas/PromocodePanel/Card/InputField";
    for (int i = 0; i < 30 && !FocusIs(field); ++i)
        Key(KeyCode::Tab);
    ASSERT_TRUE(FocusIs(field)) << Focused();
    Key(KeyCode::Return);
    auto* input = Find(field)->GetComponent<engine::InputField>();
    ASSERT_TRUE(input->isFocused());
    input->InsertText("SPRNG"); // typed text arrives as the window's text events
    Key(KeyCode::Left);
    Key(KeyCode::Left);
    input->InsertText("I");
    Key(KeyCode::Backspace);
    Key(KeyCode::Home);
    input->InsertText("X");
    EXPECT_EQ(input->text(), "XSPRNG");
    EXPECT_EQ(Key(KeyCode::Escape), Outcome::Handled); // ends typing, stays on the screen
    EXPECT_FALSE(input->isFocused());
    EXPECT_EQ(CurrentPanelName(), "PromocodePanel");
    EXPECT_EQ(Key(KeyCode::Escape), Outcome::Back);
    EXPECT_EQ(CurrentPanelName(), "InventoryPanel");
}

TEST_F(KeyNavigationTest, AnOverlayHoldsTheFocusAndASliderMovesWithLeftAndRight) {
    Hub()->OpenShop();
    Hub()->OpenBuyPanel("1C", ItemType::Case);
    Step();
    std::vector<std::string> seen;
    for (int i = 0; i < 12; ++i) {
        Key(KeyCode::Tab);
        ASSERT_NE(KeyNavigation::focused(), nullptr);
        seen.push_back(KeyNavigation::focused()->Path());
        EXPECT_EQ(seen.back().rfind("Canvas/BuyPanel/", 0), 0u) << seen.back() << " lies under the overlay";
    }
    const std::string sliderPath = "Canvas/BuyPanel/Window/Slider";
    for (int i = 0; i < 12 && !FocusIs(sliderPath); ++i)
        Key(KeyCode::Tab);
    ASSERT_TRUE(FocusIs(sliderPath));
    auto* slider = Find(sliderPath)->GetComponent<engine::Slider>();
    const float start = slider->value();
    Key(KeyCode::Right);
    Key(KeyCode::Right);
    EXPECT_EQ(slider->value(), std::min(start + 2, slider->maxValue));
    Key(KeyCode::Left);
    EXPECT_EQ(slider->value(), std::min(start + 2, slider->maxValue) - 1);
    EXPECT_TRUE(FocusIs(sliderPath));

    // A pointer press hides the ring; the next key shows it again where it was.
    KeyNavigation::PointerPressed();
    EXPECT_FALSE(KeyNavigation::ringShown());
    Key(KeyCode::Down);
    EXPECT_TRUE(KeyNavigation::ringShown());
    EXPECT_TRUE(FocusIs(sliderPath));
}

} // namespace
