/*
 * Registers two driver commands for services outside the scene: one lists the notifications held
 * locally, the other reloads the remote configuration and steps frames until the change is taken
 * up. The handlers fetch the current service on each call, but the reload command keeps a pointer
 * to the world it was registered with.
 */
#include "app/ServiceCommands.h"

#include "app/FrameStep.h"
#include "engine/core/DriverCommands.h"
#include "engine/core/Time.h"
#include "platform/analytics/RemoteConfig.h"
#include "platform/notify/LocalNotifications.h"

namespace app {
namespace {
using Args = std::vector<std::string>;
using Lines = std::vector<std::string>;

// The frames a reload may take to be applied: the update, its activation and the application.
constexpr int kMaxReloadFrames = 10;
} // namespace

void RegisterServiceCommands(engine::World& world) {
    engine::DriverCommands::Register(
        {"notifications", "notifications", [](const Args&, const std::string&, std::string& error) -> Lines {
             // Only the local implementation can list its notifications; with another service
             // installed the cast gives null and the command answers with an error.
             auto* local = dynamic_cast<platform::LocalNotifications*>(&platform::Notifications::Current());
             if (!local) {
                 error = "the installed notification service keeps no list";
                 return {};
             }
             Lines out;
             for (const auto& n : local->List())
                 out.push_back(std::to_string(n.id) + " " + (n.delivered ? "delivered" : "scheduled") + " " +
                               engine::Clock::FormatIso(n.fireTime) + " " + n.channel + " " + n.title +
                               " | " + n.text);
             return out;
         }});
    // The pointer is stored in the command, so the world must outlive any use of "remote-config".
    engine::World* w = &world;
    engine::DriverCommands::Register({"remote-config", "remote-config reload",
                                      [w](const Args& a, const std::string&, std::string& error) -> Lines {
                                          if (a.size() != 1 || a[0] != "reload") {
                                              error = "usage: remote-config reload";
                                              return {};
                                          }
                                          auto& config = platform::RemoteConfig::Current();
                                          std::string problem;
                                          // Collects the changed keys and any problem before
                                          // frames are stepped; both are reported afterwards.
                                          std::vector<std::string> keys = config.CheckForUpdates(&problem);
                                          // The game hears of the change and applies it over the next frames,
                                          // as it would on its own.
                                          for (int i = 0; i < kMaxReloadFrames && config.Pending(); ++i)
                                              StepFrame(*w);
                                          // A problem is an ordinary answer line, not a command
                                          // error, and takes precedence over the key list. With
                                          // nothing pending the loop runs no frame, and the answer
                                          // comes at once.
                                          if (!problem.empty()) return {"unreadable: " + problem};
                                          if (keys.empty()) return {"no key changed"};
                                          std::string line = "updated keys:";
                                          for (const auto& k : keys)
                                              line += " " + k;
                                          return {line};
                                      }});
}

} // namespace app
