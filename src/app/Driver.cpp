/*
 * Reads commands line by line, runs each to its end and writes its answer before reading the next.
 * Run owns the loop and the exit code; Execute handles one line and finds its command in the
 * DriverCommands registry, which the constructor fills with the built-in ones. The first failed
 * line ends the script.
 */
#include "app/Driver.h"

#include "engine/core/DriverCommands.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <istream>
#include <ostream>
#include <sstream>

namespace app {
namespace {
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w)
        words.push_back(w);
    return words;
}
} // namespace

Driver::Driver(engine::World& world) : world_(world) {
    RegisterBuiltins();
}

bool Driver::Execute(const std::string& rawLine, std::vector<std::string>& answer, bool& quit) {
    std::string line = rawLine;
    // A script with Windows line ends leaves this character behind, and it would end up in the raw
    // text handed to the command.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> words = Split(line);
    // Blank lines and comments succeed without an answer.
    if (words.empty() || words[0][0] == '#') return true;
    const std::string& name = words[0];
    // Handled before the lookup, so a registered command of this name would not be reached.
    if (name == "quit") {
        quit = true;
        answer.push_back("ok");
        return true;
    }
    const engine::DriverCommand* command = engine::DriverCommands::Find(name);
    if (!command) {
        std::string usage = "unknown command \"" + name + "\"; commands: quit";
        for (auto& c : engine::DriverCommands::All())
            usage += ", " + c.usage;
        answer.push_back("error: " + usage);
        return false;
    }
    std::size_t start = line.find(name) + name.size();
    std::string rest = line.substr(start);
    // Only the one separating space goes: "echo", three spaces and "hi" hand over "hi" with two
    // spaces in front.
    if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
    std::vector<std::string> args(words.begin() + 1, words.end());
    std::string error;
    std::vector<std::string> lines = command->run(args, rest, error);
    // A frame would end before the player's next move and take what the command destroyed with it; without
    // this a script that runs no frames keeps every destroyed tile, and each step walks them all.
    if (!world_.inFrame()) world_.FlushDestroyQueue();
    // A command that sets an error loses the lines it returned.
    if (!error.empty()) {
        answer.push_back("error: " + error);
        return false;
    }
    answer.insert(answer.end(), lines.begin(), lines.end());
    return true;
}

int Driver::Run(std::istream& script, std::ostream& out) {
    std::string line;
    while (std::getline(script, line)) {
        std::vector<std::string> answer;
        bool quit = false;
        bool ok = Execute(line, answer, quit);
        for (auto& a : answer)
            out << a << '\n';
        // Lets a program at the other end of a pipe read the answer before it sends its next
        // command.
        out.flush();
        if (!ok) return 1;
        if (quit) return 0;
    }
    return 0;
}

} // namespace app
