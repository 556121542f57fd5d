/*
 * Tests the SoundContoller, which plays effects on a pool of sources in turn and mutes effects and
 * music by the Settings switches. The fixture builds a world with three effect sources and a
 * separate music source. Some tests read the state of the sources, while the switch test renders
 * the mixer and measures the result. With constant tones, the peak is the sum of level times
 * volume over the sources that are heard, so each mix has an exact expected value.
 */
#include "game/common/SoundContoller.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/core/World.h"
#include "game/common/Settings.h"
#include "support/TempPrefsTest.h"

#include <cmath>
#include <vector>

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;

namespace {

// A constant tone, so what the mixer renders shows which sources are heard.
engine::AudioClipPtr Tone(const std::string& name, float level = 0.5f) {
    return AudioClip::Create(name, 1, engine::audio::Mixer::kRate,
                             std::vector<float>(engine::audio::Mixer::kRate, level));
}

// A world with a controller over three effect sources, and the music source on an object of its own.
class SoundContollerTest : public TempPrefsTest {
  protected:
    void SetUp() override {
        TempPrefsTest::SetUp();
        // The tests pull the audio themselves through Render, which keeps the measured samples
        // independent of real time.
        engine::audio::Mixer::Current().OpenManual();
        Settings::Init();
        world_ = std::make_unique<engine::World>();
        auto music = GameObject::Create("Music");
        musicSource_ = music->AddComponent<AudioSource>();
        // Silent until a test starts it, so that it adds nothing to a measurement unasked.
        musicSource_->playOnAwake = false;
        auto sound = GameObject::Create("SoundContoller");
        for (int i = 0; i < 3; ++i)
            sound->CreateChild("Source")->AddComponent<AudioSource>()->playOnAwake = false;
        controller_ = sound->AddComponent<SoundContoller>();
        // The music source and the clips are set before the object joins the world, so the
        // controller enters it complete.
        controller_->_musicSource = musicSource_;
        controller_->_click = Tone("click");
        controller_->_scroll = Tone("scroll");
        controller_->_coins = Tone("coins");
        controller_->_caseOpen = Tone("caseOpen");
        world_->Add(std::move(music));
        soundObject_ = world_->Add(std::move(sound));
    }
    void TearDown() override {
        // The controller and its sources go first, and only then are the shared settings put back.
        world_.reset();
        engine::PlayerPrefs::DeleteAll();
        Settings::Init();
        TempPrefsTest::TearDown();
    }

    // A wrong index throws here instead of reading past the pool.
    AudioSource* Source(int i) const { return controller_->_sources.at(i).Get(); }
    // The loudest sample the mixer renders over the next 10 milliseconds.
    static float Loudness() {
        // 480 frames of two channels. Each call moves playback on by that much, a small part of a
        // tone, so a clip started by a test keeps sounding over its few measurements.
        std::vector<float> out(480 * 2);
        engine::audio::Mixer::Current().Render(out.data(), 480);
        float peak = 0;
        for (float s : out)
            peak = std::max(peak, std::fabs(s));
        return peak;
    }

