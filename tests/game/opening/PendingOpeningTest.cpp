/*
 * Tests the record that protects an opening between the tap and the end of the spin. The tap uses
 * up the fragments and writes the coming drop under PendingOpening::kKey; the end of the spin, or
 * the next start if the game closed first, hands the drop over and clears the key. The first tests
 * check the JSON form alone, and the fixture tests run the real screen. The last one stops a child
 * process after each save in turn to show that no stopping point loses or doubles anything.
 */
#include "game/opening/PendingOpening.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/opening/CaseOpenController.h"
#include "support/InventoryFixture.h"

#include <sys/wait.h>
#include <unistd.h>

namespace {

using engine::PlayerPrefs;

TEST(PendingOpeningRecordTest, ARecordReadsBackAndADamagedOneIsRefused) {
    PendingOpening::Drop drop{ItemType::Fragment, "799", -1, true, 12.5f};
    EXPECT_EQ(PendingOpening::FromJson(PendingOpening::ToJson(drop)), drop);
    struct Case {
        const char* text;
        bool readable;
    };
    // A readable record needs an itemType that is a number in the known range and an itemId, which
    // may be empty. giftIndex can be left out. Text that is not a JSON object is refused without
    // throwing.
    const Case cases[] = {
        {R"({"itemType":0,"itemId":"101"})", true},
        {R"({"itemType":3,"itemId":"","giftIndex":2})", true},
        {R"({"itemType":9,"itemId":"101"})", false},
        {R"({"itemType":-1,"itemId":"101"})", false},
        {R"({"itemType":"0","itemId":"101"})", false},
        {R"({"itemType":0})", false},
        {R"([1,2])", false},
        {"not json", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PendingOpening::FromJson(c.text).has_value(), c.readable) << c.text;
    // A negative total is raised to 0 and the rest of the record is kept, so the player still gets
    // the drop.
    EXPECT_EQ(PendingOpening::FromJson(R"({"itemType":0,"itemId":"1","earned":-5})")->earned, 0)
        << "a damaged total cannot take coins from the earned count";
}

TEST(PendingOpeningRecordTest, ABulkRecordReadsBackWholeOrNotAtAll) {
    std::vector<PendingOpening::Drop> drops = {{ItemType::Weapon, "5", -1, false, 6.66f, "case:1C", 6.66f},
                                               {ItemType::Weapon, "40", -1, true, 300, "case:1C", 300}};
    EXPECT_EQ(PendingOpening::FromJsonList(PendingOpening::ToJson(drops)), drops);
    // A record written for one drop reads as a list of one.
    EXPECT_EQ(PendingOpening::FromJsonList(PendingOpening::ToJson(drops[0])), std::vector{drops[0]});
    // One bad entry refuses the whole list: the second text starts with a valid drop but is still
    // turned down. An empty list and a "drops" that is not an array are refused as well.
    for (const char* damaged :
         {R"({"drops":[]})", R"({"drops":[{"itemType":0,"itemId":"5"},{"itemType":9}]})",
          R"({"drops":{"itemType":0}})"})
        EXPECT_FALSE(PendingOpening::FromJsonList(damaged)) << damaged;
}

// The real opening screen on a save of ten fragments and nothing else.
class PendingOpeningTest : public InventoryFixture {
  protected:
    // The id as text, the form in which stored entries and the opening screen use it.
    static constexpr const char* kFragment = "799";

    void GiveTenFragments() {
        std::vector<StorageItem> entries(10, Fragment(799));
        UseSave(entries);
    }
    ::testing::AssertionResult StartOpening() {
        // Takes each stored entry without looking at its type, so this is right only on a save
        // that holds nothing but the ten fragments.
        std::vector<int> ten;
        for (const StorageItem& e : Storage::GetStorage().storageItems)
            ten.push_back(e.storageId);
        Hub()->OpenCasePanel(SimulatorType::Fragment, kFragment, ten);
        Step();
        return Tap("Canvas/OpenCasePanel/OpenCaseButton");
    }
    // Leaves the drop a start showed, as the player does.
    void DismissDrop() {
        // The panel is open only if a drop was just shown, which depends on where the opening
        // stopped, so its absence is not an error.
        if (Shown("Canvas/InspectWeapon")) {
            EXPECT_TRUE(Tap("Canvas/InspectWeapon/BackButton"));
        }
    }
    int Fragments() const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const StorageItem& e : Storage::GetStorage().storageItems)
            n += e.itemType == ItemType::Fragment && e.itemId == kFragment;
        return n;
    }
    int Others() const { return static_cast<int>(Storage::GetStorage().storageItems.size()) - Fragments(); }
};

TEST_F(PendingOpeningTest, TheTapSavesTheDropToComeAndTheSpinsEndHandsItOver) {
    GiveTenFragments();
    ASSERT_TRUE(StartOpening());
    // Read straight after the tap, before time moves on, so the value can only come from the tap.
    std::optional<PendingOpening::Drop> recorded =
        PendingOpening::FromJson(PlayerPrefs::GetString(PendingOpening::kKey));
    ASSERT_TRUE(recorded) << "the tap records what the spin will stop on";
    EXPECT_EQ(Fragments(), 0);
    // Long enough for the spin to end and its drop to be stored.
    Wait(11);
    EXPECT_FALSE(PlayerPrefs::HasKey(PendingOpening::kKey)) << "the drop's save clears the record";
    ASSERT_EQ(Storage::GetStorage().storageItems.size(), 1u);
    EXPECT_EQ(Storage::GetStorage().storageItems[0].itemId, recorded->itemId)
        << "the spin stops on the drop the tap recorded";
}

