#pragma once
#include "engine/core/GameObject.h"

namespace engine {
class Button;
}
class DropResult;
class LocalizedText;

// A result screen's part for drops, "ResultBar" at its foot: the value beside the coin icon
// ("ValueRow/Value"), and the buttons "SellButton", "OpenAnotherButton" and "KeepButton", which does what
// the screen's back button does; a screen whose back button is captioned (backCaption) gets no Keep button:
// its back reads Keep while a drop is shown. "Reveal", the tier's colour that sweeps in, is made under
// revealParent (stretched over it, drawn before its other children). Returns the controller, on the
// screen's root.
DropResult* BuildDropResultBar(engine::GameObject* screen, engine::Button* back,
                               engine::GameObject* revealParent, LocalizedText* backCaption = nullptr);
// Points the result screens' bars at the inventory's sale and the opening screen.
void WireDropResults(engine::GameObject* canvas);
