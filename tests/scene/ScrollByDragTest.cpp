// Scrolling the game's lists with a finger: a press that moves scrolls and taps nothing, a tap opens, a
// second tap closes, and a tile's menu stays on its own tile.
#include "support/InventoryFixture.h"

#include "engine/ui/Image.h"
#include "game/inventory/CraftingSystem.h"

namespace {

class ScrollByDragTest : public InventoryFixture {
  protected:
    static constexpr const char* kGrid = "Canvas/InventoryPanel/ScrollRect";

    void TearDown() override {
        Item::onClick.Unsubscribe(this);
        InventoryFixture::TearDown();
    }

    // Sixty plain skins: twenty rows, far more than a screenful.
    void UseLongSave() {
        std::vector<StorageItem> entries;
        for (int i = 0; i < 60; ++i)
            entries.push_back(Weapon(1 + i % 20));
        UseSave(entries);
    }
    float GridY() const { return Scroll()->verticalNormalizedPosition(); }
    // The tiles whose menu shows at least one button.
    std::vector<int> OpenMenus() const {
        std::vector<int> open;
        for (Item* t : Tiles())
            if (!MenuButtons(t).empty()) open.push_back(t->StorageId());
        return open;
    }
    static engine::Rect RectOf(engine::GameObject* go) { return go->rectTransform()->WorldRect(); }
    // The path of the first entry of a scroll view's content whose centre is in view.
    std::string FirstInView(const std::string& list) {
        world().RunLayout();
        const engine::Rect view = RectOf(Find(list + "/Viewport"));
        engine::GameObject* content = Find(list + "/Viewport/Content");
        for (int i = 0; i < content->childCount(); ++i) {
            engine::GameObject* entry = content->GetChild(i);
            if (entry->activeInHierarchy() && view.Contains(RectOf(entry).center()))
                return list + "/Viewport/Content/*[" + std::to_string(i) + "]";
        }
        return "<none in view>";
    }
    static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
    }
    int taps = 0; // tile taps, while a test listens

    static bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
        const float e = 0.5f;
        return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.xMax() <= outer.xMax() + e &&
               inner.yMax() <= outer.yMax() + e;
    }
};

TEST_F(ScrollByDragTest, ADragThatStartsOnATileScrollsTheGridEveryTimeAndOpensNoMenu) {
    UseLongSave();
    const std::size_t entries = Storage::GetStorage().storageItems.size();
    float before = GridY();
    EXPECT_FLOAT_EQ(before, 1.0f);
    // Every tile tap goes through this event, a menu that opens and closes again within the drag too.
    Item::onClick.Subscribe(this, [this](int) { ++taps; });
    // Two drags in a row: each one scrolls, none opens a menu or fires a menu button.
    for (int drag = 0; drag < 2; ++drag) {
        SCOPED_TRACE(drag);
        ASSERT_TRUE(Drag(FirstInView(kGrid), {0, 500}));
        EXPECT_LT(GridY(), before - 0.05f) << "the grid did not scroll";
        before = GridY();
        EXPECT_EQ(taps, 0);
        EXPECT_TRUE(OpenMenus().empty());
        EXPECT_EQ(CurrentPanelName(), "InventoryPanel");
        EXPECT_FALSE(Shown("Canvas/InspectWeapon"));
        EXPECT_EQ(Storage::GetStorage().storageItems.size(), entries);
    }
    // A wobble under the threshold is still a tap.
    const std::string tile = FirstInView(kGrid);
    ASSERT_TRUE(Drag(tile, {6, 8}, 3));
    EXPECT_EQ(OpenMenus(), std::vector<int>{Find(tile)->GetComponent<Item>()->StorageId()});
    EXPECT_EQ(taps, 1);
}

