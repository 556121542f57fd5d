#include "support/ProgressionFixture.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/storage/DropHistory.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using engine::PlayerPrefs;

namespace {

namespace fs = std::filesystem;

class MissionSaleKillTest : public ProgressionFixture {
  protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        Mission sell;
        sell.id = 1;
        sell.missionType = MissionType::Sell;
        sell.quantity = 1;
        sell.reward = 4;
        ProgressionContent content;
        content.missions.missions = {sell};
        BattlePassCore::Use(std::move(content));
    }
    // A single sale as the inventory makes it: the payment and its history row, the counters and the removal,
    // then the hub opening the inventory again, which pays the stars of the mission the sale completed.
    static void Sell(int storageId) {
        Storage::Batch batch;
        DropHistory::Row row = DropHistory::Begin(DropHistory::Source::kSell);
        row.result = DropHistory::EntryText(storageId);
        Storage::AddMoney(100);
        DropHistory::Record(row);
        {
            Storage::Batch removal;
            PlayerPrefs::SetInt(BattlePassCore::DailySellTag(),
                                PlayerPrefs::GetInt(BattlePassCore::DailySellTag()) + 1);
            PlayerPrefs::SetInt(BattlePassCore::SellTag(),
                                PlayerPrefs::GetInt(BattlePassCore::SellTag()) + 1);
            Storage::RemoveItem(storageId);
        }
        BattlePassCore::CheckStarsDailyMissions();
    }
    static bool Holds(int storageId) {
        for (const StorageItem& e : Storage::GetStorage().storageItems)
            if (e.storageId == storageId) return true;
        return false;
    }
};

// The sale and the stars of the mission it completes reach the store in one commit: a kill at any commit of
// the flow leaves the whole sale (paid, removed, recorded, counted, its stars paid) or none of it.
TEST_F(MissionSaleKillTest, AKillAtAnyCommitOfASaleThatCompletesAMissionLeavesAllOfItOrNone) {
    const int id = Storage::AddItem(ItemType::Weapon, "1");
    Storage::Save();
    ASSERT_TRUE(PlayerPrefs::Save());
    const float coins = Storage::Coins();
    PlayerPrefs::Close();
    const fs::path before = dir_ / "before.sqlite";
    fs::copy_file(dir_ / "prefs.sqlite", before);

    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE("killed at commit " + std::to_string(k));
        fs::copy_file(before, dir_ / "prefs.sqlite", fs::copy_options::overwrite_existing);
        fs::remove_all(dir_ / "backups");
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            PlayerPrefs::Open(dir_);
            Storage::Init();
            int commits = 0;
            PlayerPrefs::SetCommitObserver([&] {
                if (++commits == k) raise(SIGKILL);
            });
            Sell(id);
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);

        PlayerPrefs::Open(dir_);
        Storage::Init();
        const bool sold = !Holds(id);
        EXPECT_EQ(Storage::Coins(), sold ? coins + 100 : coins);
        EXPECT_EQ(DropHistory::Count(), sold ? 1 : 0);
        EXPECT_EQ(PlayerPrefs::GetInt(BattlePassCore::SellTag()), sold ? 1 : 0);
        EXPECT_EQ(BattlePassCore::CountOfStars(), sold ? 4 : 0) << "the stars went with the sale";
        if (k == 1) {
            EXPECT_TRUE(WIFSIGNALED(status)) << "the sale commits at least once";
        } else {
            EXPECT_TRUE(WIFEXITED(status)) << "the whole sale is one commit";
        }
        PlayerPrefs::Close();
    }
    PlayerPrefs::Open(dir_);
}

} // namespace
