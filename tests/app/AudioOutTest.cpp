// --audio-out: what a scripted run would have played, checked sample by sample against the baked clips.
#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "support/RunGame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <tuple>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;
using engine::AudioClip;

constexpr double kQuantum = 1.0 / 32768.0; // one step of the recording's 16-bit samples

// One clip a source played, as the `audio` command reports it.
struct Heard {
    std::string path, clip;
    float volume = 0;
    long start = 0;
    bool operator<(const Heard& o) const { return std::tie(path, start) < std::tie(o.path, o.start); }
};

struct Recording {
    GameRun run;
    std::shared_ptr<AudioClip> wav;
    std::map<std::string, long> starts; // the `audio` command's last start sample of each source, by path
    std::set<Heard> heard;              // every clip each report showed started
};

Recording Record(const std::string& name, const std::string& options, const std::string& script) {
    const fs::path dir =
        fs::temp_directory_path() / ("iv-audio-out-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "script.txt") << script << "audio\nquit\n";
    Recording r;
    r.run = RunGameBinary(options + " --headless --seed 1 --data-dir " + (dir / "data").string() +
                          " --audio-out " + (dir / "out.wav").string() + " --script " +
                          (dir / "script.txt").string());
    std::string error;
    r.wav = AudioClip::LoadWavFile(dir / "out.wav", &error);
    EXPECT_TRUE(r.wav) << error;
    std::istringstream lines(r.run.out);
    for (std::string line; std::getline(lines, line);) {
        const auto at = line.find(" start=");
        if (at == std::string::npos || line.compare(at + 7, 1, "-") == 0) continue;
        Heard h;
        h.path = line.substr(0, line.find(' '));
        h.start = std::stol(line.substr(at + 7));
        const auto clip = line.find(" clip="), volume = line.find(" volume=");
        if (clip != std::string::npos) h.clip = line.substr(clip + 6, line.find(' ', clip + 6) - clip - 6);
        if (volume != std::string::npos) h.volume = std::stof(line.substr(volume + 8));
        r.starts[h.path] = h.start;
        r.heard.insert(h);
    }
    fs::remove_all(dir);
    return r;
}

std::shared_ptr<AudioClip> Baked(const std::string& path) {
    std::string error;
    auto clip = AudioClip::LoadWavFile(fs::path(IV_BINARY_DIR) / "baked" / (path + ".wav"), &error);
    EXPECT_TRUE(clip) << path << ": " << error;
    if (clip) clip->Samples();
    return clip;
}

// Sample `channel` of frame `frame` of a clip started at `start`, looping or silent outside it.
float At(const AudioClip& clip, long start, long frame, int channel, bool loop) {
    long n = frame - start;
    const long length = clip.samples();
    if (n < 0 || (!loop && n >= length)) return 0.0f;
    n %= length;
    return clip.data[static_cast<std::size_t>(n * clip.channels + std::min(channel, clip.channels - 1))];
}

struct Voice {
    const AudioClip* clip;
    long start;
    bool loop;
};

// The gains that best explain the recording over [from, to) as a sum of the voices (least squares, both
// channels), and the largest difference left.
struct Fit {
    std::vector<double> gains;
    double worst = 0;
};
Fit FitGains(const AudioClip& out, const std::vector<Voice>& voices, long from, long to) {
    const std::size_t k = voices.size();
    std::vector<double> a(k * k, 0.0), b(k, 0.0);
    for (long f = from; f < to; ++f)
        for (int c = 0; c < 2; ++c) {
            const double y = out.data[static_cast<std::size_t>(f * 2 + c)];
            for (std::size_t i = 0; i < k; ++i) {
                const double xi = At(*voices[i].clip, voices[i].start, f, c, voices[i].loop);
                b[i] += xi * y;
                for (std::size_t j = 0; j < k; ++j)
                    a[i * k + j] += xi * At(*voices[j].clip, voices[j].start, f, c, voices[j].loop);
            }
        }
    // Gaussian elimination; a voice silent over the span keeps gain 0.
    for (std::size_t p = 0; p < k; ++p) {
        if (std::abs(a[p * k + p]) < 1e-12) continue;
        for (std::size_t r = 0; r < k; ++r) {
            if (r == p) continue;
            const double m = a[r * k + p] / a[p * k + p];
            for (std::size_t c = 0; c < k; ++c)
                a[r * k + c] -= m * a[p * k + c];
            b[r] -= m * b[p];
        }
    }
    Fit fit;
    for (std::size_t i = 0; i < k; ++i)
        fit.gains.push_back(std::abs(a[i * k + i]) < 1e-12 ? 0.0 : b[i] / a[i * k + i]);
    for (long f = from; f < to; ++f)
        for (int c = 0; c < 2; ++c) {
            double model = 0;
            for (std::size_t i = 0; i < k; ++i)
                model += fit.gains[i] * At(*voices[i].clip, voices[i].start, f, c, voices[i].loop);
            fit.worst = std::max(fit.worst, std::abs(out.data[static_cast<std::size_t>(f * 2 + c)] - model));
        }
    return fit;
}

// The part player starts its three parts on one sample; a part switch cross-fades the heard part out and
// the chosen one in over the fade time, and the recording is those clips, sample for sample.
TEST(AudioOutTest, TheMusicDemoIsItsPartsOnOneSampleWithACrossFade) {
    const Recording r =
        Record("demo", "--music-demo",
               "wait 1\ntap Canvas/MusicPanel/Content/Player/PartsPanel/PartButton[1]\nwait 2\n");
    ASSERT_EQ(r.run.exitCode, 0) << r.run.out;
    ASSERT_TRUE(r.wav);
    EXPECT_EQ(r.wav->frequency, engine::audio::Mixer::kRate);
    EXPECT_EQ(r.wav->channels, 2);
    // The run lasted its frames: a first one, 60 frames a second of waiting and one a tap.
    EXPECT_NEAR(r.wav->samples(), 3.0 * engine::audio::Mixer::kRate, 0.05 * engine::audio::Mixer::kRate);

    const std::string player = "Canvas/MusicPanel/Content/Player";
    ASSERT_TRUE(r.starts.count(player + "#0")) << r.run.out;
    const long start = r.starts.at(player + "#0");
    EXPECT_EQ(r.starts.at(player + "#1"), start);
    EXPECT_EQ(r.starts.at(player + "#2"), start);
    EXPECT_GT(start, 0);

    auto calm = Baked("Music/Parts/Calm"), groove = Baked("Music/Parts/Groove"),
         drive = Baked("Music/Parts/Drive");
    ASSERT_TRUE(calm && groove && drive);
    const AudioClip& out = *r.wav;
    const long rate = engine::audio::Mixer::kRate;
    // Silence until the scheduled sample, then the first part alone.
    for (long f = 0; f < start; ++f)
        ASSERT_EQ(out.data[static_cast<std::size_t>(f * 2)], 0.0f) << "sound before the start, at " << f;
    const Fit first = FitGains(out, {{calm.get(), start, true}}, start, start + rate / 2);
    EXPECT_NEAR(first.gains[0], 1.0, 1e-3);
    EXPECT_LE(first.worst, 2 * kQuantum);
    // One sample off is heard: the fit is only this good on the exact sample.
    for (long off : {-1L, 1L})
        EXPECT_GT(FitGains(out, {{calm.get(), start + off, true}}, start, start + rate / 2).worst,
                  50 * kQuantum)
            << off;

    // The cross-fade, frame by frame: the volumes change between frames (800 samples at 60 frames a second),
    // so inside a frame the recording is the parts at constant volumes; the first part's share falls as the
    // second's rises, the two adding to one, and the third stays silent.
    const std::vector<Voice> parts = {
        {calm.get(), start, true}, {groove.get(), start, true}, {drive.get(), start, true}};
    const long frame = rate / 60, margin = 4; // a frame's edge may fall a sample or two off the grid
    double lastCalm = 2, lastGroove = -1;
    long fadeFrom = -1, fadeTo = -1;
    for (long f = (start / frame + 1) * frame; f + frame <= out.samples(); f += frame) {
        const Fit fit = FitGains(out, parts, f + margin, f + frame - margin);
        const double c = fit.gains[0], g = fit.gains[1];
        EXPECT_LE(c, lastCalm + 1e-4) << f;
        EXPECT_GE(g, lastGroove - 1e-4) << f;
        EXPECT_NEAR(c + g, 1.0, 1e-3) << f;
        EXPECT_NEAR(fit.gains[2], 0.0, 1e-3) << f;
        EXPECT_LE(fit.worst, 2 * kQuantum) << f;
        lastCalm = c;
        lastGroove = g;
        if (g > 1e-3 && fadeFrom < 0) fadeFrom = f;
        if (g < 1 - 1e-3) fadeTo = f + frame;
    }
    ASSERT_GT(fadeFrom, 0) << "no cross-fade was heard";
    // The demo's player fades over 1.5 s (src/scene/MusicPanel.cpp).
    EXPECT_NEAR(static_cast<double>(fadeTo - fadeFrom) / rate, 1.5, 0.05) << "the fade lasts the fade time";
    // After the fade the second part plays alone, on the same sample clock as the first.
    const Fit after = FitGains(out, {{groove.get(), start, true}}, fadeTo + margin, out.samples());
    EXPECT_NEAR(after.gains[0], 1.0, 1e-3);
    EXPECT_LE(after.worst, 2 * kQuantum);
}

// The game's music, the click of each tap and the purchase's click and coins, on the samples the mixer
// started them: the recording is those baked clips at their volumes and nothing else.
TEST(AudioOutTest, ClicksAndCoinsAreTheBakedSoundsWhereTheyWerePlayed) {
    const Recording r = Record("effects", "",
                               "audio\nwait 0.5\ntap Canvas/AgreePanel/Window/AgreeButton\naudio\nwait 0.5\n"
                               "tap Canvas/GiftPanel/Window/LaterButton\naudio\nwait 0.5\n"
                               "tap Canvas/ShopPanel/Shop/Viewport/Content/ShopItem_1C\naudio\nwait 0.5\n"
                               "tap Canvas/BuyPanel/Window/BuyButton\naudio\nwait 2\n");
    ASSERT_EQ(r.run.exitCode, 0) << r.run.out;
    ASSERT_TRUE(r.wav);
    const AudioClip& out = *r.wav;
    std::map<std::string, std::shared_ptr<AudioClip>> clips;
    std::vector<Voice> voices;
    std::vector<double> volumes;
    std::map<std::string, int> played;
    for (const Heard& h : r.heard) {
        auto& clip = clips[h.clip];
        if (!clip) clip = Baked("Sounds/" + h.clip);
        ASSERT_TRUE(clip) << h.clip;
        voices.push_back({clip.get(), h.start, h.path == "Music"});
        volumes.push_back(h.volume);
        ++played[h.clip];
    }
    EXPECT_EQ(played["music"], 1);
    EXPECT_GE(played["click"], 4) << "each of the four taps clicks";
    EXPECT_EQ(played["coins"], 1) << "the purchase rings the coins";
    // Every sample of the file is those clips at those volumes.
    auto worstDifference = [&](const std::vector<Voice>& with) {
        double worst = 0;
        for (long f = 0; f < out.samples(); ++f)
            for (int c = 0; c < 2; ++c) {
                double model = 0;
                for (std::size_t i = 0; i < with.size(); ++i)
                    model += volumes[i] * At(*with[i].clip, with[i].start, f, c, with[i].loop);
                worst = std::max(worst, std::abs(out.data[static_cast<std::size_t>(f * 2 + c)] -
                                                 std::clamp(model, -1.0, 1.0)));
            }
        return worst;
    };
    EXPECT_LE(worstDifference(voices), 3 * kQuantum);
    // The coins a sample later than reported would be heard.
    for (Voice& v : voices) {
        if (v.clip != clips["coins"].get()) continue;
        std::vector<Voice> late = voices;
        late[static_cast<std::size_t>(&v - voices.data())].start += 1;
        EXPECT_GT(worstDifference(late), 20 * kQuantum);
    }
}

// The option is for scripted runs, and a file that cannot be written stops the start.
TEST(AudioOutTest, ARecordingNeedsAScriptAndAWritableFile) {
    GameRun windowed = RunGameBinary("--audio-out out.wav");
    EXPECT_EQ(windowed.exitCode, 2);
    EXPECT_NE(windowed.out.find("--audio-out needs --headless or --offscreen with --script"),
              std::string::npos)
        << windowed.out;
    const fs::path dir = fs::temp_directory_path() / ("iv-audio-out-bad-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "script.txt") << "quit\n";
    GameRun unwritable = RunGameBinary("--headless --data-dir " + (dir / "data").string() + " --audio-out " +
                                       (dir / "no/such/folder/out.wav").string() + " --script " +
                                       (dir / "script.txt").string());
    EXPECT_EQ(unwritable.exitCode, 2);
    EXPECT_NE(unwritable.out.find("cannot write the sound to"), std::string::npos) << unwritable.out;
    fs::remove_all(dir);
}

} // namespace
