/*
 * Turns WAV files and raw samples into clips of interleaved floats at the mixer's rate. There are
 * two paths: ParseWav and Create decode and resample at once, while Load goes through Open, which
 * only walks the header and leaves a Pending record for Samples() to finish later. Both paths
 * share ParseLayout, which must accept a layout before FramesIn or DecodeFrames may use it.
 * Samples() fills data once and then sets an atomic flag, which samples() and decoded() test to
 * choose between the header's length and the real one. Loaded clips are shared through one
 * mutex-guarded cache.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/Mixer.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <unordered_map>

namespace engine {
namespace {
// Copied with memcpy because an offset into the string need not be aligned for the integer. The
// bytes are taken in the host's order, which matches WAV's little-endian fields on a little-endian
// machine.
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

// Filled in by ParseLayout. A format of 0 means that no format chunk was seen, and dataSize is
// already cut to the bytes the file holds.
struct WavLayout {
    int format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    bool hasData = false;
    std::size_t dataOffset = 0, dataSize = 0;
};

// Walks the chunks of a WAV file of `total` bytes; read(at, n) gives up to n bytes from offset at. Returns
// null, or why the file cannot be played.
template <class Read> const char* ParseLayout(std::size_t total, Read&& read, WavLayout& w) {
    std::string head = read(0, 12);
    if (head.size() < 12 || head.compare(0, 4, "RIFF") != 0 || head.compare(8, 4, "WAVE") != 0)
        return "not a WAV file";
    // The walk goes on after the data chunk, so the two chunks may come in either order; if a kind
    // appears twice, the last one wins.
    for (std::size_t at = 12; at + 8 <= total;) {
        std::string chunk = read(at, 8);
        if (chunk.size() < 8) break;
        std::uint32_t size = U32(chunk, 4);
        std::size_t body = at + 8;
        // A chunk may claim more than the file holds. With total 1000, body 44 and size 2000,
        // avail is 956, so a cut-off recording still plays up to its end.
        std::size_t avail = std::min<std::size_t>(size, total - body);
        if (chunk.compare(0, 4, "fmt ") == 0) {
            if (avail < 16) return "the format chunk is cut short";
            // 16 bytes cover the plain fields; bytes 24 and 25 exist only in the extensible form,
            // which is why up to 26 are asked for.
            std::string f = read(body, std::min<std::size_t>(avail, 26));
            if (f.size() < 16) return "the format chunk is cut short";
            w.format = U16(f, 0);
            w.channels = U16(f, 2);
            w.rate = U32(f, 4);
            w.bits = U16(f, 14);
            if (w.format == 0xFFFE && f.size() >= 26) w.format = U16(f, 24); // the sub-format's first field
        } else if (chunk.compare(0, 4, "data") == 0) {
            w.hasData = true;
            w.dataOffset = body;
            w.dataSize = avail;
        }
        // Chunks start on even offsets, so an odd size is followed by a pad byte: a body of 5
        // bytes moves the walk on by 6.
        at = body + size + (size & 1);
        if (size > total) break;
    }
    if (!w.format) return "no format chunk";
    if (!w.hasData) return "no data chunk";
    if (w.channels < 1 || w.rate == 0 || w.rate > 384000) return "implausible channels or rate";
    bool pcm16 = w.format == 1 && w.bits == 16, pcm24 = w.format == 1 && w.bits == 24,
         f32 = w.format == 3 && w.bits == 32;
    if (!pcm16 && !pcm24 && !f32) return "only 16-bit and 24-bit PCM and 32-bit float are read";
    return nullptr;
}

// Needs a layout that ParseLayout accepted, since zero bits or channels would divide by zero. A
// partial frame at the end is dropped: 10 bytes of 16-bit stereo, at 4 bytes a frame, give 2
// frames.
std::size_t FramesIn(const WavLayout& w) {
    return w.dataSize / (static_cast<std::size_t>(w.bits / 8) * static_cast<std::size_t>(w.channels));
}

// The samples of the data chunk, at most two channels kept.
std::vector<float> DecodeFrames(const WavLayout& w, const char* data) {
    bool pcm16 = w.format == 1 && w.bits == 16, pcm24 = w.format == 1 && w.bits == 24;
    std::size_t bytesPerSample = static_cast<std::size_t>(w.bits / 8);
    std::size_t frames = FramesIn(w);
    int keep = std::min(w.channels, 2);
    std::vector<float> samples(frames * static_cast<std::size_t>(keep));
    for (std::size_t f = 0; f < frames; ++f)
        for (int c = 0; c < keep; ++c) {
            // The source offset steps by the file's own channel count and the output by keep, so
            // channels past the second are skipped without shifting later frames.
            const char* p = data + (f * static_cast<std::size_t>(w.channels) + static_cast<std::size_t>(c)) *
                                       bytesPerSample;
            float v;
            if (pcm16) {
                std::int16_t s;
                std::memcpy(&s, p, 2);
                v = s / 32768.0f;
            } else if (pcm24) {
                // The top byte is taken as signed so that its sign reaches the whole value: bytes
                // 00 00 80 give -8388608, which scales to -1.0.
                std::int32_t s = (static_cast<unsigned char>(p[0]) | (static_cast<unsigned char>(p[1]) << 8) |
                                  (static_cast<std::int32_t>(static_cast<signed char>(p[2])) << 16));
                v = s / 8388608.0f;
            } else {
                std::memcpy(&v, p, 4);
                if (!(v == v)) v = 0; // NaN would poison the whole mix
                v = std::max(-1.0f, std::min(1.0f, v));
            }
            samples[f * static_cast<std::size_t>(keep) + static_cast<std::size_t>(c)] = v;
        }
    return samples;
}

// Used both by Resample and by Open, so the length announced from the header agrees with the
// decoded one. 100 frames from 24000 to 48000 become 200; fractions are cut off.
std::size_t FramesAt(std::size_t framesIn, int from, int to) {
    return from == to ? framesIn : static_cast<std::size_t>(static_cast<double>(framesIn) * to / from);
}

// Linear interpolation is plenty for the short effects and music the game ships.
std::vector<float> Resample(std::vector<float> in, int channels, int from, int to) {
    if (from == to || in.empty()) return in;
    std::size_t framesIn = in.size() / channels;
    std::size_t framesOut = FramesAt(framesIn, from, to);
    std::vector<float> out(framesOut * channels);
    double step = static_cast<double>(from) / to;
    for (std::size_t f = 0; f < framesOut; ++f) {
        // Going from 24000 to 48000, step is 0.5, so output frame 3 reads position 1.5: half of
        // input frame 1 and half of frame 2.
        double src = f * step;
        auto i = static_cast<std::size_t>(src);
        float t = static_cast<float>(src - i);
        // The last input frame has no successor, so it is blended with itself.
        std::size_t j = std::min(i + 1, framesIn - 1);
        for (int c = 0; c < channels; ++c)
            out[f * channels + c] = in[i * channels + c] * (1 - t) + in[j * channels + c] * t;
    }
    return out;
}

// Holds a reference to each loaded clip until ClearCache, and a null entry for each path that
// failed.
struct ClipCache {
    std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips;
};
ClipCache& TheCache() {
    static ClipCache cache;
    return cache;
}
} // namespace

// What Samples() needs to finish a clip opened by its header. Clips built by Create have none,
// which is how they count as decoded.
struct AudioClip::Pending {
    std::filesystem::path file;
    WavLayout layout;
    int frames = 0; // at the mixer's rate
    std::once_flag once;
    std::atomic<bool> ready{false};
};

int AudioClip::samples() const {
    // Until ready is set, data may be in the middle of being written by another thread, so only
    // the length worked out from the header is used.
    if (pending_ && !pending_->ready.load(std::memory_order_acquire)) return pending_->frames;
    return channels > 0 ? static_cast<int>(data.size() / static_cast<std::size_t>(channels)) : 0;
}

bool AudioClip::decoded() const {
    return !pending_ || pending_->ready.load(std::memory_order_acquire);
}

const std::vector<float>& AudioClip::Samples() const {
    if (!pending_) return data;
    // Callers that arrive during the decoding wait here until it is done, so the reference
    // returned is to finished data.
    std::call_once(pending_->once, [this] {
        Pending& p = *pending_;
        std::ifstream in(p.file, std::ios::binary);
        std::string bytes(p.layout.dataSize, '\0');
        in.seekg(static_cast<std::streamoff>(p.layout.dataOffset));
        // A file that went away or shrank since its header was read plays as silence.
        if (in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
            data = Resample(DecodeFrames(p.layout, bytes.data()), channels, static_cast<int>(p.layout.rate),
                            audio::Mixer::kRate);
        // Set after data is written, and the release pairs with the acquire loads elsewhere, so a
        // thread that sees true also sees the samples. It is set after a failed read too;
        // samples() then drops to 0 and the mixer ends the voice.
        p.ready.store(true, std::memory_order_release);
    });
    return data;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int rate,
                                             std::vector<float> samples) {
    if (channels < 1 || channels > 2 || rate <= 0) {
        Debug::LogError("Sound \"" + name + "\" needs one or two channels and a positive rate");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->channels = channels;
    // Cuts an incomplete last frame: 5 stereo samples become 4.
    samples.resize(samples.size() / channels * channels);
    clip->data = Resample(std::move(samples), channels, rate, audio::Mixer::kRate);
    clip->frequency = audio::Mixer::kRate;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::ParseWav(const std::string& b, std::string* error) {
    WavLayout w;
    auto read = [&b](std::size_t at, std::size_t n) {
        // substr throws when the offset lies past the end, so such reads return an empty string,
        // which ParseLayout takes as the end of the file.
        return at < b.size() ? b.substr(at, n) : std::string();
    };
    if (const char* why = ParseLayout(b.size(), read, w)) return Fail(error, why);
    return Create("", std::min(w.channels, 2), static_cast<int>(w.rate),
                  DecodeFrames(w, b.data() + w.dataOffset));
}

// Decodes the whole file straight away and bypasses the cache, so each call makes a new clip.
std::shared_ptr<AudioClip> AudioClip::LoadWavFile(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail(error, "cannot open the file");
    std::ostringstream ss;
    ss << in.rdbuf();
    auto clip = ParseWav(ss.str(), error);
    if (clip) clip->name = file.stem().string();
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Open(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    std::error_code ec;
    auto total = static_cast<std::size_t>(std::filesystem::file_size(file, ec));
    if (!in || ec) return Fail(error, "cannot open the file");
    auto read = [&in](std::size_t at, std::size_t n) {
        std::string out(n, '\0');
        // A read that hit the end of the file leaves the stream failed, and the next seek would
        // not work without this.
        in.clear();
        in.seekg(static_cast<std::streamoff>(at));
        in.read(out.data(), static_cast<std::streamsize>(n));
        out.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
        return out;
    };
    WavLayout w;
    if (const char* why = ParseLayout(total, read, w)) return Fail(error, why);
    auto clip = std::make_shared<AudioClip>();
    clip->channels = std::min(w.channels, 2);
    clip->frequency = audio::Mixer::kRate;
    clip->pending_ = std::make_shared<Pending>();
    clip->pending_->file = file;
    clip->pending_->layout = w;
    clip->pending_->frames =
        static_cast<int>(FramesAt(FramesIn(w), static_cast<int>(w.rate), audio::Mixer::kRate));
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& resourcePath) {
    ClipCache& c = TheCache();
    // Held through Open, so two threads asking for the same path get the same clip; only the
    // header is read meanwhile.
    std::lock_guard lock(c.mutex);
    if (auto it = c.clips.find(resourcePath); it != c.clips.end()) return it->second;
    std::filesystem::path file = Resources::BakedFile(resourcePath, ".wav");
    std::string why = "no such sound";
    std::shared_ptr<AudioClip> clip = file.empty() ? nullptr : Open(file, &why);
    if (clip)
        clip->name = std::filesystem::path(resourcePath).filename().string();
    else
        Debug::LogWarning("Sound \"" + resourcePath + "\" could not be loaded (" + why + ")");
    // A failure is stored as null, so later calls return null without touching the disk or logging
    // again until ClearCache.
    c.clips[resourcePath] = clip;
    return clip;
}

void AudioClip::ClearCache() {
    ClipCache& c = TheCache();
    std::lock_guard lock(c.mutex);
    // Drops only the cache's own references; clips still held by sources live on, but the next
    // Load makes a separate object.
    c.clips.clear();
}

} // namespace engine
