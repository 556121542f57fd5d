/*
 * Synthesises the clips, encodes them as WAV and writes them below the output folder, tallying the
 * outcome in one BakeResult. The layer and part sets go first, then the table of single clips. A
 * failed write only adds its message to the errors, and the remaining clips are still written.
 */
#include "SoundBake.h"

#include "Png.h"
#include "SoundSynth.h"

#include <functional>

namespace baker {

BakeResult BakeSounds(const BakeOptions& options) {
    struct Clip {
        const char* path;
        int channels;
        std::function<std::vector<float>()> make;
    };
    // The channel count must match the generator's layout: MusicLoop interleaves left and right,
    // the others return one channel.
    const Clip clips[] = {
        {"Sounds/click", 1, ClickSound},       {"Sounds/caseOpen", 1, CaseOpenSound},
        {"Sounds/scroll", 1, ScrollTickSound}, {"Sounds/coins", 1, CoinsSound},
        {"Sounds/music", 2, MusicLoop},
    };
    BakeResult result;
    auto write = [&](const std::string& path, const std::vector<float>& samples, int channels) {
        std::string error;
        if (WriteFile(options.out / (path + ".wav"), EncodeWav(samples, channels, sound::kRate), error))
            ++result.files;
        else
            result.errors.push_back(error);
    };
    const char* layers[] = {"Music/Layers/Keys", "Music/Layers/Bass", "Music/Layers/Drums"};
    const char* parts[] = {"Music/Parts/Calm", "Music/Parts/Groove", "Music/Parts/Drive"};
    std::vector<std::vector<float>> layerClips = MusicLayers(), partClips = MusicParts();
    // Names and clips pair up by index, so both arrays must keep the order in which MusicLayers
    // and MusicParts return their three clips.
    for (std::size_t i = 0; i < 3; ++i) {
        write(layers[i], layerClips[i], 2);
        write(parts[i], partClips[i], 2);
    }
    for (const Clip& clip : clips) {
        std::string error;
        if (WriteFile(options.out / (std::string(clip.path) + ".wav"),
                      EncodeWav(clip.make(), clip.channels, sound::kRate), error))
            ++result.files;
        else
            result.errors.push_back(error);
    }
    return result;
}

void AddResult(BakeResult& into, const BakeResult& more) {
    into.files += more.files;
    into.pictures += more.pictures;
    // The two results must be distinct objects, because a vector cannot insert a range of its own
    // elements.
    into.warnings.insert(into.warnings.end(), more.warnings.begin(), more.warnings.end());
    into.errors.insert(into.errors.end(), more.errors.begin(), more.errors.end());
}

} // namespace baker
