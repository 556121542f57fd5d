/*
 * Plays small music sets through DynamicPlayer on a mixer driven by hand and checks both the
 * channel volumes and the mixed samples. Two clocks advance separately: Callback renders audio
 * frames, while Frames steps the world that runs the fades. Button and slider controls attach to a
 * player by channel number, and the selected channel is static state in ButtonManager. The last
 * test needs no music: it follows ChangeColour as it moves a camera background towards a drawn
 * target.
 */
#include "game/music/DynamicPlayer.h"
#include "game/music/ButtonControl.h"
#include "game/music/ButtonManager.h"
#include "game/music/ChangeColour.h"
#include "game/music/SliderControl.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {
using engine::audio::Mixer;

// A clip that holds one value, so the mix shows exactly which channels sound and from which frame.
engine::AudioClipPtr Constant(const char* name, float value, int frames = 48000) {
    return engine::AudioClip::Create(name, 1, Mixer::kRate, std::vector<float>(std::size_t(frames), value));
}

std::shared_ptr<MusicSet> Set(bool parts) {
    auto set = std::make_shared<MusicSet>();
    set->partSet = parts;
    // Every subset of 0.1, 0.2 and 0.05 has a different sum, so one mixed sample tells which clips
    // sound; all three give 0.35.
    set->audioClips = {Constant("One", 0.1f), Constant("Two", 0.2f), Constant("Three", 0.05f)};
    return set;
}

class DynamicPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // In manual mode the test itself asks for audio through Render, so the audio clock moves
        // by exact frame counts.
        Mixer::Current().OpenManual();
        // The selected channel is static and would otherwise carry over from the test before.
        ButtonManager::SetSelectedChannel(0);
    }
    void TearDown() override { Mixer::Current().OpenNull(); }

    DynamicPlayer* Player(std::shared_ptr<MusicSet> set, bool playOnStart = true) {
        auto go = engine::GameObject::Create("Player");
        go->SetActive(false); // fields are set before it wakes, as the scene does
        auto* player = go->AddComponent<DynamicPlayer>();
        player->musicSet = std::move(set);
        player->playOnStart = playOnStart;
        // The world takes ownership here, so the returned player pointer is good only while its
        // object lives in that world.
        engine::GameObject* placed = world.Add(std::move(go));
        placed->SetActive(true);
        return player;
    }
    std::vector<float> Callback(int frames) {
        // Two interleaved samples per frame: frame i is found at i * 2 and i * 2 + 1.
        std::vector<float> out(std::size_t(frames) * 2, 0.0f);
        Mixer::Current().Render(out.data(), frames);
        return out;
    }
    std::vector<float> Volumes(const DynamicPlayer* p) {
        std::vector<float> v;
        // A missing channel reads as -1, which cannot be mistaken for a silent one at 0.
        for (const auto& c : p->channels)
            v.push_back(c ? c->volume() : -1.0f);
        return v;
    }
    void Frames(int n) {
        // Each step is a tenth of a second, so Frames(5) is half of a one second fade.
        for (int i = 0; i < n; ++i)
            world.Step(0.1f);
    }
    engine::World world;
};

TEST_F(DynamicPlayerTest, ALayerSetStartsEveryChannelTogetherAtFullVolumeAndTheMixIsTheirSum) {
    Callback(777); // the clock stands somewhere that is not a block boundary
    const std::int64_t now = Mixer::Current().framesRendered(); // earlier tests of this process moved it too
    // Works out the start in seconds and rounds back to a frame. Truncating instead could land one
    // frame early when the floating point product falls just below a whole number.
    const std::int64_t expectedStart =
        std::llround((double(now) / Mixer::kRate + DynamicPlayer::kStartDelay) * Mixer::kRate);
    DynamicPlayer* player = Player(Set(false));

    ASSERT_EQ(player->channels.size(), 3u);
    EXPECT_EQ(Volumes(player), (std::vector<float>{1, 1, 1}));
    for (const auto& c : player->channels) {
        EXPECT_TRUE(c->loop());
        EXPECT_EQ(c->startSample(), expectedStart);
    }
    // Every channel comes in on the same sample: before it the mix is silent, from it the sum of all three.
    std::vector<float> mix = Callback(20000);
    // The buffer begins at frame now, so the start frame has to be made relative to it before it
    // can be used as an index.
    const std::int64_t at = expectedStart - now;
    EXPECT_FLOAT_EQ(mix[std::size_t(at - 1) * 2], 0.0f);
    EXPECT_FLOAT_EQ(mix[std::size_t(at) * 2], 0.35f);
    // The odd index reads the second output channel, well after the start, to show that both sides
    // carry the mix.
    EXPECT_FLOAT_EQ(mix[std::size_t(at + 5000) * 2 + 1], 0.35f);

    player->SetSourceVolume(1, 0.5f);
    EXPECT_EQ(Volumes(player), (std::vector<float>{1, 0.5f, 1}));
    mix = Callback(100);
    // Channel 1 is at half volume, so its 0.2 counts as 0.1 and the sum is 0.25.
    EXPECT_FLOAT_EQ(mix[0], 0.1f + 0.1f + 0.05f);
    player->SetSourceVolume(7, 0.2f); // a channel that does not exist changes nothing
    EXPECT_EQ(Volumes(player), (std::vector<float>{1, 0.5f, 1}));
}

