// Opening several of the same container at once: the count on the opening screen, one spin, the recap.
#include "support/GameSceneFixture.h"
#include "support/RunGame.h"

#include "game/common/NumberFormat.h"
#include "game/common/Settings.h"
#include "game/opening/CaseOpenController.h"
#include "game/opening/OpeningRecap.h"
#include "game/opening/PendingOpening.h"
#include "game/storage/DropHistory.h"
#include "game/storage/Storage.h"

#include <fstream>
#include <sstream>

namespace {

constexpr const char* kPanel = "Canvas/OpenCasePanel";
constexpr const char* kRecap = "Canvas/OpenCasePanel/RecapPanel";
constexpr const char* kTiles = "Canvas/OpenCasePanel/RecapPanel/Window/Grid/Viewport/Content";

// Sets up owned cases, opens them through the real screen and reads the outcome from Storage,
// DropHistory and the recap's tiles.
class RecapPanelTest : public GameSceneFixture {
  protected:
    void TearDown() override {
        // The observer set in a test holds a reference to a local counter, so it has to go before
        // anything else can commit.
        engine::PlayerPrefs::SetCommitObserver({});
        GameSceneFixture::TearDown();
        // Some tests switch on the skipped opening, so the settings are initialised again last.
        Settings::Init();
    }
    // Owns `owned` cases of 1C and shows the opening screen for the first of them.
    void ShowCases(int owned) {
        // AddItem returns the storage id of the new case. Only the first id goes to the screen;
        // the others are cases the screen finds as owned when the count is raised.
        std::vector<int> ids;
        for (int i = 0; i < owned; ++i)
            ids.push_back(Storage::AddItem(ItemType::Case, "1C"));
        Hub()->OpenCasePanel(SimulatorType::Case, "1C", {ids.front()});
        Step();
    }
    // Takes the prizes the openings reached, then leaves the ranks.
    void CloseRanks() {
        // Each prize taken may bring up another. The limit of 20 makes a panel that never closes
        // end in a failure, not an endless loop.
        for (int i = 0; i < 20 && Shown("Canvas/RankPanel/PrizePanel"); ++i) {
            ASSERT_TRUE(Tap("Canvas/RankPanel/PrizePanel/Window/TakeButton"));
            Wait(0.15f);
        }
        ASSERT_TRUE(Tap("Canvas/RankPanel/TopBar/BackButton"));
    }
    CaseOpenController* Controller() const { return Find(kPanel)->GetComponent<CaseOpenController>(); }
    // Goes through the whole inventory, so tests that start with items of the type compare against
    // an earlier count.
    static long long Count(ItemType type) {
        long long n = 0;
        for (const StorageItem& e : Storage::GetStorage().storageItems)
            n += e.itemType == type;
        return n;
    }
    // What the openings gave, in the order they were rolled.
    static std::vector<std::string> Opened() {
        // Looks at the last 100 history rows and keeps those from openings, so a gift or any other
        // source is left out.
        std::vector<std::string> out;
        for (const DropHistory::Row& r : DropHistory::Last(100))
            if (r.source == "open") out.push_back(r.result);
        return out;
    }
};

TEST_F(RecapPanelTest, TheCountGoesFromOneToWhatIsOwnedAndAllOfItReachesTheStoreInOneSave) {
    Settings::SetSkipOpening(true);
    ShowCases(5);
    ASSERT_TRUE(Shown(std::string(kPanel) + "/CountRow"));
    EXPECT_EQ(Label(std::string(kPanel) + "/CountRow/Count"), "×1");
    // Four of the twelve taps lead from ×1 to ×5 and the other eight must change nothing, so their
    // results are not checked.
    for (int i = 0; i < 12; ++i)
        Tap(std::string(kPanel) + "/CountRow/MoreButton");
    EXPECT_EQ(Label(std::string(kPanel) + "/CountRow/Count"), "×5") << "no more than are owned";
    ASSERT_TRUE(Tap(std::string(kPanel) + "/CountRow/LessButton"));
    EXPECT_EQ(Controller()->openCount(), 4);

    const int countBefore = Storage::CountOfOpenCases();
    const int pointsBefore = Storage::Points();
    int commits = 0;
    // Set just before the tap, after the cases were added, so only commits made by the opening are
    // counted.
    engine::PlayerPrefs::SetCommitObserver([&] { ++commits; });
    ASSERT_TRUE(Tap(std::string(kPanel) + "/OpenCaseButton"));
    Step(2);
    // A skipped spin ends within its tap: the used cases, counters, points and the drops reach the store in
    // one commit.
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(engine::PlayerPrefs::QueuedWrites(), 0u);

    EXPECT_EQ(Count(ItemType::Case), 1);
    EXPECT_EQ(Storage::CountOfOpenCases(), countBefore + 4);
    // Each case gives 10 points, so four give 40.
    EXPECT_EQ(Storage::Points(), pointsBefore + 40);
    EXPECT_EQ(Opened().size(), 4u);
    // The record of an unfinished opening must be gone once its drops are in the store, or they
    // could be handed over again.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(PendingOpening::kKey));

    ASSERT_TRUE(Shown(kRecap));
    ASSERT_EQ(Find(kTiles)->childCount(), 4);
    // A reference to the recap's own list, so it is read while the recap is still open. Equal
    // values may stand side by side; the order only must not rise.
    const std::vector<PendingOpening::Drop>& shown = Find(kRecap)->GetComponent<OpeningRecap>()->shown();
    float total = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        total += shown[i].value;
        if (i > 0) {
            EXPECT_GE(shown[i - 1].value, shown[i].value) << "the best drop first";
        }
    }
    EXPECT_NE(Label(std::string(kRecap) + "/Window/Total").find(NumberFormat::Format(total, "0.##")),
              std::string::npos);

