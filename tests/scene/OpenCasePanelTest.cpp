// The opening screen in the real game scene: opened through the hub from storage ids, spun by tapping
// Open, and read back through the storage, the preference store, analytics and the leaderboards.
#include "support/GameSceneFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyNavigation.h"
#include "game/common/LanguageContoller.h"
#include "game/common/Settings.h"
#include "game/common/SoundContoller.h"
#include "game/data/CatalogueLookup.h"
#include "game/data/DataBaseHandler.h"
#include "game/opening/CaseItem.h"
#include "game/opening/CaseOpenController.h"
#include "game/opening/CenterConroller.h"
#include "game/opening/PreviewController.h"
#include "game/opening/PreviewItem.h"
#include "game/storage/Storage.h"
#include "platform/games/GamesService.h"
#include "platform/settings/BuildSettings.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <map>
#include <ostream>
#include <random>
#include <set>
#include <utility>

namespace {

using engine::PlayerPrefs;

// Plays whole openings: entries go into storage, the hub opens the screen for their ids, the tap
// on Open uses them up and starts the slide, and the drop is read back as the last inventory
// entry. What the cells rolled is recorded right after the tap, so a test can find the winner from
// the geometry, as the cell under the marker, and compare it with what storage received. Both
// duration limits are usually set to one value, so a wait slightly longer than that sees the slide
// finish. The games service, build settings, language and catalogue are global, so whatever a test
// replaces has to be put back.
const std::string kPanel = "Canvas/OpenCasePanel";
const std::string kOpen = kPanel + "/OpenCaseButton";
const std::string kExit = kPanel + "/ExitButton";

// Records every score the game reports, in order, so each report can be checked (the real service keeps
// only the best).
class RecordingGamesService : public platform::GamesService {
  public:
    // The callback runs inside the call, here and in ReportScore, so a test needs no extra frames
    // before it reads the reports.
    void Authenticate(std::function<void(platform::SignInStatus)> callback) override {
        if (callback) callback(platform::SignInStatus::Success);
    }
    bool IsAuthenticated() const override { return true; }
    void ReportScore(std::int64_t score, const std::string& leaderboardId,
                     std::function<void(bool)> callback) override {
        reports.emplace_back(leaderboardId, score);
        if (callback) callback(true);
    }
    std::optional<std::int64_t> BestScore(const std::string&) override { return std::nullopt; }

    // Order and repeats are kept, so comparing with a vector of one score proves both the value
    // and that it was reported once.
    std::vector<std::int64_t> ScoresOn(const std::string& board) const {
        std::vector<std::int64_t> out;
        for (const auto& [id, score] : reports)
            if (id == board) out.push_back(score);
        return out;
    }
    std::vector<std::pair<std::string, std::int64_t>> reports;
};

// What an inventory entry holds, compared as the save stores it.
struct Entry {
    ItemType type;
    std::string id;
    // Storage ids are not part of an entry, so two entries of the same item compare equal; Owns()
    // is there to tell them apart.
    bool operator==(const Entry&) const = default;
};

// GoogleTest prints entries through this operator when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Entry& e) {
    return out << "(" << static_cast<int>(e.type) << ", \"" << e.id << "\")";
}

// The day of the year of the game's clock in local time, as the battle-pass keys write it.
std::string Today() {
    // Read from the engine's clock and not from the system's, so the key matches the game's even
    // when that clock is set to another time.
    std::time_t t = std::chrono::system_clock::to_time_t(engine::Clock::Now());
    std::tm local{};
    localtime_r(&t, &local);
    // tm_yday counts from 0, so 1 January gives "1" and 31 December "365", or "366" in a leap
    // year.
    return std::to_string(local.tm_yday + 1);
}

class OpenCasePanelTest : public GameSceneFixture {
  protected:
    // Runs before the game starts, so the recorder and the board ids are in place from its first
    // frame. The settings are a copy of the current ones with just the two boards replaced.
    void BeforeLaunch() override {
        games = std::make_shared<RecordingGamesService>();
        platform::GamesService::Use(games);
        platform::BuildSettings settings = platform::BuildSettings::Current();
        settings.leaderboardTotalOpenedCases = "board-opened";
        settings.leaderboardTotalEarnedCoins = "board-earned";
        platform::BuildSettings::Use(settings);
    }
    // The base fixture goes first, so the scene is gone before the games service it reports to is
    // taken away.
    void TearDown() override {
        GameSceneFixture::TearDown();
        Settings::Init(); // the store is gone: the opening pace is back to the full spin
        platform::GamesService::Use(nullptr);
        platform::BuildSettings::Reload();
    }

    // Null when the panel is not found; the helpers below dereference the result, so they need the
    // game scene to be loaded.
    CaseOpenController* Controller() const {
        engine::GameObject* panel = Find(kPanel);
        return panel ? panel->GetComponent<CaseOpenController>() : nullptr;
    }
    engine::Transform* Strip() const { return Controller()->_casePanel.Get(); }
    float StripX() const { return Strip()->position().x; }
    float MarkerX() const { return Controller()->_center->position().x; }
    bool Interactable(const std::string& path) const {
        auto* button = Find(path)->GetComponent<engine::Button>();
        return button && button->interactable();
    }

    // Keeps the order of storage, where a new entry goes to the end; that is why the tests take
    // back() as the latest drop.
    static std::vector<Entry> Inventory() {
        std::vector<Entry> out;
        for (const StorageItem& item : Storage::GetStorage().storageItems)
            out.push_back({item.itemType, item.itemId});
        return out;
    }
    // Goes by storage id and not by item, so it tells this very entry from another of the same
    // kind.
    static bool Owns(int storageId) {
        const auto& items = Storage::GetStorage().storageItems;
        return std::any_of(items.begin(), items.end(),
                           [&](const StorageItem& i) { return i.storageId == storageId; });
    }

