/*
 * Keeps channels, granted permissions and scheduled notifications in one in-memory state backed by
 * a JSON file, and hands due notifications to a pluggable delivery. Public calls reach the state
 * through Loaded(), which reads the file on first use and again when its path changes. Calls that
 * change the state finish with Write(), which saves all of it. Something outside has to call
 * DeliverDue with the current time, as nothing here runs a timer. With no data folder the same
 * calls work in memory only.
 */
#include "platform/notify/LocalNotifications.h"

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/SafeFile.h"
#include "engine/core/Time.h"
#include "platform/links/LinkOpener.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {
namespace {
using Json = nlohmann::ordered_json;

// Members of the wrong kind read as absent: a hand-edited file never stops the game.
std::string Text(const Json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}
// Only a JSON integer counts: 3.5 or "3" gives the fallback, just as a missing key does.
long long Whole(const Json& object, const char* key, long long fallback) {
    auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<long long>() : fallback;
}
const Json& ListIn(const Json& object, const char* key) {
    // Static because the result is a reference: the empty list has to outlive the call while the
    // caller loops over it.
    static const Json kNone = Json::array();
    auto it = object.find(key);
    return it != object.end() && it->is_array() ? *it : kNone;
}

// Write stores this text and Loaded reads it back with ParseIso, dropping entries that do not
// parse, so the two formats must stay in step.
std::string FormatTime(Notifications::TimePoint at) {
    return engine::Clock::FormatIso(at);
}

// Looks for an executable file in each PATH directory in turn, without running it. Empty PATH
// entries are skipped, so the current directory is not searched on their account.
bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::stringstream dirs(path);
    for (std::string dir; std::getline(dirs, dir, ':');) {
        if (dir.empty()) continue;
        std::string candidate = dir + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0) return true;
    }
    return false;
}
} // namespace

// Reads nothing yet; the file is first touched by the call that first needs the state.
LocalNotifications::LocalNotifications(std::filesystem::path folder, Delivery delivery)
    : folder_(std::move(folder)), delivery_(std::move(delivery)) {}

// Worked out on every call, because the application's data folder can change while folder_ is
// empty. An empty result means there is nowhere to save, and both Loaded and Write then leave the
// disk alone.
std::filesystem::path LocalNotifications::file() const {
    const std::filesystem::path& folder = folder_.empty() ? engine::Application::persistentDataPath : folder_;
    return folder.empty() ? std::filesystem::path{} : folder / kFileName;
}

// Returns the live state, not a copy; callers change it in place and then call Write. When file()
// names another path than last time, the state is reset and read from there, so nothing carries
// over between folders.
LocalNotifications::State& LocalNotifications::Loaded() {
    std::filesystem::path target = file();
    if (loaded_ && target == loadedFrom_) return state_;
    // Set before reading, so a file that is missing or unreadable is tried, and warned about, once
    // rather than on every call.
    loaded_ = true;
    loadedFrom_ = target;
    state_ = {};
    if (target.empty()) return state_;
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is gone counts as present and
    // ends in the warning below instead of passing for a first run.
    if (!std::filesystem::exists(std::filesystem::symlink_status(target, ec))) return state_; // none yet
    std::string text, unreadable;
    // A few hundred notifications are a few kilobytes; the file is never allowed to take the game down.
    if (!engine::ReadFileCapped(target, std::size_t{4} << 20, text, unreadable)) {
        engine::Debug::LogWarning("Notifications: " + target.string() + " cannot be read (" + unreadable +
                                  "); starting with no scheduled notification");
        return state_;
    }
    // Both failures end in the check below: text nested deeper than 16 is never parsed and leaves
    // a null value, and a syntax error gives a discarded value because exceptions are turned off.
    // The file Write produces nests only three deep: object, list, entry.
    Json j = engine::JsonNestingAtMost(text, 16) ? Json::parse(text, nullptr, false) : Json();
    if (j.is_discarded() || !j.is_object()) {
        engine::Debug::LogWarning("Notifications: " + target.string() +
                                  " cannot be read; starting with no scheduled notification");
        return state_;
    }
    for (const Json& c : ListIn(j, "channels")) {
        if (!c.is_object()) continue;
        state_.channels.push_back({Text(c, "id"), Text(c, "name"),
                                   static_cast<int>(Whole(c, "importance", 3)), Text(c, "description")});
    }
    for (const Json& p : ListIn(j, "granted"))
        if (p.is_string()) state_.granted.push_back(p.get<std::string>());
    for (const Json& n : ListIn(j, "notifications")) {
        if (!n.is_object()) continue;
        ScheduledNotification s;
        s.id = Whole(n, "id", 0);
        s.channel = Text(n, "channel");
        s.title = Text(n, "title");
        s.text = Text(n, "text");
        // contains comes first because [] on a const object requires the key to exist.
        s.delivered = n.contains("delivered") && n["delivered"].is_boolean() && n["delivered"].get<bool>();
        if (!engine::Clock::ParseIso(Text(n, "fireTime"), s.fireTime)) {
            engine::Debug::LogWarning("Notifications: a notification with an unreadable time is dropped");
            continue;
        }
        // nextId is not stored in the file; it is rebuilt as one past the highest id kept. Ids 4
        // and 9 give 10, and an empty list leaves it at 1.
        state_.nextId = std::max(state_.nextId, s.id + 1);
        state_.notifications.push_back(std::move(s));
    }
    return state_;
}

