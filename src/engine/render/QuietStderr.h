#pragma once
#include <fcntl.h>
#include <unistd.h>

namespace engine {

// Keeps standard error quiet for its lifetime. Desktop libraries (the sound library, the display
// protocols SDL probes) print their own complaints there; our one log line already says what matters.
class QuietStderr {
  public:
    QuietStderr() : saved_(dup(STDERR_FILENO)), null_(open("/dev/null", O_WRONLY)) {
        if (saved_ >= 0 && null_ >= 0) dup2(null_, STDERR_FILENO);
    }
    ~QuietStderr() {
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
        if (null_ >= 0) close(null_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_, null_;
};

} // namespace engine
