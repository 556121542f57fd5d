// Profile → History on the real scene: newest first, only the rows in view made, and the two filters.
#include "support/InventoryFixture.h"

#include "engine/ui/ScrollRect.h"
#include "game/common/NumberFormat.h"
#include "game/data/CatalogueLookup.h"
#include "game/data/DataBaseHandler.h"
#include "game/stats/HistoryPanelController.h"
#include "game/storage/DropHistory.h"

namespace {

// Records openings straight into the drop history instead of playing them, then reads the panel
// through the scene, so each test knows exactly which rows it should see.
class HistoryPanelTest : public InventoryFixture {
  protected:
    static constexpr const char* kPanel = "Canvas/ProfilePanel/HistoryPanel";
    ::testing::AssertionResult OpenHistory() {
        // A failed tap is returned at once, so the caller's assertion reports which of the two
        // taps went wrong.
        if (auto r = Tap("Canvas/InventoryPanel/NavBar/ProfileButton"); !r) return r;
        return Tap("Canvas/ProfilePanel/Body/HistoryButton");
    }
    HistoryPanelController* Controller() const {
        return Find(kPanel)->GetComponent<HistoryPanelController>();
    }
    std::string RowLabel(int n, const char* part) const {
        return Label(std::string(kPanel) + "/List/Viewport/Content/historyRow[" + std::to_string(n) + "]/" +
                     part);
    }
    // An opening of a container that gave the weapon, as the opening screen records it.
    static void Opened(const std::string& container, const ::Weapon& weapon) {
        // The row is begun first, then filled in and recorded. The save comes last so that it
        // includes the new row.
        DropHistory::Row row = DropHistory::Begin(DropHistory::Source::kOpen);
        row.container = container;
        row.result = DropHistory::ItemText(ItemType::Weapon, std::to_string(weapon.id));
        row.value = weapon.price;
        DropHistory::Record(row);
        Storage::Save();
    }
    // Returns the first priced weapon of the tier, in database order, that is not a fragment.
    // Tiers are matched by address, so the rarity has to stay a reference into the database: a
    // copy would never compare equal. A tier past the end of the list throws, and so does a tier
    // without such a weapon.
    static const ::Weapon& FirstOfTier(int tier) {
        const Rarity& t = DataBaseHandler::RarityDatabase().rarities.at(static_cast<std::size_t>(tier));
        for (const ::Weapon& w : DataBaseHandler::WeaponDatabase().weapons)
            if (DisplayTier(w) == &t && !w.isFragment && w.price > 0) return w;
        throw std::runtime_error("no weapon of tier " + std::to_string(tier));
    }
};

TEST_F(HistoryPanelTest, AnEmptyHistorySaysWhatWillShowThere) {
    UseSave({}, 100);
    ASSERT_TRUE(OpenHistory());
    EXPECT_TRUE(Shown(std::string(kPanel) + "/Empty"));
    EXPECT_EQ(Label(std::string(kPanel) + "/Empty"),
              "Nothing yet: what you open, buy, sell and win shows here.");
    EXPECT_EQ(Label(std::string(kPanel) + "/Filters/Count"), "Rows: 0");
}

TEST_F(HistoryPanelTest, RowsComeNewestFirstOnlyTheVisibleOnesAreMadeAndTheFiltersNarrowThem) {
    UseSave({}, 100);
    const ::Weapon& common = FirstOfTier(0);
    const ::Weapon& uncommon = FirstOfTier(1);
    // Even steps are the box and odd ones the case, 20 rows each. The uncommon skin falls on steps
    // 3, 7 and so on to 39, which are all odd, so its 10 rows all belong to the case. Step 39 is
    // the newest row and step 38, a common skin from the box, comes second.
    for (int i = 0; i < 40; ++i)
        Opened(i % 2 ? "case:1C" : "box:1B", i % 4 == 3 ? uncommon : common);
    ASSERT_TRUE(OpenHistory());
    EXPECT_FALSE(Shown(std::string(kPanel) + "/Empty"));
    EXPECT_EQ(Label(std::string(kPanel) + "/Filters/Count"), "Rows: 40");
    EXPECT_EQ(RowLabel(0, "Name"), uncommon.weaponName) << "the newest, the 40th, gave the uncommon skin";
    EXPECT_EQ(RowLabel(0, "Source"), "Opened");
    EXPECT_EQ(RowLabel(0, "Value"), "G " + NumberFormat::Format(uncommon.price, "0.##"));
    EXPECT_EQ(RowLabel(1, "Name"), common.weaponName);
    // Kept to compare after scrolling: the number of row objects must not grow when other records
    // come into view.
    const std::size_t made = Controller()->shownRows().size();
    EXPECT_LT(made, 20u) << "a screenful of rows, not forty";

    // Scrolled to the end, the same objects show the oldest rows.
    auto* scroll = Find(std::string(kPanel) + "/List")->GetComponent<engine::ScrollRect>();
    // Position 0 is the bottom of the list and 1 the top.
    scroll->SetVerticalNormalizedPosition(0);
    Step(2);
    EXPECT_EQ(Controller()->shownRows().size(), made);
    const std::vector<long long>& ids = Controller()->ids();
    ASSERT_EQ(ids.size(), 40u);
    // Later records have larger ids, so newest first means the ids fall along the list.
    EXPECT_GT(ids.front(), ids.back());

    // The container filter: all, then each container in the order first recorded.
    ASSERT_TRUE(Tap(std::string(kPanel) + "/Filters/ContainerFilter"));
    // Step 0 recorded the box, so the first tap moves from all containers to it.
    EXPECT_EQ(Label(std::string(kPanel) + "/Filters/ContainerFilter/Text"), FindBox("1B")->boxName);
    EXPECT_EQ(Label(std::string(kPanel) + "/Filters/Count"), "Rows: 20");
    ASSERT_TRUE(Tap(std::string(kPanel) + "/Filters/RarityFilter"));
    // The first tap selects the common tier and this one the uncommon. Both filters apply
    // together, and the box's 20 rows are all common.
    ASSERT_TRUE(Tap(std::string(kPanel) + "/Filters/RarityFilter")); // the second tier
    EXPECT_EQ(Label(std::string(kPanel) + "/Filters/Count"), "Rows: 0")
        << "the box never gave the uncommon one";
    EXPECT_TRUE(Shown(std::string(kPanel) + "/Empty"));
    ASSERT_TRUE(Tap(std::string(kPanel) + "/Filters/ContainerFilter")); // the case
    // The tier filter is still on the uncommon skin, which makes up 10 of the case's 20 rows.
    EXPECT_EQ(Label(std::string(kPanel) + "/Filters/Count"), "Rows: 10");
    EXPECT_EQ(RowLabel(0, "Name"), uncommon.weaponName);
    ASSERT_TRUE(Tap(std::string(kPanel) + "/Filters/ContainerFilter")); // back to all containers
    EXPECT_EQ(Label(std::string(kPanel) + "/Filters/ContainerFilter/Text"), "All containers");
    // With two containers the third tap wraps round to all of them. The count stays at 10 instead
    // of 40 because the tier filter has not been reset.
    EXPECT_EQ(Label(std::string(kPanel) + "/Filters/Count"), "Rows: 10");

    // Back closes only the history and leaves the profile under it open.
    ASSERT_TRUE(Tap(std::string(kPanel) + "/TopBar/BackButton"));
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_EQ(CurrentPanelName(), "ProfilePanel");
}

} // namespace
