/*
 * Calls the start-up hooks one after another, DataBaseHandler's first and
 * PendingOpening::ResumeAtStartup last, so each Init has returned by the time the resume runs.
 */
#include "game/Startup.h"

#include "game/common/LanguageContoller.h"
#include "game/common/Locale.h"
#include "game/common/Settings.h"
#include "game/data/DataBaseHandler.h"
#include "game/opening/PendingOpening.h"
#include "game/progression/BattlePassCore.h"
#include "game/storage/Storage.h"

namespace game {

void RunStartupHooks() {
    DataBaseHandler::Init();
    Storage::Init();
    Settings::Init();
    Locale::Init();
    LanguageContoller::Init();
    BattlePassCore::Init();
    PendingOpening::ResumeAtStartup();
}

} // namespace game
