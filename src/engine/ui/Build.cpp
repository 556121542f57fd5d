/*
 * Assembles ready-made UI controls out of child objects and components. Objects come from
 * MakeObject, often by way of MakeImage or MakeText; the control builders then size the parts and
 * wire them into the component they return. A null parent makes MakeObject return null, and each
 * builder checks its first object for that and returns null, or an empty ScrollView, in turn.
 * Later parts hang under an object just made, so they are not checked again.
 */
#include "engine/ui/Build.h"

#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::ui {

GameObject* MakeObject(GameObject* parent, std::string name) {
    if (!parent) return nullptr;
    return parent->CreateChild(std::move(name), true);
}

Image* MakeImage(GameObject* parent, std::string name, Color color, Sprite sprite) {
    GameObject* go = MakeObject(parent, std::move(name));
    if (!go) return nullptr;
    auto* image = go->AddComponent<Image>();
    image->color = color;
    image->sprite = std::move(sprite);
    return image;
}

Text* MakeText(GameObject* parent, std::string name, std::string text, int fontSize, TextAnchor alignment,
               Color color) {
    GameObject* go = MakeObject(parent, std::move(name));
    if (!go) return nullptr;
    auto* label = go->AddComponent<Text>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->alignment = alignment;
    label->color = color;
    // A label lying over a button or an input box would otherwise take the pointer hits meant for
    // the image under it.
    label->raycastTarget = false;
    return label;
}

Button* MakeButton(GameObject* parent, std::string name, std::string text, Color color) {
    Image* image = MakeImage(parent, std::move(name), color);
    if (!image) return nullptr;
    GameObject* go = image->gameObject();
    auto* button = go->AddComponent<Button>();
    button->targetGraphic = image;
    if (!text.empty()) {
        Text* label = MakeText(go, "Text", std::move(text), 40, TextAnchor::MiddleCenter, Color::black());
        label->rectTransform()->Stretch();
    }
    return button;
}

Toggle* MakeToggle(GameObject* parent, std::string name, bool isOn) {
    GameObject* go = MakeObject(parent, std::move(name));
    if (!go) return nullptr;
    go->rectTransform()->sizeDelta = {80, 80};
    Image* box = MakeImage(go, "Background");
    box->rectTransform()->Stretch();
    Image* check = MakeImage(box->gameObject(), "Checkmark", Color::FromHex(0x2f8f2fff));
    // Inset by 12 on each side, the mark is 56x56 within the 80x80 box.
    check->rectTransform()->Stretch(12, 12, 12, 12);
    check->raycastTarget = false;
    auto* toggle = go->AddComponent<Toggle>();
    toggle->targetGraphic = box;
    toggle->graphic = check;
    toggle->SetIsOnWithoutNotify(isOn);
    check->enabled = isOn;
    return toggle;
}

Slider* MakeSlider(GameObject* parent, std::string name, float minValue, float maxValue, bool wholeNumbers) {
    GameObject* go = MakeObject(parent, std::move(name));
    if (!go) return nullptr;
    go->rectTransform()->sizeDelta = {600, 40};
    Image* background = MakeImage(go, "Background", Color::FromHex(0x404040ff));
    // Taking 10 off the top and bottom of the 40 high slider leaves a track 20 high; the fill area
    // uses the same insets so that the fill lines up with the track.
    background->rectTransform()->Stretch(0, 10, 0, 10);
    GameObject* fillArea = MakeObject(go, "Fill Area");
    fillArea->rectTransform()->Stretch(0, 10, 0, 10);
    Image* fill = MakeImage(fillArea, "Fill", Color::FromHex(0xe0a020ff));
    fill->rectTransform()->Stretch();
    fill->raycastTarget = false;
    // Inset by half the knob, so the knob stays on the track at both ends.
    GameObject* slideArea = MakeObject(go, "Handle Slide Area");
    // Of the 600 width, 560 is left for travel: the knob's centre runs from 20 to 580, so its 40
    // wide body reaches from 0 to 600.
    slideArea->rectTransform()->Stretch(20, 0, 20, 0);
    Image* handle = MakeImage(slideArea, "Handle");
    // Both anchors sit on one point at the left middle, so the size set next is the knob's real
    // size and does not stretch with the area.
    handle->rectTransform()->anchorMin = handle->rectTransform()->anchorMax = {0, 0.5f};
    handle->rectTransform()->sizeDelta = {40, 40};
    auto* slider = go->AddComponent<Slider>();
    slider->targetGraphic = handle;
    slider->fillRect = fill->rectTransform();
    slider->handleRect = handle->rectTransform();
    slider->minValue = minValue;
    slider->maxValue = maxValue;
    slider->wholeNumbers = wholeNumbers;
    slider->SetValueWithoutNotify(minValue);
    return slider;
}

InputField* MakeInputField(GameObject* parent, std::string name, std::string placeholderText) {
    Image* box = MakeImage(parent, std::move(name));
    if (!box) return nullptr;
    GameObject* go = box->gameObject();
    go->rectTransform()->sizeDelta = {600, 90};
    Text* hint = MakeText(go, "Placeholder", std::move(placeholderText), 40, TextAnchor::MiddleLeft,
                          Color{0.2f, 0.2f, 0.2f, 0.5f});
    hint->rectTransform()->Stretch(16, 8, 16, 8);
    hint->italic = true;
    Text* label = MakeText(go, "Text", "", 40, TextAnchor::MiddleLeft, Color::black());
    // Same insets as the placeholder, so typed text starts where the hint stood; in the 600x90 box
    // both get 568x74.
    label->rectTransform()->Stretch(16, 8, 16, 8);
    // Typed characters are to appear as they are, not be read as markup.
    label->richText = false;
    auto* field = go->AddComponent<InputField>();
    field->targetGraphic = box;
    field->placeholder = hint;
    field->textComponent = label;
    return field;
}

ScrollView MakeScrollView(GameObject* parent, std::string name, bool vertical) {
    ScrollView view;
    Image* background = MakeImage(parent, std::move(name), Color{1, 1, 1, 0});
    if (!background) return view;
    view.root = background->gameObject();
    view.root->rectTransform()->sizeDelta = {1000, 1400};
    GameObject* viewport = MakeObject(view.root, "Viewport");
    viewport->rectTransform()->Stretch();
    viewport->AddComponent<RectMask2D>();
    GameObject* content = MakeObject(viewport, "Content");
    RectTransform* rt = content->rectTransform();
    auto* fitter = content->AddComponent<ContentSizeFitter>();
    if (vertical) {
        // The content spans the viewport's width and hangs from its top edge. With the pivot on
        // that edge, a change of height by the fitter moves only the bottom: going from 1400 to
        // 2000 adds 600 below.
        rt->anchorMin = {0, 1};
        rt->anchorMax = {1, 1};
        rt->pivot = {0.5f, 1};
        rt->sizeDelta = {0, 0};
        fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    } else {
        // The same turned on its side: full height, held at the left edge, growing to the right.
        rt->anchorMin = {0, 0};
        rt->anchorMax = {0, 1};
        rt->pivot = {0, 0.5f};
        rt->sizeDelta = {0, 0};
        fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    }
    // Puts the pivot right on the anchor, so the view opens at the start of its content.
    rt->anchoredPosition = {0, 0};
    view.scrollRect = view.root->AddComponent<ScrollRect>();
    view.scrollRect->content = rt;
    view.scrollRect->viewport = viewport->rectTransform();
    view.scrollRect->horizontal = !vertical;
    view.scrollRect->vertical = vertical;
    view.viewport = viewport->rectTransform();
    view.content = rt;
    return view;
}

} // namespace engine::ui
