/*
 * Builds the adaptive music screen, either for a canvas that already exists or as a scene of its
 * own. Clicks on the tabs and the play button go to MusicDemo, and its state-change event comes
 * back to restyle the tabs and reword the hint and button. MusicDemo is also given BuildPlayer, a
 * function that makes a player with one button and one slider for each clip of a music set. The
 * camera is supplied separately after the panel is built, because the panel itself creates none.
 */
#include "scene/MusicPanel.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/common/Locale.h"
#include "game/common/SoundContoller.h"
#include "game/music/ButtonControl.h"
#include "game/music/ChangeColour.h"
#include "game/music/DynamicPlayer.h"
#include "game/music/MusicDemo.h"
#include "game/music/SetupControls.h"
#include "game/music/SliderControl.h"
#include "game/ui/PanelController.h"
#include "scene/Layout.h"
#include "scene/Theme.h"

namespace {
using engine::GameObject;

constexpr float kCardWidth = 940.0f;
constexpr float kCardHeight = 780.0f;
// Part and layer heights are chosen against the card's 780. Three parts take 60 + 3 * 170 + 2 * 36
// = 642 and three layers take 50 + 3 * 200 + 2 * 30 = 710; a fourth of either would exceed the
// card.
constexpr float kPartHeight = 170.0f;
constexpr float kLayerHeight = 200.0f;

// The part being heard is the one whose button cannot be pressed: it is drawn lit, the others dark.
class PartLight : public engine::Behaviour {
  public:
    // Filled in by BuildParts after the component is added. The button and image are required,
    // while the label may be absent.
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> label;