TEST_F(PendingOpeningTest, AGameClosedMidSpinGivesTheDropAtTheNextStartAndShowsIt) {
    GiveTenFragments();
    ASSERT_TRUE(StartOpening());
    std::string drop = PendingOpening::FromJson(PlayerPrefs::GetString(PendingOpening::kKey))->itemId;
    // Still inside the spin: the drop is recorded but not yet in the inventory, so the next start
    // has only the record to work from.
    Wait(2);
    Relaunch();
    ASSERT_EQ(Storage::GetStorage().storageItems.size(), 1u);
    EXPECT_EQ(Storage::GetStorage().storageItems[0].itemId, drop);
    EXPECT_FALSE(PlayerPrefs::HasKey(PendingOpening::kKey));
    EXPECT_TRUE(Shown("Canvas/InspectWeapon")) << "the drop is shown as a finished spin shows it";
    // A second start finds no record, so it must neither add the drop again nor show it.
    Relaunch();
    EXPECT_EQ(Storage::GetStorage().storageItems.size(), 1u) << "a drop is handed over once";
    EXPECT_FALSE(Shown("Canvas/InspectWeapon"));
}

TEST_F(PendingOpeningTest, ADamagedRecordIsDroppedWithALogLine) {
    GiveTenFragments();
    // The type is out of range and the id is missing. The start has to discard the record, or it
    // would meet the same one each time.
    PlayerPrefs::SetString(PendingOpening::kKey, "{\"itemType\": 42}");
    PlayerPrefs::Save();
    Relaunch();
    EXPECT_TRUE(Logged("The unfinished opening in the save cannot be read"));
    EXPECT_EQ(Fragments(), 10) << "nothing the player owns is touched";
    EXPECT_FALSE(PlayerPrefs::HasKey(PendingOpening::kKey));
}

TEST_F(PendingOpeningTest, ARecordOfMoreDropsThanOneOpeningMakesHandsOverOnlyWhatATapCanUse) {
    std::vector<PendingOpening::Drop> drops(
        10000, PendingOpening::Drop{ItemType::Weapon, "5", -1, false, 1, "case:1C", 1});
    PlayerPrefs::SetString(PendingOpening::kKey, PendingOpening::ToJson(drops));
    PlayerPrefs::Save();
    const std::size_t before = Storage::GetStorage().storageItems.size();
    Relaunch();
    EXPECT_TRUE(Logged("holds 10000 drops, more than one opening makes"));
    // The surplus is cut off, not refused: kMaxOpenCount drops are handed over and the record is
    // cleared.
    EXPECT_EQ(Storage::GetStorage().storageItems.size(), before + CaseOpenController::kMaxOpenCount);
    EXPECT_FALSE(PlayerPrefs::HasKey(PendingOpening::kKey));
}

// A second process opens ten fragments and stops dead right after its k-th save, for every k until the
// opening is through. Whatever k, the next start finds the ten fragments or the result, never neither
// and never both.
TEST_F(PendingOpeningTest, AKillAtEverySavePointLeavesTheFragmentsOrTheResult) {
    GiveTenFragments();
    // The child opens the store file itself, so the ten fragments must be on disk before the first
    // fork.
    ASSERT_TRUE(PlayerPrefs::Save());
    bool finished = false;
    for (int k = 0; k < 20 && !finished; ++k) {
        SCOPED_TRACE("stopped after save " + std::to_string(k));
        // The child exits with 0 both when it is stopped and when it gets to the end, so a byte
        // through this pipe is what tells the two apart.
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        // Each process gets a connection of its own to the store file.
        PlayerPrefs::Close();
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(report[0]);
            if (!PlayerPrefs::Open(dataDir())) _exit(4);
            int commits = 0;
            // Runs after each save. _exit ends the process at once, with no destructors or later
            // saves, much as a kill would.
            PlayerPrefs::SetCommitObserver([&] {
                if (++commits >= k) _exit(0);
            });
            // Stopping before any save needs its own exit, because the observer first runs when
            // one save is already done.
            if (k == 0) _exit(0);
            if (!StartOpening()) _exit(5);
            Wait(11);
            char done = 1;
            if (write(report[1], &done, 1) != 1) _exit(3);
            _exit(0);
        }
        // The parent has to close its copy of the writing end. Otherwise read would wait forever
        // after a child that died without writing, since the pipe would never report its end.
        close(report[1]);
        char done = 0;
        finished = read(report[0], &done, 1) == 1;
        close(report[0]);
        int status = 0;
        waitpid(child, &status, 0);
        // Codes 3, 4 and 5 mean that the child failed in its own steps, so its save would prove
        // nothing.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

        Relaunch();
        int fragments = Fragments(), others = Others();
        // Also checked for the run that got to the end, since the loop condition is tested only
        // afterwards.
        EXPECT_TRUE((fragments == 10 && others == 0) || (fragments == 0 && others == 1))
            << fragments << " fragments and " << others << " other entries";
        EXPECT_FALSE(PlayerPrefs::HasKey(PendingOpening::kKey)) << "the start completes what was pending";
        // Back to the ten fragments for the next stop.
        DismissDrop();
        GiveTenFragments();
        ASSERT_TRUE(PlayerPrefs::Save());
    }
    EXPECT_TRUE(finished) << "the opening ends within twenty saves";
}

} // namespace
