#include "engine/core/Resources.h"

#include "engine/core/Debug.h"

#include <SDL.h>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unordered_map>

namespace engine {
namespace {
std::unordered_map<std::string, Resources::Builder>& Templates() {
    static std::unordered_map<std::string, Resources::Builder> templates;
    return templates;
}
} // namespace

std::filesystem::path Application::ExecutablePath(const std::string& argv0) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The kernel knows the running file even when it was started by name from PATH or through a link.
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && self.is_absolute()) return self;
    const fs::path name = fs::path(argv0).filename();
    if (char* base = SDL_GetBasePath()) {
        fs::path dir(base);
        SDL_free(base);
        return dir / (name.empty() ? fs::path("ironvale") : name);
    }
    if (argv0.find('/') != std::string::npos) return fs::weakly_canonical(argv0, ec);
    // A bare name was found on PATH by the shell; the same search finds it here.
    if (const char* path = std::getenv("PATH")) {
        std::stringstream dirs(path);
        for (std::string d; std::getline(dirs, d, ':');) {
            fs::path candidate = fs::path(d.empty() ? "." : d) / argv0;
            if (fs::is_regular_file(candidate, ec)) return fs::weakly_canonical(candidate, ec);
        }
    }
    return fs::weakly_canonical(argv0, ec);
}

void Application::LocateAssets(const std::filesystem::path& executable,
                               const std::filesystem::path& installedData,
                               const std::filesystem::path& builtAssets,
                               const std::filesystem::path& builtBaked) {
    namespace fs = std::filesystem;
    std::error_code ec;
    auto has = [&ec](const fs::path& p) { return !p.empty() && fs::exists(p, ec); };
    const fs::path dir = fs::weakly_canonical(executable, ec).parent_path();
    auto take = [&](const fs::path& root) {
        if (assetsPath.empty() && has(root / "assets" / "Database")) assetsPath = root / "assets";
        if (bakedPath.empty() && has(root / "baked")) bakedPath = root / "baked";
    };
    if (!installedData.empty()) take((dir / installedData).lexically_normal());
    take(dir); // a portable folder: the game with assets/ and baked/ beside it
    // Only a game inside its build folder uses what that build recorded, so an installed copy never
    // reaches back into a build tree that may have changed or gone.
    if (!has(dir / "CMakeCache.txt")) return;
    if (assetsPath.empty() && has(builtAssets / "Database")) assetsPath = builtAssets;
    if (bakedPath.empty() && has(builtBaked)) bakedPath = builtBaked;
    for (fs::path d = dir; !d.empty() && assetsPath.empty(); d = d.parent_path()) {
        if (fs::exists(d / "assets" / "Database", ec)) assetsPath = d / "assets";
        if (d == d.parent_path()) break;
    }
}

void Resources::RegisterTemplate(const std::string& path, Builder builder) {
    Templates()[path] = std::move(builder);
}
bool Resources::HasTemplate(const std::string& path) {
    return Templates().count(path) != 0;
}
void Resources::ClearTemplates() {
    Templates().clear();
}

std::unique_ptr<GameObject> Resources::Build(const std::string& path) {
    auto it = Templates().find(path);
    if (it == Templates().end()) {
        Debug::LogError("No template is registered under \"" + path + "\"");
        return nullptr;
    }
    return it->second();
}

GameObject* Resources::Instantiate(const std::string& path, GameObject* parent) {
    auto object = Build(path);
    if (!object) return nullptr;
    // Checked after Build, so a missing template is the error logged when both are wrong. The
    // object just built is freed on this return.
    if (!parent) {
        Debug::LogError("Instantiate \"" + path + "\" needs a parent");
        return nullptr;
    }
    return parent->AddChild(std::move(object));
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    std::ifstream in(Application::assetsPath / (path + ".json"), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    // An existing but empty file still gives an empty string, distinct from the nullopt of a file
    // that cannot be opened.
    ss << in.rdbuf();
    return ss.str();
}

std::filesystem::path Resources::BakedFile(const std::string& path, const std::string& extension) {
    std::filesystem::path p = Application::bakedPath / (path + extension);
    std::error_code ec;
    return std::filesystem::exists(p, ec) ? p : std::filesystem::path{};
}

} // namespace engine
