/*
 * Builds the settings screen: a card of rows beside the tab column, two buttons under it, and the
 * saves and language overlays on top. MakeRow supplies a plate with a caption, and a helper per
 * kind of control then pins its buttons to the row's right side and attaches the component that
 * runs them. These components get their widgets through plain fields, so this code holds no
 * setting values itself. Clicks that open other screens go through PanelController, looked up at
 * the time of the click.
 */
#include "scene/SettingsPanel.h"

#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/common/Locale.h"
#include "game/common/SoundContoller.h"
#include "game/ui/LocalizationButton.h"
#include "game/ui/PaceToggle.h"
#include "game/ui/PanelController.h"
#include "game/ui/SoundButton.h"
#include "game/ui/UiScaleStepper.h"
#include "game/ui/VolumeSlider.h"
#include "scene/Layout.h"
#include "scene/ProfilePanel.h"
#include "scene/SavesPanel.h"
#include "scene/Theme.h"

namespace {
using engine::GameObject;

constexpr float kRowWidth = 800.0f;
constexpr float kCardWidth = 880.0f;
// The card and the buttons under it stand beside the main menu's tab column.
constexpr float kBeside = LeftTabsPlace::kWidth / 2;
constexpr float kRowHeight = 150.0f;
// Holds six rows and the privacy button: 40 + 6 x 150 + 5 x 20 = 1040, then 20 + 20 + 140 brings
// it to 1220. One more row takes another 170, so the height has to grow with it.
constexpr float kCardHeight = 1240.0f;

// The next row of the settings card: a caption on the left; the caller puts its control on the right.
GameObject* MakeRow(layout::Column& card, GameObject* cardObject, const char* name, const char* captionKey) {
    engine::Image* row = engine::ui::MakeImage(cardObject, name, theme::kSurfaceRaised);
    row->raycastTarget = false;
    card.Add(row, {kRowWidth, kRowHeight});
    engine::Text* caption = theme::MakeLabel(row->gameObject(), "Caption", "", theme::kHeadingSize - 8);
    caption->alignment = engine::TextAnchor::MiddleLeft;
    // Leaves 300 free at the right for the control. Helpers with wider controls stretch the
    // caption again with a larger inset, so they have to run after this.
    caption->rectTransform()->Stretch(48, 0, 300, 0);
    Localize(caption, captionKey);
    return row->gameObject();
}

// Pins a square image button at the row's right and gives its SoundButton both looks. The button
// starts with the `on` picture; showing the stored state is left to the component.
void MakeSoundToggle(GameObject* row, const char* name, SoundType type, const engine::Sprite& on,
                     const engine::Sprite& off) {
    // The whole look is the image: a lit plate with the symbol when on, a grey struck-through one when off.
    engine::Button* button = engine::ui::MakeButton(row, name, "", engine::Color::white());
    button->GetComponent<engine::Image>()->sprite = on;
    layout::Pin(button, {1.0f, 0.5f}, {132, 132}, {40, 0});
    auto* toggle = button->gameObject()->AddComponent<SoundButton>();
    toggle->_soundType = type;
    toggle->_button = button;
    toggle->_activeSprite = on;
    toggle->_unActiveSprite = off;
}

// The row's volume, between its caption and its switch; the caption keeps to the row's left third.
void MakeVolumeSlider(GameObject* row, const char* name, SoundType type) {
    // The slider reaches 210 + 300 = 510 in from the right, so the inset grows from 300 to 560.
    // That leaves the caption 800 - 48 - 560 = 192.
    if (auto* caption = row->Find("Caption")) caption->rectTransform()->Stretch(48, 0, 560, 0);
    engine::Slider* slider = engine::ui::MakeSlider(row, name, 0, 100, true);
    // Begins at 210, clear of the switch, which ends at 40 + 132 = 172. The slider covers -20 to
    // 44 around the row's middle and the value's label -68 to -24, so the two stay 4 apart and
    // within the row's half height of 75.
    layout::Pin(slider, {1.0f, 0.5f}, {300, 64}, {210, 12});
    engine::Text* value = theme::MakeLabel(row, std::string(name) + "Value", "", theme::kSmallSize);
    layout::Pin(value, {1.0f, 0.5f}, {300, 44}, {210, -46});
    // Sits on the row, while the switch's component sits on its button. The two are tied only by
    // the sound type, so both calls for a row must pass the same one.
    auto* volume = row->AddComponent<VolumeSlider>();
    volume->_soundType = type;
    volume->_slider = slider;
    volume->_valueText = value;
}

// One helper serves both opening settings, and `skip` tells the component which of them it
// switches: false for the fast opening, true for skipping it. The label is handed over without a
// caption, for the component to write.
void MakePaceToggle(GameObject* row, const char* name, bool skip) {
    engine::Button* button = theme::MakeSecondaryButton(row, name);
    layout::Pin(button, {1.0f, 0.5f}, {240, 120}, {40, 0});
    auto* label = button->gameObject()->Find("Text")->GetComponent<engine::Text>();
    label->fontSize = theme::kBodySize;
    auto* toggle = button->gameObject()->AddComponent<PaceToggle>();
    toggle->_skip = skip;
    toggle->_button = button;
    toggle->_label = label;
}

// The interface size: a step smaller, the size, a step larger.
void MakeUiScaleStepper(GameObject* row) {
    if (auto* caption = row->Find("Caption")) caption->rectTransform()->Stretch(48, 0, 400, 0);
    engine::Button* less = theme::MakeDarkButton(row, "LessButton", "-");
    // The three parts stand edge to edge, counted from the right: larger from 40 to 150, the value
    // from 150 to 270, smaller from 270 to 380. The caption's inset of 400 keeps it clear of them,
    // so a wider part means moving its neighbours and the caption too.
    layout::Pin(less, {1.0f, 0.5f}, {110, 110}, {270, 0});
    engine::Text* value = theme::MakeLabel(row, "Value", "", theme::kBodySize);
    value->bold = true;
    layout::Pin(value, {1.0f, 0.5f}, {120, 80}, {150, 0});
    engine::Button* more = theme::MakeDarkButton(row, "MoreButton", "+");
    layout::Pin(more, {1.0f, 0.5f}, {110, 110}, {40, 0});
    auto* stepper = row->AddComponent<UiScaleStepper>();
    stepper->_lessButton = less;
    stepper->_moreButton = more;
    stepper->_valueText = value;
}

// Builds the language list as a hidden overlay with one button per language. The choices differ
// only in the table below; each button carries its own LocalizationButton, which gets the
// language, the two looks and the overlay.
GameObject* BuildLanguagePanel(GameObject* panel) {
    GameObject* overlay = theme::MakeOverlay(panel, "LanguagePanel", 860, 900);
    GameObject* window = overlay->Find("Window");
    layout::Column column(window, {.padding = {.top = 30}, .spacing = 30});
    engine::Text* title = theme::MakeLabel(window, "Title", "", theme::kHeadingSize);
    title->bold = true;
    column.Add(title, {760, 140});
    Localize(title, "settings.choose_language");

    struct Choice {
        const char* name;
        const char* caption; // locale key
        SystemLanguage language;
        engine::Sprite flag;
    };
    const Choice choices[] = {
        {"EnglishButton", "settings.language_english", SystemLanguage::English, theme::sprites::kFlagEnglish},
        {"RussianButton", "settings.language_russian", SystemLanguage::Russian, theme::sprites::kFlagRussian},
        {"UkrainianButton", "settings.language_ukrainian", SystemLanguage::Ukrainian,
         theme::sprites::kFlagUkrainian},
    };
    // The title ends at 170 and the three buttons end at 350, 540 and 730. A fourth would end at
    // 920, past the window's 900, so a new language also needs a taller window.
    for (const Choice& c : choices) {
        engine::Button* button = theme::MakeDarkButton(window, c.name);
        Localize(button, c.caption); // each language is named in itself, in every table
        column.Add(button, {700, 150});
        column.Space(10); // the choices stand a little further apart than the title from the first
        engine::Image* flag =
            engine::ui::MakeImage(button->gameObject(), "Flag", engine::Color::white(), c.flag);
        // The flag lies on the button, so it must not catch the click meant for it.
        flag->raycastTarget = false;
        flag->preserveAspect = true;
        layout::Pin(flag, {0.0f, 0.5f}, {120, 84}, {36, 0});
        auto* choice = button->gameObject()->AddComponent<LocalizationButton>();
        choice->_button = button;
        choice->_language = c.language;
        // The buttons are all made dark; the component holds both sprites so that it can mark the
        // language in use.
        choice->_activeSprite = theme::sprites::kButtonSecondary;
        choice->_inActiveSprite = theme::sprites::kButtonDark;
        choice->_languagePanel = overlay;
    }
    engine::Button* close = theme::MakeIconButton(window, "CloseButton", theme::sprites::kIconClose, 100);
    layout::Pin(close, {1.0f, 1.0f}, {100, 100}, {24, 24});
    engine::Ref<GameObject> overlayRef(overlay);
    close->onClick.AddListener([overlayRef] {
        if (SoundContoller::instance) SoundContoller::instance->Click();
        if (overlayRef) overlayRef->SetActive(false);
    });
    overlay->SetActive(false);
    return overlay;
}
} // namespace