    // The hub opens the screen for the container, as the inventory tile's Open does.
    void OpenFromHub(SimulatorType type, const std::string& id, const std::vector<int>& storageIds) {
        Hub()->OpenCasePanel(type, id, storageIds);
        Step();
    }

    // The player closes the inspect screen that shows a weapon drop over the inventory.
    void CloseInspect() {
        Hub()->CloseInspectWeapon();
        Step();
    }

    // Fixes the spin's duration, taps Open and records what every cell rolled.
    void TapOpenWithDuration(float seconds) {
        // Equal limits leave the random duration a single possible value. The start position is
        // read before the tap because the tap sets the strip moving, and the rolls after it
        // because the cells hold no drop until then. With a skipped opening the strip is hidden
        // within the tap, so the recorded rolls are of no use there.
        Controller()->_minTime = Controller()->_maxTime = seconds;
        startX = StripX();
        ASSERT_TRUE(Tap(kOpen));
        rolled.clear();
        for (CaseItem* cell : Controller()->caseItems())
            rolled.push_back(RolledEntry(*cell));
    }

    // The cell whose rectangle holds the centre marker, or -1 when the marker is over no cell.
    int CellUnderMarker() const {
        const auto& cells = Controller()->caseItems();
        for (std::size_t i = 0; i < cells.size(); ++i) {
            engine::Rect r = cells[i]->rectTransform()->WorldRect();
            // Both edges belong to the cell, so a marker exactly on a shared edge goes to the
            // earlier one.
            if (r.x <= MarkerX() && MarkerX() <= r.xMax()) return static_cast<int>(i);
        }
        return -1;
    }

    // Whether cells cover the whole width of the screen at the strip's present position.
    bool CellsCoverTheScreen() const {
        // Looks at the two end cells alone and relies on the cells lying in strip order without
        // gaps. The list must not be empty.
        const auto& cells = Controller()->caseItems();
        return cells.front()->rectTransform()->WorldRect().x <= 0 &&
               cells.back()->rectTransform()->WorldRect().xMax() >= engine::Canvas::referenceResolution.x;
    }

    static Entry RolledEntry(const CaseItem& cell) {
        // Stored weapon ids are numbers written as text, so this id cannot match a real drop and a
        // cell without one fails the comparison.
        if (!cell.HasDrop()) return {ItemType::Weapon, "<nothing>"};
        if (cell.Weapon())
            return {cell.Weapon()->isFragment ? ItemType::Fragment : ItemType::Weapon,
                    std::to_string(cell.Weapon()->id)};
        return {cell.Gift()->itemType, cell.Gift()->itemId};
    }

    std::shared_ptr<RecordingGamesService> games;
    float startX = 0;
    std::vector<Entry> rolled; // what each cell drew at the last tap, in strip order
};

// One container with what its opening should show, take and count. The counter word does not
// simply follow the type: skin creation takes ten fragments, yet counts under "cases" for 10
// points, while a gift gives 0 points.
struct OpeningCase {
    const char* label;
    SimulatorType type;
    const char* id;
    ItemType entryType; // what the inventory holds that the opening consumes
    int entries;        // how many such entries the opening takes
    const char* kind;   // the battle-pass counter word
    int points;
    const char* header;
    const char* button;
};
// A case prints as its name in test listings and failure messages.
void PrintTo(const OpeningCase& c, std::ostream* os) {
    *os << c.label;
}

class OpeningFlowTest : public OpenCasePanelTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(OpeningFlowTest, OpensFromStorageIdsAndDropsTheCellUnderTheMarker) {
    const OpeningCase& c = GetParam();
    std::vector<int> ids;
    if (c.entryType == ItemType::Gift) {
        ids.push_back(Storage::GetStorage().storageItems.front().storageId); // the starting gift
    } else {
        // Ten rounds for skin creation and one for the other containers; the ids are kept to check
        // afterwards that each of them was used up.
        for (int i = 0; i < c.entries; ++i)
            ids.push_back(Storage::AddItem(c.entryType, c.id));
    }
    int keep = Storage::AddItem(ItemType::Case, "2C"); // not part of the opening
    // On 3 February, day 34, the box row gives "VARUD_/34_boxes" here and "VARUD__boxes" for the
    // lifetime counter.
    const std::string daily = "VARUD_/" + Today() + "_" + c.kind;
    const std::string lifetime = std::string("VARUD__") + c.kind;
    ClearEvents();

    OpenFromHub(c.type, c.id, ids);
    EXPECT_EQ(CurrentPanelName(), "OpenCasePanel");
    EXPECT_EQ(Label(kPanel + "/CollectionName"), c.header);
    EXPECT_EQ(Label(kOpen), c.button);
    EXPECT_TRUE(Interactable(kOpen));
    EXPECT_TRUE(Interactable(kExit));

