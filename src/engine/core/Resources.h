#pragma once
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

// Where things live: authored assets, baked assets (made by the build) and the player's data folder.
class Application {
  public:
    static inline std::filesystem::path assetsPath; // the repository's assets/
    static inline std::filesystem::path bakedPath;  // the build's baked/ (pictures, meshes, sounds)
    static inline std::filesystem::path persistentDataPath;
    // The file of the running game, whatever folder or PATH entry it was started from.
    static std::filesystem::path ExecutablePath(const std::string& argv0);
    // Finds assets/ and baked/, the first place that has them winning: the installed data folder
    // (installedData, relative to the executable's folder, such as ../share/ironvale), then assets/ and
    // baked/ beside the executable, and, only for a game in its build folder (one holding CMakeCache.txt),
    // the folders the build recorded (builtAssets, builtBaked) and last a walk up to a source tree.
    static void LocateAssets(const std::filesystem::path& executable,
                             const std::filesystem::path& installedData = {},
                             const std::filesystem::path& builtAssets = {},
                             const std::filesystem::path& builtBaked = {});
};

// Templates ("prefabs") registered by resource path, and data assets loaded by path.
class Resources {
  public:
    using Builder = std::function<std::unique_ptr<GameObject>()>;
    static void RegisterTemplate(const std::string& path, Builder builder);
    static bool HasTemplate(const std::string& path);
    static void ClearTemplates();
    // Builds the template as a detached object; null (with a log line) when no template has the path.
    static std::unique_ptr<GameObject> Build(const std::string& path);
    // Builds it under parent, which runs its Awake and OnEnable when the parent is active.
    static GameObject* Instantiate(const std::string& path, GameObject* parent);
    static GameObject* Instantiate(const Prefab& prefab, GameObject* parent) {
        return Instantiate(prefab.path, parent);
    }
    static GameObject* Instantiate(const std::string& path, Transform* parent) {
        return Instantiate(path, parent ? parent->gameObject() : nullptr);
    }

    // "Database/WeaponData" -> the text of assets/Database/WeaponData.json; nothing when absent.
    static std::optional<std::string> LoadText(const std::string& path);
    // A baked file ("Sprites/Weapons/101" -> baked/Sprites/Weapons/101.png); empty when absent.
    static std::filesystem::path BakedFile(const std::string& path, const std::string& extension);
};

} // namespace engine
