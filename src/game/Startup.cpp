/*
 * Calls seven static start-up hooks one after another, each returning before the next begins, so
 * PendingOpening::ResumeAtStartup runs once the six Init calls are done.
 */
#include "game/Startup.h"

#include "game/data/DataBaseHandler.h"
#include "game/opening/PendingOpening.h"
#include "game/progression/BattlePassCore.h"
#include "game/storage/Storage.h"
#include "game/ui/LanguageContoller.h"
#include "game/ui/Locale.h"
#include "game/ui/Settings.h"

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
