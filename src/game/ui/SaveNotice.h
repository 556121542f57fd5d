#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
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

// The plan for the last start-up's recovery and whether the store can write to the data folder (and, when
// not, whether that is because another program holds the store).
SaveNoticePlan PlanSaveNotice(const StorageRecovery& recovery, bool storeWritable,
                              const std::filesystem::path& dataFolder, bool storeInUse = false);

// Shows its strip while saves are refused (a full disk, a folder gone read-only) and hides it once one
// reaches the disk again; closed by the player, it stays closed until saves fail again after working.
class SaveFailingNotice : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> _strip;

  protected:
    void Update() override;

  private:
    bool shown_ = false;
};
