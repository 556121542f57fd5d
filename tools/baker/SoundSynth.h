#pragma once
// Small building blocks for the baked sounds: oscillators, envelopes, a filter and a seeded noise source.
// Everything works on float samples at one fixed rate and gives the same samples on every run.
#include <cmath>
#include <cstdint>
#include <vector>

namespace baker::sound {

constexpr int kRate = 48000;
constexpr float kTau = 6.28318530717958f;

// A mono buffer of `seconds` of silence.
std::vector<float> Silence(float seconds);
inline float Seconds(std::size_t sample) {
    return float(sample) / float(kRate);
}
inline float MidiHz(float note) {
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

// A raised-cosine rise over `attack` seconds, then an exponential fall with time constant `decay`.
float Pluck(float t, float attack, float decay);
// A raised-cosine rise, a hold at 1 and a raised-cosine fall: 0 outside [0, attack + hold + release].
float Swell(float t, float attack, float hold, float release);

// White noise in [-1, 1] from a fixed seed.
class Noise {
  public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
    float Next();

  private:
    uint32_t state_;
};

// A two-pole resonant filter (state-variable form); the cut-off may change every sample.
class Filter {
  public:
    float LowPass(float in, float hz, float q = 0.7f) { return Run(in, hz, q).low; }
    float BandPass(float in, float hz, float q = 0.7f) { return Run(in, hz, q).band; }
    float HighPass(float in, float hz, float q = 0.7f) { return Run(in, hz, q).high; }

  private:
    struct Out {
        float low, band, high;
    };
    Out Run(float in, float hz, float q);
    float low_ = 0, band_ = 0;
};

// Adds `source` into `into` starting at sample `at`, scaled by gain (samples past the end are dropped).
void MixInto(std::vector<float>& into, const std::vector<float>& source, std::size_t at, float gain = 1.0f);
// Scales so the loudest sample is `peak`.
void Normalize(std::vector<float>& samples, float peak);
// Fades the last `seconds` out with a raised cosine, so the clip ends at exactly 0.
void FadeOut(std::vector<float>& samples, float seconds);
// Takes out any constant offset and rumble below about 20 Hz (a starting clip stays starting at 0).
void BlockOffset(std::vector<float>& samples);

} // namespace baker::sound