// Saves state_ as it stands, so Loaded() must have run first; otherwise an empty state would
// replace the saved one. A failed write is only logged, and the change stays in memory until the
// next successful write.
void LocalNotifications::Write() {
    std::filesystem::path target = file();
    if (target.empty()) return;
    Json j = Json::object();
    Json channels = Json::array();
    for (const auto& c : state_.channels)
        channels.push_back(
            {{"id", c.id}, {"name", c.name}, {"importance", c.importance}, {"description", c.description}});
    j["channels"] = std::move(channels);
    j["granted"] = state_.granted;
    Json list = Json::array();
    for (const auto& n : state_.notifications)
        list.push_back({{"id", n.id},
                        {"channel", n.channel},
                        {"title", n.title},
                        {"text", n.text},
                        {"fireTime", FormatTime(n.fireTime)},
                        {"delivered", n.delivered}});
    j["notifications"] = std::move(list);
    // Written aside and renamed, so a crash or a full disk mid-write leaves the previous file whole.
    std::string error;
    // The replace handler substitutes invalid UTF-8 in a title or text; the default handler would
    // throw from dump.
    if (!engine::WriteFileAtomically(target, j.dump(2, ' ', false, Json::error_handler_t::replace) + "\n",
                                     error))
        engine::Debug::LogWarning("Notifications: the notifications are not written (" + error +
                                  "); the previous file is kept");
}

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    State& s = Loaded();
    auto it = std::find_if(s.channels.begin(), s.channels.end(),
                           [&](const NotificationChannel& c) { return c.id == channel.id; });
    // A known id is updated in place, so an id registered here appears once. Registering an
    // identical channel again, as at each start, returns without touching the disk.
    if (it != s.channels.end()) {
        if (it->name == channel.name && it->importance == channel.importance &&
            it->description == channel.description)
            return;
        *it = channel;
    } else {
        s.channels.push_back(channel);
    }
    Write();
}

bool LocalNotifications::HasPermission(const std::string& permission) {
    const auto& granted = Loaded().granted;
    return std::find(granted.begin(), granted.end(), permission) != granted.end();
}

void LocalNotifications::RequestPermission(const std::string& permission) {
    // A desktop asks nobody: the request is granted and remembered.
    if (HasPermission(permission)) return;
    // Reached only when the permission is not in the list yet, so no duplicates build up.
    Loaded().granted.push_back(permission);
    engine::Debug::Log("Notifications: permission " + permission + " granted");
    Write();
}

