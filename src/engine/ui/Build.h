#pragma once
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/TextAnchor.h"

#include <string>

namespace engine {
class Image;
class Text;
class Button;
class Toggle;
class Slider;
class InputField;
class ScrollRect;
} // namespace engine

// Short builders for scene files; each makes a UI child of parent laid out at the centre, 100x100, unless
// said otherwise, and returns its main component. Labels made here do not catch ray casts.
namespace engine::ui {

GameObject* MakeObject(GameObject* parent, std::string name);
Image* MakeImage(GameObject* parent, std::string name, Color color = Color::white(), Sprite sprite = {});
Text* MakeText(GameObject* parent, std::string name, std::string text, int fontSize = 40,
               TextAnchor alignment = TextAnchor::MiddleCenter, Color color = Color::white());
// An image with a button on it and a stretched child label "Text" (no label when text is empty).
Button* MakeButton(GameObject* parent, std::string name, std::string text = "", Color color = Color::white());
// A box "Background" with a check mark "Checkmark" shown while on.
Toggle* MakeToggle(GameObject* parent, std::string name, bool isOn = false);
// Background, "Fill Area/Fill" and "Handle Slide Area/Handle", like an authored slider.
Slider* MakeSlider(GameObject* parent, std::string name, float minValue = 0, float maxValue = 1,
                   bool wholeNumbers = false);
// A box with a "Placeholder" label and a "Text" label.
InputField* MakeInputField(GameObject* parent, std::string name, std::string placeholderText = "");

// A scroll view: root (image + ScrollRect) / "Viewport" (clipped) / "Content". A vertical view's content
// is anchored at the top and grows downwards with its children; a horizontal one's at the left.
struct ScrollView {
    GameObject* root = nullptr;
    ScrollRect* scrollRect = nullptr;
    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;
};
ScrollView MakeScrollView(GameObject* parent, std::string name, bool vertical = true);

} // namespace engine::ui
