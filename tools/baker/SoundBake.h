#pragma once
// The "sounds" section of the bake: the game's effect clips and its looping background music, written as
// 16-bit PCM WAV files under baked/Sounds/.
#include "SpriteBake.h"

#include <vector>

namespace baker {

// Mono effects at the synth's rate: a button click, the opening screen's chime, the roulette tick and coins.
std::vector<float> ClickSound();
std::vector<float> CaseOpenSound();
std::vector<float> ScrollTickSound();
std::vector<float> CoinsSound();
// The background track: interleaved stereo, 16 bars that loop without a seam.
std::vector<float> MusicLoop();
// The adaptive player's demonstration sets, interleaved stereo clips of one length: keys, bass and drums
// layers, and calm, groove and drive parts.
std::vector<std::vector<float>> MusicLayers();
std::vector<std::vector<float>> MusicParts();

// WAV bytes of interleaved samples in [-1, 1].
std::vector<uint8_t> EncodeWav(const std::vector<float>& samples, int channels, int rate);

BakeResult BakeSounds(const BakeOptions& options);
// Adds another section's counts, warnings and errors.
void AddResult(BakeResult& into, const BakeResult& more);

} // namespace baker
