#pragma once
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The real game binary in a child process, driven through its standard input and output like QA's scripts.
namespace game_process {

using Clock = std::chrono::steady_clock;

// The game with its standard input and output on pipes; standard error is dropped.
class Game {
  public:
    bool Start(const std::string& binary, const std::vector<std::string>& args) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return false;
        pid_ = fork();
        if (pid_ < 0) return false;
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            int devNull = open("/dev/null", O_WRONLY);
            if (devNull >= 0) dup2(devNull, 2);
            close(in[1]);
            close(out[0]);
            std::vector<char*> argv;
            argv.push_back(const_cast<char*>(binary.c_str()));
            for (const std::string& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(binary.c_str(), argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        in_ = in[1];
        out_ = out[0];
        signal(SIGPIPE, SIG_IGN);
        return true;
    }
    ~Game() {
        Kill();
        Wait();
        if (in_ >= 0) close(in_);
        if (out_ >= 0) close(out_);
    }
    bool Send(const std::string& line) {
        std::string text = line + "\n";
        return write(in_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    }
    void CloseInput() {
        if (in_ >= 0) close(in_);
        in_ = -1;
    }
    // The next line, waiting up to timeoutMs; false at the end of the output or on timeout.
    bool ReadLine(std::string& line, int timeoutMs) {
        auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (true) {
            auto nl = buffer_.find('\n');
            if (nl != std::string::npos) {
                line = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return true;
            }
            if (eof_) return false;
            int left = static_cast<int>(
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
            if (left <= 0) return false;
            if (!Fill(left)) return false;
        }
    }
    // Reads what is there within timeoutMs (all of it once the process is gone).
    bool Fill(int timeoutMs) {
        pollfd p{out_, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0) return false;
        char buf[4096];
        ssize_t n = read(out_, buf, sizeof buf);
        if (n <= 0) {
            eof_ = true;
            return false;
        }
        buffer_.append(buf, static_cast<size_t>(n));
        return true;
    }
    // Reads to the end of the output; a sanitizer build on a busy machine can be silent for many seconds
    // between answers, so only a minute of silence counts as a hung game.
    std::string Drain(int silenceMs = 60000) {
        while (!eof_)
            if (!Fill(silenceMs) && !eof_) break;
        std::string rest = std::move(buffer_);
        buffer_.clear();
        return rest;
    }
    void Kill() {
        if (pid_ > 0 && !reaped_) kill(pid_, SIGKILL);
    }
    pid_t pid() const { return pid_; }
    int Wait() {
        if (pid_ <= 0 || reaped_) return status_;
        waitpid(pid_, &status_, 0);
        reaped_ = true;
        return status_;
    }

  private:
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
    std::string buffer_;
    bool eof_ = false, reaped_ = false;
    int status_ = -1;
};

} // namespace game_process
