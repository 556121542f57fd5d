// The opening screen's odds view, through the real scene: every possible drop of the container on screen
// with the chance the calculator gives, and the expected value against the price.
#include "support/GameSceneFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/DataBaseHandler.h"
#include "game/opening/DropOdds.h"
#include "game/stats/OddsPanelController.h"
#include "game/stats/OddsSheet.h"
#include "game/storage/Storage.h"

namespace {

// Compares the odds view with a sheet the tests build themselves through BuildOddsSheet from the
// loaded catalogue, so no chance or row count is written down here. Open() takes the player's way
// to the view, through the hub and the odds button, and Count() and Row() then read the list back
// from the scene.
const std::string kOdds = "Canvas/OpenCasePanel/OddsPanel";

class OddsPanelTest : public GameSceneFixture {
  protected:
    // The asserts end this helper and not the calling test, which runs on to its own checks after
    // a failure here.
    void Open(SimulatorType type, const std::string& id, std::vector<int> storageIds) {
        Hub()->OpenCasePanel(type, id, storageIds);
        Step();
        ASSERT_TRUE(Tap("Canvas/OpenCasePanel/OddsButton"));
        ASSERT_TRUE(Shown(kOdds));
    }
    // A path that finds nothing counts as 0. Hidden children and those already marked for
    // destruction are skipped, so rows on their way out are not counted beside the new ones.
    int Count(const std::string& path) const {
        engine::GameObject* go = Find(path);
        int n = 0;
        for (int i = 0; go && i < go->childCount(); ++i)
            if (go->GetChild(i)->activeSelf() && !go->GetChild(i)->isDestroying()) ++n;
        return n;
    }
    // n counts from 0: Row(0, "Chance") reads the label at .../Content/oddsRow[0]/Chance.
    std::string Row(int n, const char* part) const {
        return Label(kOdds + "/Window/List/Viewport/Content/oddsRow[" + std::to_string(n) + "]/" + part);
    }
};

TEST_F(OddsPanelTest, ACaseListsEveryDropWithItsExactChanceAndTheValueAgainstItsPrice) {
    int entry = Storage::AddItem(ItemType::Case, "1C");
    Open(SimulatorType::Case, "1C", {entry});
    const OddsSheet sheet = BuildOddsSheet(SimulatorType::Case, "1C", DataBaseHandler::All());
    ASSERT_FALSE(sheet.rows.empty());
    EXPECT_EQ(Count(kOdds + "/Window/List/Viewport/Content"), static_cast<int>(sheet.rows.size()));
    double listed = 0;
    for (std::size_t i = 0; i < sheet.rows.size(); ++i) {
        const OddsRow& r = sheet.rows[i];
        EXPECT_EQ(Row(int(i), "Chance"), OddsPanelController::PercentText(r.probability)) << i;
        // Position 0 means the caption begins with the weapon's name; more text may follow, such
        // as the StatTrak mark checked next.
        EXPECT_EQ(Row(int(i), "Name").find(r.weapon->weaponName), 0u) << i;
        EXPECT_EQ(Row(int(i), "Name").find("StatTrak") != std::string::npos, r.statTrak) << i;
        listed += r.probability;
    }
    // Summing many doubles leaves a rounding error, hence a tolerance instead of equality.
    EXPECT_NEAR(listed, 1.0, 1e-9);
    ASSERT_TRUE(sheet.price);
    char ev[32];
    // Two decimals, so 12.5 is looked for as "12.50", anywhere in the caption.
    std::snprintf(ev, sizeof ev, "%.2f", sheet.expectedValue);
    EXPECT_NE(Label(kOdds + "/Window/ExpectedValue").find(ev), std::string::npos)
        << Label(kOdds + "/Window/ExpectedValue");

    // Closing hides the view; opening it again lists the rows once, not twice.
    ASSERT_TRUE(Tap(kOdds + "/Window/CloseButton"));
    EXPECT_FALSE(Shown(kOdds));
    ASSERT_TRUE(Tap("Canvas/OpenCasePanel/OddsButton"));
    EXPECT_EQ(Count(kOdds + "/Window/List/Viewport/Content"), static_cast<int>(sheet.rows.size()));
    EXPECT_FALSE(Storage::GetStorage().storageItems.empty()) << "looking at the odds consumes nothing";
}

TEST_F(OddsPanelTest, TheWelcomeGiftHasNoPriceAndItsChancesAddUpToOne) {
    Open(SimulatorType::Gift, "", {});
    const OddsSheet sheet = BuildOddsSheet(SimulatorType::Gift, "", DataBaseHandler::All());
    EXPECT_EQ(Count(kOdds + "/Window/List/Viewport/Content"), static_cast<int>(sheet.rows.size()));
    EXPECT_NEAR(sheet.total(), 1.0, 1e-9);
    EXPECT_EQ(Label(kOdds + "/Window/Price"), "Nothing to pay: every drop is a win");
}

} // namespace

namespace {

TEST_F(OddsPanelTest, TheOddsCannotBeOpenedMidSpinAndAViewLeftOpenDoesNotComeBack) {
    // Two entries, so that the second visit to the screen comes with a storage id of its own.
    int first = Storage::AddItem(ItemType::Case, "1C");
    int second = Storage::AddItem(ItemType::Case, "1C");
    Open(SimulatorType::Case, "1C", {first});
    // Left open while the player leaves the screen.
    Hub()->OpenInventoryPanel();
    Step();
    Hub()->OpenCasePanel(SimulatorType::Case, "1C", {second});
    Step();
    EXPECT_FALSE(Shown(kOdds));

    ASSERT_TRUE(Tap("Canvas/OpenCasePanel/OpenCaseButton"));
    Step(2);
    auto* odds = Find("Canvas/OpenCasePanel/OddsButton")->GetComponent<engine::Button>();
    EXPECT_FALSE(odds->IsInteractable()) << "the button rests while the strip slides";
    // The result of the tap is left unchecked on purpose: whether or not the tap is accepted, the
    // view has to stay hidden.
    Tap("Canvas/OpenCasePanel/OddsButton");
    EXPECT_FALSE(Shown(kOdds));
}

} // namespace
