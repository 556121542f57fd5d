#pragma once
#include "engine/audio/AudioClip.h"

#include <memory>
#include <string>
#include <vector>

// A piece of music as clips of equal length meant to play in sync: layers heard together, or parts of which
// only one is heard at a time.
struct MusicSet {
    std::string name;
    std::vector<engine::AudioClipPtr> audioClips; // one per channel
    bool partSet = false;                         // Check this box to play only one clip at a time (Parts)

    // "Music/PartSet" -> assets/Music/PartSet.json ({"name", "partSet", "audioClips": [clip paths]}); a
    // missing or malformed asset, or one whose clips cannot all be loaded, logs why and gives null.
    static std::shared_ptr<MusicSet> Load(const std::string& path);
    // A clip's name as its control shows it: the texts' "music.clip.<name in lower case>" where they have
    // one, else the name itself.
    static std::string ClipLabel(const std::string& clipName);
    // A layer's volume slider label: "Keys Volume", in the player's language where the texts have it.
    static std::string VolumeLabel(const std::string& clipName);
};
