#include "engine/audio/AudioClip.h"

#include "engine/audio/Mixer.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <unordered_map>

namespace engine {
namespace {
std::uint32_t U32(const std::string& b, std::size_t at) {
    std::uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
std::uint16_t U16(const std::string& b, std::size_t at) {
    std::uint16_t v;
    std::memcpy(&v, b.data() + at, 2);
    return v;
}
std::shared_ptr<AudioClip> Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return nullptr;
}

// Linear interpolation is plenty for the short effects and music the game ships.
std::vector<float> Resample(const std::vector<float>& in, int channels, int from, int to) {
    if (from == to || in.empty()) return in;
    std::size_t framesIn = in.size() / channels;
    auto framesOut = static_cast<std::size_t>(static_cast<double>(framesIn) * to / from);
    std::vector<float> out(framesOut * channels);
    double step = static_cast<double>(from) / to;
    for (std::size_t f = 0; f < framesOut; ++f) {
        double src = f * step;
        auto i = static_cast<std::size_t>(src);
        float t = static_cast<float>(src - i);
        std::size_t j = std::min(i + 1, framesIn - 1);
        for (int c = 0; c < channels; ++c)
            out[f * channels + c] = in[i * channels + c] * (1 - t) + in[j * channels + c] * t;
    }
    return out;
}

struct ClipCache {
    std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips;
};
ClipCache& TheCache() {
    static ClipCache cache;
    return cache;
}
} // namespace

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int rate,
                                             std::vector<float> samples) {
    if (channels < 1 || channels > 2 || rate <= 0) {
        Debug::LogError("Sound \"" + name + "\" needs one or two channels and a positive rate");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->channels = channels;
    samples.resize(samples.size() / channels * channels);
    clip->data = Resample(samples, channels, rate, audio::Mixer::kRate);
    clip->frequency = audio::Mixer::kRate;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::ParseWav(const std::string& b, std::string* error) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
        return Fail(error, "not a WAV file");
    int format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    const char* data = nullptr;
    std::size_t dataSize = 0;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        std::uint32_t size = U32(b, at + 4);
        std::size_t body = at + 8;
        std::size_t avail = std::min<std::size_t>(size, b.size() - body);
        if (b.compare(at, 4, "fmt ") == 0) {
            if (avail < 16) return Fail(error, "the format chunk is cut short");
            format = U16(b, body);
            channels = U16(b, body + 2);
            rate = U32(b, body + 4);
            bits = U16(b, body + 14);
            if (format == 0xFFFE && avail >= 26) format = U16(b, body + 24); // the sub-format's first field
        } else if (b.compare(at, 4, "data") == 0) {
            data = b.data() + body;
            dataSize = avail;
        }
        at = body + size + (size & 1);
        if (size > b.size()) break;
    }
    if (!format) return Fail(error, "no format chunk");
    if (!data) return Fail(error, "no data chunk");
    if (channels < 1 || rate == 0 || rate > 384000) return Fail(error, "implausible channels or rate");
    bool pcm16 = format == 1 && bits == 16, pcm24 = format == 1 && bits == 24,
         f32 = format == 3 && bits == 32;
    if (!pcm16 && !pcm24 && !f32) return Fail(error, "only 16-bit and 24-bit PCM and 32-bit float are read");
    std::size_t bytesPerSample = bits / 8;
    std::size_t frames = dataSize / (bytesPerSample * channels);
    int keep = std::min(channels, 2);
    std::vector<float> samples(frames * keep);
    for (std::size_t f = 0; f < frames; ++f)
        for (int c = 0; c < keep; ++c) {
            const char* p = data + (f * channels + c) * bytesPerSample;
            float v;
            if (pcm16) {
                std::int16_t s;
                std::memcpy(&s, p, 2);
                v = s / 32768.0f;
            } else if (pcm24) {
                std::int32_t s = (static_cast<unsigned char>(p[0]) | (static_cast<unsigned char>(p[1]) << 8) |
                                  (static_cast<std::int32_t>(static_cast<signed char>(p[2])) << 16));
                v = s / 8388608.0f;
            } else {
                std::memcpy(&v, p, 4);
                if (!(v == v)) v = 0; // NaN would poison the whole mix
                v = std::max(-1.0f, std::min(1.0f, v));
            }
            samples[f * keep + c] = v;
        }
    return Create("", keep, static_cast<int>(rate), std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::LoadWavFile(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail(error, "cannot open the file");
    std::ostringstream ss;
    ss << in.rdbuf();
    auto clip = ParseWav(ss.str(), error);
    if (clip) clip->name = file.stem().string();
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& resourcePath) {
    ClipCache& c = TheCache();
    std::lock_guard lock(c.mutex);
    if (auto it = c.clips.find(resourcePath); it != c.clips.end()) return it->second;
    std::filesystem::path file = Resources::BakedFile(resourcePath, ".wav");
    std::string why = "no such sound";
    std::shared_ptr<AudioClip> clip = file.empty() ? nullptr : LoadWavFile(file, &why);
    if (clip)
        clip->name = std::filesystem::path(resourcePath).filename().string();
    else
        Debug::LogWarning("Sound \"" + resourcePath + "\" could not be loaded (" + why + ")");
    c.clips[resourcePath] = clip;
    return clip;
}

void AudioClip::ClearCache() {
    ClipCache& c = TheCache();
    std::lock_guard lock(c.mutex);
    c.clips.clear();
}

} // namespace engine
