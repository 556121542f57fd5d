#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace app {

// Runs a script of commands against the running game, one answer a line, as a player would play it.
class Driver {
  public:
    explicit Driver(engine::World& world);
    // Returns the process exit code: 0 after quit or the end of the script, 1 after a failed command.
    int Run(std::istream& script, std::ostream& out);
    // One line; false when it failed (the reason is in the answer as "error: ...").
    bool Execute(const std::string& line, std::vector<std::string>& answer, bool& quit);

    static constexpr float kFrame = 1.0f / 60.0f;
    static void RegisterBuiltins();

  private:
    engine::World& world_;
};

} // namespace app
