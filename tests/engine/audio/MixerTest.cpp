#include "engine/audio/Mixer.h"
#include "engine/audio/AudioSource.h"

#include "engine/core/World.h"

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace engine {
namespace {

using audio::Mixer;

// A clip of constant value, so the first non-zero output sample shows where it began.
AudioClipPtr Constant(float value, int frames) {
    // Mono at the mixer's own rate, so one clip sample lasts exactly one output frame and tests
    // can count in frames.
    return AudioClip::Create("constant", 1, Mixer::kRate,
                             std::vector<float>(static_cast<std::size_t>(frames), value));
}

// Returns a frame index, not an index into the interleaved samples, and -1 when the channel is
// silent throughout. Channel is 0 or 1.
int FirstNonZero(const std::vector<float>& stereo, int channel) {
    for (std::size_t f = 0; f < stereo.size() / 2; ++f)
        if (stereo[f * 2 + channel] != 0.0f) return static_cast<int>(f);
    return -1;
}

// Each test drives the mixer's callback by hand, as the sound card would.
class MixerTest : public ::testing::Test {
  protected:
    void SetUp() override { Mixer::Current().OpenManual(); }
    // The mixer outlives the fixture, so the next test must not inherit the manual device.
    void TearDown() override { Mixer::Current().OpenNull(); }
    std::vector<float> Callback(int frames) {
        // The buffer starts at 99 so that a sample Render fails to overwrite shows up as sound
        // instead of passing for silence.
        std::vector<float> out(static_cast<std::size_t>(frames) * 2, 99.0f);
        Mixer::Current().Render(out.data(), frames);
        return out;
    }
    // The world owns the object, so the returned pointer is good as long as the fixture's world
    // keeps it.
    AudioSource* Source(const char* name, AudioClipPtr clip) {
        auto* s = world.Add(GameObject::Create(name))->AddComponent<AudioSource>();
        // Playback then begins only where a test asks for it.
        s->playOnAwake = false;
        s->SetClip(std::move(clip));
        return s;
    }
    World world;
};

TEST_F(MixerTest, SourcesScheduledForOneTimeStartOnTheSameSample) {
    Callback(1000); // the clock is somewhere past zero
    double start = AudioSettings::dspTime() + 0.2f;
    AudioSource* a = Source("A", Constant(0.25f, 48000));
    AudioSource* b = Source("B", Constant(0.5f, 48000));
    a->PlayScheduled(start);
    b->PlayScheduled(start);
    EXPECT_TRUE(a->isPlaying());

    // The start falls inside a callback that is not block-aligned; both sum from the same frame.
    std::vector<float> mix;
    // Twelve callbacks of 997 frames give 11964 frames, enough to reach past the start 0.2 s
    // ahead.
    for (int i = 0; i < 12; ++i) {
        auto block = Callback(997);
        mix.insert(mix.end(), block.begin(), block.end());
    }
    int first = FirstNonZero(mix, 0);
    ASSERT_GE(first, 0);
    // The first callback used up 1000 frames before mix began, so index 0 of mix is clock frame
    // 1000. A start at clock frame 10600, for instance, would be found at index 9600.
    auto expectedFrame = static_cast<long long>(std::llround(start * Mixer::kRate)) - 1000;
    EXPECT_EQ(first, expectedFrame);
    // 0.25 from A plus 0.5 from B. If either began a frame late, the first audible sample would
    // hold one value alone.
    EXPECT_FLOAT_EQ(mix[static_cast<std::size_t>(first) * 2], 0.75f); // both at once, never one alone
    // Two samples back is the left channel of the frame before, which must still be silent.
    EXPECT_FLOAT_EQ(mix[static_cast<std::size_t>(first) * 2 - 2], 0.0f);
}

TEST_F(MixerTest, VolumeAndMuteActFromTheNextCallback) {
    AudioSource* s = Source("S", Constant(0.5f, 48000));
    s->Play();
    auto first = Callback(256);
    EXPECT_FLOAT_EQ(first[0], 0.5f);
    EXPECT_FLOAT_EQ(first[1], 0.5f); // mono plays on both sides
    s->SetVolume(0.5f);
    // Clip value 0.5 times volume 0.5.
    EXPECT_FLOAT_EQ(Callback(256)[0], 0.25f);
    s->SetMute(true);
    auto muted = Callback(256);
    EXPECT_EQ(FirstNonZero(muted, 0), -1);
    EXPECT_TRUE(s->isPlaying()); // a muted source keeps its place
    s->SetMute(false);
    EXPECT_FLOAT_EQ(Callback(256)[0], 0.25f);
    // Four callbacks of 256 frames make 1024. The muted one counts, which shows that the position
    // moved on in silence.
    EXPECT_NEAR(s->time(), 1024.0f / Mixer::kRate, 1e-6f);
}

TEST_F(MixerTest, AClipEndsUnlessItLoops) {
    AudioSource* once = Source("Once", Constant(0.1f, 100));
    AudioSource* loop = Source("Loop", Constant(0.2f, 100));
    loop->SetLoop(true);
    once->Play();
    loop->Play();
    auto out = Callback(250);
    // Frame 99 is the last of the 100-frame clips, so both still sound: 0.1 + 0.2.
    EXPECT_NEAR(out[99 * 2], 0.3f, 1e-6f);
    EXPECT_NEAR(out[100 * 2], 0.2f, 1e-6f); // the loop wraps without a gap, the other has stopped
    EXPECT_NEAR(out[249 * 2], 0.2f, 1e-6f);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(loop->isPlaying());
    loop->Stop();
    EXPECT_EQ(FirstNonZero(Callback(10), 0), -1);
}

TEST_F(MixerTest, DisablingASourceStopsItAndEnablingPlaysItWhenAskedTo) {
    AudioSource* s = Source("S", Constant(0.1f, 48000));
    s->Play();
    // Deactivating the object ends playback; the later SetActive(true) starts it again only
    // because playOnAwake was switched on in between.
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->playOnAwake = true;
    s->gameObject()->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(MixerTest, PlayingWithoutAClipDoesNothing) {
    AudioSource* s = Source("S", nullptr);
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(FirstNonZero(Callback(64), 0), -1);
}

TEST(NullDevice, KeepsTimeAndPlaysSilentlyToTheEnd) {
    double now = 100.0;
    // The device reads time from this variable, so adding to it stands for time passing. Starting
    // at 100 shows that only differences count.
    Mixer::Current().OpenNull([&] { return now; });
    double t0 = AudioSettings::dspTime();
    now += 0.5;
    // The clock may be rounded to whole frames, hence a tolerance of one frame.
    EXPECT_NEAR(AudioSettings::dspTime() - t0, 0.5, 1.0 / Mixer::kRate);
    {
        World world;
        auto* s = world.Add(GameObject::Create("S"))->AddComponent<AudioSource>();
        s->SetClip(Constant(0.5f, Mixer::kRate / 10)); // a tenth of a second
        // The clip starts at 0.05 s and lasts 0.1 s, so it ends 0.15 s from now: still playing at
        // 0.1 s, over at 0.2 s.
        s->PlayScheduled(AudioSettings::dspTime() + 0.05);
        now += 0.1;
        EXPECT_TRUE(s->isPlaying());
        now += 0.1;
        EXPECT_FALSE(s->isPlaying());

        // An hour later a looping clip is still playing, somewhere inside itself.
        auto* music = world.Add(GameObject::Create("Music"))->AddComponent<AudioSource>();
        // The 7 extra frames keep the loop from being a whole number of seconds, so the hour that
        // follows does not divide evenly into rounds.
        music->SetClip(Constant(0.5f, Mixer::kRate * 3 + 7));
        music->SetLoop(true);
        music->Play();
        now += 3600.25;
        EXPECT_TRUE(music->isPlaying());
        // The position has to be wrapped into the clip, from 0 up to but not including its length,
        // not reported as an hour.
        EXPECT_GE(music->time(), 0.0f);
        EXPECT_LT(music->time(), music->clip()->length());
    }
    // The clock function refers to the local variable now, so it must be replaced before this test
    // returns.
    Mixer::Current().OpenNull();
}

// Builds a minimal WAV: RIFF header, one 16-byte format chunk, one data chunk. The arguments are
// written unchecked, so tests can describe impossible files. Numbers are copied in the machine's
// byte order, which fits the format on a little-endian machine.
std::string Wav(int format, int channels, int rate, int bits, const std::string& data) {
    std::string w = "RIFF";
    auto u32 = [&](std::uint32_t v) { w.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { w.append(reinterpret_cast<const char*>(&v), 2); };
    // The RIFF size leaves out the first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for
    // the data chunk's header make 36, plus the samples.
    u32(static_cast<std::uint32_t>(36 + data.size()));
    w += "WAVEfmt ";
    u32(16);
    u16(static_cast<std::uint16_t>(format));
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    // Bytes per second; 8000 Hz mono at 16 bits gives 16000.
    u32(static_cast<std::uint32_t>(rate * channels * bits / 8));
    u16(static_cast<std::uint16_t>(channels * bits / 8));
    u16(static_cast<std::uint16_t>(bits));
    w += "data";
    u32(static_cast<std::uint32_t>(data.size()));
    return w + data;
}

// Returns the raw bytes of the values, so two floats become an 8-byte string.
template <class T> std::string Samples(std::initializer_list<T> v) {
    return std::string(reinterpret_cast<const char*>(v.begin()), v.size() * sizeof(T));
}

TEST(Wav, ReadsPcmAndFloatAndRefusesTheRest) {
    // Format 1 is integer PCM. Four values over two channels make two frames, and dividing by
    // 32768 turns 16384 into 0.5 and -32768 into -1.
    auto pcm =
        AudioClip::ParseWav(Wav(1, 2, Mixer::kRate, 16, Samples<std::int16_t>({16384, -32768, 0, 32767})));
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->channels, 2);
    EXPECT_EQ(pcm->samples(), 2);
    EXPECT_FLOAT_EQ(pcm->data[0], 0.5f);
    EXPECT_FLOAT_EQ(pcm->data[1], -1.0f);

    // Format 3 is IEEE float.
    auto flt = AudioClip::ParseWav(Wav(3, 1, Mixer::kRate, 32, Samples<float>({0.25f, -2.0f})));
    ASSERT_TRUE(flt);
    EXPECT_FLOAT_EQ(flt->data[0], 0.25f);
    EXPECT_FLOAT_EQ(flt->data[1], -1.0f); // out-of-range samples are clamped

    // 2000 bytes of 16-bit mono are 1000 frames.
    auto slow = AudioClip::ParseWav(Wav(1, 1, Mixer::kRate / 2, 16, std::string(2000, '\0')));
    ASSERT_TRUE(slow);
    EXPECT_EQ(slow->samples(), 2000); // 1000 frames at half the rate become 2000 at the mixer's
    EXPECT_FLOAT_EQ(slow->length(), 2000.0f / Mixer::kRate);

    // Here why is a piece of the expected error text. The bare RIFF header is given its length,
    // 12, because its zero bytes would otherwise end the string early. The last entry keeps 36
    // bytes, the RIFF header and the format chunk, so the data chunk is cut off.
    struct Case {
        std::string bytes;
        const char* why;
    } bad[] = {
        {"", "not a WAV"},
        {std::string("RIFF\0\0\0\0WAVE", 12), "no format"},
        {Wav(1, 1, 8000, 8, "ab"), "only 16-bit"},
        {Wav(2, 1, 8000, 4, "ab"), "only 16-bit"},
        {Wav(1, 0, 8000, 16, "ab"), "implausible"},
        {Wav(1, 1, 8000, 16, "ab").substr(0, 36), "no data"},
    };
    for (const auto& c : bad) {
        std::string error;
        EXPECT_FALSE(AudioClip::ParseWav(c.bytes, &error));
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}

// A clip loaded from a baked file knows its length from the header alone; its samples are decoded only once
// it is played on a device that makes sound, so a headless run never decodes any.
TEST(LoadedClip, DecodesOnlyWhenPlayedAloud) {
    namespace fs = std::filesystem;
    fs::path folder = fs::temp_directory_path() / ("iv-clip-" + std::to_string(::getpid()));
    fs::create_directories(folder / "Sounds");
    auto write = [&](const char* name, const std::string& bytes) {
        std::ofstream(folder / "Sounds" / name, std::ios::binary) << bytes;
    };
    // A half-rate tone: 1000 frames become 2000 at the mixer's rate.
    write("tone.wav", Wav(1, 1, Mixer::kRate / 2, 16, std::string(2000, '\x40')));
    write("gone.wav", Wav(1, 1, Mixer::kRate, 16, std::string(2000, '\x10')));
    fs::path oldBaked = Application::bakedPath;
    Application::bakedPath = folder;
    AudioClip::ClearCache();

    auto tone = AudioClip::Load("Sounds/tone");
    ASSERT_TRUE(tone);
    EXPECT_FALSE(tone->decoded());
    EXPECT_EQ(tone->samples(), 2000);
    EXPECT_FLOAT_EQ(tone->length(), 2000.0f / Mixer::kRate);

    auto& mixer = Mixer::Current();
    double now = 0;
    mixer.OpenNull([&] { return now; });
    int voice = mixer.CreateVoice();
    mixer.Play(voice, tone);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    now += 0.1;
    EXPECT_FALSE(mixer.IsPlaying(voice)) << "the null device keeps the clip's time";
    EXPECT_FALSE(tone->decoded()) << "and never needs its samples";

    mixer.OpenManual();
    mixer.Play(voice, tone);
    EXPECT_TRUE(tone->decoded());
    EXPECT_EQ(tone->samples(), 2000);
    std::vector<float> out(200, 0.0f);
    mixer.Render(out.data(), 100);
    EXPECT_NEAR(out[0], static_cast<float>(0x4040) / 32768.0f, 1e-4f);

    // The page packs its sounds as mono at half rate: a ramp plays on both sides, every second frame between
    // its two neighbours, and lasts as long as at the full rate.
    write("ramp.wav", Wav(1, 1, Mixer::kRate / 2, 16, Samples<std::int16_t>({0, 8192, 16384, -8192})));
    auto ramp = AudioClip::Load("Sounds/ramp");
    ASSERT_TRUE(ramp);
    EXPECT_EQ(ramp->samples(), 8);
    mixer.Play(voice, ramp);
    std::fill(out.begin(), out.end(), 1.0f);
    mixer.Render(out.data(), 10);
    const float want[] = {0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 0.125f, -0.25f, -0.25f, 0.0f, 0.0f};
    for (int f = 0; f < 10; ++f) {
        EXPECT_NEAR(out[f * 2], want[f], 1e-6f) << "frame " << f;
        EXPECT_EQ(out[f * 2 + 1], out[f * 2]) << "frame " << f;
    }
    EXPECT_FALSE(mixer.IsPlaying(voice));

    // A file that vanishes between its header and its first play is silence, not a crash.
    auto gone = AudioClip::Load("Sounds/gone");
    ASSERT_TRUE(gone);
    fs::remove(folder / "Sounds" / "gone.wav");
    mixer.Play(voice, gone);
    std::fill(out.begin(), out.end(), 1.0f);
    mixer.Render(out.data(), 100);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_FALSE(mixer.IsPlaying(voice));

    mixer.DestroyVoice(voice);
    mixer.OpenNull();
    AudioClip::ClearCache();
    Application::bakedPath = oldBaked;
    fs::remove_all(folder);
}

} // namespace
} // namespace engine

namespace engine {
namespace {

// The real SDL device path, on SDL's silent "dummy" driver (which runs the callback like a card would),
// and the fall-back when no driver can be opened.
TEST(SoundDevice, OpensThroughSdlOrFallsBackToTheNullDeviceWithOneLine) {
    auto& mixer = audio::Mixer::Current();
    // Counts over both Open calls, so the total of 1 at the end also proves that the successful
    // one did not complain.
    int lines = 0;
    int id = Debug::AddListener([&](LogLevel, const std::string& m) {
        if (m.find("No sound device") != std::string::npos) ++lines;
    });
    // SDL reads the variable when its audio starts, so it is set before Open.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(mixer.Open(), audio::Mixer::Device::Sound);
    std::int64_t start = mixer.framesRendered();
    // SDL calls back from its own thread, so this polls for up to 200 x 10 ms = 2 s and leaves as
    // soon as frames have been rendered.
    for (int i = 0; i < 200 && mixer.framesRendered() == start; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GT(mixer.framesRendered(), start) << "the device never called back";
    mixer.Close();
    EXPECT_EQ(mixer.device(), audio::Mixer::Device::Null);

    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_EQ(mixer.Open(), audio::Mixer::Device::Null);
    EXPECT_EQ(lines, 1);
    double t = mixer.dspTime();
    // The fall-back device runs on real time here, so a short sleep must move its clock.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GT(mixer.dspTime(), t);
    // The environment belongs to the whole process and would reach later tests.
    unsetenv("SDL_AUDIODRIVER");
    Debug::RemoveListener(id);
    mixer.OpenNull();
}

} // namespace
} // namespace engine
