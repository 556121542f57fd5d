/*
 * Builds one detached row for the saves list and passes its ownership to the caller. The labels
 * start empty, and pointers to them and to the button go into the row's SaveRowItem component,
 * which is how a copy gets its content.
 */
#include "scene/SaveRowTemplate.h"

#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/SavesPanelController.h"
#include "scene/Layout.h"
#include "scene/Theme.h"

using engine::GameObject;

// One save: its date over what it is on the left, balance over item count in the middle, its button right.
std::unique_ptr<GameObject> BuildSaveRow() {
    auto root = GameObject::Create("saveRow", true);
    root->rectTransform()->sizeDelta = {kSaveRowWidth, kSaveRowHeight};
    auto* card = root->AddComponent<engine::Image>();
    card->sprite = theme::sprites::kCard;
    card->color = theme::kSurfaceRaised;
    card->raycastTarget = false;

    // Makes a left-aligned label pinned to a corner of the row. It uses the root by reference, so
    // it must not outlive this function.
    auto label = [&](const char* name, int size, glm::vec2 anchor, glm::vec2 box, glm::vec2 inset) {
        engine::Text* text = theme::MakeLabel(root.get(), name, "", size);
        text->alignment = engine::TextAnchor::MiddleLeft;
        layout::Pin(text, anchor, box, inset);
        return text;
    };
    auto* row = root->AddComponent<SaveRowItem>();
    // Across the 900 units, the left pair takes 28 to 408, the middle pair 420 to 670 and the
    // button 680 to 880. A wider column runs into its neighbour.
    row->_date = label("Date", theme::kSmallSize + 2, {0.0f, 1.0f}, {380, 64}, {28, 6});
    row->_kind = label("Kind", theme::kSmallSize - 6, {0.0f, 0.0f}, {380, 50}, {28, 8});
    row->_kind->color = theme::kTextDim;
    row->_coins = label("Coins", theme::kSmallSize + 2, {0.0f, 1.0f}, {250, 64}, {420, 6});
    row->_coins->color = theme::kAccent;
    row->_items = label("Items", theme::kSmallSize - 6, {0.0f, 0.0f}, {250, 50}, {420, 8});
    row->_items->color = theme::kTextDim;
    engine::Button* button = theme::MakeSecondaryButton(root.get(), "RestoreButton");
    layout::Pin(button, {1.0f, 0.5f}, {200, 96}, {20, 0});
    // The label is found by its child name, so this depends on the theme's buttons calling theirs
    // "Text".
    row->_action = button->gameObject()->Find("Text")->GetComponent<engine::Text>();
    row->_action->fontSize = theme::kSmallSize - 2;
    row->_button = button;
    return root;
}
