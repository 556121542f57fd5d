/*
 * Keeps one process-wide table of builder functions keyed by path, and resolves asset paths to
 * files. Instantiate gets a detached object from Build and hands its ownership to the parent
 * through AddChild. LoadText and BakedFile read the folders that LocateAssets fills in, so those
 * must be set before files are requested.
 */
#include "engine/core/Resources.h"

#include "engine/core/Debug.h"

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

void Application::LocateAssets(const std::filesystem::path& executable,
                               const std::filesystem::path& builtAssets,
                               const std::filesystem::path& builtBaked) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing. An empty path
    // counts as absent, which skips an empty builtBaked.
    auto has = [&ec](const fs::path& p) { return !p.empty() && fs::exists(p, ec); };
    fs::path dir = fs::weakly_canonical(executable, ec).parent_path();
    const fs::path installed = dir.parent_path() / "share" / "ironvale";
    // Each step fills a path only while it is still empty, so a value set before the call is kept
    // and earlier places win. For /opt/x/bin/app, installed is /opt/x/share/ironvale.
    if (assetsPath.empty() && has(installed / "assets" / "Database")) assetsPath = installed / "assets";
    if (bakedPath.empty() && has(installed / "baked")) bakedPath = installed / "baked";
    if (bakedPath.empty() && has(dir / "baked")) bakedPath = dir / "baked";
    if (assetsPath.empty() && has(builtAssets / "Database")) assetsPath = builtAssets;
    if (bakedPath.empty() && has(builtBaked)) bakedPath = builtBaked;
    for (fs::path d = dir; !d.empty() && assetsPath.empty(); d = d.parent_path()) {
        if (fs::exists(d / "assets" / "Database", ec)) assetsPath = d / "assets";
        // A root directory is its own parent, so without this stop the walk would never end when
        // no assets are found.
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