// Builds the whole screen and returns the panel, with both overlays as its hidden children. The
// order matters: the overlays are created after the card and the buttons so that they are drawn
// over them.
GameObject* BuildSettingsPanel(GameObject* canvas) {
    GameObject* panel = theme::MakePanel(canvas, "SettingsPanel");
    Localize(theme::PanelTitle(panel), "settings.title");
    theme::MakeBackButton(panel)->onClick.AddListener([] {
        if (PanelController::instance) PanelController::instance->OpenInventoryPanel();
    });

    // From the top: the card of settings, then the music player and the saves under it.
    BuildLeftTabs(panel, Common::LeftButtonType::Settings);
    layout::Column column(panel, {.padding = {.top = theme::kTopBarHeight + 60}, .spacing = 30});
    engine::Image* card = engine::ui::MakeImage(panel, "Card", theme::kSurface, theme::sprites::kCard);
    card->color = engine::Color::white();
    card->raycastTarget = false;
    // The shift is half the tab column's width, which centres the card in the room beside it. With
    // a panel of 1080 and tabs of 200, say, that room runs from 200 to 1080 and its middle is 640,
    // which is 540 + 100.
    column.Add(card, {kCardWidth, kCardHeight}, layout::Align::Center, kBeside);
    GameObject* cardObject = card->gameObject();

    // The card's rows, each a caption with its control, and the privacy policy at its foot.
    layout::Column rows(cardObject, {.padding = {.top = 40}, .spacing = 20});
    GameObject* sound = MakeRow(rows, cardObject, "SoundRow", "settings.sound");
    MakeSoundToggle(sound, "SoundButton", SoundType::Sound, theme::sprites::kIconSoundOn,
                    theme::sprites::kIconSoundOff);
    MakeVolumeSlider(sound, "SoundVolume", SoundType::Sound);
    GameObject* music = MakeRow(rows, cardObject, "MusicRow", "settings.music");
    MakeSoundToggle(music, "MusicButton", SoundType::Music, theme::sprites::kIconMusicOn,
                    theme::sprites::kIconMusicOff);
    MakeVolumeSlider(music, "MusicVolume", SoundType::Music);

    GameObject* language = MakeRow(rows, cardObject, "LanguageRow", "settings.language");
    engine::Button* languageButton = theme::MakeSecondaryButton(language, "LanguageButton");
    layout::Pin(languageButton, {1.0f, 0.5f}, {360, 120}, {40, 0});
    // The label itself is kept, because its font size is changed as well as its text.
    auto* languageName = languageButton->gameObject()->Find("Text")->GetComponent<engine::Text>();
    languageName->fontSize = theme::kBodySize;
    // The button names the current language in that language.
    Localize(languageName, "settings.language_name");
    MakePaceToggle(MakeRow(rows, cardObject, "FastOpeningRow", "settings.fast_opening"), "FastOpeningButton",
                   false);
    MakePaceToggle(MakeRow(rows, cardObject, "SkipOpeningRow", "settings.skip_opening"), "SkipOpeningButton",
                   true);
    MakeUiScaleStepper(MakeRow(rows, cardObject, "UiScaleRow", "settings.ui_scale"));

    engine::Button* privacy = theme::MakeDarkButton(cardObject, "PrivacyPolicyButton");
    // The extra space comes on top of the column's own spacing and sets the button apart from the
    // rows: 40 instead of 20.
    rows.Space(20).Add(privacy, {kRowWidth, 140});
    Localize(privacy, "common.privacy_policy");
    privacy->onClick.AddListener([] {
        if (PanelController::instance) PanelController::instance->OpenPrivacyPolicy();
    });

    // The music player's demonstration, under the card (before the language list, which opens over it).
    engine::Button* musicPlayer = theme::MakeDarkButton(panel, "MusicPlayerButton");
    // Shifted like the card, so that the buttons stay in line with it. With the gaps, the card and
    // both buttons reach 1660 below the top bar.
    column.Space(20).Add(musicPlayer, {kRowWidth, 140}, layout::Align::Center, kBeside);
    Localize(musicPlayer, "settings.music_player");
    musicPlayer->onClick.AddListener([] {
        if (PanelController::instance) PanelController::instance->OpenMusicPanel();
    });
    // The saves: backups to restore, an export of the whole save and a file to import.
    engine::Button* saves = theme::MakeDarkButton(panel, "SavesButton");
    column.Add(saves, {kRowWidth, 140}, layout::Align::Center, kBeside);
    Localize(saves, "settings.saves");
    // Built once and kept hidden; the button below just shows it, and showing it is what makes the
    // list read the saves.
    GameObject* savesPanel = BuildSavesPanel(panel);
    engine::Ref<GameObject> savesPanelRef(savesPanel);
    saves->onClick.AddListener([savesPanelRef] {
        if (SoundContoller::instance) SoundContoller::instance->Click();
        if (savesPanelRef) savesPanelRef->SetActive(true);
    });
    GameObject* languagePanel = BuildLanguagePanel(panel);
    // The language button was made long before its list, so its listener can be attached only
    // here, once there is an overlay to refer to.
    engine::Ref<GameObject> languagePanelRef(languagePanel);
    languageButton->onClick.AddListener([languagePanelRef] {
        if (SoundContoller::instance) SoundContoller::instance->Click();
        if (languagePanelRef) languagePanelRef->SetActive(true);
    });
    return panel;
}
