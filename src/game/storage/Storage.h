#pragma once
#include "engine/prefs/PlayerPrefs.h"
#include "game/storage/CustomStorage.h"
#include "game/storage/SaveBackups.h"
#include "game/storage/StorageMain.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// What start-up had to do because a stored document could not be read; the UI tells the player.
enum class StorageLoadProblem {
    None,                // both documents read (or a first launch)
    RestoredFromBackup,  // a broken document was kept aside and the copy from the last good start-up restored
    CustomisationsReset, // the customisation document was broken with no readable copy; the inventory is
                         // intact
    StartedNew,          // the main document (or the whole store file) was unreadable with no readable copy;
                         // a new save was started
};

// What the last start-up did about a save it could not read, for the first screen to tell the player.
struct StorageRecovery {
    StorageLoadProblem problem = StorageLoadProblem::None;
    // The store keys the unreadable documents (and the customisations of a lost inventory) are kept under.
    std::vector<std::string> keptKeys;
    // Where a store file that could not be opened at all was moved; empty when there was none.
    std::filesystem::path keptFile;
    // When the save came back from a rolling backup: when that backup was made ("2026-12-23T10:00:00").
    std::string restoredMade;
};

// The player's persistent state: balance, inventory, customisations, rank points and opened-case count.
// Balance, inventory and customisations are two JSON documents in engine::PlayerPrefs, rewritten and
// flushed after every change; points and the count are integer preferences.
class Storage {
  public:
    static constexpr const char* kStorageKey = "Storage";
    static constexpr const char* kAdditionalStorageKey = "AdditionalStorage";
    static constexpr const char* kPointsKey = "Points";
    static constexpr const char* kCountKey = "Count";
    // Copies of the documents as loaded by the last good start-up.
    static constexpr const char* kStorageBackupKey = "Storage.backup";
    static constexpr const char* kAdditionalStorageBackupKey = "AdditionalStorage.backup";

    // Start-up: loads the save from the preference store, or creates a new one. A document that cannot be
    // read (or is stored as another kind) is kept under a key of its own and its newest good copy restored
    // (the newest rolling backup that reads, else the copy of the last good start-up); entries that repeat a
    // storage id get fresh ones.
    static void Init();
    // Replaces the state with a new save: 2000 coins and one unopened gift with storage id 0.
    static void InitializeNewStorage();

    static float Coins();
    static int Points();
    static int CountOfOpenCases();
    // The live records. Inventory entries change only through the operations below.
    static const StorageMain& GetStorage();
    static CustomStorage& GetCustomStorage();
    static StorageLoadProblem LoadProblem();
    static const StorageRecovery& Recovery();

    // Appends an entry with the next storage id (the largest in use + 1, 0 when empty) and saves;
    // returns the new entry's storage id.
    static int AddItem(ItemType itemType, std::string_view id);
    // Removes the entry and its customisation and saves; an id that no entry has changes nothing.
    static void RemoveItem(int storageId);
    // Removes several entries with a single save at the end.
    static void RemoveItems(const std::vector<int>& storageIds);
    // The customisation record of the entry, made (and saved) when there is none. The reference stays
    // valid until the next customisation record is added or removed.
    static CustomData& AddCustom(int storageId);
    // Any finite amount, negative too (logged when the balance ends below 0); one that is not a number or
    // would take the balance out of the range of numbers is refused with a log line.
    static void AddMoney(float amount);
    // Never leaves a negative balance; a negative or non-finite amount is refused with a log line, so a
    // charge never pays the player.
    static void RemoveMoney(float amount);
    // These two write their preference without flushing; the next Save takes them to disk.
    static void AddPoints(int count);
    static void AddCountCases(int count);
    // Writes both documents and flushes the preference store (deferred while a Batch is alive); a save that
    // reached the disk becomes the newest rolling backup.
    static void Save();
    // Moves on with every load and every save asked for (each change above saves): while it stands still,
    // the inventory, the customisations and the balance are as they were.
    static std::uint64_t Revision();
    // Moves on with every load and every new save: between two, entries are only appended and removed.
    static std::uint64_t Loads();

    // The rolling backups of the save, newest first.
    static std::vector<SaveBackups::Info> Backups();
    // Puts a backup in place of the current save, which becomes the newest backup first: the whole save
    // (every preference, the history) of a backup this version wrote, the inventory, customisations and
    // counters of an older one. The caller runs the other start-up hooks again. False with the reason
    // (logged) when the file does not check; nothing changes then.
    static bool RestoreBackup(const std::filesystem::path& file, std::string& error);

    // While a Batch is alive every Save is held back, the preference store's own Saves too (a mission's
    // stars, a counter); the last Batch to end saves once. Lets a sale of many entries, its payment, its
    // history row and whatever it completed reach the store in one commit.
    class Batch {
      public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        engine::PlayerPrefs::Hold hold_;
    };

    // The documents exactly as Save writes them.
    static std::string StorageJson(const StorageMain& storage);
    // The live inventory document as the parts Save hands the store; joined, they are StorageJson's text.
    static engine::TextParts StorageParts();
    static std::string CustomStorageJson(const CustomStorage& customStorage);

  private:
    static bool RemoveEntry(int storageId);
    static void WriteNow();
};
