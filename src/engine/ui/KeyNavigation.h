#pragma once
#include "engine/core/Object.h"
#include "engine/input/Input.h"

#include <glm/glm.hpp>
#include <string>

namespace engine {

class GameObject;
class ScrollRect;

// Playing without a pointer: the keyboard and a game controller move a focus between the controls that can be
// tapped now, by where they sit on the screen, and press the focused one. A ring marks the focus once a key
// has moved it; a pointer press hides the ring again. A list scrolls to show the control that takes the
// focus.
//   arrows / d-pad / left stick   focus to the nearest control that way (a focused slider: left and right
//                                 change its value)
//   Tab, Shift+Tab / shoulders    focus to the next or previous control in reading order, round
//   Enter / A                     presses the focused control (a text field starts taking typed text)
//   Space / X                     the screen's shortcut (KeyShortcut), else as Enter
//   Escape / B                    back (the caller's back action); a text field being edited stops first
//   Page Up / Page Down           scrolls the focused list (or the largest one shown) a page
// While a text field takes typed text, the keys edit it: Backspace, Delete, Home, End and the arrows.
class KeyNavigation {
  public:
    enum class Outcome { Handled, Back, Unhandled };

    // A key (or controller button) going down in the running world.
    static Outcome KeyDown(KeyCode key, bool shift = false);
    // Scrolls the list the focus is in, else the largest one shown, by wheel notches (positive y: up): the
    // right stick.
    static void Scroll(glm::vec2 notches);

    // The focused object (null when none), and whether its ring is shown.
    static GameObject* focused();
    static bool ringShown();
    // Focuses an object (null: none), showing the ring.
    static void Focus(GameObject* object);
    // A pointer press: the ring goes until the next key.
    static void PointerPressed();

    // No focus and no ring (a new world).
    static void Reset();

  private:
    static void MoveFocus(glm::vec2 direction);
    static void Cycle(int step);
    static bool Press(GameObject* object);
    static ScrollRect* ScrollTarget();
};

} // namespace engine