// Appends the notification, trims the delivered records, then saves once. The fire time is not
// checked: one already past is simply due at the next DeliverDue.
void LocalNotifications::Send(const std::string& title, const std::string& text, TimePoint fireTime,
                              const std::string& channelId) {
    State& s = Loaded();
    auto known = std::find_if(s.channels.begin(), s.channels.end(),
                              [&](const NotificationChannel& c) { return c.id == channelId; });
    if (known == s.channels.end())
        engine::Debug::LogWarning("Notifications: channel \"" + channelId +
                                  "\" is not registered; the notification is kept anyway");
    ScheduledNotification n;
    n.id = s.nextId++;
    n.channel = channelId;
    n.title = title;
    n.text = text;
    n.fireTime = fireTime;
    s.notifications.push_back(std::move(n));
    // Delivered ones are only a record: those of last week and beyond the last few go, oldest first.
    const TimePoint forgetBefore = engine::Clock::Now() - kKeptDeliveredFor;
    // Only delivered entries are dropped; one still waiting is kept however long overdue it is.
    std::erase_if(s.notifications,
                  [&](const ScheduledNotification& x) { return x.delivered && x.fireTime < forgetBefore; });
    auto delivered = std::count_if(s.notifications.begin(), s.notifications.end(),
                                   [](const ScheduledNotification& x) { return x.delivered; });
    // The list is in sending order, so walking from the front drops the earliest sent. With 53
    // delivered, the first three met are erased and waiting ones are stepped over. The count
    // reaches the limit before the iterator can reach the end.
    for (auto it = s.notifications.begin(); delivered > static_cast<long>(kKeptDelivered);) {
        if (it->delivered) {
            it = s.notifications.erase(it);
            --delivered;
        } else {
            ++it;
        }
    }
    engine::Debug::Log("Notifications: \"" + title + "\" scheduled on " + channelId + " for " +
                       FormatTime(fireTime));
    Write();
}

void LocalNotifications::Replace(const std::string& title, const std::string& text, TimePoint fireTime,
                                 const std::string& channelId) {
    State& s = Loaded();
    // Delivered entries on the channel stay as records, and other channels are untouched. Nothing
    // is saved here: Send writes the removal and the new entry together, so the file never shows
    // the channel without its reminder.
    auto waiting = std::erase_if(s.notifications, [&](const ScheduledNotification& x) {
        return !x.delivered && x.channel == channelId;
    });
    if (waiting > 0)
        engine::Debug::Log("Notifications: " + std::to_string(waiting) + " waiting on " + channelId +
                           " replaced");
    Send(title, text, fireTime, channelId);
}

// A notification due exactly at now is included. The result counts those handed over, including
// ones that could not be shown. The loop holds references into the list, so a delivery must not
// call Send or Replace on this service.
int LocalNotifications::DeliverDue(TimePoint now) {
    State& s = Loaded();
    int count = 0;
    for (auto& n : s.notifications) {
        if (n.delivered || n.fireTime > now) continue;
        n.delivered = true; // marked first: a delivery that fails is not retried every second
        ++count;
        bool shown = delivery_ ? delivery_(n) : LogDelivery(n);
        if (!shown) engine::Debug::LogWarning("Notifications: \"" + n.title + "\" could not be shown");
    }
    // One write covers the whole batch, and a call that finds nothing due leaves the disk alone.
    if (count > 0) Write();
    return count;
}

std::vector<ScheduledNotification> LocalNotifications::List() {
    return Loaded().notifications;
}

std::vector<NotificationChannel> LocalNotifications::Channels() {
    return Loaded().channels;
}

// Always reports success, so the default delivery never sets off the warning in DeliverDue.
bool LocalNotifications::LogDelivery(const ScheduledNotification& n) {
    engine::Debug::Log("Notification on " + n.channel + ": " + n.title + " — " + n.text);
    return true;
}

bool LocalNotifications::DesktopAvailable() {
    // Worked out once per process; later changes to the environment or to PATH are not noticed.
    // Any one of the three variables is enough to count as a session.
    static const bool available = [] {
        bool session = std::getenv("DBUS_SESSION_BUS_ADDRESS") || std::getenv("WAYLAND_DISPLAY") ||
                       std::getenv("DISPLAY");
        return session && OnPath("notify-send");
    }();
    return available;
}

// Logs first in every case, so the log holds the notification whatever the desktop does with it.
bool LocalNotifications::DesktopDelivery(const ScheduledNotification& n) {
    LogDelivery(n);
#ifdef __EMSCRIPTEN__
    // A page shows the browser's notification once the player has allowed them; else the game's own only.
    EM_ASM({ Module.ivNotify(UTF8ToString($0), UTF8ToString($1)); }, n.title.c_str(), n.text.c_str());
    return true;
#endif
    // The log line above already counts as the delivery, so a missing desktop is no failure. Past
    // this point, true means only that the program was started.
    if (!DesktopAvailable()) return true;
    // Started directly with "--" before the texts, so no shell and no option parser reads them.
    return LinkOpener::Spawn({"notify-send", "--app-name=Ironvale Case Simulator", "--", n.title, n.text});
}

} // namespace platform