    TapOpenWithDuration(6.0f);
    // At the tap: counted, consumed, and both buttons locked while the strip slides.
    EXPECT_EQ(PlayerPrefs::GetInt("Count"), 1);
    EXPECT_EQ(Storage::Points(), c.points);
    EXPECT_EQ(PlayerPrefs::GetInt(daily), 1) << daily;
    EXPECT_EQ(PlayerPrefs::GetInt(lifetime), 1) << lifetime;
    for (int id : ids)
        EXPECT_FALSE(Owns(id)) << "storage id " << id << " should be used up";
    EXPECT_TRUE(Owns(keep));
    EXPECT_FALSE(Interactable(kOpen));
    EXPECT_FALSE(Interactable(kExit));
    std::vector<std::string> names = EventNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "OpenBox1"), names.end());
    EXPECT_EQ(games->ScoresOn("board-opened"), std::vector<std::int64_t>{1});
    // Taken after the tap, when the used entries are already gone, so the drop is the one
    // difference left. Taken earlier, skin creation would show nine entries fewer: ten used and
    // one gained.
    std::vector<Entry> before = Inventory();

    Wait(6.1f);
    ASSERT_FALSE(Controller()->IsSpinning());
    int winner = CellUnderMarker();
    ASSERT_GE(winner, 0) << "the strip stopped with the marker over no cell";
    std::vector<Entry> after = Inventory();
    ASSERT_EQ(after.size(), before.size() + 1) << "exactly one drop entry";
    EXPECT_EQ(after.back(), rolled[winner]);

    // A gift's drop is not looked up among the weapons; the pointer stays null and the checks
    // below branch on the type before they use it.
    const Weapon* weapon = c.type == SimulatorType::Gift ? nullptr : FindWeapon(after.back().id);
    if (c.type == SimulatorType::Gift) {
        EXPECT_EQ(CurrentPanelName(), "WinPanel");
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("TotalEarned"), 0.0f);
        EXPECT_TRUE(games->ScoresOn("board-earned").empty());
    } else {
        ASSERT_NE(weapon, nullptr);
        EXPECT_EQ(CurrentPanelName(), "InventoryPanel");
        EXPECT_TRUE(Shown("Canvas/InspectWeapon"));
        // A negative price counts as nothing earned. The total started at 0, so after one opening
        // it equals the price of the drop.
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("TotalEarned"), std::max(weapon->price, 0.0f));
        if (weapon->price > 0) {
            // Scores are whole numbers and the cast cuts the fraction off, so a price of 3.75 is
            // reported as 3.
            EXPECT_EQ(games->ScoresOn("board-earned"),
                      std::vector<std::int64_t>{static_cast<std::int64_t>(weapon->price)});
        }
    }
    bool knife = weapon && weapon->isKnife;
    EXPECT_EQ(PlayerPrefs::GetInt("VARUD__knifes"), knife ? 1 : 0);
    EXPECT_TRUE(Interactable(kOpen));
    EXPECT_TRUE(Interactable(kExit));
}

INSTANTIATE_TEST_SUITE_P(Containers, OpeningFlowTest,
                         ::testing::Values(OpeningCase{"case", SimulatorType::Case, "1C", ItemType::Case, 1,
                                                       "cases", 10, "Ironvale Foundry", "Open"},
                                           OpeningCase{"fragment_case", SimulatorType::Case, "11C",
                                                       ItemType::Case, 1, "cases", 10, "Shard Works", "Open"},
                                           OpeningCase{"box", SimulatorType::Box, "1B", ItemType::Box, 1,
                                                       "boxes", 5, "Ironvale Foundry", "Open"},
                                           OpeningCase{"gift", SimulatorType::Gift, "", ItemType::Gift, 1,
                                                       "gifts", 0, "Nameless Vault", "Open"},
                                           OpeningCase{"skin_creation", SimulatorType::Fragment, "798",
                                                       ItemType::Fragment, 10, "cases", 10,
                                                       "Skin creation: Uncommon", "Create"}),
                         [](const auto& test) { return std::string(test.param.label); });

// The whole way a player takes, at each opening pace: the case's inventory tile, its Open, the spin, and back
// to the inventory, which lists, counts and prices the drop as soon as the inspect screen is closed.
TEST_F(OpenCasePanelTest, ACaseOpenedFromItsTileIsListedInTheInventoryWhenTheInspectScreenCloses) {
    const std::string content = "Canvas/InventoryPanel/ScrollRect/Viewport/Content";
    // Counted afresh at each call, because the grid changes as entries are used and dropped.
    auto tiles = [&] { return Find(content)->childCount(); };
    struct PaceRun {
        OpeningPace pace;
        float doneBy; // seconds after the tap by which the drop is shown
    };
    // The full slide lasts the 5 seconds set below plus a margin. The fast one is over by 1.6
    // seconds although the same 5 are set, so its length does not come from those limits. A
    // skipped opening must be done within the tap.
    for (const PaceRun run : {PaceRun{OpeningPace::Full, 5.1f}, PaceRun{OpeningPace::Fast, 1.6f},
                              PaceRun{OpeningPace::Skip, 0.0f}}) {
        SCOPED_TRACE(static_cast<int>(run.pace));
        // Both switches are written in each round, which also clears the one left on by the round
        // before.
        Settings::SetFastOpening(run.pace == OpeningPace::Fast);
        Settings::SetSkipOpening(run.pace == OpeningPace::Skip);
        int caseEntry = Storage::AddItem(ItemType::Case, "1C");
        Hub()->OpenInventoryPanel();
        Step(2);
        std::string tile;
        // The tile is found by its caption and not at a fixed index; "*[i]" matches the child at
        // that index whatever its name.
        for (int i = 0; i < tiles(); ++i) {
            std::string path = content + "/*[" + std::to_string(i) + "]";
            if (Label(path + "/NameText") == "Foundry Case") tile = path;
        }
        ASSERT_FALSE(tile.empty()) << "no inventory tile shows the case";
        ASSERT_TRUE(Tap(tile));
        ASSERT_TRUE(Tap(tile + "/MenuPanel/InspectOpenButton"));
        ASSERT_EQ(CurrentPanelName(), "OpenCasePanel");
        EXPECT_TRUE(Owns(caseEntry)) << "nothing is used before Open";

        TapOpenWithDuration(5.0f);
        const std::vector<Entry> now = Inventory();
        // Zero can be expected because each round adds one case and uses it up before the next
        // begins.
        EXPECT_EQ(std::count(now.begin(), now.end(), Entry{ItemType::Case, "1C"}), 0) << "the case is used";
        if (run.doneBy > 0) Wait(run.doneBy);
        ASSERT_EQ(CurrentPanelName(), "InventoryPanel");
        EXPECT_TRUE(Shown("Canvas/InspectWeapon"));
        // A skipped opening hides the strip in the tap itself, so only a slide leaves the cells to compare.
        if (run.doneBy > 0) {
            EXPECT_EQ(Inventory().back(), rolled[CellUnderMarker()]);
        }

        // Counted while the inspect screen is still open, since storage holds the drop by then;
        // after closing, the grid must show one tile per entry.
        const int entries = static_cast<int>(Inventory().size());
        ASSERT_TRUE(Tap("Canvas/InspectWeapon/BackButton"));
        EXPECT_FALSE(Shown("Canvas/InspectWeapon"));
        ASSERT_EQ(CurrentPanelName(), "InventoryPanel");
        EXPECT_EQ(tiles(), entries);
        const Weapon* drop = FindWeaponById(std::stoi(Inventory().back().id));
        ASSERT_NE(drop, nullptr);
        EXPECT_EQ(Label(content + "/*[0]/NameText"), drop->weaponName) << "the newest entry leads the grid";
        // The count caption and the sell-all total read as a fresh visit to the inventory shows them.
        const std::string count = Label("Canvas/InventoryPanel/Toolbar/CountOfItems");
        const std::string total = Label("Canvas/InventoryPanel/SellAllButton");
        EXPECT_NE(count.find(std::to_string(entries)), std::string::npos) << count;
        // Reopening builds the panel anew, so a caption or total that had gone stale on return
        // would now differ from the text saved above.
        Hub()->ReOpenPanel();
        Step(2);
        EXPECT_EQ(tiles(), entries);
        EXPECT_EQ(Label("Canvas/InventoryPanel/Toolbar/CountOfItems"), count);
        EXPECT_EQ(Label("Canvas/InventoryPanel/SellAllButton"), total);
    }
}

