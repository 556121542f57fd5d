/*
 * Builds and shapes float sample buffers at the fixed rate kRate. The envelopes are pure functions
 * of time, while the noise source and the filter keep state between calls, so the order of calls
 * changes their output. The buffer functions work in place and leave the length as it is.
 */
#include "SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace baker::sound {

std::vector<float> Silence(float seconds) {
    return std::vector<float>(std::size_t(seconds * float(kRate)), 0.0f);
}

float Pluck(float t, float attack, float decay) {
    if (t < 0) return 0;
    // Half a cosine turn: 0 at t = 0, 0.5 midway and 1 at t = attack, where the exponential takes
    // over from exp(0) = 1. An attack of 0 skips this line and its division.
    if (t < attack) return 0.5f - 0.5f * std::cos(kTau / 2 * t / attack);
    return std::exp(-(t - attack) / decay);
}

float Swell(float t, float attack, float hold, float release) {
    if (t < 0) return 0;
    if (t < attack) return 0.5f - 0.5f * std::cos(kTau / 2 * t / attack);
    t -= attack;
    if (t < hold) return 1;
    t -= hold;
    if (t < release) return 0.5f + 0.5f * std::cos(kTau / 2 * t / release);
    return 0;
}

float Noise::Next() {
    // xorshift32: fast, and the same sequence on every machine.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return float(state_) / 2147483648.0f - 1.0f;
}

Filter::Out Filter::Run(float in, float hz, float q) {
    float f = 2.0f * std::sin(kTau / 2 * std::min(hz, float(kRate) / 6) / float(kRate));
    float damping = 1.0f / std::max(q, 0.5f);
    float high = in - low_ - damping * band_;
    // band_ moves first and low_ then takes its new value, while high still rests on the previous
    // sample's state.
    band_ += f * high;
    low_ += f * band_;
    return {low_, band_, high};
}

void MixInto(std::vector<float>& into, const std::vector<float>& source, std::size_t at, float gain) {
    for (std::size_t i = 0; i < source.size() && at + i < into.size(); ++i)
        into[at + i] += source[i] * gain;
}

void Normalize(std::vector<float>& samples, float peak) {
    float loudest = 0;
    for (float s : samples)
        loudest = std::max(loudest, std::fabs(s));
    // A silent or empty buffer has no peak to scale by, and dividing by 0 would turn silence into
    // NaN.
    if (loudest <= 0) return;
    for (float& s : samples)
        s *= peak / loudest;
}

void FadeOut(std::vector<float>& samples, float seconds) {
    std::size_t n = std::min(samples.size(), std::size_t(seconds * float(kRate)));
    for (std::size_t i = 0; i < n; ++i) {
        float x = float(i + 1) / float(n); // reaches 1 on the last sample
        samples[samples.size() - n + i] *= 0.5f + 0.5f * std::cos(kTau / 2 * x);
    }
}

void BlockOffset(std::vector<float>& samples) {
    const float r = 1.0f - kTau * 20.0f / float(kRate);
    float previousIn = 0, previousOut = 0;
    for (float& s : samples) {
        float out = s - previousIn + r * previousOut;
        // s is a reference, so the input must be kept before the output overwrites it.
        previousIn = s;
        previousOut = out;
        s = out;
    }
}

} // namespace baker::sound
