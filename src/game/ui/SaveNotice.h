#pragma once
#include "game/storage/Storage.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// One text of the first screen's save notice: a locale key and its placeholders' values.
struct SaveNoticeText {
    std::string key;
    std::vector<std::string> args;
    bool operator==(const SaveNoticeText&) const = default;
};

// What the first screen tells the player about their save: that this run's progress stays in memory, and
// what start-up did about a save it could not read with where the old data was kept. Empty parts show
// nothing.
struct SaveNoticePlan {
    std::optional<SaveNoticeText> notKept;  // the data folder cannot be written
    std::optional<SaveNoticeText> recovery; // a save restored from its copy, reset or started anew
    std::optional<SaveNoticeText> keptAs;   // where the unreadable data is kept
};

// The plan for the last start-up's recovery and whether the store can write to the data folder.
SaveNoticePlan PlanSaveNotice(const StorageRecovery& recovery, bool storeWritable,
                              const std::filesystem::path& dataFolder);