// Before the first spin the strip shows what the case may give; that look draws nothing from the game's
// random source, so a seed gives the drop it always gave.
TEST_F(OpenCasePanelTest, BeforeTheFirstSpinTheStripShowsPossibleDropsAndTheRollStaysTheSame) {
    int entry = Storage::AddItem(ItemType::Case, "1C");
    // Seeded before the screen opens, so that a number drawn while the strip is filled shows up in
    // the comparison below.
    engine::Random::InitState(20261225);
    // A copy of the whole generator; comparing its state notices even a single number drawn.
    const std::mt19937_64 before = engine::Random::Engine();
    OpenFromHub(SimulatorType::Case, "1C", {entry});
    EXPECT_TRUE(engine::Random::Engine() == before) << "showing the strip drew from the game's random source";
    std::set<std::string> shown;
    for (CaseItem* cell : Controller()->caseItems()) {
        EXPECT_FALSE(cell->HasDrop()) << "a look is not a drop";
        ASSERT_TRUE(cell->_weaponImage->enabled && cell->_gradImage->enabled);
        const std::string name = cell->_weaponName->text;
        const auto& weapons = DataBaseHandler::WeaponDatabase().weapons;
        // The name alone is not enough: the weapon must also belong to this case.
        EXPECT_TRUE(std::any_of(weapons.begin(), weapons.end(),
                                [&](const Weapon& w) { return w.caseId == "1C" && w.weaponName == name; }))
            << name << " cannot come out of the case";
        shown.insert(name);
    }
    // The set drops repeats, so this counts different names, not cells.
    EXPECT_GT(shown.size(), 3u) << "the strip shows one skin over and over";

    // What this seed gave before the strip had a look of its own.
    TapOpenWithDuration(5.0f);
    Wait(5.1f);
    // A pinned result for the seed above. Drawing one number more before the roll, or drawing in
    // another order, can change it even when the chances stay the same.
    EXPECT_EQ(Inventory().back(), (Entry{ItemType::Weapon, "202"}));
}

TEST_F(OpenCasePanelTest, FragmentCaseDropsAFragmentAndSkinCreationASkinOfThatFragment) {
    int shardCase = Storage::AddItem(ItemType::Case, "11C");
    OpenFromHub(SimulatorType::Case, "11C", {shardCase});
    TapOpenWithDuration(5.0f);
    Wait(5.1f);
    EXPECT_EQ(Inventory().back().type, ItemType::Fragment);
    // The drop's inspect screen lies over the inventory and is closed before the next container is
    // opened.
    CloseInspect();

    std::vector<int> pieces;
    for (int i = 0; i < 10; ++i)
        pieces.push_back(Storage::AddItem(ItemType::Fragment, "799"));
    OpenFromHub(SimulatorType::Fragment, "799", pieces);
    TapOpenWithDuration(5.0f);
    Wait(5.1f);
    const Weapon* made = FindWeapon(Inventory().back().id);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Inventory().back().type, ItemType::Weapon);
    // The ten pieces carry id "799", and the skin made from them must name that same fragment.
    EXPECT_EQ(made->fragmentId, 799);
}

// The strip moves by 8x/d, so the layout must hold the marker over a cell at both ends of [5, 10].
class SpinExtremesTest : public OpenCasePanelTest, public ::testing::WithParamInterface<float> {};

TEST_P(SpinExtremesTest, StripStopsWithTheMarkerOverACellAndTheScreenFull) {
    const float d = GetParam();
    int box = Storage::AddItem(ItemType::Box, "2B");
    OpenFromHub(SimulatorType::Box, "2B", {box});
    ASSERT_TRUE(CellsCoverTheScreen()) << "before the spin";
    TapOpenWithDuration(d);
    EXPECT_FLOAT_EQ(Controller()->lastDuration(), d);

    // Waiting in two halves gives a look at the strip in motion, where a gap at either end of the
    // screen would be visible to the player.
    Wait(d / 2);
    EXPECT_TRUE(Controller()->IsSpinning());
    EXPECT_LT(StripX(), startX);
    EXPECT_TRUE(CellsCoverTheScreen()) << "half way";

    Wait(d / 2 + 0.1f);
    ASSERT_FALSE(Controller()->IsSpinning());
    // The longer the spin, the shorter the way: for d = 5 the strip moves 1.6 times its start
    // position and ends at -0.6 of it, for d = 10 it moves 0.8 times and ends at 0.2.
    EXPECT_NEAR(StripX(), startX - 8 * startX / d, 0.01f);
    EXPECT_TRUE(CellsCoverTheScreen()) << "after the spin";
    int winner = CellUnderMarker();
    ASSERT_GE(winner, 0);
    EXPECT_EQ(Inventory().back(), rolled[winner]);
}