    std::unique_ptr<engine::World> world_;
    AudioSource* musicSource_ = nullptr;
    SoundContoller* controller_ = nullptr;
    GameObject* soundObject_ = nullptr;
};

// The music source sits on a sibling object, out of reach of a search below the controller. Were
// it in the pool, an effect would replace the music clip.
TEST_F(SoundContollerTest, ThePoolIsEverySourceBelowTheControllerButNotTheMusic) {
    EXPECT_EQ(SoundContoller::instance, controller_);
    ASSERT_EQ(controller_->_sources.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Source(i), soundObject_->GetChild(i)->GetComponent<AudioSource>());
    for (const auto& s : controller_->_sources)
        EXPECT_NE(s.Get(), musicSource_);
}

TEST_F(SoundContollerTest, EffectsTakeTheSourcesInTurnAndWrap) {
    std::vector<engine::AudioClipPtr> clips = {Tone("a"), Tone("b"), Tone("c"), Tone("d")};
    std::vector<int> turns;
    for (const auto& clip : clips) {
        // The id is read before the call, when it still names the source that the effect is about
        // to use.
        turns.push_back(controller_->id);
        controller_->PlaySound(clip);
    }
    EXPECT_EQ(turns, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_EQ(controller_->id, 1);
    // The fourth restarted source 0 with its own clip; the other two still hold theirs.
    EXPECT_EQ(Source(0)->clip(), clips[3]);
    EXPECT_EQ(Source(1)->clip(), clips[1]);
    EXPECT_EQ(Source(2)->clip(), clips[2]);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Source(i)->isPlaying()) << i;
}

TEST_F(SoundContollerTest, EachEffectSetsItsOwnVolumeOnTheSourceItLandsOn) {
    // Stands in for the controller's methods, so the table can list the calls and the switch can
    // pair each with its clip.
    enum class Effect { Tick, Click, Coins, OpenCase };
    struct Step {
        Effect effect;
        int source;
        float volume;
    };
    // A source keeps the volume of its last effect, so an effect that did not set its own would
    // inherit it. The case opening shows this too: it lands on source 1 after a tick at 0.1 and
    // must play at 1.
    const Step steps[] = {
        {Effect::Tick, 0, 0.1f},
        {Effect::Tick, 1, 0.1f},
        {Effect::Click, 2, 1.0f},
        // Source 0 last played a tick at 0.1; a coin effect on it plays at 0.2.
        {Effect::Coins, 0, 0.2f},
        {Effect::OpenCase, 1, 1.0f},
    };
    for (const Step& s : steps) {
        engine::AudioClipPtr clip;
        switch (s.effect) {
        case Effect::Tick:
            controller_->Case();
            clip = controller_->_scroll;
            break;
        case Effect::Click:
            controller_->Click();
            clip = controller_->_click;
            break;
        case Effect::Coins:
            controller_->Coins();
            clip = controller_->_coins;
            break;
        case Effect::OpenCase:
            controller_->OpenCase();
            clip = controller_->_caseOpen;
            break;
        }
        EXPECT_EQ(Source(s.source)->clip(), clip) << "source " << s.source;
        EXPECT_FLOAT_EQ(Source(s.source)->volume(), s.volume) << "source " << s.source;
    }
}

TEST_F(SoundContollerTest, TheSwitchesMuteTheEffectsAndTheMusicApart) {
    musicSource_->SetClip(Tone("music", 0.25f));
    musicSource_->SetLoop(true);
    musicSource_->Play();
    controller_->Click(); // 0.5 at volume 1, still playing when the switch flips
    // Music at 0.25 plus the click at 0.5.
    EXPECT_NEAR(Loudness(), 0.75f, 1e-4f);

    Settings::ChangeStateSound(SoundType::Sound);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Source(i)->mute()) << i;
    EXPECT_FALSE(musicSource_->mute());
    EXPECT_NEAR(Loudness(), 0.25f, 1e-4f) << "the playing click is silenced, the music goes on";
    // Lands on source 1 while muted. It still starts and takes its turn, which counts in the last
    // sum.
    controller_->Coins();
    EXPECT_NEAR(Loudness(), 0.25f, 1e-4f) << "new effects are silent too";

    Settings::ChangeStateSound(SoundType::Music);
    EXPECT_TRUE(musicSource_->mute());
    EXPECT_NEAR(Loudness(), 0.0f, 1e-6f);

    Settings::ChangeStateSound(SoundType::Sound);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(Source(i)->mute()) << i;
    EXPECT_TRUE(musicSource_->mute());
    // This lands on source 2, so the click on source 0 is not replaced. The sum is 0.5 for the
    // click plus twice 0.5 * 0.2 for the coins, 0.7, which also shows that muted sources play on
    // instead of stopping.
    controller_->Coins();
    EXPECT_NEAR(Loudness(), 0.7f, 1e-4f)
        << "the click and both coin effects are heard again, the music stays off";
}

TEST_F(SoundContollerTest, ASecondControllerRemovesItselfAndTheFirstStays) {
    auto copy = GameObject::Create("SoundContollerCopy");
    copy->CreateChild("Source")->AddComponent<AudioSource>();
    copy->AddComponent<SoundContoller>();
    // The reference turns false once the object is destroyed; a raw pointer would dangle and could
    // not be tested.
    engine::Ref<GameObject> copyRef(world_->Add(std::move(copy)));
    // The removal is checked after a step, which gives a deferred destruction time to happen.
    world_->Step(1 / 60.f);
    EXPECT_FALSE(copyRef) << "the copy is destroyed";
    EXPECT_EQ(SoundContoller::instance, controller_);
    // Only the first answers the switches.
    Settings::ChangeStateSound(SoundType::Sound);
    EXPECT_TRUE(Source(0)->mute());
}

TEST_F(SoundContollerTest, ADestroyedSourceOrAMissingClipSkipsThatEffectWithoutACrash) {
    // The pool keeps its entry for the destroyed source, so there are still three turns.
    engine::DestroyImmediate(soundObject_->GetChild(1));
    controller_->Click();
    controller_->Click(); // lands on the destroyed source: skipped, the turn still moves on
    // A missing clip uses up its turn as well: the id goes 0, 1, 2 and back to 0 over these three
    // calls.
    controller_->_coins = nullptr;
    controller_->Coins();
    EXPECT_EQ(controller_->id, 0);
    // Source 0 still plays the first click, untouched by the two skipped effects.
    EXPECT_TRUE(Source(0)->isPlaying());
}

TEST(SoundContollerEmptyTest, AControllerWithNoSourcesStaysSilent) {
    engine::World world;
    auto sound = GameObject::Create("SoundContoller");
    auto* controller = sound->AddComponent<SoundContoller>();
    world.Add(std::move(sound));
    // With an empty pool there is no next source, and wrapping the turn by the pool size would
    // divide by zero. The calls have to return early and leave the id at 0.
    controller->Click();
    controller->Coins();
    EXPECT_EQ(controller->id, 0);
}

} // namespace