TEST_F(ScrollByDragTest, ATapOpensTheMenuAndASecondTapOnTheSameTileClosesItFiringNothing) {
    UseSave({Weapon(1), Weapon(6), CaseEntry("1C")});
    Item* weapon = TileFor(1);
    const std::string path = TilePath(weapon);
    ASSERT_TRUE(Tap(path));
    ASSERT_EQ(OpenMenus(), std::vector<int>{1});
    // The open menu covers the tile's centre; the tap finds the part of the tile it leaves free.
    engine::EventSystem* events = engine::EventSystem::Ensure(world());
    world().RunLayout();
    glm::vec2 at;
    std::string error;
    ASSERT_TRUE(events->TapPoint(weapon->gameObject(), at, error)) << error;
    EXPECT_NE(at, RectOf(weapon->gameObject()).center());
    ASSERT_TRUE(Tap(path));
    EXPECT_TRUE(OpenMenus().empty());
    EXPECT_FALSE(Shown(std::string(kPanel) + "/SellPanel"));
    EXPECT_FALSE(Shown("Canvas/InspectWeapon"));
    EXPECT_EQ(CurrentPanelName(), "InventoryPanel");
    // And the next tap opens it again; a tap on its button still runs it.
    ASSERT_TRUE(Tap(path));
    ASSERT_TRUE(TapMenu(weapon, "SellButton"));
    EXPECT_TRUE(Shown(std::string(kPanel) + "/SellPanel"));
}

TEST_F(ScrollByDragTest, TheWheelScrollsAndAnyScrollClosesTheOpenMenu) {
    UseLongSave();
    ASSERT_TRUE(Tap(TilePath(Tiles().at(1))));
    ASSERT_EQ(OpenMenus().size(), 1u);
    engine::EventSystem* events = engine::EventSystem::Ensure(world());
    events->HandleScroll(RectOf(Find(kGrid)).center(), {0, -3});
    Step();
    EXPECT_LT(GridY(), 1.0f);
    EXPECT_TRUE(OpenMenus().empty());

    const float y = GridY();
    ASSERT_TRUE(Tap(FirstInView(kGrid)));
    ASSERT_EQ(OpenMenus().size(), 1u);
    ASSERT_TRUE(Drag(FirstInView(kGrid), {0, 300}));
    EXPECT_LT(GridY(), y);
    EXPECT_TRUE(OpenMenus().empty());
    EXPECT_TRUE(Scroll()->vertical) << "the grid scrolls whether a menu is open or not";
}

TEST_F(ScrollByDragTest, TheMenuOfTheLowestRowOpensWhereItFitsOverItsOwnTileAlone) {
    UseLongSave();
    world().RunLayout();
    const engine::Rect view = RectOf(Find(std::string(kGrid) + "/Viewport"));
    // The lowest row in view, cut by the bottom edge of the grid.
    Item* cut = nullptr;
    for (Item* t : Tiles()) {
        engine::Rect r = RectOf(t->gameObject());
        if (t->gameObject()->activeInHierarchy() && r.y < view.y && r.yMax() > view.y + 30) cut = t;
    }
    ASSERT_NE(cut, nullptr) << "no tile is cut by the bottom of the grid";
    ASSERT_TRUE(TapTile(cut)); // on its corner, which is in view
    std::vector<std::string> buttons = MenuButtons(cut);
    ASSERT_FALSE(buttons.empty());
    world().RunLayout();
    const engine::Rect tile = RectOf(cut->gameObject());
    EXPECT_TRUE(Inside(tile, view)) << "the tile is brought whole into view";
    engine::EventSystem* events = engine::EventSystem::Ensure(world());
    for (const std::string& name : buttons) {
        SCOPED_TRACE(name);
        engine::GameObject* button = cut->gameObject()->Find("MenuPanel/" + name);
        const engine::Rect r = RectOf(button);
        EXPECT_TRUE(Inside(r, tile)) << "the menu leaves its tile";
        EXPECT_TRUE(Inside(r, view)) << "the menu is cut by the grid's edge";
        for (Item* other : Tiles()) {
            if (other == cut || !other->gameObject()->activeInHierarchy()) continue;
            EXPECT_FALSE(Overlap(r, RectOf(other->gameObject()))) << "covers tile " << other->StorageId();
        }
        // Nothing is drawn over the button where a finger would press it.
        auto hits = events->RaycastAll(r.center());
        ASSERT_FALSE(hits.empty());
        EXPECT_TRUE(hits.front().gameObject == button || hits.front().gameObject->parent() == button);
    }
}

