#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Sound: interleaved float samples at the mixer's rate. A clip made in code or parsed from bytes holds its
// samples at once; a clip loaded from a file reads only the file's header, and decodes its samples the first
// time they are needed (the mixer asks when the clip is first played on a device that makes sound), so a
// start, or a run with no sound at all, decodes nothing.
class AudioClip {
  public:
    std::string name;
    int channels = 1;      // 1 or 2
    int frequency = 48000; // frames per second
    // frames * channels samples in [-1, 1]; empty until decoded for a clip loaded from a file, so read them
    // through Samples().
    mutable std::vector<float> data;

    // Frames, known from a file's header before its samples are decoded.
    int samples() const;
    float length() const { return frequency > 0 ? static_cast<float>(samples()) / frequency : 0.0f; }
    // The samples, decoded now if they have not been yet; safe to call from several threads at once.
    const std::vector<float>& Samples() const;
    // True when Samples() returns without decoding.
    bool decoded() const;

    // Cached by path ("Sounds/click" -> baked/Sounds/click.wav); a missing or broken file logs once, null.
    static std::shared_ptr<AudioClip> Load(const std::string& resourcePath);
    // 16-bit PCM, 24-bit PCM and 32-bit float WAV, mono or stereo (extra channels are dropped).
    static std::shared_ptr<AudioClip> ParseWav(const std::string& bytes, std::string* error = nullptr);
    static std::shared_ptr<AudioClip> LoadWavFile(const std::filesystem::path& file,
                                                  std::string* error = nullptr);
    // Made in code: samples at `rate`, resampled to the mixer's rate.
    static std::shared_ptr<AudioClip> Create(std::string name, int channels, int rate,
                                             std::vector<float> samples);
    static void ClearCache();

  private:
    // A clip of a file whose header has been read and checked; its samples are decoded on first use.
    static std::shared_ptr<AudioClip> Open(const std::filesystem::path& file, std::string* error);
    struct Pending;
    std::shared_ptr<Pending> pending_; // the file still to decode, for a clip loaded from one
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

} // namespace engine