INSTANTIATE_TEST_SUITE_P(Durations, SpinExtremesTest, ::testing::Values(5.0f, 10.0f), [](const auto& test) {
    // Test names take letters, digits and underscores but no decimal point, so the duration is
    // written in hundredths: 5 becomes "d500" and 10 becomes "d1000".
    return "d" + std::to_string(static_cast<int>(test.param * 100));
});

TEST_F(OpenCasePanelTest, SlideEasesOutAndStopsExactlyAtTheEnd) {
    int box = Storage::AddItem(ItemType::Box, "1B");
    OpenFromHub(SimulatorType::Box, "1B", {box});
    TapOpenWithDuration(5.0f);
    // The whole way of the slide, 1.6 times the start position for 5 seconds.
    const float distance = 8 * startX / 5;
    // Ease-out quad: three quarters of the way after half the time, and the steps shrink as it slows.
    Wait(2.5f);
    EXPECT_NEAR((startX - StripX()) / distance, 0.75f, 0.01f);
    float x0 = StripX();
    // One frame's move is a measure of speed. With this easing the speed falls in step with the
    // time left: about 2.5 seconds remain here and under 0.2 at the second measurement, so the
    // true ratio is above ten and the factor of 4 below leaves ample room.
    Step();
    float early = x0 - StripX();
    Wait(2.3f);
    float x1 = StripX();
    Step();
    float late = x1 - StripX();
    EXPECT_GT(early, 4 * late);
    EXPECT_GT(late, 0.0f);
}

TEST_F(OpenCasePanelTest, EveryOpeningStartsFromThePositionOfTheFirst) {
    int first = Storage::AddItem(ItemType::Box, "1B");
    OpenFromHub(SimulatorType::Box, "1B", {first});
    const float recorded = StripX();
    EXPECT_FLOAT_EQ(Controller()->startPos().x, recorded);
    TapOpenWithDuration(5.0f);
    Wait(5.1f);
    // The strip has to have moved, or finding it at its first position later would prove nothing.
    ASSERT_NE(StripX(), recorded);
    CloseInspect();

    // Leaving and coming back puts the strip back where the first opening found it, not where it stopped.
    int second = Storage::AddItem(ItemType::Box, "1B");
    OpenFromHub(SimulatorType::Box, "1B", {second});
    EXPECT_FLOAT_EQ(StripX(), recorded);
    TapOpenWithDuration(5.0f);
    EXPECT_FLOAT_EQ(startX, recorded);
    Wait(5.1f);
    // Adding up from where the first spin stopped would end elsewhere: the strip must come to -0.6
    // of the recorded position again.
    EXPECT_NEAR(StripX(), recorded - 8 * recorded / 5, 0.01f);
    EXPECT_EQ(PlayerPrefs::GetInt("Count"), 2);
    // Two boxes at 5 points each.
    EXPECT_EQ(Storage::Points(), 10);
}

// Moves the marker, during the slide, to the exact middle between two cells' stopping points. The
// two cells must have rolled different things, or the drop would not show which of them was
// chosen.
TEST_F(OpenCasePanelTest, EqualDistanceGoesToTheCellEarlierInTheStrip) {
    int box = Storage::AddItem(ItemType::Box, "2B");
    OpenFromHub(SimulatorType::Box, "2B", {box});
    TapOpenWithDuration(5.0f);
    const auto& cells = Controller()->caseItems();
    // Negative, as the strip moves left. It starts from the present position and not from startX,
    // because the strip may have moved already during the tap.
    const float shift = (startX - 8 * startX / 5) - StripX(); // how far every cell still moves

    // Two neighbours that rolled different things, near where the strip stops.
    int under = -1;
    // Where the marker would stand among the cells as they lie now: with the marker at 270 and
    // 1000 still to go, the cells around 1270 are the ones that will stop beside it.
    float stopAt = MarkerX() - shift;
    for (std::size_t i = 0; i + 1 < cells.size(); ++i)
        if (cells[i]->transform()->position().x <= stopAt && stopAt < cells[i + 1]->transform()->position().x)
            under = static_cast<int>(i);
    ASSERT_GE(under, 0);
    int earlier = under;
    // Walks left past neighbours with equal rolls. It can reach the start of the strip without
    // finding a difference, which the assert below catches.
    while (earlier > 0 && rolled[earlier] == rolled[earlier + 1])
        --earlier;
    ASSERT_NE(rolled[earlier], rolled[earlier + 1]) << "every neighbour rolled the same; pick another seed";

    // Put the marker exactly half way between their stopping points.
    float left = cells[earlier]->transform()->position().x + shift;
    float right = cells[earlier + 1]->transform()->position().x + shift;
    auto* marker = Controller()->_center->gameObject()->rectTransform();
    marker->anchoredPosition.x += (left + right) / 2 - MarkerX();
    // Compared exactly on purpose: the smallest rounding difference would make one cell nearer,
    // and the rule for ties would go untested.
    ASSERT_EQ(MarkerX() - left, right - MarkerX());

    Wait(5.1f);
    ASSERT_FALSE(Controller()->IsSpinning());
    EXPECT_EQ(Inventory().back(), rolled[earlier]);
}

