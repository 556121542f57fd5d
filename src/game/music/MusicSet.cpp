/*
 * Turns a JSON asset into a MusicSet, or into null with a logged warning. The set is returned only
 * after its last clip has loaded, so callers don't meet a half-filled one.
 */
#include "game/music/MusicSet.h"

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

#include <nlohmann/json.hpp>

std::shared_ptr<MusicSet> MusicSet::Load(const std::string& path) {
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Debug::LogWarning("Music set \"" + path + "\" not found");
        return nullptr;
    }
    // With exceptions switched off, broken JSON gives a discarded value, which fails the is_object
    // test below.
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object() || !doc.contains("audioClips") || !doc["audioClips"].is_array()) {
        engine::Debug::LogWarning("Music set \"" + path + "\" is not a music set document");
        return nullptr;
    }
    auto set = std::make_shared<MusicSet>();
    set->name = doc.value("name", path);
    if (doc.contains("partSet") && doc["partSet"].is_boolean()) set->partSet = doc["partSet"].get<bool>();
    for (const auto& clipPath : doc["audioClips"]) {
        engine::AudioClipPtr clip =
            clipPath.is_string() ? engine::AudioClip::Load(clipPath.get<std::string>()) : nullptr;
        if (!clip) {
            engine::Debug::LogWarning("Music set \"" + path +
                                      "\" names a clip that cannot be played: " + clipPath.dump());
            // One bad clip rejects the whole set; skipping it would shift later clips to the wrong
            // channel.
            return nullptr;
        }
        set->audioClips.push_back(std::move(clip));
    }
    return set;
}
