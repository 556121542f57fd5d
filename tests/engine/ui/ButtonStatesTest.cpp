/*
 * Walks one button through a sequence of pointer moves and presses and compares its picture's tint
 * after each. The event system gets the pointer positions directly, and the button answers with a
 * colour from its own block.
 */
#include "support/UiFixture.h"

#include "engine/ui/Build.h"
#include "engine/ui/Button.h"

#include <functional>

using namespace engine;

namespace {

class ButtonStates : public uitest::UiFixture {};

// A button's picture shows where the mouse is: hovered, pressed, back to normal, or switched off.
TEST_F(ButtonStates, AButtonTintsForTheMouseOverItAndThePressOnIt) {
    Button* button = ui::MakeButton(canvas, "Button");
    button->rectTransform()->Place({0.5f, 0.5f}, {400, 200}); // x 340..740, y 860..1060
    auto* picture = button->GetComponent<Image>();
    Step();
    const ColorBlock& c = button->colors;
    // The order is part of the test: each entry starts from the state the previous one left, so
    // entries cannot be moved or run alone.
    struct Move {
        const char* what;
        std::function<void()> act;
        Color tint;
    } moves[] = {
        {"the mouse away",
         [&] {
             events->HandlePointerMove({100, 100});
         },
         c.normalColor},
        {"the mouse over it",
         [&] {
             events->HandlePointerMove({540, 960});
         },
         c.highlightedColor},
        {"pressed",
         [&] {
             events->HandlePointerDown({540, 960});
         },
         c.pressedColor},
        {"released over it",
         [&] {
             events->HandlePointerUp({540, 960});
         },
         c.highlightedColor},
        {"the mouse gone again",
         [&] {
             events->HandlePointerMove({100, 100});
         },
         c.normalColor},
        {"switched off under the mouse",
         [&] {
             events->HandlePointerMove({540, 960});
             // The mouse does not move again after this, so the next entry shows that the hover is
             // remembered while the button is off.
             button->SetInteractable(false);
         },
         c.disabledColor},
        {"switched on again", [&] { button->SetInteractable(true); }, c.highlightedColor},
    };
    for (const Move& m : moves) {
        m.act();
        // No step lies between the act and the check, so the tint must change at once.
        EXPECT_EQ(picture->tint, m.tint) << m.what;
    }
    // If these colours were equal, the table could not tell the states apart.
    EXPECT_NE(c.highlightedColor, c.normalColor);
    EXPECT_NE(c.highlightedColor, c.pressedColor);
}

} // namespace