TEST_F(OpenCasePanelTest, TicksOncePerCellThatPassesTheMarker) {
    int box = Storage::AddItem(ItemType::Box, "1B");
    OpenFromHub(SimulatorType::Box, "1B", {box});
    auto* center = Controller()->_center->gameObject()->GetComponent<CenterConroller>();
    ASSERT_NE(center, nullptr);
    TapOpenWithDuration(5.0f);
    // Read after the tap, so a tick during the tap itself is left out, just as cells already under
    // the marker are left out below.
    long before = center->ticks();

    // Cells whose rectangle the marker enters on the way: it ends over the winner, so that one counts too.
    float travel = startX - (startX - 8 * startX / 5);
    engine::Rect marker = Controller()->_center->gameObject()->rectTransform()->WorldRect();
    int expected = 0;
    for (CaseItem* cell : Controller()->caseItems()) {
        engine::Rect r = cell->rectTransform()->WorldRect();
        // Strict comparisons: a cell that merely touches the marker's edge does not overlap it.
        bool overlapsNow = r.x < marker.xMax() && marker.x < r.xMax();
        // Tests the whole stretch the cell sweeps over. A cell at 500 to 600 that travels 400
        // covers 100 to 600, so with a marker at 268 to 272 it is entered on the way and counts.
        bool overlapsOnTheWay = r.x - travel < marker.xMax() && marker.x < r.xMax();
        if (overlapsOnTheWay && !overlapsNow) ++expected;
    }
    Wait(5.1f);
    EXPECT_EQ(center->ticks() - before, expected);
    // Guards the comparison above, which would also pass if no cell went by and nothing ticked.
    ASSERT_GT(expected, 40);
    // The tick is the quiet roulette click of the effect pool.
    bool heard = false;
    // The click may have been played by any source of the pool, so one with this clip and volume
    // is enough; empty slots are passed over.
    for (const auto& source : SoundContoller::instance->_sources)
        heard = heard ||
                (source && source->clip() == SoundContoller::instance->_scroll && source->volume() == 0.1f);
    EXPECT_TRUE(heard);
}

TEST_F(OpenCasePanelTest, CountAndEventNameContinueAcrossRestarts) {
    // Written before the relaunch, so the game starts with eleven openings behind it, and the next
    // one must be the twelfth in the event name, the score and storage alike.
    PlayerPrefs::SetInt("Count", 11);
    Relaunch();
    int box = Storage::AddItem(ItemType::Box, "1B");
    ClearEvents();
    OpenFromHub(SimulatorType::Box, "1B", {box});
    TapOpenWithDuration(5.0f);
    std::vector<std::string> names = EventNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "OpenBox12"), names.end());
    EXPECT_EQ(games->ScoresOn("board-opened"), std::vector<std::int64_t>{12});
    EXPECT_EQ(Storage::CountOfOpenCases(), 12);
    Wait(5.1f);
    // A second start shows that the new count was stored and not merely held in memory.
    Relaunch();
    EXPECT_EQ(PlayerPrefs::GetInt("Count"), 12);
}

TEST_F(OpenCasePanelTest, ExitLeadsToTheInventory) {
    int box = Storage::AddItem(ItemType::Box, "1B");
    OpenFromHub(SimulatorType::Box, "1B", {box});
    ASSERT_TRUE(Tap(kExit));
    EXPECT_EQ(CurrentPanelName(), "InventoryPanel");
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_TRUE(Owns(box)) << "leaving without opening uses nothing";
}

TEST_F(OpenCasePanelTest, ThePossibleDropsAreRebuiltForEachOpening) {
    int boxA = Storage::AddItem(ItemType::Box, "1B");
    OpenFromHub(SimulatorType::Box, "1B", {boxA});
    auto* content = Controller()->_previewController->_content->gameObject();
    int forBox = content->childCount();
    // Each item of a box has its own entry in the list, while the case below counts its plain
    // skins and gives StatTrak versions none of their own.
    EXPECT_EQ(forBox, static_cast<int>(BoxContents("1B").size()));
    ASSERT_TRUE(Tap(kExit));

    int caseEntry = Storage::AddItem(ItemType::Case, "1C");
    OpenFromHub(SimulatorType::Case, "1C", {caseEntry});
    Step();
    int plainSkins = 0;
    for (const Weapon* w : CaseContents("1C"))
        plainSkins += w->isStatTrack ? 0 : 1;
    // The exact number also shows that the box's entries were replaced: had they stayed, the list
    // would be longer.
    EXPECT_EQ(content->childCount(), plainSkins);
}

TEST_F(OpenCasePanelTest, HeaderAndButtonFollowTheLanguage) {
    LanguageContoller::ChangeLanguage(SystemLanguage::Russian);
    std::vector<int> pieces;
    for (int i = 0; i < 10; ++i)
        pieces.push_back(Storage::AddItem(ItemType::Fragment, "800"));
    OpenFromHub(SimulatorType::Fragment, "800", pieces);
    EXPECT_EQ(Label(kOpen), "Создать");
    EXPECT_EQ(Label(kPanel + "/CollectionName"), "Создание скина: Эпический");
    EXPECT_FALSE(Shown(kPanel + "/CollectionLogo"));
    ASSERT_TRUE(Tap(kExit));

    LanguageContoller::ChangeLanguage(SystemLanguage::Ukrainian);
    int box = Storage::AddItem(ItemType::Box, "3B");
    OpenFromHub(SimulatorType::Box, "3B", {box});
    EXPECT_EQ(Label(kOpen), "Открыть");
    EXPECT_EQ(Label(kPanel + "/CollectionName"), "Tidewater");
    EXPECT_TRUE(Shown(kPanel + "/CollectionLogo"));
    EXPECT_EQ(Find(kPanel + "/CollectionLogo")->GetComponent<engine::Image>()->sprite.path,
              "Sprites/Collections/TIDE_logo");
    LanguageContoller::ChangeLanguage(SystemLanguage::English);
}

