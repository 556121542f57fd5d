#include "app/Boot.h"

#include "engine/audio/Mixer.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/Startup.h"
#include "game/common/NumberFormat.h"
#include "game/data/DataBaseHandler.h"
#include "platform/SystemLanguage.h"
#include "platform/analytics/FileRemoteConfig.h"
#include "platform/folder/DataFolders.h"
#include "platform/folder/InstanceLock.h"
#include "platform/notify/LocalNotifications.h"

#include <filesystem>
#include <fstream>

#ifndef IV_BUILT_ASSETS_DIR
#define IV_BUILT_ASSETS_DIR ""
#endif
#ifndef IV_BUILT_BAKED_DIR
#define IV_BUILT_BAKED_DIR ""
#endif
#ifndef IV_INSTALLED_DATA_DIR
#define IV_INSTALLED_DATA_DIR "../share/ironvale"
#endif

namespace app {
namespace {

// Held from start-up to the clean exit; the operating system lets go of it if the game dies.
platform::InstanceLock& FolderLock() {
    static platform::InstanceLock lock;
    return lock;
}

// A second game on one folder would load the same save and overwrite the first one's progress, so only one
// may use it; a folder that cannot hold the lock file cannot hold a save either, and is let through.
bool LockDataFolder(const std::filesystem::path& data, std::string& error) {
    platform::InstanceLock& lock = FolderLock();
    switch (lock.Acquire(data / kLockFileName)) {
    case platform::InstanceLock::Result::Held:
        if (!lock.reason().empty()) engine::Debug::LogWarning(lock.reason());
        return true;
    case platform::InstanceLock::Result::Unavailable:
        engine::Debug::LogWarning("The data folder cannot be locked against a second game (" + lock.reason() +
                                  ")");
        return true;
    case platform::InstanceLock::Result::TakenByAnother:
        break;
    }
#ifdef __EMSCRIPTEN__
    error = "the game is already open in another tab or window of this browser; play it there, or close it "
            "and reload this page";
    return false;
#endif
    error = "another Ironvale game" +
            (lock.holder() > 0 ? " (process " + std::to_string(lock.holder()) + ")" : std::string()) +
            " is already running on the data folder " + data.string() +
            "; close it first, or give this one another folder with --data-dir";
    return false;
}

bool HasCatalogue() {
    const Catalogue& c = DataBaseHandler::All();
    return !c.weapons.weapons.empty() && !c.cases.cases.empty();
}

// A game on the default save folder logs where the system keeps such state ($XDG_STATE_HOME), so the log
// is not backed up or synced with the save; one given --data-dir keeps everything in that folder.
std::filesystem::path LogFile(const Options& options, const std::filesystem::path& data) {
    if (!options.dataDir.empty()) return data / "ironvale.log";
    const std::filesystem::path state = platform::DefaultStateFolder();
    std::error_code ec;
    std::filesystem::create_directories(state, ec);
    return (ec ? data : state) / "ironvale.log";
}

std::string CatalogueMissing() {
    return std::string("the game's catalogue was not found (no assets/Database beside the game, in ") +
           IV_INSTALLED_DATA_DIR +
           " or in the source tree); reinstall the game or start the one in its build folder";
}

} // namespace

bool Boot(const Options& options, const std::string& executable, std::string& error) {
    namespace fs = std::filesystem;
    engine::Application::LocateAssets(engine::Application::ExecutablePath(executable), IV_INSTALLED_DATA_DIR,
                                      IV_BUILT_ASSETS_DIR, IV_BUILT_BAKED_DIR);
    // Without its catalogue the game would start as an empty shell and could only lose the player's items.
    if (engine::Application::assetsPath.empty()) {
        error = CatalogueMissing();
        return false;
    }
    // The catalogue check reads only assets: it takes no lock and leaves the save alone.
    if (options.checkCatalogue) return true;

    fs::path data = options.dataDir.empty() ? fs::path(DefaultDataDir()) : fs::path(options.dataDir);
    std::error_code ec;
    fs::create_directories(data, ec);
    // A folder that cannot be made is played on memory alone; the first screen says progress is not kept.
    if (ec)
        engine::Debug::LogError("Cannot create the data folder " + data.string() + ": " + ec.message() +
                                "; progress will not be kept this session");
    engine::Application::persistentDataPath = data;
    const fs::path log = LogFile(options, data);
    if (!LockDataFolder(data, error)) {
        // One line appended to the running game's log, which stays its own to rotate; the caller prints the
        // reason on standard error.
        if (!std::filesystem::is_symlink(log))
            std::ofstream(log, std::ios::app) << "error: Refused to start: " << error << '\n';
        return false;
    }
    engine::Debug::OpenLogFile(log);
    if (options.headless || options.offscreen) engine::Debug::SetQuiet(true);
    engine::Debug::Log("Assets from " + engine::Application::assetsPath.string() + ", baked files from " +
                       engine::Application::bakedPath.string() + "; saves in " + data.string());

    // Numbers are written with the decimal separator of the player's locale, or of --locale.
    NumberFormat::UseLocale(options.locale);
    // Notification texts follow the system language, which --locale also sets.
    platform::UseDeviceLocale(options.locale);
    if (!options.remoteConfig.empty()) platform::FileRemoteConfig::UseFile(options.remoteConfig);
    // Only the game in a window reaches the desktop's notifications; headless runs log them.
    if (!options.headless && !options.offscreen)
        platform::Notifications::Use(std::make_shared<platform::LocalNotifications>(
            std::filesystem::path{}, &platform::LocalNotifications::DesktopDelivery));
    if (options.seed) engine::Random::InitState(*options.seed);
    if (!options.clock.empty()) {
        engine::Clock::TimePoint at;
        if (!engine::Clock::ParseIso(options.clock, at)) {
            error = "--clock takes a date such as 2026-12-23T10:00:00, not \"" + options.clock + "\"";
            return false;
        }
        engine::Clock::Pin(at);
    } else if (options.headless || options.offscreen) {
        engine::Clock::Pin(engine::Clock::Now()); // the driver's wall clock moves with its virtual frames
    }
    // With no window, sound keeps the game's virtual time too, so what a script hears does not depend on
    // how fast the machine runs it.
    if (!options.audioOut.empty()) {
        if (!engine::audio::Mixer::Current().OpenRecorder(
                options.audioOut, [] { return static_cast<double>(engine::Time::unscaledTime); }, error))
            return false;
    } else if (options.headless || options.offscreen) {
        engine::audio::Mixer::Current().OpenNull(
            [] { return static_cast<double>(engine::Time::unscaledTime); });
    }

    if (!engine::PlayerPrefs::Open(data))
        engine::Debug::LogError(
            "The save folder cannot hold a store; progress will not be kept this session");
    game::RunStartupHooks();
    if (!HasCatalogue()) {
        error = "the catalogue in " + engine::Application::assetsPath.string() +
                " cannot be read or holds no weapons or cases (the log says why)";
        return false;
    }
    return true;
}

void Shutdown() {
    engine::audio::Mixer::Current().FinishRecording();
    engine::PlayerPrefs::Close();
    engine::Debug::CloseLogFile();
    // Released last, so a game started next never finds the store half closed.
    FolderLock().Release();
}

} // namespace app