    // What the recap lists is in the inventory once it is closed; the back key closes it as its button.
    Hub()->Back();
    Step(2);
    EXPECT_FALSE(Shown(kRecap));
    EXPECT_EQ(CurrentPanelName(), "InventoryPanel");
    // Five cases less the four opened leave one.
    EXPECT_EQ(static_cast<long long>(Storage::GetStorage().storageItems.size()),
              1 + 1 + 4); // gift, case, drops
}

TEST_F(RecapPanelTest, TheRecapOpensAnotherRoundOfOneOrAsManyAsOwned) {
    Settings::SetSkipOpening(true);
    ShowCases(7);
    // Three of seven leave four, the second round of three leaves one, and the last single opening
    // leaves none. That is why the button for three is there after the first round and gone after
    // the second.
    Controller()->SetOpenCount(3);
    ASSERT_TRUE(Tap(std::string(kPanel) + "/OpenCaseButton"));
    Step(2);
    ASSERT_TRUE(Shown(kRecap));
    EXPECT_TRUE(Shown(std::string(kRecap) + "/Window/OpenOneButton"));
    EXPECT_EQ(Label(std::string(kRecap) + "/Window/OpenAgainButton/Text"), "Open ×3");
    const int countBefore = Storage::CountOfOpenCases();
    ASSERT_TRUE(Tap(std::string(kRecap) + "/Window/OpenAgainButton"));
    Step(2);
    EXPECT_EQ(Storage::CountOfOpenCases(), countBefore + 3);
    EXPECT_EQ(Count(ItemType::Case), 1);
    ASSERT_TRUE(Shown(kRecap)) << "the second round ends on its own recap";
    EXPECT_EQ(Find(kTiles)->childCount(), 3);
    EXPECT_FALSE(Shown(std::string(kRecap) + "/Window/OpenAgainButton")) << "one case is left, not three";
    ASSERT_TRUE(Tap(std::string(kRecap) + "/Window/OpenOneButton"));
    Step(2);
    EXPECT_EQ(Count(ItemType::Case), 0);
    EXPECT_EQ(Storage::CountOfOpenCases(), countBefore + 4);
}