  protected:
    // The button's state is polled each frame instead of being announced. Running in LateUpdate
    // means a change made during the same frame's Update is already visible here.
    void LateUpdate() override {
        if (!button || !image) return;
        const bool lit = !button->interactable();
        image->sprite = lit ? theme::sprites::kButtonPrimary : theme::sprites::kButtonDark;
        if (label) label->color = lit ? theme::kTextOnAccent : theme::kText;
    }
};

// Stays silent when there is no sound controller, which BuildMusicDemoScene does not create.
void Click() {
    if (SoundContoller::instance) SoundContoller::instance->Click();
}

// Leaves the text blank; the caller either localises it or passes it to a control as its label.
engine::Text* Caption(GameObject* parent, const char* name, int size, engine::Color colour = theme::kText) {
    engine::Text* text = theme::MakeLabel(parent, name, "", size);
    text->color = colour;
    return text;
}

GameObject* Panel(GameObject* parent, const char* name) {
    GameObject* panel = engine::ui::MakeObject(parent, name);
    // Each such panel fills its whole parent, so the parts, layers, error and intro panels lie
    // over one another and depend on SetupControls to choose what is seen.
    panel->rectTransform()->Stretch();
    return panel;
}

// One button per part, the heard one lit.
void BuildParts(GameObject* player, DynamicPlayer* dynamicPlayer, std::size_t count) {
    GameObject* parts = Panel(player, "PartsPanel");
    layout::Column column(parts, {.padding = {.top = 60}, .spacing = 36});
    for (std::size_t i = 0; i < count; ++i) {
        engine::Button* button = theme::MakeDarkButton(parts, "PartButton", "");
        column.Add(button, {760, kPartHeight});
        button->colors.disabledColor = engine::Color::white(); // lit, not greyed
        auto* control = button->gameObject()->AddComponent<ButtonControl>();
        // The channel is the clip's index from zero. Parts and layers number their channels the
        // same way, from the same count.
        control->channelID = static_cast<int>(i);
        control->dynamicPlayer = dynamicPlayer;
        auto* label = button->gameObject()->Find("Text")->GetComponent<engine::Text>();
        label->fontSize = theme::kHeadingSize;
        control->buttonLabel = label;
        auto* light = button->gameObject()->AddComponent<PartLight>();
        light->button = button;
        light->image = button->GetComponent<engine::Image>();
        light->label = label;
        // The listener holds a Ref and tests it, so a click after the control has gone makes only
        // the sound.
        engine::Ref<ButtonControl> ref(control);
        button->onClick.AddListener([ref] {
            Click();
            if (ref) ref->SwitchToPart();
        });
    }
}

// One labelled slider per layer, all at full volume.
void BuildLayers(GameObject* player, DynamicPlayer* dynamicPlayer, std::size_t count) {
    GameObject* layers = Panel(player, "LayersPanel");
    layout::Column column(layers, {.padding = {.top = 50}, .spacing = 30});
    for (std::size_t i = 0; i < count; ++i) {
        GameObject* row = engine::ui::MakeObject(layers, "LayerRow");
        column.Add(row, {800, kLayerHeight});
        engine::Text* label = Caption(row, "Label", theme::kBodySize);
        label->alignment = engine::TextAnchor::MiddleLeft;
        layout::Pin(label, {0.5f, 1.0f}, {800, 80});
        engine::Slider* slider = engine::ui::MakeSlider(row, "Slider", 0.0f, 1.0f);
        layout::Pin(slider, {0.5f, 0.0f}, {780, 70}, {0, 20});
        // Shows the knob at full volume without raising the change event, so SetVolume first runs
        // when the slider is moved.
        slider->SetValueWithoutNotify(1.0f);
        // The children are found by the names MakeSlider gives them. If one is not found, only its
        // styling is skipped and the slider still gets its control.
        if (auto* track = slider->gameObject()->Find("Background"))
            track->GetComponent<engine::Image>()->color = theme::kOutline;
        if (auto* fill = slider->gameObject()->Find("Fill Area/Fill"))
            fill->GetComponent<engine::Image>()->color = theme::kAccent;
        if (GameObject* handle = slider->gameObject()->Find("Handle Slide Area/Handle")) {
            handle->rectTransform()->sizeDelta = {72, 72};
            auto* knob = handle->GetComponent<engine::Image>();
            knob->sprite = theme::sprites::kRoundButton;
            knob->preserveAspect = true;
        }
        auto* control = row->AddComponent<SliderControl>();
        control->channelID = static_cast<int>(i);
        control->dynamicPlayer = dynamicPlayer;
        control->sliderLabel = label;
        engine::Ref<SliderControl> ref(control);
        // The slider runs from 0 to 1 and its value is passed on unscaled.
        slider->onValueChanged.AddListener([ref](float v) {
            if (ref) ref->SetVolume(v);
        });
    }
}

// The player template: the player, its controls for both kinds of set, the error and the intro; the
// controls that do not fit the set are hidden by SetupControls, those past its last clip remove themselves.
DynamicPlayer* BuildPlayer(GameObject* parent, std::shared_ptr<const MusicSet> set,
                           engine::AudioMixerGroupPtr output) {
    GameObject* player = engine::ui::MakeObject(parent, "Player");
    player->rectTransform()->Stretch();
    player->SetActive(false); // wakes once its set is in place
    auto* dynamicPlayer = player->AddComponent<DynamicPlayer>();
    // Copied, not moved, because the clip count is still read from the set below; the mixer group
    // is not needed again and can be moved.
    dynamicPlayer->musicSet = set;
    dynamicPlayer->mixerGroupOutput = std::move(output);
    dynamicPlayer->fadeTime = 1.5f;
    // Without a set the count is zero: both control panels are still made, but empty, so
    // SetupControls has all of its panels to work with.
    const std::size_t count = set ? set->audioClips.size() : 0;
    BuildParts(player, dynamicPlayer, count);
    BuildLayers(player, dynamicPlayer, count);

    GameObject* error = Panel(player, "ErrorPanel");
    engine::Text* errorText = Caption(error, "Text", theme::kBodySize, theme::kTextDim);
    errorText->rectTransform()->Stretch(60, 60, 60, 60);
    Localize(errorText, "music.error");
    GameObject* intro = Panel(player, "IntroPanel");
    engine::Text* introText = Caption(intro, "Text", theme::kBodySize, theme::kTextDim);
    introText->rectTransform()->Stretch(60, 60, 60, 60);
    Localize(introText, "music.intro");

    auto* setup = player->AddComponent<SetupControls>();
    setup->dynamicPlayer = dynamicPlayer;
    // BuildParts and BuildLayers return nothing, so their panels are found by name. These strings
    // must match the names used there.
    setup->partsPanel = player->Find("PartsPanel");
    setup->layersPanel = player->Find("LayersPanel");
    setup->errorPanel = error;
    setup->introPanel = intro;
    // Must stay after all the fields above are set, so that the components do not start with
    // missing references.
    player->SetActive(true);
    return dynamicPlayer;
}

// Keeps the tabs, the hint and the play button in step with the demo's state.
void WireState(MusicDemo* demo, engine::Button* partsTab, engine::Button* layersTab, engine::Text* hint,
               engine::Text* playLabel) {
    // The event may outlive any of these objects, so each is held as a Ref and tested separately;
    // one missing widget does not stop the others updating.
    engine::Ref<MusicDemo> ref(demo);
    engine::Ref<engine::Button> parts(partsTab), layers(layersTab);
    engine::Ref<engine::Text> hintRef(hint), playRef(playLabel);
    demo->onStateChanged.AddListener([ref, parts, layers, hintRef, playRef] {
        if (!ref) return;
        const bool showingParts = ref->showingParts();
        auto mark = [](const engine::Ref<engine::Button>& tab, bool on) {
            if (!tab) return;
            tab->GetComponent<engine::Image>()->sprite =
                on ? theme::sprites::kButtonSecondary : theme::sprites::kButtonDark;
        };
        // The second tab gets the opposite of the first, so exactly one is marked as chosen.
        mark(parts, showingParts);
        mark(layers, !showingParts);
        if (hintRef) Localize(hintRef.Get(), showingParts ? "music.hint_parts" : "music.hint_layers");
        // The button names what a press will do: "music.stop" while playing, "music.play"
        // otherwise.
        if (playRef) Localize(playRef.Get(), ref->playing() ? "music.stop" : "music.play");
    });
}
} // namespace

