// The demonstration music of the adaptive player: one piece in D minor at 120 beats a minute, eight bars of
// Dm, Bb, F, C, made twice over. As three layers (keys, bass, drums) that sound whole together, and as three
// parts of rising energy (calm, groove, drive) on the same chords, so a cross-fade between parts sounds like
// one piece going on. Every clip is exactly eight bars long and folds what rings past its end back onto its
// start, so it loops with no seam.
#include "SoundBake.h"
#include "SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace baker {
using namespace sound;

namespace {

constexpr float kBeat = 0.5f;
constexpr int kBars = 8;
constexpr float kBar = 4 * kBeat;
constexpr float kLoop = kBars * kBar;
constexpr float kLead = 0.5f; // room for notes that begin just before the first beat
constexpr float kTail = 2.5f;

struct Chord {
    float pad[3];
    float bass;
};
// Dm, Bb, F, C.
const Chord kChords[4] = {{{62, 65, 69}, 38}, {{62, 65, 70}, 34}, {{60, 65, 69}, 41}, {{60, 64, 67}, 36}};

float Warm(float phase) {
    return std::sin(phase) + 0.35f * std::sin(2 * phase) + 0.15f * std::sin(3 * phase) +
           0.06f * std::sin(4 * phase);
}

// A stereo buffer with room before and after the loop.
class Track {
  public:
    Track() {
        std::size_t total = std::size_t((kLead + kLoop + kTail) * float(kRate));
        l_.assign(total, 0.0f);
        r_.assign(total, 0.0f);
    }
    template <class Voice> void Note(float start, float length, float pan, Voice voice) {
        std::size_t from = std::size_t((start + kLead) * float(kRate));
        std::size_t count = std::size_t(length * float(kRate));
        float gl = std::sqrt(0.5f * (1 - pan)), gr = std::sqrt(0.5f * (1 + pan));
        for (std::size_t i = 0; i < count && from + i < l_.size(); ++i) {
            float s = voice(Seconds(i));
            l_[from + i] += s * gl;
            r_[from + i] += s * gr;
        }
    }
    // The loop as interleaved stereo: the lead and tail folded in, then softened at the top.
    std::vector<float> Loop(float lowPass) const {
        std::size_t loop = std::size_t(kLoop * float(kRate));
        std::size_t lead = std::size_t(kLead * float(kRate));
        std::vector<float> l(loop, 0.0f), r(loop, 0.0f);
        for (std::size_t b = 0; b < l_.size(); ++b) {
            std::size_t k = (b + loop - lead % loop) % loop;
            l[k] += l_[b];
            r[k] += r_[b];
        }
        Filter fl, fr;
        for (int pass = 0; pass < 2; ++pass) // the second pass starts from the state the loop ends in
            for (std::size_t i = 0; i < loop; ++i) {
                float a = fl.LowPass(l[i], lowPass), c = fr.LowPass(r[i], lowPass);
                if (pass == 1) {
                    l[i] = a;
                    r[i] = c;
                }
            }
        std::vector<float> stereo(loop * 2);
        for (std::size_t i = 0; i < loop; ++i) {
            stereo[2 * i] = l[i];
            stereo[2 * i + 1] = r[i];
        }
        return stereo;
    }

