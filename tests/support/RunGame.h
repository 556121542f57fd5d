#pragma once
#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

// The output (standard output and error together) and the exit code of one run of the real game binary.
struct GameRun {
    int exitCode = -1;
    std::string out;
};

// Runs the built game with these command-line arguments, as QA and CI start it.
inline GameRun RunGameBinary(const std::string& args) {
    GameRun run;
    std::string cmd = std::string(IV_BINARY_DIR) + "/ironvale " + args + " 2>&1";
    FILE* pipe = ::popen(cmd.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 8192> buf{};
    while (std::fgets(buf.data(), buf.size(), pipe))
        run.out += buf.data();
    int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
