#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Commands of the automation driver. Each layer registers its own (the game adds "inventory", "coins"...).
// A handler returns its answer lines, or sets error to a reason (printed as "error: <reason>").
struct DriverCommand {
    std::string name;
    std::string usage; // "odds case|box|gift|fragment ID"
    // args excludes the command name; rest is the line after the name, unsplit (for texts with spaces).
    std::function<std::vector<std::string>(const std::vector<std::string>& args, const std::string& rest,
                                           std::string& error)>
        run;
};

class DriverCommands {
  public:
    static void Register(DriverCommand command);
    static const DriverCommand* Find(const std::string& name);
    static const std::vector<DriverCommand>& All();
};

} // namespace engine
