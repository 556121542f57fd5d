/*
 * Keeps one shared record of pointer, buttons and keys, which the feeding calls write and the
 * polling calls read. BeginFrame has to come before a frame's events, since it clears the
 * one-frame flags and the scroll and marks where pointer movement starts. Held flags outlast it
 * until a release or Reset.
 */
#include "engine/input/Input.h"

#include "engine/core/Debug.h"

#include <array>
#include <set>

namespace engine {
namespace {
constexpr int kButtons = 3;
// Sized from the last enumerator: a KeyCode added after F11 would be rejected by KeyIndex unless
// this changes too.
constexpr int kKeys = static_cast<int>(KeyCode::F11) + 1;
constexpr float kAxisPerPixel = 0.1f;

struct State {
    glm::vec2 position{0.0f};
    glm::vec2 frameStart{0.0f};
    glm::vec2 scroll{0.0f};
    std::array<bool, kButtons> held{}, down{}, up{};
    std::array<bool, kKeys> keyHeld{}, keyDown{};
    std::set<std::string, std::less<>> unknownAxes;
};
State& S() {
    static State state;
    return state;
}
bool ValidButton(int b) {
    return b >= 0 && b < kButtons;
}
int KeyIndex(KeyCode k) {
    int i = static_cast<int>(k);
    return i > 0 && i < kKeys ? i : -1;
}
} // namespace

glm::vec3 Input::mousePosition() {
    return glm::vec3(S().position, 0.0f);
}
bool Input::GetMouseButton(int button) {
    return ValidButton(button) && S().held[button];
}
bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && S().down[button];
}
bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && S().up[button];
}
bool Input::GetKey(KeyCode key) {
    return KeyIndex(key) >= 0 && S().keyHeld[KeyIndex(key)];
}
bool Input::GetKeyDown(KeyCode key) {
    return KeyIndex(key) >= 0 && S().keyDown[KeyIndex(key)];
}
glm::vec2 Input::mouseScrollDelta() {
    return S().scroll;
}

float Input::GetAxis(std::string_view axis) {
    State& s = S();
    // A pointer that went from x 100 to 125 since BeginFrame reads 2.5.
    if (axis == "Mouse X") return (s.position.x - s.frameStart.x) * kAxisPerPixel;
    if (axis == "Mouse Y") return (s.position.y - s.frameStart.y) * kAxisPerPixel;
    if (axis == "Mouse ScrollWheel") return s.scroll.y;
    // The insertion succeeds only the first time, and Reset keeps the set, so the warning is not
    // repeated after it.
    if (s.unknownAxes.emplace(axis).second)
        Debug::LogWarning("Input axis \"" + std::string(axis) + "\" is not set up");
    return 0.0f;
}

void Input::BeginFrame() {
    State& s = S();
    s.frameStart = s.position;
    s.scroll = {0, 0};
    s.down.fill(false);
    s.up.fill(false);
    s.keyDown.fill(false);
}

void Input::MoveMouse(glm::vec2 position) {
    S().position = position;
}

void Input::SetMouseButton(int button, bool down, glm::vec2 position) {
    State& s = S();
    s.position = position;
    // A repeated state raises no second flag, though the position is still taken. A press and
    // release within one frame leave both down and up set, with held false.
    if (!ValidButton(button) || s.held[button] == down) return;
    s.held[button] = down;
    (down ? s.down : s.up)[button] = true;
}

void Input::Scroll(glm::vec2 steps) {
    S().scroll += steps;
}

void Input::SetKey(KeyCode key, bool down) {
    int i = KeyIndex(key);
    if (i < 0) return;
    State& s = S();
    // Repeated presses of a held key do not count as going down again.
    if (down && !s.keyHeld[i]) s.keyDown[i] = true;
    s.keyHeld[i] = down;
}

void Input::Reset() {
    State& s = S();
    s.position = s.frameStart = s.scroll = {0, 0};
    s.held.fill(false);
    s.down.fill(false);
    s.up.fill(false);
    s.keyHeld.fill(false);
    s.keyDown.fill(false);
}

} // namespace engine