TEST_F(DynamicPlayerTest, APartSetIsHeardOnePartAtATimeAndSwitchesWithAFade) {
    DynamicPlayer* player = Player(Set(true));
    // With steps of 0.1 a fade of one second moves a full volume by 0.1 per step. The tolerance of
    // 0.11 therefore allows the fade to be one step early or late.
    player->fadeTime = 1.0f;
    EXPECT_EQ(Volumes(player), (std::vector<float>{1, 0, 0}));

    player->SwitchParts(1);
    Frames(5); // half the fade
    std::vector<float> v = Volumes(player);
    EXPECT_NEAR(v[0], 0.5f, 0.11f);
    EXPECT_NEAR(v[1], 0.5f, 0.11f);
    EXPECT_FLOAT_EQ(v[2], 0.0f);

    // A second switch mid-fade stops the running fades and starts from where the volumes stand.
    const std::vector<float> before = Volumes(player);
    player->SwitchParts(2);
    EXPECT_EQ(world.RunningCoroutines(), 3u); // one fade per channel, the earlier ones stopped
    Frames(5);
    v = Volumes(player);
    // Half of the new fade has passed, so a volume that stood near 0.5 at the switch is now near
    // 0.25.
    EXPECT_NEAR(v[0], before[0] / 2, 0.11f);
    EXPECT_NEAR(v[1], before[1] / 2, 0.11f); // an old fade left running would pull this one up
    EXPECT_NEAR(v[2], 0.5f, 0.11f);
    // Together with the five steps before, this makes twelve, two more than the fade needs, so the
    // volumes must now be exact.
    Frames(7);
    EXPECT_EQ(Volumes(player), (std::vector<float>{0, 0, 1}));
}

TEST_F(DynamicPlayerTest, StopSilencesEveryChannelAndNoSetMeansNoChannels) {
    DynamicPlayer* player = Player(Set(false));
    // Renders past the delayed start, so the channels are under way when they are stopped.
    Callback(20000);
    player->StopMusic();
    for (const auto& c : player->channels)
        EXPECT_FALSE(c->isPlaying());

    // The player wakes with playOnStart set but no set to play. Switching and playing afterwards
    // must also leave the channel list empty.
    DynamicPlayer* empty = Player(nullptr);
    EXPECT_TRUE(empty->channels.empty());
    empty->SwitchParts(0);
    empty->PlayMusic();
    EXPECT_TRUE(empty->channels.empty());
}

TEST_F(DynamicPlayerTest, ControlsForAChannelPastTheLastClipRemoveThemselves) {
    DynamicPlayer* player = Player(Set(true));
    struct Case {
        int channel;
        bool kept;
    };
    // The set has three clips, so 0 and 2 are the ends of the valid range, while 3 and -1 lie just
    // outside it.
    for (Case c : {Case{0, true}, Case{2, true}, Case{3, false}, Case{-1, false}}) {
        auto* button = world.Add(engine::GameObject::Create("Part"))->AddComponent<engine::Button>();
        auto* label = button->gameObject()->CreateChild("Label")->AddComponent<engine::Text>();
        auto* control = button->gameObject()->AddComponent<ButtonControl>();
        control->channelID = c.channel;
        control->dynamicPlayer = player;
        control->buttonLabel = label;
        auto* sliderObject = world.Add(engine::GameObject::Create("Layer"));
        auto* sliderLabel = sliderObject->CreateChild("Label")->AddComponent<engine::Text>();
        auto* slider = sliderObject->AddComponent<SliderControl>();
        slider->channelID = c.channel;
        slider->dynamicPlayer = player;
        slider->sliderLabel = sliderLabel;
        // These references turn false once their object is destroyed, whereas the raw pointers
        // could no longer be used to find out.
        engine::Ref<engine::GameObject> buttonRef(button->gameObject()), sliderRef(sliderObject);
        world.Step(0.016f);
        world.Step(0.016f);
        EXPECT_EQ(static_cast<bool>(buttonRef), c.kept) << c.channel;
        EXPECT_EQ(static_cast<bool>(sliderRef), c.kept) << c.channel;
        // The labels are children of the controls' objects, so they may be read only when those
        // objects were kept.
        if (c.kept) {
            const std::string clip = player->musicSet->audioClips[std::size_t(c.channel)]->name;
            EXPECT_EQ(label->text, clip);
            EXPECT_EQ(sliderLabel->text, clip + " Volume");
        }
    }
}