TEST_F(ScrollByDragTest, ASortReturnsTheGridToItsTop) {
    UseLongSave();
    Scroll()->SetVerticalNormalizedPosition(0.3f);
    Step();
    for (const char* sort : {"PriceButton", "RarityButton", "RarityButton"}) {
        SCOPED_TRACE(sort);
        ASSERT_LT(GridY(), 0.9f);
        ASSERT_TRUE(Tap(std::string(kPanel) + "/Toolbar/" + sort));
        EXPECT_FLOAT_EQ(GridY(), 1.0f);
        Scroll()->SetVerticalNormalizedPosition(0.5f);
        Step();
    }
}

// A list of buttons: a drag that starts on one of them scrolls the list and presses nothing.
class ListDragTest;
struct ListCase {
    const char* label;
    const char* list;  // the scroll view
    const char* entry; // the entry the finger goes down on
    void (ListDragTest::*open)();
    bool (ListDragTest::*pressed)() const; // whether the entry's action ran
};

void PrintTo(const ListCase& c, std::ostream* out) {
    *out << c.label;
}

class ListDragTest : public ScrollByDragTest, public ::testing::WithParamInterface<ListCase> {
  public:
    void OpenShop() { Hub()->OpenShop(); }
    void OpenMarket() { Hub()->OpenMarket(); }
    void OpenCrafting() {
        UseSave(std::vector<StorageItem>(30, Weapon(3)));
        Hub()->OpenCraftingPanel(0);
    }
    bool BuyShown() const { return Shown("Canvas/BuyPanel"); }
    bool OnMarketItem() const { return CurrentPanelName() == "MarketItemPanel"; }
    // The crafting screen opens with its first entry chosen; a press on another chooses it too.
    bool ChoseAnother() const {
        return Find("Canvas/CraftingPanel")->GetComponent<CraftingSystem>()->storageIds().size() > 1;
    }
};

TEST_P(ListDragTest, ADragOnAnEntryScrollsTheListAndPressesNothing) {
    const ListCase& c = GetParam();
    (this->*c.open)();
    Step(2);
    engine::ScrollRect* list = Find(c.list)->GetComponent<engine::ScrollRect>();
    ASSERT_NE(list, nullptr);
    const std::string panel = CurrentPanelName();
    const float before = list->content->anchoredPosition.y;
    ASSERT_FALSE((this->*c.pressed)());
    ASSERT_TRUE(Drag(std::string(c.list) + "/Viewport/Content/" + c.entry, {0, 300}));
    // The content keeps under the finger from where it went down, and glides on after the release.
    EXPECT_GE(list->content->anchoredPosition.y - before, 299.0f) << "the list did not follow the finger";
    EXPECT_FALSE((this->*c.pressed)());
    EXPECT_EQ(CurrentPanelName(), panel);
    // Its entries still answer a tap.
    ASSERT_TRUE(Tap(FirstInView(c.list)));
    EXPECT_TRUE((this->*c.pressed)());
}

INSTANTIATE_TEST_SUITE_P(Lists, ListDragTest,
                         ::testing::Values(ListCase{"shop", "Canvas/ShopPanel/Shop", "*[1]",
                                                    &ListDragTest::OpenShop, &ListDragTest::BuyShown},
                                           ListCase{"market", "Canvas/MarketPanel/ScrollRect", "*[1]",
                                                    &ListDragTest::OpenMarket, &ListDragTest::OnMarketItem},
                                           ListCase{"crafting", "Canvas/CraftingPanel/ScrollRect", "*[4]",
                                                    &ListDragTest::OpenCrafting,
                                                    &ListDragTest::ChoseAnother}),
                         [](const auto& test) { return std::string(test.param.label); });

} // namespace
