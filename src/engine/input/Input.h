#pragma once
#include <glm/glm.hpp>
#include <string>
#include <string_view>

namespace engine {

enum class KeyCode {
    None,
    Escape,
    Return,
    Backspace,
    Tab,
    Space,
    Left,
    Right,
    Up,
    Down,
    Delete,
    Home,
    End,
    PageUp,
    PageDown,
    // A game controller's buttons, in SDL's layout (A at the bottom, B at the right).
    GamepadA,
    GamepadB,
    GamepadX,
    GamepadY,
    GamepadUp,
    GamepadDown,
    GamepadLeft,
    GamepadRight,
    GamepadLeftShoulder,
    GamepadRightShoulder,
    GamepadStart,
    GamepadBack,
    F11 // the last one: the key table's size
};

// The pointer and keyboard as game code polls them each frame. Positions are logical screen pixels
// (Screen.h), origin bottom-left. The window (or a test, or the driver) feeds it: BeginFrame once before the
// frame's events, then the events; the "Down"/"Up" answers and the movement axes last for that one frame.
class Input {
  public:
    static glm::vec3 mousePosition();
    static bool GetMouseButton(int button);     // held now
    static bool GetMouseButtonDown(int button); // went down this frame
    static bool GetMouseButtonUp(int button);   // went up this frame
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    // "Mouse X" / "Mouse Y": pointer movement this frame, a tenth of a screen pixel per unit;
    // "Mouse ScrollWheel": wheel steps this frame. An unknown axis logs once and reads 0.
    static float GetAxis(std::string_view axis);
    static glm::vec2 mouseScrollDelta();

    // Feeding.
    static void BeginFrame();
    static void MoveMouse(glm::vec2 position);
    static void SetMouseButton(int button, bool down, glm::vec2 position);
    static void Scroll(glm::vec2 steps);
    static void SetKey(KeyCode key, bool down);
    static void Reset(); // everything released, pointer at the origin
};

} // namespace engine
