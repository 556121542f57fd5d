// The music player's demonstration screen, played through the real game scene: reached from the settings,
// it takes over the music while it is open, follows the Music switch, and gives the music back.
#include "support/GameSceneFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/common/LanguageContoller.h"
#include "game/common/Settings.h"
#include "game/common/SoundContoller.h"
#include "game/music/DynamicPlayer.h"
#include "game/music/MusicDemo.h"

namespace {

// Namespace-scope strings in one file are built in the order they are defined, so this one has to
// stay above the path that is joined from it.
const std::string kPanel = "Canvas/MusicPanel";
const std::string kPlayer = kPanel + "/Content/Player";

// Each test starts on the settings panel, because the button that leads to the demo is there.
class MusicPanelTest : public GameSceneFixture {
  protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        Hub()->OpenSettingsPanel();
        Step();
    }
    // The base teardown comes first; the Init calls then reset the static settings and language,
    // so a switch flipped here does not reach the next test.
    void TearDown() override {
        GameSceneFixture::TearDown();
        Settings::Init();
        LanguageContoller::Init();
    }
    // Looks the player up afresh on each call, since closing the screen destroys it. Gives null
    // when the object or its component is absent.
    DynamicPlayer* Player() const {
        engine::GameObject* go = Find(kPlayer);
        return go ? go->GetComponent<DynamicPlayer>() : nullptr;
    }
    // One volume per channel, in channel order. Player() is dereferenced unchecked, so assert it
    // first.
    std::vector<float> Volumes() const {
        std::vector<float> v;
        for (const auto& c : Player()->channels)
            v.push_back(c->volume());
        return v;
    }
    engine::AudioSource* GameMusic() const { return SoundContoller::instance->_musicSource.Get(); }
};

TEST_F(MusicPanelTest, PartsStartOnTheFirstAndCrossFadeToTheTappedOne) {
    // Read before the demo opens, because opening it sets this volume to 0; the last check needs
    // the earlier value.
    const float musicVolume = GameMusic()->volume();
    ASSERT_TRUE(Tap("Canvas/SettingsPanel/MusicPlayerButton"));
    EXPECT_EQ(CurrentPanelName(), "MusicPanel");
    ASSERT_TRUE(Player());
    EXPECT_TRUE(Player()->musicSet->partSet);
    EXPECT_EQ(Volumes(), (std::vector<float>{1, 0, 0}));
    EXPECT_EQ(GameMusic()->volume(), 0.0f) << "the demo takes over the music";
    EXPECT_TRUE(GameMusic()->isPlaying()) << "and the game's track keeps its place";
    // All three parts start on one sample.
    const long long start = Player()->channels[0]->startSample();
    for (const auto& c : Player()->channels) {
        EXPECT_TRUE(c->isPlaying());
        EXPECT_EQ(c->startSample(), start);
    }
    Step(2);
    EXPECT_EQ(Label(kPlayer + "/PartsPanel/PartButton/Text"), "Calm");
    // The button of the part being heard is the disabled one.
    EXPECT_FALSE(Find(kPlayer + "/PartsPanel/PartButton")->GetComponent<engine::Button>()->interactable());

    // Indices count from zero and a path without one means the first match, so [2] is the third
    // part and the fade ends at {0, 0, 1}.
    ASSERT_TRUE(Tap(kPlayer + "/PartsPanel/PartButton[2]"));
    // Half way through, both parts should be audible, hence the loose bounds. The second wait
    // brings the total to 1.5 fade times, so the fade is over and exact volumes can be compared.
    Wait(Player()->fadeTime / 2);
    std::vector<float> mid = Volumes();
    EXPECT_GT(mid[0], 0.2f);
    EXPECT_LT(mid[0], 0.8f);
    EXPECT_GT(mid[2], 0.2f);
    Wait(Player()->fadeTime);
    EXPECT_EQ(Volumes(), (std::vector<float>{0, 0, 1}));
    EXPECT_TRUE(Find(kPlayer + "/PartsPanel/PartButton")->GetComponent<engine::Button>()->interactable());
    EXPECT_FALSE(Find(kPlayer + "/PartsPanel/PartButton[2]")->GetComponent<engine::Button>()->interactable());

    // Back to the settings: the demo's sources are gone and the game's music is heard again.
    engine::Ref<engine::GameObject> player(Find(kPlayer));
    ASSERT_TRUE(Tap(kPanel + "/TopBar/BackButton"));
    Step();
    EXPECT_EQ(CurrentPanelName(), "SettingsPanel");
    // The Ref was taken before the tap and turns false once its object is destroyed; a raw pointer
    // would dangle.
    EXPECT_FALSE(player);
    EXPECT_EQ(GameMusic()->volume(), musicVolume);
}

