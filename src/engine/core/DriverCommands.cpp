/*
 * Keeps the driver's commands in one list, in order of first registration. Names are unique:
 * registering a known name replaces that entry in place.
 */
#include "engine/core/DriverCommands.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<DriverCommand>& Commands() {
    static std::vector<DriverCommand> commands;
    return commands;
}
} // namespace

void DriverCommands::Register(DriverCommand command) {
    auto& all = Commands();
    auto it =
        std::find_if(all.begin(), all.end(), [&](const DriverCommand& c) { return c.name == command.name; });
    if (it != all.end())
        *it = std::move(command);
    else
        all.push_back(std::move(command));
}

// The pointer goes into the vector, so registering a new command may invalidate it; null means
// unknown.
const DriverCommand* DriverCommands::Find(const std::string& name) {
    for (auto& c : Commands())
        if (c.name == name) return &c;
    return nullptr;
}

const std::vector<DriverCommand>& DriverCommands::All() {
    return Commands();
}

} // namespace engine
