// notifications.json: whatever the file holds, the service starts (with what it can read, or empty), and the
// file it writes next reads back whole.
#include "../Harness.h"

#include "engine/core/Time.h"
#include "platform/notify/LocalNotifications.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fuzz {

void NotificationsFile(std::string_view input) {
    QuietLog();
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("iv-fuzz-notify-" + std::to_string(getpid()));
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    {
        std::ofstream out(folder / platform::LocalNotifications::kFileName,
                          std::ios::binary | std::ios::trunc);
        out.write(input.data(), static_cast<std::streamsize>(input.size()));
    }
    auto never = [](const platform::ScheduledNotification&) { return false; };
    std::size_t count = 0;
    {
        platform::LocalNotifications service(folder, never);
        count = service.List().size();
        service.RequestPermission("fuzz"); // writes the file anew
    }
    // The file the service wrote is always one it reads whole.
    platform::LocalNotifications reread(folder, never);
    Check(reread.HasPermission("fuzz"), "the file the service wrote does not read back");
    Check(reread.List().size() == count, "the notifications read do not come back from the file written");
}

} // namespace fuzz