TEST_F(OpenCasePanelTest, AnIdThatNamesNothingKeepsTheHeaderAndOpensNothing) {
    // A valid box comes first to put a known header on the screen; the unknown id must then leave
    // that text as it is.
    int box = Storage::AddItem(ItemType::Box, "1B");
    OpenFromHub(SimulatorType::Box, "1B", {box});
    std::string header = Label(kPanel + "/CollectionName");
    ASSERT_TRUE(Tap(kExit));

    int odd = Storage::AddItem(ItemType::Box, "NOPE");
    OpenFromHub(SimulatorType::Box, "NOPE", {odd});
    EXPECT_EQ(Label(kPanel + "/CollectionName"), header);
    ASSERT_TRUE(Tap(kOpen));
    EXPECT_FALSE(Controller()->IsSpinning());
    EXPECT_TRUE(Owns(odd));
    EXPECT_TRUE(Interactable(kOpen));
    EXPECT_TRUE(Interactable(kExit));
}

TEST_F(OpenCasePanelTest, ContainerThatCannotBeRolledIsNeitherUsedNorCounted) {
    // A box whose items are all gone from the catalogue breaks the catalogue's limits.
    Catalogue broken = DataBaseHandler::All();
    // Works on a copy of the catalogue. The box itself stays listed and just its contents go, so
    // the id is still known but there is nothing to roll.
    std::erase_if(broken.weapons.weapons, [](const Weapon& w) { return w.boxId == "3B"; });
    DataBaseHandler::Use(std::move(broken));
    int box = Storage::AddItem(ItemType::Box, "3B");
    ClearEvents();
    // Cleared here so that the message looked for below can come only from this opening.
    logs.clear();

    OpenFromHub(SimulatorType::Box, "3B", {box});
    ASSERT_TRUE(Tap(kOpen));
    // Read after the tap and again a second later: a slide that had started, even without the
    // flag, would have moved the strip.
    float x = StripX();
    Wait(1.0f);
    EXPECT_FALSE(Controller()->IsSpinning());
    EXPECT_EQ(StripX(), x);
    EXPECT_TRUE(Owns(box));
    EXPECT_EQ(PlayerPrefs::GetInt("Count"), 0);
    EXPECT_EQ(Storage::Points(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("VARUD__boxes"), 0);
    std::vector<std::string> names = EventNames();
    EXPECT_EQ(std::find(names.begin(), names.end(), "OpenBox1"), names.end());
    EXPECT_TRUE(Interactable(kOpen));
    EXPECT_TRUE(Interactable(kExit));
    EXPECT_TRUE(Logged("\"3B\" has nothing that can drop"));
    EXPECT_EQ(CurrentPanelName(), "OpenCasePanel");
    // Puts the full catalogue back, as the one in use is shared with later tests.
    DataBaseHandler::Init();
}

TEST_F(OpenCasePanelTest, LeavingMidSpinGivesTheContainerBack) {
    int box = Storage::AddItem(ItemType::Box, "1B");
    OpenFromHub(SimulatorType::Box, "1B", {box});
    TapOpenWithDuration(5.0f);
    ASSERT_FALSE(Owns(box));
    Wait(1.0f);
    // Something switches screens while the strip still slides; the cells are cleared with the screen.
    Hub()->OpenInventoryPanel();
    // With the second before it this makes 5.1 seconds, past the end of the 5-second slide, so a
    // drop still handed out at that point would show up in the inventory.
    Wait(4.1f);
    std::vector<Entry> inventory = Inventory();
    // Compared by kind and id, not by storage id, so the returned box may be a new entry. The
    // count below shows that it came back once.
    EXPECT_EQ(inventory.back(), (Entry{ItemType::Box, "1B"}));
    EXPECT_EQ(std::count(inventory.begin(), inventory.end(), Entry{ItemType::Box, "1B"}), 1);
    EXPECT_TRUE(Logged("given back"));
}

} // namespace