  private:
    std::vector<float> l_, r_;
};

const Chord& ChordOf(int bar) {
    return kChords[bar % 4];
}

void Pads(Track& t, float gain) {
    for (int bar = 0; bar < kBars; ++bar) {
        for (int n = 0; n < 3; ++n)
            for (int side = -1; side <= 1; side += 2) {
                float hz = MidiHz(ChordOf(bar).pad[n]) * (1.0f + 0.002f * float(side));
                t.Note(float(bar) * kBar - 0.1f, kBar + 0.8f, 0.5f * float(side), [hz, gain](float s) {
                    return gain * Warm(kTau * hz * s) * Swell(s, 0.35f, kBar - 0.25f, 0.8f);
                });
            }
    }
}

float BassTone(float hz, float s) {
    return std::sin(kTau * hz * s) + 0.35f * std::sin(kTau * 2 * hz * s) + 0.1f * std::sin(kTau * 3 * hz * s);
}

// Long roots on the first beat of every bar.
void BassLong(Track& t, float gain) {
    for (int bar = 0; bar < kBars; ++bar) {
        float hz = MidiHz(ChordOf(bar).bass);
        t.Note(float(bar) * kBar, kBar + 0.2f, 0.0f, [hz, gain](float s) {
            return gain * BassTone(hz, s) * Pluck(s, 0.01f, 1.2f) * Swell(s, 0.0f, kBar - 0.1f, 0.3f);
        });
    }
}

// A driving eighth-note figure: root, root, octave, root with a push before the next bar.
void BassPattern(Track& t, float gain) {
    const float steps[] = {0.0f, 1.0f, 1.5f, 2.0f, 3.0f, 3.5f};
    const float octave[] = {0, 0, 12, 0, 0, 7};
    for (int bar = 0; bar < kBars; ++bar)
        for (int i = 0; i < 6; ++i) {
            float hz = MidiHz(ChordOf(bar).bass + octave[i]);
            t.Note(float(bar) * kBar + steps[i] * kBeat, kBeat * 0.9f, 0.0f, [hz, gain](float s) {
                return gain * BassTone(hz, s) * Pluck(s, 0.005f, 0.22f) * Swell(s, 0.0f, kBeat * 0.8f, 0.05f);
            });
        }
}

void Kick(Track& t, float at, float gain) {
    t.Note(at, 0.45f, 0.0f, [gain](float s) {
        float phase = kTau * (48.0f * s + 2.4f * (1.0f - std::exp(-s / 0.03f)));
        return gain * std::sin(phase) * Pluck(s, 0.002f, 0.16f);
    });
}

void Snare(Track& t, float at, float gain, uint32_t seed) {
    Noise noise(seed);
    Filter filter;
    t.Note(at, 0.3f, 0.1f, [gain, noise, filter](float s) mutable {
        float body = 0.5f * std::sin(kTau * 190.0f * s) * Pluck(s, 0.001f, 0.05f);
        float hiss = filter.BandPass(noise.Next(), 3000.0f, 1.0f) * Pluck(s, 0.001f, 0.09f);
        return gain * (body + 1.4f * hiss);
    });
}

void Hat(Track& t, float at, float gain, float pan, uint32_t seed) {
    Noise noise(seed);
    Filter filter;
    t.Note(at, 0.12f, pan, [gain, noise, filter](float s) mutable {
        return gain * filter.HighPass(noise.Next(), 6000.0f, 1.0f) * Pluck(s, 0.0005f, 0.025f);
    });
}

// Kick on one and three, snare on two and four, hats on the eighths (softer off the beat).
void Drums(Track& t, float gain, bool snare, bool hats) {
    uint32_t seed = 0x1d2e3fu;
    for (int bar = 0; bar < kBars; ++bar) {
        float start = float(bar) * kBar;
        Kick(t, start, gain);
        Kick(t, start + 2 * kBeat, gain);
        if (bar % 2 == 1) Kick(t, start + 3.5f * kBeat, gain * 0.6f);
        if (snare) {
            Snare(t, start + kBeat, gain * 0.5f, seed++);
            Snare(t, start + 3 * kBeat, gain * 0.5f, seed++);
        }
        if (hats)
            for (int e = 0; e < 8; ++e)
                Hat(t, start + float(e) * kBeat / 2, gain * (e % 2 ? 0.18f : 0.3f), e % 2 ? 0.3f : -0.3f, seed++);
    }
}

// Eighth-note arpeggio an octave above the pads, from the second bar on.
void Arpeggio(Track& t, float gain) {
    const int order[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    for (int bar = 0; bar < kBars; ++bar)
        for (int step = 0; step < 8; ++step) {
            float hz = MidiHz(ChordOf(bar).pad[order[step]] + 12);
            float pan = (step % 2 == 0) ? -0.45f : 0.45f;
            t.Note(float(bar) * kBar + float(step) * kBeat / 2, 0.7f, pan, [hz, gain](float s) {
                return gain * (std::sin(kTau * hz * s) + 0.12f * std::sin(kTau * 3 * hz * s)) * Pluck(s, 0.003f, 0.18f);
            });
        }
}

float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

void Scale(std::vector<float>& samples, float gain) {
    for (float& s : samples) s *= gain;
}

} // namespace

std::vector<std::vector<float>> MusicLayers() {
    Track keys, bass, drums;
    Pads(keys, 0.05f);
    Arpeggio(keys, 0.045f);
    BassPattern(bass, 0.2f);
    Drums(drums, 0.5f, true, true);
    std::vector<std::vector<float>> stems = {keys.Loop(6000.0f), bass.Loop(3000.0f), drums.Loop(6500.0f)};
    // One gain for all three, so the stems keep their balance and their sum at full volume does not clip.
    std::vector<float> sum(stems[0].size(), 0.0f);
    for (const auto& stem : stems)
        for (std::size_t i = 0; i < sum.size(); ++i) sum[i] += stem[i];
    float gain = 0.8f / std::max(Peak(sum), 1e-6f);
    for (auto& stem : stems) Scale(stem, gain);
    return stems;
}

std::vector<std::vector<float>> MusicParts() {
    Track calm, groove, drive;
    Pads(calm, 0.05f);
    BassLong(calm, 0.16f);

    Pads(groove, 0.045f);
    BassPattern(groove, 0.17f);
    Drums(groove, 0.35f, false, true);

    Pads(drive, 0.04f);
    BassPattern(drive, 0.18f);
    Drums(drive, 0.5f, true, true);
    Arpeggio(drive, 0.04f);

    std::vector<std::vector<float>> parts = {calm.Loop(6000.0f), groove.Loop(6000.0f), drive.Loop(6500.0f)};
    // Matched in loudness rather than in peak, so a cross-fade neither dips nor jumps; no part peaks past 0.9.
    for (auto& part : parts) {
        double sum = 0.0;
        for (float v : part) sum += double(v) * v;
        float rms = float(std::sqrt(sum / double(std::max<std::size_t>(part.size(), 1))));
        float gain = std::min(0.12f / std::max(rms, 1e-6f), 0.9f / std::max(Peak(part), 1e-6f));
        Scale(part, gain);
    }
    return parts;
}

} // namespace baker