TEST_F(DynamicPlayerTest, ThePartBeingHeardHasItsButtonDisabled) {
    DynamicPlayer* player = Player(Set(true));
    std::vector<engine::Button*> buttons;
    std::vector<ButtonControl*> controls;
    for (int i = 0; i < 3; ++i) {
        auto* button = world.Add(engine::GameObject::Create("Part"))->AddComponent<engine::Button>();
        auto* control = button->gameObject()->AddComponent<ButtonControl>();
        control->channelID = i;
        control->dynamicPlayer = player;
        buttons.push_back(button);
        controls.push_back(control);
    }
    world.Step(0.016f);
    // SetUp selected channel 0, so its button starts out disabled.
    EXPECT_FALSE(buttons[0]->interactable());
    EXPECT_TRUE(buttons[1]->interactable());

    // No world step follows before the checks: the new selection has to reach every button during
    // this call, and only the volumes need time.
    controls[2]->SwitchToPart();
    EXPECT_EQ(ButtonManager::SelectedChannel(), 2);
    EXPECT_TRUE(buttons[0]->interactable());
    EXPECT_FALSE(buttons[2]->interactable());
    Frames(11);
    EXPECT_EQ(Volumes(player), (std::vector<float>{0, 0, 1}));

    // With no control listening, setting the channel only stores it.
    for (auto* b : buttons)
        engine::DestroyImmediate(b->gameObject());
    ButtonManager::SetSelectedChannel(1);
    EXPECT_EQ(ButtonManager::SelectedChannel(), 1);
    // Destroyed controls must have left the static event, or it would go on calling objects that
    // no longer exist.
    EXPECT_EQ(ButtonManager::OnButtonUpdate.Count(), 0u);
}

TEST_F(DynamicPlayerTest, TheBackgroundDriftsInAStraightLineAndStopsExactlyOnItsTarget) {
    // A fixed seed makes the drawn target, and with it the whole path, the same on every run.
    engine::Random::InitState(7);
    auto* cam = world.Add(engine::GameObject::Create("Camera"))->AddComponent<engine::Camera>();
    cam->backgroundColor = {0.1f, 0.1f, 0.1f, 1.0f};
    auto* drift = cam->gameObject()->AddComponent<ChangeColour>();
    drift->cam = cam;
    drift->fadeSpeed = 0.5f;
    world.Step(0.01f);
    // Read after the first step, because the target is drawn while the component runs.
    const engine::Color target = drift->targetColor;
    for (float c : {target.r, target.g, target.b}) {
        EXPECT_GE(c, 0.0f);
        EXPECT_LE(c, 0.5f);
    }
    EXPECT_EQ(target.a, 1.0f);

    // Each frame moves at most fadeSpeed x dt, and the last step lands on the target, not past it.
    engine::Color previous = cam->backgroundColor;
    int frames = 0;
    // The colour channels start near 0.1 and end within 0 to 0.5, so the way is at most about 0.7,
    // or some 14 steps of 0.05. The limit of 1000 only keeps a drift that never arrives from
    // looping forever.
    while (!(cam->backgroundColor == target) && frames < 1000) {
        world.Step(0.1f);
        const engine::Color now = cam->backgroundColor;
        const float moved = std::sqrt((now.r - previous.r) * (now.r - previous.r) +
                                      (now.g - previous.g) * (now.g - previous.g) +
                                      (now.b - previous.b) * (now.b - previous.b));
        // 0.5 per second over 0.1 seconds is 0.05, measured as distance across the three channels
        // together; the small extra absorbs rounding.
        EXPECT_LE(moved, 0.05f + 1e-5f);
        EXPECT_EQ(now.a, 1.0f);
        previous = now;
        ++frames;
    }
    ASSERT_LT(frames, 1000);
    // Exact equality is meant: arriving sets the target value itself, not something close to it.
    EXPECT_EQ(cam->backgroundColor.r, target.r);
    EXPECT_EQ(cam->backgroundColor.b, target.b);
    world.Step(0.1f); // arrived: a new target is drawn
    EXPECT_FALSE(drift->targetColor == target);
}

} // namespace
