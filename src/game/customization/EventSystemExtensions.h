#pragma once

namespace engine {
class EventSystem;
}

namespace Utils {

class EventSystemExtensions {
  public:
    // True when the pointer is over a UI element that carries an IClickBlock; false without an event system.
    static bool CheckBlock(const engine::EventSystem* eventSystem);
};

} // namespace Utils
