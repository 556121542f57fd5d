/*
 * Reads music sets from JSON assets and turns clip names into labels. Load is all or nothing: one
 * bad clip gives null, so a returned set has no null clips, though its list may be empty. The
 * labels look for their key in the English table before translating, which lets a name without a
 * text stand for itself.
 */
#include "game/music/MusicSet.h"

#include "game/common/Locale.h"

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

#include <nlohmann/json.hpp>

std::shared_ptr<MusicSet> MusicSet::Load(const std::string& path) {
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Debug::LogWarning("Music set \"" + path + "\" not found");
        return nullptr;
    }
    // The false turns parse exceptions off: broken JSON gives a discarded value, which fails the
    // is_object test.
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
            return nullptr;
        }
        set->audioClips.push_back(std::move(clip));
    }
    return set;
}

std::string MusicSet::ClipLabel(const std::string& clipName) {
    std::string key = "music.clip.";
    // Only A to Z are lowered, so "Keys" gives "music.clip.keys" and other bytes stay as they are.
    for (char c : clipName)
        key += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (!Locale::TableOf(SystemLanguage::English).count(key)) return clipName;
    return Tr(key);
}

std::string MusicSet::VolumeLabel(const std::string& clipName) {
    if (!Locale::TableOf(SystemLanguage::English).count("music.volume")) return clipName + " Volume";
    return Tr("music.volume", {ClipLabel(clipName)});
}
