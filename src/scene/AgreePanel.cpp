/*
 * Builds the consent window: the terms at the top, with the language choice, privacy policy and
 * acceptance at the foot. Texts are created empty and filled through Localize by key. The policy
 * and acceptance buttons hand their taps to PanelController, and each language button carries a
 * LocalizationButton component that holds its language.
 */
#include "scene/AgreePanel.h"

#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/LocalizationButton.h"
#include "game/ui/PanelController.h"
#include "scene/Layout.h"
#include "scene/Theme.h"

engine::GameObject* BuildAgreePanel(engine::GameObject* canvas) {
    engine::GameObject* overlay = theme::MakeOverlay(canvas, "AgreePanel", 940, 1320);
    // All the content is parented to this child, so MakeOverlay has to provide one with exactly
    // this name.
    engine::GameObject* window = overlay->Find("Window");

    // From the top: the shield, the title and the terms; the policy and the acceptance at the foot.
    layout::Column column(window, {.padding = {.top = 60}, .spacing = 20});
    engine::Image* shield =
        engine::ui::MakeImage(window, "Icon", engine::Color::white(), theme::sprites::kIconShield);
    shield->raycastTarget = false;
    shield->preserveAspect = true;
    column.Add(shield, {200, 200});

    engine::Text* title = theme::MakeLabel(window, "Title", "", theme::kHeadingSize);
    title->bold = true;
    column.Add(title, {840, 120});
    Localize(title, "agree.title");

    engine::Text* body = theme::MakeLabel(window, "Body", "", theme::kBodySize);
    body->color = theme::kTextDim;
    body->alignment = engine::TextAnchor::UpperCenter;
    body->lineSpacing = 1.15f;
    column.Add(body, {820, 420});
    Localize(body, "agree.body");

    engine::Button* policy = theme::MakeDarkButton(window, "PrivacyPolicyButton", "");
    Localize(policy, "common.privacy_policy");
    // The controller is looked up at the tap, not now, so this panel can be built before it
    // exists; without one the tap does nothing.
    policy->onClick.AddListener([] {
        if (PanelController::instance) PanelController::instance->OpenPrivacyPolicy();
    });

    engine::Button* agree = theme::MakePrimaryButton(window, "AgreeButton", "");
    Localize(agree, "agree.accept");
    agree->onClick.AddListener([] {
        if (PanelController::instance) PanelController::instance->Agree();
    });
    // This column fills from the bottom edge upwards, so the order of adding is the reverse of
    // reading: the acceptance is lowest, the policy above it and the languages on top.
    layout::Column footer(window, {.padding = {.bottom = 60}, .spacing = 20, .from = layout::Edge::Bottom});
    footer.Add(agree, {760, 150});
    footer.Add(policy, {760, 130});
    // The language, before anything is accepted: one flag each, the current one lit.
    layout::Row languages = footer.AddRow(120);
    // One language button; x is its offset from the middle of the row. At 230 wide, offsets of
    // -260, 0 and 260 leave gaps of 30 and span 750 in all, just inside the 760 of the buttons
    // below.
    struct Choice {
        const char* name;
        SystemLanguage language;
        engine::Sprite flag;
        float x;
    };
    for (const Choice& c :
         {Choice{"EnglishButton", SystemLanguage::English, theme::sprites::kFlagEnglish, -260},
          Choice{"RussianButton", SystemLanguage::Russian, theme::sprites::kFlagRussian, 0},
          Choice{"UkrainianButton", SystemLanguage::Ukrainian, theme::sprites::kFlagUkrainian, 260}}) {
        engine::Button* button = theme::MakeDarkButton(window, c.name);
        languages.AddCentered(button, {230, 120}, c.x);
        engine::Image* flag =
            engine::ui::MakeImage(button->gameObject(), "Flag", engine::Color::white(), c.flag);
        // The flag lies over its button, so it must let taps through to it.
        flag->raycastTarget = false;
        flag->preserveAspect = true;
        layout::Pin(flag, {0.5f, 0.5f}, {120, 84});
        // Gets both looks of the button, so it can show whether its language is the current one.
        auto* choice = button->gameObject()->AddComponent<LocalizationButton>();
        choice->_button = button;
        choice->_language = c.language;
        choice->_activeSprite = theme::sprites::kButtonSecondary;
        choice->_inActiveSprite = theme::sprites::kButtonDark;
    }

    return overlay;
}
