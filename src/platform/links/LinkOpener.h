#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Opens web links in the system browser: `xdg-open URL`, started directly (no shell ever sees the link).
// Only absolute http and https links with a host are opened; anything else is refused with a log line.
class LinkOpener {
  public:
    // Starts a program from its argument list (argv[0] is the program); false when it could not be started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    // True when the link was handed to the browser.
    static bool Open(std::string_view url);
    static bool IsWebLink(std::string_view url);

    // Replaces how programs are started (tests record the argument list); empty restores the real one.
    static void SetLauncher(Launcher launcher);
    // The real launcher: posix_spawnp, with the child reaped in the background.
    static bool Spawn(const std::vector<std::string>& argv);
};

} // namespace platform
