// The baked sounds: each clip the scene plays exists, loads through the game's audio layer, and is short,
// clean and soft (no clipping, no pops at its ends, no harsh top end); the music loops without a seam.
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const fs::path kSounds = fs::path(IV_BINARY_DIR) / "baked" / "Sounds";

struct Stats {
    float peak = 0;
    float maxStep = 0;    // the largest jump between two neighbouring frames of one channel
    float brightness = 0; // the frequency of a pure tone with the same ratio of slope to level, in Hz
};

Stats Measure(const engine::AudioClip& clip) {
    Stats s;
    double level = 0, slope = 0;
    const int ch = clip.channels;
    for (std::size_t i = 0; i < clip.data.size(); ++i) {
        float v = clip.data[i];
        s.peak = std::max(s.peak, std::fabs(v));
        level += double(v) * v;
        if (i >= std::size_t(ch)) {
            float d = v - clip.data[i - ch];
            s.maxStep = std::max(s.maxStep, std::fabs(d));
            slope += double(d) * d;
        }
    }
    // For a sine of frequency f the slope-to-level ratio is 2 sin(pi f / rate).
    double ratio = level > 0 ? std::sqrt(slope / level) : 0;
    s.brightness = float(std::asin(std::min(1.0, ratio / 2)) * clip.frequency / M_PI);
    return s;
}

std::shared_ptr<engine::AudioClip> Load(const std::string& name) {
    std::string error;
    auto clip = engine::AudioClip::LoadWavFile(kSounds / (name + ".wav"), &error);
    EXPECT_TRUE(clip) << name << ": " << error;
    return clip;
}

struct EffectCase {
    const char* name;
    float minSeconds, maxSeconds;
    float maxBrightness;
};

TEST(BakedSoundsTest, EffectsAreShortCleanAndSoft) {
    const EffectCase cases[] = {
        {"click", 0.02f, 0.1f, 2500.0f},
        {"scroll", 0.01f, 0.06f, 2500.0f},
        {"coins", 0.2f, 0.8f, 3000.0f},
        {"caseOpen", 0.4f, 1.5f, 2500.0f},
    };
    for (const EffectCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto clip = Load(c.name);
        if (!clip) continue;
        EXPECT_EQ(clip->channels, 1);
        EXPECT_GE(clip->length(), c.minSeconds);
        EXPECT_LE(clip->length(), c.maxSeconds);
        Stats s = Measure(*clip);
        EXPECT_GT(s.peak, 0.3f) << "audible";
        EXPECT_LT(s.peak, 0.9f) << "head room, no clipping";
        EXPECT_LT(std::fabs(clip->data.front()), 0.01f) << "starts without a pop";
        EXPECT_LT(std::fabs(clip->data.back()), 0.01f) << "ends without a pop";
        EXPECT_LT(s.maxStep, 0.35f) << "no sharp transient";
        EXPECT_LT(s.brightness, c.maxBrightness) << "not harsh";
    }
}

TEST(BakedSoundsTest, TheMusicIsALongStereoLoopWithNoSeamAndNoGap) {
    auto music = Load("music");
    ASSERT_TRUE(music);
    EXPECT_EQ(music->channels, 2);
    EXPECT_GE(music->length(), 20.0f);
    Stats s = Measure(*music);
    EXPECT_GT(s.peak, 0.3f);
    EXPECT_LT(s.peak, 0.9f);
    EXPECT_LT(s.brightness, 1500.0f);
    // Wrapping from the last frame to the first jumps no more than the music does anywhere else.
    const auto& d = music->data;
    std::size_t n = d.size();
    for (int c = 0; c < 2; ++c)
        EXPECT_LE(std::fabs(d[c] - d[n - 2 + c]), s.maxStep + 1e-4f) << "channel " << c;
    // No second of the loop is silent.
    const std::size_t second = std::size_t(music->frequency) * 2;
    for (std::size_t at = 0; at + second <= n; at += second) {
        float loudest = 0;
        for (std::size_t i = at; i < at + second; ++i)
            loudest = std::max(loudest, std::fabs(d[i]));
        EXPECT_GT(loudest, 0.05f) << "at " << at / second << " s";
    }
}

TEST(BakedSoundsTest, BakingAgainGivesTheSameBytes) {
    fs::path out = fs::temp_directory_path() / ("iv-sounds-" + std::to_string(getpid()));
    fs::remove_all(out);
    std::string cmd = std::string(IV_BINARY_DIR) + "/tools/iv_baker sounds --database " + IV_SOURCE_DIR +
                      "/assets/Database --out " + out.string() + " > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    auto bytes = [](const fs::path& f) {
        std::ifstream in(f, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    for (const char* name : {"click", "scroll", "coins", "caseOpen", "music"}) {
        std::string file = std::string(name) + ".wav";
        EXPECT_EQ(bytes(out / "Sounds" / file), bytes(kSounds / file)) << name;
    }
    fs::remove_all(out);
}

} // namespace
