/*
 * Mixes clips into stereo float blocks and advances a frame counter that serves as the clock for
 * scheduling. RenderLocked does all the mixing and is reached three ways: from SDL's audio thread
 * through Callback, from a direct Render call, or from PumpNull, which catches the null device up
 * with its clock. Voices, groups, the counter and the device state are shared under one recursive
 * mutex, and RenderLocked and PumpNull expect it to be held already. Calls that change an existing
 * voice or group pump first, so time already elapsed is mixed with the old settings. Switching
 * devices goes through Close, which leaves the voices in place.
 */
#include "engine/audio/Mixer.h"

#include "engine/core/Debug.h"
#include "engine/core/Threads.h"

#include "engine/render/QuietStderr.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine::audio {
namespace {
// Monotonic, so a change of the system time cannot move the sample clock. The absolute value means
// nothing; only differences from clockStart_ are used.
double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Shifts the value out lowest byte first, so the result does not depend on the host's byte order:
// 48000 (0xBB80) in 4 bytes is written as 80 BB 00 00.
void PutLittleEndian(std::ostream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

// The canonical 44-byte header of a 16-bit PCM WAV file holding `frames` frames.
void WriteWavHeader(std::ostream& out, std::uint32_t frames) {
    // Two bytes per sample and two channels give 4 bytes a frame, so 48000 frames make 192000 data
    // bytes.
    const std::uint32_t blockAlign = Mixer::kChannels * 2;
    const std::uint32_t dataBytes = frames * blockAlign;
    out.write("RIFF", 4);
    // The RIFF size leaves out the 8 bytes of the tag and of the size itself, hence 36 of the 44
    // header bytes plus the data.
    PutLittleEndian(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, 1, 2); // PCM
    PutLittleEndian(out, Mixer::kChannels, 2);
    PutLittleEndian(out, Mixer::kRate, 4);
    PutLittleEndian(out, Mixer::kRate * blockAlign, 4);
    PutLittleEndian(out, blockAlign, 2);
    PutLittleEndian(out, 16, 2);
    out.write("data", 4);
    PutLittleEndian(out, dataBytes, 4);
}
} // namespace

// State of one recording, present only while it runs. The frame count goes into the final header;
// mix and pcm are scratch buffers kept between pumps so that they are not allocated each time.
struct Mixer::Recorder {
    std::ofstream file;
    std::filesystem::path path;
    std::uint32_t frames = 0;
    std::vector<float> mix;
    std::vector<char> pcm;
};

Mixer& Mixer::Current() {
    // Never destroyed, so sources that outlive main's scope can still let go of their voices.
    static Mixer* mixer = [] {
        auto* m = new Mixer;
        m->OpenNull();
        return m;
    }();
    return *mixer;
}

// Defined here because destroying the unique_ptr member needs the complete Recorder type.
Mixer::~Mixer() {
    Close();
}

Mixer::Device Mixer::Open() {
    Close();
    int started = 0;
    {
        QuietStderr quiet;
        started = SDL_InitSubSystem(SDL_INIT_AUDIO);
    }
    if (started != 0) {
        Debug::Log(std::string("No sound device (") + SDL_GetError() +
                   "); sound runs silent on a null device");
        OpenNull();
        return device_;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = 1024;
    want.callback = &Mixer::Callback;
    want.userdata = this;
    // No changes allowed: SDL converts to whatever the card wants, so the sample clock stays at kRate.
    SDL_AudioDeviceID id = 0;
    {
        QuietStderr quiet;
        id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    }
    if (id == 0) {
        Debug::Log(std::string("No sound device (") + SDL_GetError() +
                   "); sound runs silent on a null device");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        OpenNull();
        return device_;
    }
    std::vector<std::shared_ptr<const AudioClip>> undecoded;
    {
        // Clips are only collected under the lock and handed to workers after it is released. They
        // may have been played on the null device, which never decodes them.
        std::lock_guard lock(mutex_);
        sdlDevice_ = id;
        device_ = Device::Sound;
        for (auto& [voice, v] : voices_)
            if (v.clip && !v.clip->decoded()) undecoded.push_back(v.clip);
    }
    for (auto& clip : undecoded)
        DecodeInBackground(clip);
    // SDL opens a device paused, so callbacks begin only here, after device_ and sdlDevice_ are
    // set.
    SDL_PauseAudioDevice(id, 0);
    return device_;
}

void Mixer::OpenNull(std::function<double()> secondsClock) {
    // Close brings the count up to date on the old clock before that clock is replaced.
    Close();
    std::lock_guard lock(mutex_);
    device_ = Device::Null;
    clock_ = secondsClock ? std::move(secondsClock) : std::function<double()>(SteadySeconds);
    clockStart_ = clock_();
    // Until something has played, the samples the previous clock counted (the real time a start took before
    // its own clock was given) are nobody's: the new clock starts the count, so a scripted run numbers its
    // samples the same however fast the machine was.
    const bool anyPlayed =
        std::any_of(voices_.begin(), voices_.end(), [](const auto& v) { return v.second.started; });
    if (!anyPlayed) frames_ = 0;
    // Anchors the new clock to the current count, so dspTime goes on from where it was.
    framesAtClockStart_ = frames_;
}

bool Mixer::OpenRecorder(const std::filesystem::path& file, std::function<double()> secondsClock,
                         std::string& error) {
    // The file is opened before the device is touched, so a failure leaves the current device
    // running.
    auto recorder = std::make_unique<Recorder>();
    recorder->path = file;
    recorder->file.open(file, std::ios::binary | std::ios::trunc);
    if (!recorder->file) {
        error = "cannot write the sound to " + file.string();
        return false;
    }
    // A placeholder that reserves the 44 bytes; FinishRecording overwrites it once the length is
    // known.
    WriteWavHeader(recorder->file, 0);
    // Must come before recorder_ is set, because the Close inside it would finish the new
    // recording at once.
    OpenNull(std::move(secondsClock));
    std::lock_guard lock(mutex_);
    // The file starts at sample 0 of the mixer's clock, so a frame's index in it is its dspTime sample; what
    // the clock counted before the recording is silence.
    const std::vector<char> silence(static_cast<std::size_t>(frames_) * kChannels * 2, 0);
    recorder->file.write(silence.data(), static_cast<std::streamsize>(silence.size()));
    recorder->frames = static_cast<std::uint32_t>(frames_);
    recorder_ = std::move(recorder);
    return true;
}

void Mixer::FinishRecording() {
    std::lock_guard lock(mutex_);
    if (!recorder_) return;
    // Mixes the last stretch up to now into the file while the recorder still exists.
    PumpNull();
    Recorder& r = *recorder_;
    r.file.seekp(0);
    WriteWavHeader(r.file, r.frames);
    r.file.close();
    // Stream errors are sticky, so this also catches a write that failed earlier in the recording.
    if (!r.file) Debug::LogError("The sound recording " + r.path.string() + " could not be completed");
    recorder_.reset();
}

// From here time moves only through Render, since PumpNull does nothing on this device; the frame
// count carries on.
void Mixer::OpenManual() {
    Close();
    std::lock_guard lock(mutex_);
    device_ = Device::Manual;
}

void Mixer::Close() {
    // Comes first so that the time still owed is written to the file rather than only counted.
    FinishRecording();
    std::uint32_t id = 0;
    {
        std::lock_guard lock(mutex_);
        if (device_ == Device::Null) PumpNull();
        id = sdlDevice_;
        sdlDevice_ = 0;
    }
    if (id) {
        SDL_CloseAudioDevice(id); // waits for a running callback, so it must not hold the lock
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    std::lock_guard lock(mutex_);
    // After the sound card, the wall clock takes over from the current frame, so the sample clock
    // neither jumps nor restarts.
    if (device_ == Device::Sound || id) {
        device_ = Device::Null;
        clock_ = SteadySeconds;
        clockStart_ = clock_();
        framesAtClockStart_ = frames_;
    }
}

void Mixer::PumpNull() {
    // The clock is still empty during the very first OpenNull, whose Close gets here before one is
    // set.
    if (device_ != Device::Null || !clock_) return;
    // Measured from a fixed anchor, so rounding does not build up over many calls. With the anchor
    // at frame 4800 and 0.5 seconds elapsed, the target is 4800 + 24000 = 28800.
    auto target = framesAtClockStart_ + static_cast<std::int64_t>((clock_() - clockStart_) * kRate);
    // A clock that stands still or runs backwards never lowers the count.
    if (target <= frames_) return;
    if (!recorder_) {
        // The cap keeps the count within int; a later pump makes up any remainder, because the
        // target is worked out afresh.
        RenderLocked(nullptr, static_cast<int>(std::min<std::int64_t>(target - frames_, 1 << 30)));
        return;
    }
    Recorder& r = *recorder_;
    constexpr int kBlock = 4096;
    r.mix.resize(static_cast<std::size_t>(kBlock) * kChannels);
    r.pcm.resize(r.mix.size() * 2);
    // Works in blocks to bound the buffers: 24000 frames take five blocks of 4096 and one of 3520.
    while (frames_ < target) {
        const int frames = static_cast<int>(std::min<std::int64_t>(target - frames_, kBlock));
        RenderLocked(r.mix.data(), frames);
        for (int i = 0; i < frames * kChannels; ++i) {
            // RenderLocked has clamped the mix to [-1, 1], so the result fits 16 bits: 0.5 gives
            // 16384 and -1 gives -32767.
            const auto v =
                static_cast<std::int16_t>(std::lround(r.mix[static_cast<std::size_t>(i)] * 32767.0f));
            const auto u = static_cast<std::uint16_t>(v);
            r.pcm[static_cast<std::size_t>(i) * 2] = static_cast<char>(u & 0xff);
            r.pcm[static_cast<std::size_t>(i) * 2 + 1] = static_cast<char>(u >> 8);
        }
        r.file.write(r.pcm.data(), static_cast<std::streamsize>(frames) * kChannels * 2);
        r.frames += static_cast<std::uint32_t>(frames);
    }
}

double Mixer::dspTime() {
    std::lock_guard lock(mutex_);
    PumpNull();
    return static_cast<double>(frames_) / kRate;
}

std::int64_t Mixer::framesRendered() {
    std::lock_guard lock(mutex_);
    PumpNull();
    return frames_;
}

// Runs on SDL's audio thread. The length is in bytes, 8 to a stereo float frame, so 8192 bytes are
// 1024 frames.
void Mixer::Callback(void* self, unsigned char* stream, int len) {
    auto* m = static_cast<Mixer*>(self);
    std::lock_guard lock(m->mutex_);
    m->RenderLocked(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float) * kChannels));
}

void Mixer::Render(float* out, int frames) {
    std::lock_guard lock(mutex_);
    RenderLocked(out, frames);
}

void Mixer::RenderLocked(float* out, int frames) {
    if (frames <= 0) return;
    // Voices are added into the buffer, so it has to start as silence.
    if (out) std::memset(out, 0, sizeof(float) * kChannels * frames);
    const std::int64_t blockStart = frames_;
    for (auto& [id, v] : voices_) {
        if (!v.playing || !v.clip || v.clip->samples() == 0) {
            // Ends up false in every case here, so a voice with an empty clip stops reporting
            // itself as playing.
            v.playing = v.playing && v.clip && v.clip->samples() > 0;
            continue;
        }
        // A start time already past begins with this block.
        std::int64_t begin = std::max<std::int64_t>(v.startFrame - blockStart, 0);
        // Not due in this block. With a start at frame 1000, a 1024-frame block from 0 gets begin
        // 1000 and plays 24 frames, and the next block continues at position 24.
        if (begin >= frames) continue;
        const AudioClip& c = *v.clip;
        // A test's manual device hears a clip played before it was opened; the sound card's voices wait for
        // their worker.
        if (out && (device_ == Device::Manual || recorder_)) c.Samples();
        const bool ready = c.decoded(); // read before the length, which decoding may change
        const std::int64_t length = c.samples();
        if (length == 0) { // a file that could not be read after all
            v.playing = false;
            continue;
        }
        // Keeping time only (no output, or the samples are still being decoded): jump ahead instead of
        // stepping through every frame.
        if (!out || !ready) {
            // With length 48000, position 47000 and a full block of 1024 frames, the position
            // becomes 48024: a looping voice wraps to 24, any other stops.
            v.position += frames - begin;
            if (v.loop)
                v.position %= length;
            else if (v.position >= length)
                v.playing = false;
            continue;
        }
        // Factors multiply: voice 0.5, master 1 and group 0.5 give 0.25. A mute on either the
        // voice or its group brings the gain to zero.
        float gain = v.mute ? 0.0f : v.volume * masterVolume;
        if (v.group)
            if (auto g = groups_.find(v.group); g != groups_.end())
                gain = g->second.mute ? 0.0f : gain * g->second.volume;
        for (std::int64_t f = begin; f < frames; ++f) {
            if (v.position >= length) {
                if (!v.loop) {
                    v.playing = false;
                    break;
                }
                v.position = 0;
            }
            // A silent voice skips the mixing but still advances, so unmuting it picks up where
            // the clip would have been. Mono goes to both sides; channels past the second are not
            // heard.
            if (out && gain > 0.0f) {
                const float* s = &c.data[static_cast<std::size_t>(v.position * c.channels)];
                float l = s[0], r = c.channels > 1 ? s[1] : s[0];
                out[f * 2] += l * gain;
                out[f * 2 + 1] += r * gain;
            }
            ++v.position;
        }
        // Catches a clip that ends exactly with the block, which the check inside the loop would
        // notice only in the next one.
        if (v.position >= length && !v.loop) v.playing = false;
    }
    if (out)
        for (int i = 0; i < frames * kChannels; ++i)
            out[i] = std::max(-1.0f, std::min(1.0f, out[i]));
    frames_ += frames;
}

int Mixer::CreateVoice() {
    std::lock_guard lock(mutex_);
    // Ids count up and are not reused, so a stale id finds no voice instead of someone else's.
    int id = nextVoice_++;
    voices_[id] = Voice{};
    return id;
}

void Mixer::DestroyVoice(int voice) {
    std::lock_guard lock(mutex_);
    PumpNull(); // what was mixed before the change keeps the old setting
    voices_.erase(voice);
}

void Mixer::Play(int voice, std::shared_ptr<const AudioClip> clip, double atTime) {
    // Decoding happens before the main lock is taken, so a long clip does not hold up the audio
    // callback.
    if (clip && !clip->decoded()) {
        Device device;
        bool recording = false;
        {
            std::lock_guard lock(mutex_);
            device = device_;
            recording = recorder_ != nullptr;
        }
        if (device == Device::Manual || recording)
            clip->Samples(); // a test's callback or the recording hears it from its first block
        else if (device == Device::Sound)
            DecodeInBackground(clip);
    }
    std::lock_guard lock(mutex_);
    PumpNull();
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Voice& v = it->second;
    v.clip = std::move(clip);
    v.position = 0;
    // A null or empty clip is accepted but does not play; it still counts as started.
    v.playing = v.clip && v.clip->samples() > 0;
    v.started = true;
    // A time of 1.5 seconds becomes frame 72000; a negative time takes the current count, which is
    // the first frame of the next block.
    v.startFrame = atTime < 0 ? frames_ : static_cast<std::int64_t>(std::llround(atTime * kRate));
}

void Mixer::DecodeInBackground(const std::shared_ptr<const AudioClip>& clip) {
    // The frame does not wait for a long clip; until it is ready its voice keeps time in silence.
    Threads::Detach([clip] { clip->Samples(); });
}

// Keeps the clip and position, so PlaybackTime still answers; a later Play starts from the
// beginning.
void Mixer::Stop(int voice) {
    std::lock_guard lock(mutex_);
    PumpNull();
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.playing = false;
}

void Mixer::SetVolume(int voice, float volume) {
    std::lock_guard lock(mutex_);
    PumpNull();
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

void Mixer::SetMute(int voice, bool mute) {
    std::lock_guard lock(mutex_);
    PumpNull();
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.mute = mute;
}

// Switching looping off during a pass lets that pass play to its end.
void Mixer::SetLoop(int voice, bool loop) {
    std::lock_guard lock(mutex_);
    PumpNull();
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.loop = loop;
}

bool Mixer::IsPlaying(int voice) {
    std::lock_guard lock(mutex_);
    // Without this, a clip whose end has passed on the null device's clock would still be reported
    // as playing.
    PumpNull();
    auto it = voices_.find(voice);
    return it != voices_.end() && it->second.playing;
}

double Mixer::PlaybackTime(int voice) {
    std::lock_guard lock(mutex_);
    PumpNull();
    auto it = voices_.find(voice);
    // The position moves one clip frame per output frame, so 24000 is 0.5 seconds.
    return it == voices_.end() ? 0.0 : static_cast<double>(it->second.position) / kRate;
}

// Needs no pump, because the start frame is fixed when Play is called.
std::int64_t Mixer::StartFrame(int voice) {
    std::lock_guard lock(mutex_);
    auto it = voices_.find(voice);
    return it == voices_.end() || !it->second.started ? -1 : it->second.startFrame;
}

int Mixer::CreateGroup() {
    std::lock_guard lock(mutex_);
    // Numbering starts at 1, which leaves 0 free to mean no group.
    int id = nextGroup_++;
    groups_[id] = Group{};
    return id;
}

void Mixer::DestroyGroup(int group) {
    std::lock_guard lock(mutex_);
    PumpNull();
    // Voices routed here go back to no group and keep playing at their own volume.
    groups_.erase(group);
    for (auto& [id, v] : voices_)
        if (v.group == group) v.group = 0;
}

void Mixer::SetGroupVolume(int group, float volume) {
    std::lock_guard lock(mutex_);
    PumpNull();
    if (auto it = groups_.find(group); it != groups_.end()) it->second.volume = volume;
}

void Mixer::SetGroupMute(int group, bool mute) {
    std::lock_guard lock(mutex_);
    PumpNull();
    if (auto it = groups_.find(group); it != groups_.end()) it->second.mute = mute;
}

void Mixer::SetVoiceGroup(int voice, int group) {
    std::lock_guard lock(mutex_);
    PumpNull();
    if (auto it = voices_.find(voice); it != voices_.end())
        it->second.group = groups_.count(group) ? group : 0;
}

} // namespace engine::audio