TEST_F(RecapPanelTest, TheDropsAreThoseOfAsManySingleOpeningsWithTheSameSeed) {
    Settings::SetSkipOpening(true);
    ShowCases(3);
    Controller()->SetOpenCount(3);
    // Seeded after the cases are set up and right before the tap, so the bulk rolls start at the
    // beginning of the sequence.
    engine::Random::InitState(11);
    ASSERT_TRUE(Tap(std::string(kPanel) + "/OpenCaseButton"));
    Step(2);
    const std::vector<std::string> bulk = Opened();
    ASSERT_EQ(bulk.size(), 3u);
    Hub()->Back();
    Step();

    // Seeded once, outside the loop: the three single openings have to go on along one sequence,
    // as the bulk opening does. The comparison therefore also fails if the steps between openings
    // draw from the same generator.
    engine::Random::InitState(11);
    for (int i = 0; i < 3; ++i) {
        ShowCases(1);
        ASSERT_TRUE(Tap(std::string(kPanel) + "/OpenCaseButton"));
        Step(2);
        // A single opening ends on the inspect screen, not on the recap, and that screen is closed
        // before the next case.
        ASSERT_TRUE(Tap("Canvas/InspectWeapon/BackButton"));
    }
    std::vector<std::string> all = Opened();
    ASSERT_EQ(all.size(), 6u);
    // The history runs from the oldest to the newest: entries 0 to 2 are the bulk drops and 3 to 5
    // the single ones.
    EXPECT_EQ(std::vector<std::string>(all.begin() + 3, all.end()), bulk);
}

TEST_F(RecapPanelTest, ABulkOpeningStoppedMidSpinHandsEveryDropOverAtTheNextStart) {
    // The opening is not skipped in this test, so there is a spin to interrupt.
    ShowCases(4);
    Controller()->SetOpenCount(4);
    ASSERT_TRUE(Tap(std::string(kPanel) + "/OpenCaseButton"));
    Step(30);
    // Makes sure that the restart really falls within the spin; after its end the test would prove
    // nothing.
    ASSERT_TRUE(Controller()->IsSpinning());
    // The game dies: the next start finds only what the tap saved.
    KillAndRestart();
    EXPECT_EQ(Count(ItemType::Case), 0);
    EXPECT_EQ(Opened().size(), 4u);
    // The gift of a new game plus the four drops; none is lost and none comes twice.
    EXPECT_EQ(static_cast<long long>(Storage::GetStorage().storageItems.size()), 1 + 4);
    // With the record gone, a further start has nothing left to hand over.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(PendingOpening::kKey));
}

