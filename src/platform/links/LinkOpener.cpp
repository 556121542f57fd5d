#include "platform/links/LinkOpener.h"

#include "engine/core/Debug.h"
#include "engine/core/Threads.h"

#include <SDL.h>
#include <algorithm>
#include <cctype>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace platform {
namespace {
LinkOpener::Launcher& CurrentLauncher() {
    static LinkOpener::Launcher launcher;
    return launcher;
}

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}
} // namespace

bool LinkOpener::IsWebLink(std::string_view url) {
    std::size_t rest;
    if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    // Spaces and control characters have no place in a link and could split it for the opener.
    if (std::any_of(url.begin(), url.end(), [](char c) {
            // Without the cast, bytes from 0x80 up could be negative where char is signed and be
            // refused as control characters.
            auto u = static_cast<unsigned char>(c);
            return u <= 0x20 || u == 0x7f;
        }))
        return false;
    std::string_view host = url.substr(rest);
    // Cuts at the first path, query or fragment mark: "host/a?b" leaves "host", and "/a" leaves
    // nothing, which is refused. With no mark the whole rest is the host.
    host = host.substr(0, host.find_first_of("/?#"));
    return !host.empty() && host.front() != '@' && host.front() != ':';
}

bool LinkOpener::Open(std::string_view url) {
    if (!IsWebLink(url)) {
        engine::Debug::LogWarning("Not opening \"" + std::string(url) +
                                  "\": only http and https links are opened");
        return false;
    }
    const std::string link(url);
    const Launcher& launcher = CurrentLauncher();
    const bool opened = launcher ? launcher(link) : SDL_OpenURL(link.c_str()) == 0;
    if (opened)
        engine::Debug::Log("Opened " + link + " in the browser");
    else
        engine::Debug::LogWarning("Could not open " + link + " in the browser" +
                                  (launcher ? std::string() : std::string(" (") + SDL_GetError() + ")"));
    return opened;
}

void LinkOpener::SetLauncher(Launcher launcher) {
    CurrentLauncher() = std::move(launcher);
}

bool LinkOpener::Spawn(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
#ifdef __EMSCRIPTEN__
    return false; // a page starts no programs; its links open in a new tab through SDL
#endif
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    // The program returns quickly; waiting for it off the main thread keeps it from lingering as a zombie.
    engine::Threads::Detach([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    });
    return true;
}

} // namespace platform
