// The adaptive player's music: both sets load through their assets, every clip of a set has the same length
// (so the channels stay in step), loops without a seam, is never silent for a whole beat, and the layers
// summed at full volume stay clear of clipping.
#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"
#include "game/music/MusicSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

class BakedMusicSetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Application::assetsPath = std::filesystem::path(IV_SOURCE_DIR) / "assets";
        engine::Application::bakedPath = std::filesystem::path(IV_BINARY_DIR) / "baked";
    }
};

float MaxStep(const engine::AudioClip& clip, int channel) {
    float step = 0;
    const auto& d = clip.Samples();
    for (std::size_t i = std::size_t(2 + channel); i < d.size(); i += 2)
        step = std::max(step, std::fabs(d[i] - d[i - 2]));
    return step;
}

TEST_F(BakedMusicSetsTest, EachSetHasThreeStereoClipsOfOneLengthThatLoopCleanly) {
    for (auto [path, parts] : {std::pair{"Music/LayerSet", false}, std::pair{"Music/PartSet", true}}) {
        SCOPED_TRACE(path);
        std::shared_ptr<MusicSet> set = MusicSet::Load(path);
        ASSERT_TRUE(set);
        EXPECT_EQ(set->partSet, parts);
        ASSERT_EQ(set->audioClips.size(), 3u);
        for (const auto& clip : set->audioClips) {
            SCOPED_TRACE(clip->name);
            EXPECT_EQ(clip->channels, 2);
            EXPECT_EQ(clip->frequency, 48000);
            EXPECT_EQ(clip->samples(), set->audioClips[0]->samples());
            EXPECT_GE(clip->length(), 8.0f);
            const auto& d = clip->Samples();
            for (int c = 0; c < 2; ++c)
                EXPECT_LE(std::fabs(d[std::size_t(c)] - d[d.size() - 2 + std::size_t(c)]),
                          MaxStep(*clip, c) + 1e-4f);
            const std::size_t beat = 48000 / 2 * 2; // half a second of stereo frames
            for (std::size_t at = 0; at + beat <= d.size(); at += beat) {
                float loudest = 0;
                for (std::size_t i = at; i < at + beat; ++i)
                    loudest = std::max(loudest, std::fabs(d[i]));
                EXPECT_GT(loudest, 0.01f) << "at " << at / beat << " beats";
            }
        }
        if (!parts) {
            float peak = 0;
            for (std::size_t i = 0; i < set->audioClips[0]->Samples().size(); ++i) {
                float sum = 0;
                for (const auto& clip : set->audioClips)
                    sum += clip->Samples()[i];
                peak = std::max(peak, std::fabs(sum));
            }
            EXPECT_GT(peak, 0.3f);
            EXPECT_LT(peak, 0.95f);
        }
    }
}

TEST_F(BakedMusicSetsTest, AMissingOrBrokenSetIsNullNotACrash) {
    EXPECT_FALSE(MusicSet::Load("Music/NoSuchSet"));
    EXPECT_FALSE(MusicSet::Load("Database/WeaponData")); // a document, but not a music set
}

} // namespace