// The same through the real game binary, as QA scripts it.
TEST(RecapPanelScriptTest, ThreeCasesOpenedInOneGoThroughTheDriver) {
    namespace fs = std::filesystem;
    // The process id keeps runs at the same time apart, and the removal clears what an earlier run
    // with the same id left.
    fs::path dir = fs::temp_directory_path() / ("iv-bulk-script-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::path data = dir / "data";
    // A save that owns three cases and has passed the first screens.
    ASSERT_TRUE(engine::PlayerPrefs::Open(data));
    engine::PlayerPrefs::SetInt(PanelController::AGREE, 1);
    engine::PlayerPrefs::SetString("Nickname", "");
    engine::PlayerPrefs::SetString(
        Storage::kStorageKey,
        R"({"coins":10,"storageItems":[{"itemType":1,"itemId":"1C","storageId":0},)"
        R"({"itemType":1,"itemId":"1C","storageId":1},{"itemType":1,"itemId":"1C","storageId":2}]})");
    // The order matters. Close lets the game binary open the same directory, and DeleteAll then
    // clears only the values held by this process. Before Close it would empty the very save the
    // binary is about to load.
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::DeleteAll();

    fs::path script = dir / "script.txt";
    // The temporary stream closes at the end of the statement, so the script is on disk before the
    // game starts. Two taps on the more button take the count from 1 to 3, and the wait covers the
    // full spin.
    std::ofstream(script)
        << "tap Canvas/InventoryPanel/ScrollRect/Viewport/Content/inventoryItem[0]\n"
           "tap Canvas/InventoryPanel/ScrollRect/Viewport/Content/inventoryItem[0]/MenuPanel/"
           "InspectOpenButton\n"
           "tap Canvas/OpenCasePanel/CountRow/MoreButton\n"
           "tap Canvas/OpenCasePanel/CountRow/MoreButton\n"
           "text Canvas/OpenCasePanel/CountRow/Count\n"
           "tap Canvas/OpenCasePanel/OpenCaseButton\n"
           "wait 11\n"
           "count Canvas/OpenCasePanel/RecapPanel/Window/Grid/Viewport/Content\n"
           "tap Canvas/OpenCasePanel/RecapPanel/Window/CloseButton\n"
           "inventory\n"
           "history\n";
    GameRun run = RunGameBinary("--headless --data-dir " + data.string() +
                                " --seed 5 --clock 2026-12-23T10:00:00 --script " + script.string());
    ASSERT_EQ(run.exitCode, 0) << run.out;
    std::vector<std::string> lines;
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 4u + 1 + 2 + 1 + 1 + 3 + 3) << run.out;
    EXPECT_EQ(lines[4], "×3");
    EXPECT_EQ(lines[7], "3");
    for (int i = 0; i < 3; ++i) {
        // The saved cases have item type 1 and id 1C, so this text in an inventory line would mean
        // an unopened case.
        EXPECT_EQ(lines[9 + i].find(" 1 1C"), std::string::npos) << "every case was used: " << lines[9 + i];
        EXPECT_NE(lines[12 + i].find(" open case:1C "), std::string::npos) << lines[12 + i];
    }
    // Reached only when no ASSERT above has failed; otherwise the save and the script stay on
    // disk.
    fs::remove_all(dir);
}

} // namespace

namespace {

// The rank-up banner opens the ranks over a spin; closing them before or after the spin ends leaves the
// spin's end as it would be: the recap of a bulk opening keeps every tile, a single opening still ends on its
// drop.
TEST_F(RecapPanelTest, TheRanksOpenedOverASpinLeaveItsRecapAndItsDropWhole) {
    for (bool closeBeforeTheEnd : {true, false}) {
        SCOPED_TRACE(closeBeforeTheEnd ? "closed mid-spin" : "closed after the spin");
        ShowCases(3);
        Controller()->SetOpenCount(3);
        // Equal limits fix the spin at 5 seconds, so the ranks open one second into it with about
        // four left. The later wait of 5 seconds outlasts the rest whether the ranks are still
        // open or not.
        Controller()->_minTime = Controller()->_maxTime = 5.0f;
        ASSERT_TRUE(Tap(std::string(kPanel) + "/OpenCaseButton"));
        Wait(1.0f);
        Hub()->OpenRankPanel(); // as a tap on the banner does
        Step();
        if (closeBeforeTheEnd) {
            CloseRanks();
        }
        Wait(5.0f);
        if (!closeBeforeTheEnd) {
            CloseRanks();
        }
        ASSERT_TRUE(Shown(kRecap));
        EXPECT_EQ(Find(kTiles)->childCount(), 3);
        // Closing the recap ends the round with all three cases used, so the next round starts
        // from its own three.
        ASSERT_TRUE(Tap(std::string(kRecap) + "/Window/CloseButton"));
    }
    ShowCases(1);
    Controller()->_minTime = Controller()->_maxTime = 5.0f;
    // The inventory already holds drops from the two bulk rounds, so the single drop is checked as
    // one more than before.
    const long long weapons = Count(ItemType::Weapon);
    ASSERT_TRUE(Tap(std::string(kPanel) + "/OpenCaseButton"));
    Wait(1.0f);
    Hub()->OpenRankPanel();
    Step();
    // The ranks close with part of the spin still to run, so its end has to come on the opening
    // screen and lead to the inspect screen.
    CloseRanks();
    Wait(5.0f);
    EXPECT_TRUE(Shown("Canvas/InspectWeapon")) << "the spin did not end on its drop";
    EXPECT_EQ(Count(ItemType::Weapon), weapons + 1);
}

} // namespace
