#pragma once
#include <filesystem>
#include <string>

namespace platform {

// An exclusive lock on one file, held until this object goes or the process ends. The operating system
// drops it when the process dies, however it dies, so a game that was killed never blocks the next start.
class InstanceLock {
  public:
    enum class Result {
        Held,           // this process holds the lock
        TakenByAnother, // another process holds it
        Unavailable,    // no lock can be taken here (the file cannot be made or the disk has no locks)
    };

    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock on the file (made when missing) without waiting, and writes this process's id into it
    // when it can. On TakenByAnother, holder() is the id the other process wrote (0 when unknown); on
    // Unavailable, reason() says why.
    Result Acquire(const std::filesystem::path& file);
    void Release();
    bool held() const { return fd_ >= 0; }
    long holder() const { return holder_; }
    const std::string& reason() const { return reason_; }

  private:
    int fd_ = -1;
    long holder_ = 0;
    std::string reason_;
};

} // namespace platform