TEST_F(MusicPanelTest, LayersPlayTogetherWithOneSliderEachAndStopOnPlayButton) {
    ASSERT_TRUE(Tap("Canvas/SettingsPanel/MusicPlayerButton"));
    // The screen opens on the parts set, so layers have to be chosen.
    ASSERT_TRUE(Tap(kPanel + "/LayersButton"));
    Step(2);
    ASSERT_TRUE(Player());
    EXPECT_FALSE(Player()->musicSet->partSet);
    EXPECT_EQ(Volumes(), (std::vector<float>{1, 1, 1}));
    EXPECT_FALSE(Shown(kPlayer + "/PartsPanel"));
    EXPECT_TRUE(Shown(kPlayer + "/LayersPanel"));
    EXPECT_EQ(Label(kPlayer + "/LayersPanel/LayerRow[1]/Label"), "Bass Volume");

    // Row 1 drives channel 1 alone. 0.25 is exact in binary, so the volumes can be compared
    // without a tolerance.
    Find(kPlayer + "/LayersPanel/LayerRow[1]/Slider")->GetComponent<engine::Slider>()->SetValue(0.25f);
    EXPECT_EQ(Volumes(), (std::vector<float>{1, 0.25f, 1}));

    // The caption names what the next tap will do, so it reads Stop while the layers play.
    EXPECT_EQ(Label(kPanel + "/PlayButton/Text"), "Stop");
    ASSERT_TRUE(Tap(kPanel + "/PlayButton"));
    for (const auto& c : Player()->channels)
        EXPECT_FALSE(c->isPlaying());
    EXPECT_EQ(Label(kPanel + "/PlayButton/Text"), "Play");
    ASSERT_TRUE(Tap(kPanel + "/PlayButton"));
    for (const auto& c : Player()->channels)
        EXPECT_TRUE(c->isPlaying());
}

TEST_F(MusicPanelTest, TheMusicSwitchMutesTheDemoAsWellAsTheGame) {
    ASSERT_TRUE(Tap("Canvas/SettingsPanel/Card/MusicRow/MusicButton")); // music off
    // The tap toggles, so this confirms that music was on before it.
    ASSERT_FALSE(Settings::IsMusicEnable());
    ASSERT_TRUE(Tap("Canvas/SettingsPanel/MusicPlayerButton"));
    auto* demo = Find(kPanel)->GetComponent<MusicDemo>();
    ASSERT_TRUE(demo->output());
    EXPECT_TRUE(demo->output()->mute());
    // The mute sits on the mixer group, so it silences only the channels routed through that
    // group.
    for (const auto& c : Player()->channels)
        EXPECT_EQ(c->outputAudioMixerGroup(), demo->output());
    Settings::ChangeStateSound(SoundType::Music); // switched back on while the demo is open
    EXPECT_FALSE(demo->output()->mute());
}

TEST_F(MusicPanelTest, TheBackgroundDriftsWhileOpenAndIsPutBackOnClose) {
    engine::Camera* camera = Find("Main Camera")->GetComponent<engine::Camera>();
    // A copy, not a reference: the drift writes to the camera's own colour.
    const engine::Color before = camera->backgroundColor;
    ASSERT_TRUE(Tap("Canvas/SettingsPanel/MusicPlayerButton"));
    Wait(2.0f);
    EXPECT_FALSE(camera->backgroundColor == before);
    ASSERT_TRUE(Tap(kPanel + "/TopBar/BackButton"));
    // No Step comes between the tap and this check, so the colour must be back by the time Tap
    // returns.
    EXPECT_TRUE(camera->backgroundColor == before);
}

} // namespace
