#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Decoded sound: interleaved float samples at the mixer's rate (clips are resampled when loaded).
class AudioClip {
  public:
    std::string name;
    int channels = 1;        // 1 or 2
    int frequency = 48000;   // frames per second
    std::vector<float> data; // frames * channels samples in [-1, 1]

    int samples() const { return channels > 0 ? static_cast<int>(data.size() / channels) : 0; } // frames
    float length() const { return frequency > 0 ? static_cast<float>(samples()) / frequency : 0.0f; }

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
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

} // namespace engine
