#include "app/Boot.h"

#include "engine/audio/Mixer.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/Startup.h"
#include "game/common/NumberFormat.h"
#include "platform/SystemLanguage.h"
#include "platform/analytics/FileRemoteConfig.h"
#include "platform/notify/LocalNotifications.h"

#include <filesystem>

namespace app {

bool Boot(const Options& options, const std::string& executable, std::string& error) {
    namespace fs = std::filesystem;
    engine::Application::LocateAssets(executable);
    fs::path data = options.dataDir.empty() ? fs::path(DefaultDataDir()) : fs::path(options.dataDir);
    std::error_code ec;
    fs::create_directories(data, ec);
    if (ec) {
        error = "cannot create the data folder " + data.string() + ": " + ec.message();
        return false;
    }
    engine::Application::persistentDataPath = data;
    engine::Debug::OpenLogFile(data / "ironvale.log");
    if (options.headless || options.offscreen) engine::Debug::SetQuiet(true);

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
    if (options.headless || options.offscreen)
        engine::audio::Mixer::Current().OpenNull(
            [] { return static_cast<double>(engine::Time::unscaledTime); });

    if (!engine::PlayerPrefs::Open(data))
        engine::Debug::LogError(
            "The save folder cannot hold a store; progress will not be kept this session");
    game::RunStartupHooks();
    return true;
}

void Shutdown() {
    engine::PlayerPrefs::Close();
    engine::Debug::CloseLogFile();
}

} // namespace app
