// The effect clips: short, soft-edged tones with no noise bursts or hard transients, so that a hundred
// roulette ticks or clicks in a row stay pleasant.
#include "SoundBake.h"
#include "SoundSynth.h"

#include <cmath>

namespace baker {
using namespace sound;

std::vector<float> ClickSound() {
    std::vector<float> out = Silence(0.05f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = Seconds(i);
        float body = std::sin(kTau * 1250.0f * t) * Pluck(t, 0.0015f, 0.009f);
        float edge = 0.3f * std::sin(kTau * 2500.0f * t + 0.6f) * Pluck(t, 0.001f, 0.004f);
        float thump = 0.25f * std::sin(kTau * 320.0f * t) * Pluck(t, 0.002f, 0.014f);
        out[i] = body + edge + thump;
    }
    BlockOffset(out);
    FadeOut(out, 0.008f);
    Normalize(out, 0.55f);
    return out;
}

std::vector<float> ScrollTickSound() {
    // A small wooden tock; it plays at a tenth of full volume, so it is made full-scale here.
    std::vector<float> out = Silence(0.03f);
    Noise noise(0x5c7011u);
    Filter filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = Seconds(i);
        float high = std::sin(kTau * 1900.0f * t) * Pluck(t, 0.0008f, 0.004f);
        float low = 0.7f * std::sin(kTau * 950.0f * t) * Pluck(t, 0.001f, 0.007f);
        float grain = 0.15f * filter.BandPass(noise.Next(), 3000.0f, 1.2f) * Pluck(t, 0.0005f, 0.002f);
        out[i] = high + low + grain;
    }
    BlockOffset(out);
    FadeOut(out, 0.006f);
    Normalize(out, 0.8f);
    return out;
}

std::vector<float> CoinsSound() {
    // Three small coins landing one after another, each a bell-like ring with two quiet upper partials.
    struct Ting {
        float at, hz, gain;
    };
    const Ting tings[] = {{0.0f, 1320.0f, 1.0f}, {0.075f, 1760.0f, 0.85f}, {0.16f, 2217.0f, 0.75f}};
    std::vector<float> out = Silence(0.6f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = Seconds(i);
        float s = 0;
        for (const Ting& g : tings) {
            float u = t - g.at;
            if (u < 0) continue;
            s += g.gain * (std::sin(kTau * g.hz * u) * Pluck(u, 0.001f, 0.12f) +
                           0.3f * std::sin(kTau * g.hz * 2.32f * u) * Pluck(u, 0.001f, 0.045f) +
                           0.08f * std::sin(kTau * g.hz * 3.9f * u) * Pluck(u, 0.001f, 0.02f));
        }
        out[i] = s;
    }
    BlockOffset(out);
    FadeOut(out, 0.1f);
    Normalize(out, 0.6f);
    return out;
}

std::vector<float> CaseOpenSound() {
    // A soft rising whoosh that opens into a two-note chime.
    std::vector<float> out = Silence(1.1f);
    Noise noise(0xca5e01u);
    Filter sweep;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = Seconds(i);
        float hz = 350.0f * std::pow(7.0f, std::min(t / 0.45f, 1.0f));
        float whoosh = 0.5f * sweep.BandPass(noise.Next(), hz, 2.0f) * Swell(t, 0.3f, 0.05f, 0.3f);
        float chime = 0;
        const float notes[][2] = {{0.30f, 880.0f}, {0.42f, 1318.5f}};
        for (const auto& n : notes) {
            float u = t - n[0];
            if (u < 0) continue;
            chime += std::sin(kTau * n[1] * u) * Pluck(u, 0.003f, 0.28f) +
                     0.25f * std::sin(kTau * n[1] * 2.0f * u) * Pluck(u, 0.003f, 0.12f) +
                     0.08f * std::sin(kTau * n[1] * 3.0f * u) * Pluck(u, 0.003f, 0.06f);
        }
        out[i] = whoosh + 0.55f * chime;
    }
    BlockOffset(out);
    FadeOut(out, 0.25f);
    Normalize(out, 0.6f);
    return out;
}

} // namespace baker
