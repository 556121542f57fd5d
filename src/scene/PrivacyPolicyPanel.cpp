/*
 * Builds the privacy policy overlay: a window with a title, a long text and a close button at the
 * bottom. The text label is left empty and handed to a PrivacyPolicy component on the overlay.
 * Closing only deactivates the overlay, so the same object can be shown again.
 */
#include "scene/PrivacyPolicyPanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/PrivacyPolicy.h"
#include "scene/Layout.h"
#include "scene/Theme.h"

engine::GameObject* BuildPrivacyPolicyPanel(engine::GameObject* canvas) {
    engine::GameObject* overlay = theme::MakeOverlay(canvas, "PrivacyPolicyPanel", 960, 1600);
    engine::GameObject* window = overlay->Find("Window");

    engine::Text* title = theme::MakeLabel(window, "Title", "", theme::kHeadingSize);
    title->bold = true;
    Localize(title, "common.privacy_policy");
    engine::Text* text = theme::MakeLabel(window, "Text", "", theme::kSmallSize + 2);
    text->color = theme::kTextDim;
    text->alignment = engine::TextAnchor::UpperLeft;
    text->lineSpacing = 1.1f;

    // In the 1600-high window the text ends at 50 + 90 + 30 + 1170 = 1340 and the button starts at
    // 1600 - 50 - 130 = 1420, leaving 80 between them.
    layout::Column top(window, {.padding = {.top = 50}, .spacing = 30});
    top.Add(title, {860, 90});
    top.Add(text, {860, 1170});

    engine::Button* close = theme::MakeDarkButton(window, "CloseButton");
    Localize(close, "common.close");
    layout::Column bottom(window, {.padding = {.bottom = 50}, .from = layout::Edge::Bottom});
    bottom.Add(close, {700, 130});
    engine::Ref<engine::GameObject> overlayRef(overlay);
    close->onClick.AddListener([overlayRef] {
        if (overlayRef) overlayRef->SetActive(false);
    });

    overlay->AddComponent<PrivacyPolicy>()->_text = text;
    overlay->SetActive(false);
    return overlay;
}
