#pragma once
#include "engine/prefs/PlayerPrefs.h"

#include <csignal>
#include <filesystem>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

// A crash between two saves, at whatever point of the write the kill finds: a child process opens the store
// in `dir` and runs `save(n)` for n = 1, 2, ..., each one whole save that says whether it was written, and is
// killed with SIGKILL once `wanted` saves are confirmed. Returns the last confirmed n, less than `wanted`
// when the child stopped early.
inline int KillWhileSaving(const std::filesystem::path& dir, int wanted,
                           const std::function<bool(int)>& save) {
    int report[2];
    if (pipe(report) != 0) return -1;
    pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        close(report[0]);
        int n = engine::PlayerPrefs::Open(dir) ? 1 : -1;
        for (; n > 0; ++n) {
            if (!save(n)) n = -1;
            if (write(report[1], &n, sizeof n) != sizeof n) break;
        }
        _exit(1);
    }
    close(report[1]);
    int confirmed = 0, n = 0;
    while (confirmed < wanted && read(report[0], &n, sizeof n) == sizeof n && n > 0)
        confirmed = n;
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(report[0]);
    return confirmed;
}
