#pragma once
#include "engine/core/Behaviour.h"
#include "engine/input/Input.h"

namespace engine {

// A key that presses the control it sits on, whatever has the focus, while the control can be tapped (shown,
// not covered by an overlay): the opening screen's Space.
class KeyShortcut : public Behaviour {
  public:
    KeyCode key = KeyCode::Space;
    // A second key that does the same, on a game controller.
    KeyCode padKey = KeyCode::None;
    // Enter (A on a controller) presses it too, when the focus has nothing it could press.
    bool alsoEnter = false;
};

} // namespace engine
