#include "platform/folder/InstanceLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {
namespace {

long ReadHolder(int fd) {
    char text[32] = {};
    ssize_t n = pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return 0;
    char* end = nullptr;
    long pid = std::strtol(text, &end, 10);
    return end != text && pid > 0 ? pid : 0;
}

} // namespace

InstanceLock::~InstanceLock() {
    Release();
}

void InstanceLock::Release() {
    if (fd_ < 0) return;
    close(fd_); // closing the only descriptor of the file drops the lock
    fd_ = -1;
}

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

} // namespace platform
