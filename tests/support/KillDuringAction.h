#pragma once
#include "engine/prefs/PlayerPrefs.h"
#include "game/storage/Storage.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// A real crash in the middle of a change to the save: a second process opens the store and is killed with
// SIGKILL while it makes the change.
namespace kill_during_action {

// Runs `action` in a child process on the store in `dir` and kills the child `delayMs` after the action
// starts, or once it has returned when `letFinish`. `prepare` runs in the child first, outside the timing.
// Returns how long the action took when the child got to tell, or -1 (also when the action fails).
inline double RunAndKill(const std::filesystem::path& dir, double delayMs, bool letFinish,
                         const std::function<bool()>& action, const std::function<void()>& prepare = {}) {
    int ready[2], done[2];
    if (pipe(ready) != 0 || pipe(done) != 0) return -1.0;
    pid_t child = fork();
    if (child < 0) return -1.0;
    if (child == 0) {
        close(ready[0]);
        close(done[0]);
        engine::PlayerPrefs::Open(dir);
        Storage::Init();
        if (prepare) prepare();
        char go = 1;
        if (write(ready[1], &go, 1) != 1) _exit(2);
        auto start = std::chrono::steady_clock::now();
        if (!action()) _exit(4);
        double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (write(done[1], &ms, sizeof ms) != sizeof ms) _exit(3);
        pause(); // killed by the parent
        _exit(0);
    }
    close(ready[1]);
    close(done[1]);
    char go = 0;
    double measured = -1;
    if (read(ready[0], &go, 1) == 1) {
        if (letFinish) {
            if (read(done[0], &measured, sizeof measured) != sizeof measured) measured = -1;
        } else {
            std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(delayMs));
        }
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(ready[0]);
    close(done[0]);
    return measured;
}

} // namespace kill_during_action