namespace {

// Everything one opening changes, as differences from before the tap.
struct Outcome {
    Entry drop;
    // The random duration drawn for the spin. It is part of the comparison, so the fast and
    // skipped openings must draw the same value as the full one although they do not slide for
    // that long.
    float drawn = 0;
    int count = 0;
    int points = 0;
    float earned = 0;
    int dailyCases = 0;
    int cases = 0;
    // Just the number of events: their names hold the running count and differ from run to run.
    std::size_t events = 0;
    std::vector<std::int64_t> opened;
    std::vector<std::int64_t> earnedReports;
    // Compares all the fields, so whatever is added here must be a difference or be evened out
    // between the runs, as the two score lists are.
    bool operator==(const Outcome&) const = default;
};

TEST_F(OpenCasePanelTest, FastAndSkippedOpeningsDropAndCountExactlyAsTheFullSpin) {
    const std::string daily = "VARUD_/" + Today() + "_cases";
    struct PaceRun {
        OpeningPace pace;
        float stillSpinningAt; // seconds after the tap at which the slide is still running (-1: none)
        float doneBy;          // seconds after the tap by which the drop is in the inventory
    };
    const PaceRun runs[] = {
        {OpeningPace::Full, 4.9f, 10.1f}, {OpeningPace::Fast, 1.4f, 1.6f}, {OpeningPace::Skip, -1.0f, 0.0f}};
    std::vector<Outcome> outcomes;
    for (const PaceRun& run : runs) {
        SCOPED_TRACE(static_cast<int>(run.pace));
        Settings::SetFastOpening(run.pace == OpeningPace::Fast);
        Settings::SetSkipOpening(run.pace == OpeningPace::Skip);
        Relaunch();
        ASSERT_EQ(Settings::Pace(), run.pace);
        int entry = Storage::AddItem(ItemType::Case, "1C");
        OpenFromHub(SimulatorType::Case, "1C", {entry});
        const int count = Storage::CountOfOpenCases(), points = Storage::Points();
        const float earned = PlayerPrefs::GetFloat("TotalEarned");
        const int dailyCases = PlayerPrefs::GetInt(daily), cases = PlayerPrefs::GetInt("VARUD__cases");
        ClearEvents();
        games->reports.clear();

        engine::Random::InitState(20260523);
        int commits = 0;
        PlayerPrefs::SetCommitObserver([&] { ++commits; });
        ASSERT_TRUE(Tap(kOpen));
        // A spin that is shown keeps the tap in one commit and the drop in another, so a stop mid-spin
        // finds what it used; one that is skipped is a single action and a single commit.
        EXPECT_EQ(commits, 1);
        const std::vector<Entry> now = Inventory();
        EXPECT_EQ(std::count(now.begin(), now.end(), Entry{ItemType::Case, "1C"}), 0)
            << "the case is used at the tap";
        float waited = 1.0f / 60.0f;
        if (run.stillSpinningAt > 0) {
            Wait(run.stillSpinningAt - waited);
            EXPECT_EQ(CurrentPanelName(), "OpenCasePanel") << "the slide ended early";
            EXPECT_TRUE(Controller()->IsSpinning());
            waited = run.stillSpinningAt;
        }
        if (run.doneBy > waited) Wait(run.doneBy - waited);
        PlayerPrefs::SetCommitObserver(nullptr);
        EXPECT_EQ(commits, run.pace == OpeningPace::Skip ? 1 : 2);
        EXPECT_EQ(CurrentPanelName(), "InventoryPanel");
        EXPECT_TRUE(Shown("Canvas/InspectWeapon"));

        Outcome o;
        o.drop = Inventory().back();
        o.drawn = Controller()->lastDuration();
        o.count = Storage::CountOfOpenCases() - count;
        o.points = Storage::Points() - points;
        o.earned = PlayerPrefs::GetFloat("TotalEarned") - earned;
        o.dailyCases = PlayerPrefs::GetInt(daily) - dailyCases;
        o.cases = PlayerPrefs::GetInt("VARUD__cases") - cases;
        std::vector<std::string> names = EventNames();
        o.events = names.size();
        EXPECT_NE(std::find(names.begin(), names.end(), "OpenBox" + std::to_string(count + 1)), names.end());
        o.opened = games->ScoresOn("board-opened");
        EXPECT_EQ(o.opened, std::vector<std::int64_t>{count + 1});
        o.opened = {1}; // the count goes on from one run to the next; what matters is one report of it
        o.earnedReports = games->ScoresOn("board-earned");
        if (!o.earnedReports.empty()) {
            EXPECT_EQ(o.earnedReports.back(),
                      static_cast<std::int64_t>(PlayerPrefs::GetFloat("TotalEarned")));
        }
        o.earnedReports = {static_cast<std::int64_t>(o.earnedReports.size())};
        outcomes.push_back(o);
        CloseInspect();
    }
    ASSERT_EQ(outcomes.size(), 3u);
    EXPECT_GE(outcomes[0].drawn, 5.0f);
    EXPECT_EQ(outcomes[0].count, 1);
    EXPECT_EQ(outcomes[0].points, 10);
    EXPECT_EQ(outcomes[0].cases, 1);
    EXPECT_TRUE(outcomes[1] == outcomes[0])
        << "fast dropped " << outcomes[1].drop << ", full " << outcomes[0].drop;
    EXPECT_TRUE(outcomes[2] == outcomes[0])
        << "skip dropped " << outcomes[2].drop << ", full " << outcomes[0].drop;
}

// A slide cut short by a tap on the strip, the Skip button, Space or Enter ends at once, on the drop the full
// slide would have stopped on, and counts once.
TEST_F(OpenCasePanelTest, ASlideCutShortEndsAtOnceOnTheDropTheFullSlideGives) {
    enum class Way { None, Strip, Button, Space, Enter };
    auto open = [&](Way way) {
        int entry = Storage::AddItem(ItemType::Case, "1C");
        OpenFromHub(SimulatorType::Case, "1C", {entry});
        engine::Random::InitState(20260523);
        const int count = Storage::CountOfOpenCases();
        EXPECT_TRUE(Tap(kOpen));
        Wait(0.5f);
        EXPECT_TRUE(Controller()->IsSpinning());
        EXPECT_TRUE(Shown(kPanel + "/SkipButton"));
        switch (way) {
        case Way::None:
            Wait(11.0f);
            break;
        case Way::Strip:
            EXPECT_TRUE(Tap(kPanel + "/StripWindow/StripSkip"));
            break;
        case Way::Button:
            EXPECT_TRUE(Tap(kPanel + "/SkipButton"));
            break;
        case Way::Space:
        case Way::Enter:
            engine::KeyNavigation::KeyDown(way == Way::Space ? engine::KeyCode::Space
                                                             : engine::KeyCode::Return);
            Step();
            break;
        }
        EXPECT_FALSE(Controller()->IsSpinning());
        EXPECT_EQ(CurrentPanelName(), "InventoryPanel");
        EXPECT_FALSE(Shown(kPanel + "/SkipButton"));
        EXPECT_EQ(Storage::CountOfOpenCases(), count + 1);
        Entry drop = Inventory().back();
        CloseInspect();
        return drop;
    };
    const Entry full = open(Way::None);
    for (Way way : {Way::Strip, Way::Button, Way::Space, Way::Enter}) {
        SCOPED_TRACE(static_cast<int>(way));
        EXPECT_EQ(open(way), full);
    }
    engine::KeyNavigation::Reset();
}

} // namespace
