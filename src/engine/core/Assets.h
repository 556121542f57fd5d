#pragma once
#include <string>

namespace engine {

// A reference to an authored or baked asset by its resource path ("Sprites/Weapons/101").
// An empty path is "no asset", which screens test as "has a sprite / has a model".
struct AssetRef {
    std::string path;
    explicit operator bool() const { return !path.empty(); }
    bool operator==(const AssetRef&) const = default;
};

struct Sprite : AssetRef {};
struct Texture : AssetRef {};
struct Prefab : AssetRef {}; // a template registered with Resources under this path

inline Sprite SpriteAt(std::string path) {
    return Sprite{{std::move(path)}};
}
inline Texture TextureAt(std::string path) {
    return Texture{{std::move(path)}};
}
inline Prefab PrefabAt(std::string path) {
    return Prefab{{std::move(path)}};
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    static Color white() { return {1, 1, 1, 1}; }
    static Color black() { return {0, 0, 0, 1}; }
    static Color clear() { return {0, 0, 0, 0}; }
    static Color FromHex(unsigned rgba) {
        return {((rgba >> 24) & 255) / 255.0f, ((rgba >> 16) & 255) / 255.0f, ((rgba >> 8) & 255) / 255.0f,
                (rgba & 255) / 255.0f};
    }
};

} // namespace engine
