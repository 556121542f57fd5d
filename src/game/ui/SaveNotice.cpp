/*
 * Turns the outcome of loading the save into locale keys with arguments, and shows or hides a
 * strip while saving fails. PlanSaveNotice only builds data: its write warning and its recovery
 * texts are decided independently, so both can be present. SaveFailingNotice polls the preferences
 * each update and acts only when the state changes.
 */
#include "game/ui/SaveNotice.h"

#include "engine/prefs/PlayerPrefs.h"

namespace {

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names)
        out += (out.empty() ? "" : ", ") + name;
    return out;
}

} // namespace

SaveNoticePlan PlanSaveNotice(const StorageRecovery& recovery, bool storeWritable,
                              const std::filesystem::path& dataFolder, bool storeInUse) {
    SaveNoticePlan plan;
    if (!storeWritable)
        plan.notKept =
            SaveNoticeText{storeInUse ? "save_notice.in_use" : "save_notice.not_kept", {dataFolder.string()}};
    const bool fileMoved = !recovery.keptFile.empty();
    switch (recovery.problem) {
    case StorageLoadProblem::None:
        break;
    // The text needs 16 characters, since the time is 5 characters from offset 11:
    // "2026-12-23T10:00:05" gives "2026-12-23 10:00".
    case StorageLoadProblem::RestoredFromBackup:
        // A rolling backup says when it was made; the start-up copy is the one of the last start.
        if (recovery.restoredMade.size() >= 16)
            plan.recovery = SaveNoticeText{
                "save_notice.restored_backup",
                {recovery.restoredMade.substr(0, 10) + " " + recovery.restoredMade.substr(11, 5)}};
        else
            plan.recovery = SaveNoticeText{"save_notice.restored", {}};
        break;
    case StorageLoadProblem::CustomisationsReset:
        plan.recovery = SaveNoticeText{"save_notice.customisations_reset", {}};
        break;
    case StorageLoadProblem::StartedNew:
        plan.recovery =
            SaveNoticeText{fileMoved ? "save_notice.started_new_file" : "save_notice.started_new", {}};
        break;
    }
    // Where the old data was kept is told only beside a recovery text; a kept file takes
    // precedence over kept keys.
    if (!plan.recovery) return plan;
    // The player is told the name to look for; the folder is the save folder docs/saves.md names.
    if (fileMoved)
        plan.keptAs = SaveNoticeText{"save_notice.kept_file", {recovery.keptFile.filename().string()}};
    else if (!recovery.keptKeys.empty())
        plan.keptAs = SaveNoticeText{"save_notice.kept_key", {Joined(recovery.keptKeys)}};
    return plan;
}

void SaveFailingNotice::Update() {
    const bool failing = engine::PlayerPrefs::IsOpen() && engine::PlayerPrefs::SaveFailing();
    // Acting on changes alone lets a strip the player closed stay closed: the next SetActive(true)
    // needs a successful state in between.
    if (failing == shown_) return;
    shown_ = failing;
    if (_strip) _strip->SetActive(failing);
}