GameObject* BuildMusicPanel(GameObject* canvas) {
    GameObject* panel = theme::MakePanel(canvas, "MusicPanel", "");
    Localize(theme::PanelTitle(panel), "music.title");
    // See-through, so the camera's drifting colour is the screen's background.
    panel->GetComponent<engine::Image>()->color = engine::Color::clear();
    theme::MakeBackButton(panel)->onClick.AddListener([] {
        if (PanelController::instance) PanelController::instance->OpenSettingsPanel();
    });

    layout::Column column(panel, {.padding = {.top = theme::kTopBarHeight + 50}, .spacing = 40});
    layout::Row tabs = column.AddRow(130, {.padding = {.left = 70, .right = 70}});
    engine::Button* partsTab = theme::MakeDarkButton(panel, "PartsButton", "");
    tabs.Add(partsTab, {455, 130});
    Localize(partsTab->gameObject()->Find("Text")->GetComponent<engine::Text>(), "music.parts");
    engine::Button* layersTab = theme::MakeDarkButton(panel, "LayersButton", "");
    tabs.AddRight(layersTab, {455, 130});
    Localize(layersTab->gameObject()->Find("Text")->GetComponent<engine::Text>(), "music.layers");

    // Blank here; the listener in WireState picks the wording for the tab in view, as it does for
    // the play button's label.
    engine::Text* hint = Caption(panel, "Hint", theme::kSmallSize + 2, theme::kTextDim);
    column.Add(hint, {900, 110});

    engine::Image* card =
        engine::ui::MakeImage(panel, "Content", engine::Color::white(), theme::sprites::kCard);
    card->raycastTarget = false;
    column.Add(card, {kCardWidth, kCardHeight});

    engine::Button* play = theme::MakePrimaryButton(panel, "PlayButton", "");
    column.Add(play, {640, theme::kButtonHeight});
    engine::Text* playLabel = play->gameObject()->Find("Text")->GetComponent<engine::Text>();

    auto* demo = panel->AddComponent<MusicDemo>();
    demo->_content = card->gameObject();
    // Only the function is stored, and no player is built here. MusicDemo supplies the parent, the
    // set and the mixer group when it calls it.
    demo->buildPlayer = BuildPlayer;
    auto* drift = panel->AddComponent<ChangeColour>();
    drift->fadeSpeed = 0.05f;
    WireState(demo, partsTab, layersTab, hint, playLabel);

    // One Ref is copied into all three listeners below, each of which plays the click sound before
    // acting.
    engine::Ref<MusicDemo> ref(demo);
    partsTab->onClick.AddListener([ref] {
        Click();
        if (ref) ref->ShowParts();
    });
    layersTab->onClick.AddListener([ref] {
        Click();
        if (ref) ref->ShowLayers();
    });
    play->onClick.AddListener([ref] {
        Click();
        if (ref) ref->TogglePlay();
    });
    panel->SetActive(false);
    return panel;
}

// Does nothing if either argument is null. Each component is looked up on its own, so a panel
// carrying only one of them still has that one wired.
void WireMusicCamera(GameObject* panel, engine::Camera* camera) {
    if (!panel || !camera) return;
    if (auto* demo = panel->GetComponent<MusicDemo>()) demo->_camera = camera;
    if (auto* drift = panel->GetComponent<ChangeColour>()) drift->cam = camera;
}

void BuildMusicDemoScene(engine::World& world) {
    auto root = engine::Canvas::Create("Canvas");
    // Taken before the root is moved into the world, since the unique pointer is empty afterwards
    // and the canvas is needed again below.
    GameObject* canvas = root.get();
    GameObject* panel = BuildMusicPanel(canvas);
    if (GameObject* back = panel->Find("BackButton")) back->SetActive(false); // nothing to go back to
    world.Add(std::move(root));

    auto cameraRoot = GameObject::Create("Main Camera");
    auto* camera = cameraRoot->AddComponent<engine::Camera>();
    camera->isMainCamera = true;
    camera->backgroundColor = theme::kBackground;
    world.Add(std::move(cameraRoot));
    if (auto* layer = canvas->GetComponent<engine::Canvas>()) layer->worldCamera = camera;
    // The panel comes back hidden from its builder and is shown only after this call, so MusicDemo
    // and ChangeColour have their camera by the time the screen appears.
    WireMusicCamera(panel, camera);
    panel->SetActive(true);
    engine::EventSystem::Ensure(world);
}
