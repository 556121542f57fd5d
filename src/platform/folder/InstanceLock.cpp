#include "platform/folder/InstanceLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {
namespace {

#ifndef __EMSCRIPTEN__
long ReadHolder(int fd) {
    char text[32] = {};
    ssize_t n = pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return 0;
    char* end = nullptr;
    long pid = std::strtol(text, &end, 10);
    return end != text && pid > 0 ? pid : 0;
}
#endif

} // namespace

InstanceLock::~InstanceLock() {
    Release();
}

void InstanceLock::Release() {
    if (fd_ < 0) return;
#ifdef __EMSCRIPTEN__
    fd_ = -1; // the page keeps its Web Lock until the tab closes
    return;
#endif
    close(fd_); // closing the only descriptor of the file drops the lock
    fd_ = -1;
}

#ifdef __EMSCRIPTEN__
// In a browser the save belongs to the tab holding the page's Web Lock, which the page asked for before the
// game started (web/pre.js); the browser lets go of it when that tab closes.
InstanceLock::Result InstanceLock::Acquire(const std::filesystem::path& file) {
    Release();
    holder_ = 0;
    reason_.clear();
    const int state = EM_ASM_INT({ return Module.ivLockState(); });
    if (state == 1) {
        fd_ = 0; // no descriptor: the lock is the browser's
        return Result::Held;
    }
    if (state == 2) return Result::TakenByAnother;
    reason_ = "this browser has no Web Locks to keep " + file.string() + " to one tab";
    return Result::Unavailable;
}
#else
InstanceLock::Result InstanceLock::Acquire(const std::filesystem::path& file) {
    Release();
    holder_ = 0;
    reason_.clear();
    // Close-on-exec, so a helper the game starts (a link opener, a notifier) never keeps the lock alive.
    bool writable = true;
    // A symbolic link in the lock's place is not followed: the process id would be written through it.
    int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        // A folder that cannot be written may still hold the lock file of an earlier start.
        writable = false;
        fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    }
    if (fd < 0) {
        reason_ = errno == ELOOP ? file.string() + " is a symbolic link, which is not followed"
                                 : "cannot open " + file.string() + ": " + std::strerror(errno);
        return Result::Unavailable;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        if (error == EWOULDBLOCK) {
            holder_ = ReadHolder(fd);
            close(fd);
            return Result::TakenByAnother;
        }
        reason_ = "cannot lock " + file.string() + ": " + std::strerror(error);
        close(fd);
        return Result::Unavailable;
    }
    fd_ = fd;
    if (writable) {
        std::string pid = std::to_string(static_cast<long>(getpid())) + "\n";
        if (ftruncate(fd, 0) != 0 ||
            pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size()))
            reason_ = "cannot write the process id into " + file.string();
    }
    return Result::Held;
}

#endif

} // namespace platform
