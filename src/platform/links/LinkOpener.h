#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Opens web links in the system browser through SDL_OpenURL, which each platform serves its own way
// (xdg-open started directly on a Linux desktop, so no shell ever sees the link; an intent on Android; a new
// tab in a browser). Only absolute http and https links with a host are opened; anything else is refused
// with a log line.
class LinkOpener {
  public:
    // Hands a checked link to the system; false when it could not.
    using Launcher = std::function<bool(const std::string& url)>;

    // True when the link was handed to the browser.
    static bool Open(std::string_view url);
    static bool IsWebLink(std::string_view url);

    // Replaces how links reach the system (tests record them); empty restores SDL_OpenURL.
    static void SetLauncher(Launcher launcher);
    // Starts a program from its argument list (argv[0] is the program) with posix_spawnp, the child reaped in
    // the background (or waited for, where threads are unavailable); false when it could not be started.
    static bool Spawn(const std::vector<std::string>& argv);
};

} // namespace platform
