#pragma once
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace engine::audio {

// The one mixer of the game. It renders every voice into the output device's buffer from the SDL audio
// callback, and counts the frames it has rendered: that count is the sample clock (dspTime).
// A clip is decoded when it is first played on a device that makes sound (on a worker for the sound card,
// at once for the manual device); the null device only keeps time, so it never needs the samples.
// Devices: the sound card (Open), a null device that keeps time by the wall clock when there is no sound
// card, or a manual device whose callback a test calls with Render. Voice settings are taken under a lock, so
// a change made between two callbacks is heard from the second one on.
class Mixer {
  public:
    enum class Device { Manual, Null, Sound };
    static constexpr int kRate = 48000;
    static constexpr int kChannels = 2;

    static Mixer& Current();

    // Opens the sound card; with none it falls back to the null device with one log line. Never fails.
    Device Open();
    void OpenNull(std::function<double()> secondsClock = {});
    // A null device that also writes what it mixes to a 16-bit PCM WAV file at the mixer's rate, as the sound
    // card would have played it on the given clock; false with the reason when the file cannot be written.
    bool OpenRecorder(const std::filesystem::path& file, std::function<double()> secondsClock,
                      std::string& error);
    // Mixes up to the clock, completes the recording's file and goes on as a plain null device.
    void FinishRecording();
    bool recording() const { return recorder_ != nullptr; }
    void OpenManual();
    void Close(); // stops the device; voices stay and the mixer goes on as a null device
    Device device() const { return device_; }

    double dspTime();
    std::int64_t framesRendered();
    // The device callback: mixes `frames` stereo frames into out (which it overwrites); out may be null to
    // advance time without output.
    void Render(float* out, int frames);

    // Voices, one per audio source.
    int CreateVoice();
    void DestroyVoice(int voice);
    // Starts the clip from its beginning at a sample-clock time; atTime < 0 means with the next callback.
    void Play(int voice, std::shared_ptr<const AudioClip> clip, double atTime = -1);
    void Stop(int voice);
    void SetVolume(int voice, float volume);
    void SetMute(int voice, bool mute);
    void SetLoop(int voice, bool loop);
    bool IsPlaying(int voice);
    double PlaybackTime(int voice); // seconds into the clip
    // The sample-clock frame at which the voice's current clip starts (or started); -1 when it never played.
    std::int64_t StartFrame(int voice);

    // Groups: a volume and a mute shared by every voice routed to them (0 routes to no group).
    int CreateGroup();
    void DestroyGroup(int group);
    void SetGroupVolume(int group, float volume);
    void SetGroupMute(int group, bool mute);
    void SetVoiceGroup(int voice, int group);
    float masterVolume = 1.0f;

    ~Mixer();

  private:
    Mixer() = default;
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        std::int64_t startFrame = 0;
        std::int64_t position = 0;
        float volume = 1.0f;
        bool mute = false;
        bool loop = false;
        bool playing = false;
        bool started = false; // has been given a clip to play at least once
        int group = 0;
    };
    struct Group {
        float volume = 1.0f;
        bool mute = false;
    };
    struct Recorder;
    void PumpNull(); // advances the null device to its clock, writing the mix when recording
    static void DecodeInBackground(const std::shared_ptr<const AudioClip>& clip);
    void RenderLocked(float* out, int frames);
    static void Callback(void* self, unsigned char* stream, int len);

    std::recursive_mutex mutex_;
    std::unordered_map<int, Voice> voices_;
    int nextVoice_ = 1;
    std::unordered_map<int, Group> groups_;
    int nextGroup_ = 1;
    std::int64_t frames_ = 0;
    Device device_ = Device::Null;
    std::uint32_t sdlDevice_ = 0;
    std::function<double()> clock_;
    double clockStart_ = 0;
    std::int64_t framesAtClockStart_ = 0;
    std::unique_ptr<Recorder> recorder_;
};

} // namespace engine::audio

namespace engine {

// The mixer's sample clock, in seconds, for scheduling.
struct AudioSettings {
    static double dspTime() { return audio::Mixer::Current().dspTime(); }
    static int outputSampleRate() { return audio::Mixer::kRate; }
};

} // namespace engine
