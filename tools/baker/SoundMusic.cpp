// The background track: a calm minor loop (Am, F, C, G) at 100 beats a minute, 16 bars. Pads carry the
// chords throughout; bass, a soft arpeggio and a light pulse join in turn, and the last bars thin out again
// so the loop's return is not a jump. Notes that ring past the end are folded back onto the start, so the
// loop has no seam.
#include "SoundBake.h"
#include "SoundSynth.h"

#include <cmath>

namespace baker {
using namespace sound;

namespace {

constexpr float kBeat = 0.6f;
constexpr int kBars = 16;
constexpr float kBar = 4 * kBeat;
constexpr float kLoop = kBars * kBar;
constexpr float kLead = 1.0f; // room for notes that start just before the loop's first beat
constexpr float kTail = 3.0f;

struct Chord {
    float pad[3];
    float bass;
};
// Am, F, C (over G), G.
const Chord kChords[4] = {{{57, 60, 64}, 45}, {{53, 57, 60}, 41}, {{55, 60, 64}, 48}, {{55, 59, 62}, 43}};

// A soft, slightly hollow tone: odd and even harmonics falling off steeply.
float Warm(float phase) {
    return std::sin(phase) + 0.35f * std::sin(2 * phase) + 0.15f * std::sin(3 * phase) +
           0.06f * std::sin(4 * phase);
}

// Adds a note to both channels; pan -1 is left, +1 right.
template <class Voice>
void AddNote(std::vector<float>& l, std::vector<float>& r, float start, float length, float pan,
             Voice voice) {
    std::size_t from = std::size_t((start + kLead) * float(kRate));
    std::size_t count = std::size_t(length * float(kRate));
    float gl = std::sqrt(0.5f * (1 - pan)), gr = std::sqrt(0.5f * (1 + pan));
    for (std::size_t i = 0; i < count && from + i < l.size(); ++i) {
        float s = voice(Seconds(i));
        l[from + i] += s * gl;
        r[from + i] += s * gr;
    }
}

} // namespace

std::vector<float> MusicLoop() {
    std::size_t total = std::size_t((kLead + kLoop + kTail) * float(kRate));
    std::vector<float> l(total, 0.0f), r(total, 0.0f);

    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = kChords[bar % 4];
        float start = float(bar) * kBar;
        // Pads: two voices per note, a little apart in pitch and in the stereo field.
        for (int n = 0; n < 3; ++n) {
            for (int side = -1; side <= 1; side += 2) {
                float hz = MidiHz(chord.pad[n]) * (1.0f + 0.0025f * float(side));
                AddNote(l, r, start - 0.15f, kBar + 0.9f, 0.45f * float(side), [hz](float t) {
                    return 0.05f * Warm(kTau * hz * t) * Swell(t, 0.5f, kBar - 0.35f, 0.9f);
                });
            }
        }
        // Bass on beats one and three, from bar 3 to bar 15.
        if (bar >= 2 && bar < 15) {
            float hz = MidiHz(chord.bass);
            for (int beat : {0, 2})
                AddNote(l, r, start + float(beat) * kBeat, 2 * kBeat + 0.3f, 0.0f, [hz](float t) {
                    return 0.2f * (std::sin(kTau * hz * t) + 0.3f * std::sin(kTau * 2 * hz * t)) *
                           Pluck(t, 0.006f, 0.45f) * Swell(t, 0.0f, 2 * kBeat, 0.3f);
                });
        }
        // Arpeggio in eighths, from bar 5 to bar 14, alternating sides.
        if (bar >= 4 && bar < 14) {
            const int order[8] = {0, 1, 2, 1, 0, 2, 1, 2};
            for (int step = 0; step < 8; ++step) {
                float hz = MidiHz(chord.pad[order[step]] + 12);
                float pan = (step % 2 == 0) ? -0.5f : 0.5f;
                AddNote(l, r, start + float(step) * kBeat / 2, 0.9f, pan, [hz](float t) {
                    return 0.055f * (std::sin(kTau * hz * t) + 0.1f * std::sin(kTau * 3 * hz * t)) *
                           Pluck(t, 0.004f, 0.2f);
                });
            }
        }
        // A soft pulse on beats one and three, from bar 9 to bar 14.
        if (bar >= 8 && bar < 14) {
            for (int beat : {0, 2})
                AddNote(l, r, start + float(beat) * kBeat, 0.5f, 0.0f, [](float t) {
                    float hz = 45.0f + 75.0f * std::exp(-t / 0.03f);
                    return 0.22f * std::sin(kTau * hz * t) * Pluck(t, 0.003f, 0.12f);
                });
        }
    }

    // Fold what rings before the start and past the end back into the loop, so the end flows into the start.
    std::size_t loop = std::size_t(kLoop * float(kRate));
    std::size_t lead = std::size_t(kLead * float(kRate));
    std::vector<float> loopL(loop, 0.0f), loopR(loop, 0.0f);
    for (std::size_t b = 0; b < total; ++b) {
        std::size_t k = (b + loop - lead % loop) % loop;
        loopL[k] += l[b];
        loopR[k] += r[b];
    }
    l = std::move(loopL);
    r = std::move(loopR);
    // A gentle low-pass keeps the top end soft.
    Filter fl, fr;
    for (int pass = 0; pass < 2; ++pass) // run twice so the filter's start state matches the loop's end
        for (std::size_t i = 0; i < loop; ++i) {
            float a = fl.LowPass(l[i], 7000.0f), b = fr.LowPass(r[i], 7000.0f);
            if (pass == 1) {
                l[i] = a;
                r[i] = b;
            }
        }
    std::vector<float> stereo(loop * 2);
    for (std::size_t i = 0; i < loop; ++i) {
        stereo[2 * i] = l[i];
        stereo[2 * i + 1] = r[i];
    }
    Normalize(stereo, 0.7f);
    return stereo;
}

} // namespace baker
