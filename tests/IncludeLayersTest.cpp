// The folders of src/ include only downward (engine, platform, game, scene, app), and so do the game's own
// folders; only the engine and the platform include SDL, OpenGL, epoxy or SQLite, and headers leave the JSON
// library to the files that read or write documents.
#include "support/PrefsTestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Lowest first: a file may include its own layer and the ones before it.
constexpr std::array<std::string_view, 5> kLayers = {"engine", "platform", "game", "scene", "app"};
// The game's folders, lowest first: a file of src/game may include its own folder and the ones before it. The
// hub (ui) is last, so no subsystem reaches it but through game/common/Navigation.h; "" is the files at the
// root of src/game (start-up, driver commands, catalogue checks), which the hub alone uses.
constexpr std::array<std::string_view, 13> kGameFolders = {
    "data",     "common",  "storage", "customization", "progression",
    "services", "opening", "market",  "inventory",     "stats",
    "music",    "",        "ui"};
// Headers of the libraries that only the engine and the platform wrap.
constexpr std::array<std::string_view, 6> kWrappedLibraries = {"SDL",  "GL/",    "GLES",
                                                               "EGL/", "epoxy/", "sqlite3"};

// The JSON library, and the only headers that may include it: the utility itself and the save's checker.
constexpr std::array<std::string_view, 2> kJsonHeaders = {"nlohmann/json.hpp", "engine/json/JsonUtility.h"};
// Paths under src/ with forward slashes, compared whole. A header listed here may include the JSON
// library, and with it every file that includes that header takes on the library too.
constexpr std::array<std::string_view, 2> kJsonIncluders = {"engine/json/JsonUtility.h",
                                                            "game/storage/DocumentCheck.h"};

// Compares both the header as written and its resolved path. The library's own header lies outside
// src/ and resolves to nothing, so only its written name can match; the utility may be written
// relatively, as in ../../engine/json/JsonUtility.h, and then only the resolved path matches.
bool IsHeavyJsonInclude(const std::string& header, const fs::path& resolved) {
    return std::any_of(kJsonHeaders.begin(), kJsonHeaders.end(), [&](std::string_view heavy) {
        return header == heavy || resolved.generic_string() == heavy;
    });
}

// Source files may include the library freely, since nothing includes them in turn; a header must
// be on the list.
bool MayIncludeJson(const fs::path& relative) {
    return relative.extension() != ".h" || std::find(kJsonIncluders.begin(), kJsonIncluders.end(),
                                                     relative.generic_string()) != kJsonIncluders.end();
}

// The layer is the place of the path's first folder in kLayers: scene/Tile.h gives 3. An empty
// path, a file directly in src/ and an unknown folder all give -1, which the caller reads as "no
// layer" for a file it checks and as "nothing to check" for an include's target.
int LayerOf(const fs::path& relative) {
    if (relative.empty()) return -1;
    auto found = std::find(kLayers.begin(), kLayers.end(), relative.begin()->string());
    return found == kLayers.end() ? -1 : static_cast<int>(found - kLayers.begin());
}

// These numbers are the places of engine and platform in kLayers, so reordering that list means
// changing them too.
bool MayUseWrappedLibraries(int layer) {
    return layer == 0 || layer == 1;
}

// Matches by beginning, on the name as written: "SDL" covers both SDL.h and SDL2/SDL_mixer.h,
// while the slash in "GL/" limits that entry to headers in a folder of that name.
bool NamesWrappedLibrary(const std::string& header) {
    std::string_view name = header;
    return std::any_of(kWrappedLibraries.begin(), kWrappedLibraries.end(),
                       [&](std::string_view prefix) { return name.starts_with(prefix); });
}

// The header's path under src/, or empty when it is not one of the game's own headers.
fs::path ResolveUnderSrc(const fs::path& src, const fs::path& includer, const std::string& header,
                         bool quoted) {
    std::vector<fs::path> candidates;
    // A quoted include is looked for beside the including file first, as compilers do, and then
    // from src/; one in angle brackets only from src/. The order matters when both places have a
    // header of that name.
    if (quoted) candidates.push_back(includer.parent_path() / header);
    candidates.push_back(src / header);
    for (const fs::path& candidate : candidates) {
        // Only files that exist count, so a standard or library header falls through to the empty
        // path. For the same reason the tests below must write a target file before an include of
        // it can be judged by its folder.
        if (!fs::is_regular_file(candidate)) continue;
        fs::path relative = candidate.lexically_normal().lexically_relative(src);
        // A path starting with ".." has climbed out of src/ and is no header of the game's, so the
        // next candidate is tried.
        if (!relative.empty() && *relative.begin() != "..") return relative;
    }
    return {};
}

// The header an #include line names and whether it is quoted; nothing for any other line.
std::optional<std::pair<std::string, bool>> IncludedHeader(std::string_view line) {
    auto skipSpace = [&] {
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
    };
    skipSpace();
    // A line commented out with slashes ends here, since its first character other than a space is
    // not the hash.
    if (!line.starts_with('#')) return std::nullopt;
    line.remove_prefix(1);
    skipSpace();
    if (!line.starts_with("include")) return std::nullopt;
    // Seven is the length of "include". Spaces are allowed before the hash, after it and after the
    // word, so "  #  include <SDL.h>" is still recognised.
    line.remove_prefix(7);
    skipSpace();
    // Turns away an include through a macro, and longer words that merely begin with "include".
    if (line.empty() || (line.front() != '"' && line.front() != '<')) return std::nullopt;
    bool quoted = line.front() == '"';
    // The search starts past the opening mark, which for a quote would otherwise match itself. In
    // "a.h" with its quotes the closing one is at 4, so the name is the 3 characters from 1.
    std::size_t end = line.find(quoted ? '"' : '>', 1);
    if (end == std::string_view::npos) return std::nullopt;
    // The name is copied because the view points into the caller's line buffer.
    return std::pair{std::string(line.substr(1, end - 1)), quoted};
}

// Every header and source file below the folder, in path order.
std::vector<fs::path> SourceFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() &&
            (entry.path().extension() == ".h" || entry.path().extension() == ".cpp"))
            files.push_back(entry.path());
    // Directory iteration has no promised order, and the tests compare whole lists of violations.
    // Paths compare folder by folder, with capitals before small letters, so game/Startup.cpp
    // comes ahead of game/inventory/Item.cpp.
    std::sort(files.begin(), files.end());
    return files;
}

// One line per include that breaks the layers: "src/game/X.cpp:12: ..." with the reason.
std::vector<std::string> FindLayerViolations(const fs::path& src) {
    std::vector<std::string> violations;
    for (const fs::path& file : SourceFiles(src)) {
        fs::path relative = file.lexically_relative(src);
        std::string where = "src/" + relative.generic_string();
        int layer = LayerOf(relative);
        // A file outside the layers is reported once and its includes are not read, since there is
        // no layer to hold them against.
        if (layer < 0) {
            violations.push_back(where + ": is in none of the folders engine, platform, game, scene, app");
            continue;
        }
        std::ifstream in(file);
        std::string line;
        // The count goes up in the loop's header, so lines passed over with continue are still
        // counted and the reported number is the one an editor shows.
        for (int number = 1; std::getline(in, line); ++number) {
            std::optional<std::pair<std::string, bool>> included = IncludedHeader(line);
            if (!included) continue;
            const auto& [header, quoted] = *included;
            std::string at = where + ":" + std::to_string(number) + ": ";
            // Wrapped libraries are judged by name before anything is resolved, and the include is
            // then done with: they belong to no layer of src/.
            if (NamesWrappedLibrary(header)) {
                if (!MayUseWrappedLibraries(layer))
                    violations.push_back(at + "includes " + header +
                                         ", which only src/engine and src/platform use");
                continue;
            }
            fs::path target = ResolveUnderSrc(src, file, header, quoted);
            // No continue follows, so an include that breaks both this rule and the order of the
            // layers gives two lines.
            if (IsHeavyJsonInclude(header, target) && !MayIncludeJson(relative))
                violations.push_back(
                    at + "includes " + header +
                    " in a header; records declare their fields with engine/json/JsonFields.h");
            // An unresolved header has layer -1, which is never above the includer's, so standard
            // headers pass and kLayers is indexed only with valid places. A game file including
            // scene/Panel.h compares 3 with 2 and is reported.
            int targetLayer = LayerOf(target);
            if (targetLayer > layer)
                violations.push_back(at + "includes " + header + " from " +
                                     std::string(kLayers[targetLayer]) + ", a layer above " +
                                     std::string(kLayers[layer]));
        }
    }
    return violations;
}

// The game folder a path under src/ names ("" for a file at the root of src/game), or nothing outside the
// game.
std::optional<std::string> GameFolderOf(const fs::path& relative) {
    auto part = relative.begin();
    // An empty path also ends here, so an include that did not resolve counts as outside the game.
    if (part == relative.end() || *part != "game") return std::nullopt;
    if (++part == relative.end()) return std::nullopt;
    auto next = part;
    // If nothing follows the part after "game", that part is the file itself: game/Startup.h gives
    // "", while game/ui/PanelController.h gives "ui". Deeper folders count as the first one below
    // game.
    return ++next == relative.end() ? std::string() : part->string();
}

// The place in kGameFolders, or -1 for a folder not listed there. The empty name is a real entry
// at 11, just below ui at 12, so files at the root of src/game have a rank and are not taken for
// unknown.
int GameFolderRank(const std::string& folder) {
    auto found = std::find(kGameFolders.begin(), kGameFolders.end(), folder);
    return found == kGameFolders.end() ? -1 : static_cast<int>(found - kGameFolders.begin());
}

std::string GameFolderName(const std::string& folder) {
    return folder.empty() ? "game/" : "game/" + folder;
}

// One line per include of src/game that reaches a folder of the game above its own, or a file in a folder
// the order does not name.
std::vector<std::string> FindGameFolderViolations(const fs::path& src) {
    std::vector<std::string> violations;
    for (const fs::path& file : SourceFiles(src / "game")) {
        fs::path relative = file.lexically_relative(src);
        std::string where = "src/" + relative.generic_string();
        // Always has a value here, because every file scanned lies below src/game.
        std::string folder = *GameFolderOf(relative);
        int rank = GameFolderRank(folder);
        // A new folder fails the test until it is given a place in kGameFolders; its files are
        // reported without reading their includes.
        if (rank < 0) {
            violations.push_back(where + ": is in " + GameFolderName(folder) +
                                 ", which the order of the game's folders does not name");
            continue;
        }
        std::ifstream in(file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::optional<std::pair<std::string, bool>> included = IncludedHeader(line);
            if (!included) continue;
            const auto& [header, quoted] = *included;
            std::optional<std::string> target = GameFolderOf(ResolveUnderSrc(src, file, header, quoted));
            // Passes includes that leave the game, which the layer check covers, and those of the
            // same or a lower folder. A target in an unlisted folder ranks -1 and passes too, as
            // that folder's own files are reported above.
            if (!target || GameFolderRank(*target) <= rank) continue;
            violations.push_back(where + ":" + std::to_string(number) + ": includes " + header + " from " +
                                 GameFolderName(*target) + ", a folder above " + GameFolderName(folder));
        }
    }
    return violations;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    return all;
}

void WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a scan reads it.
    std::ofstream(file) << text;
}

TEST(IncludeLayersTest, TheGameSourcesIncludeOnlyDownwardAndLeaveTheSystemLibrariesToEngineAndPlatform) {
    fs::path src = fs::path(IV_SOURCE_DIR) / "src";
    // Stops the test with the path in the message if the source folder is wrong; the directory
    // iterator would otherwise throw on a missing folder.
    ASSERT_TRUE(fs::is_directory(src / "engine")) << src;
    std::vector<std::string> violations = FindLayerViolations(src);
    EXPECT_TRUE(violations.empty()) << Joined(violations);
}

TEST(IncludeLayersTest, TheGameFoldersIncludeOnlyTheFoldersBelowThem) {
    fs::path src = fs::path(IV_SOURCE_DIR) / "src";
    ASSERT_TRUE(fs::is_directory(src / "game/ui")) << src;
    std::vector<std::string> violations = FindGameFolderViolations(src);
    EXPECT_TRUE(violations.empty()) << Joined(violations);
}

TEST(IncludeLayersTest, NamesEachIncludeOfAHigherGameFolderWithItsFileAndLine) {
    prefs_test::TempFolder folder;
    fs::path src = folder.path() / "src";
    WriteFile(src / "engine/core/Log.h", "#pragma once\n");
    WriteFile(src / "game/data/Weapon.h", "#pragma once\n#include \"engine/core/Log.h\"\n");
    WriteFile(src / "game/common/Navigation.h", "#pragma once\n#include \"game/data/Weapon.h\"\n");
    // Storage may include common, written here relative to the file, but not inventory: ranks 1
    // and 8 against its own 2. Only the second line is expected in the result.
    WriteFile(src / "game/storage/Storage.cpp",
              "#include \"../common/Navigation.h\"\n#include \"game/inventory/Item.h\"\n");
    WriteFile(src / "game/inventory/Item.h", "#pragma once\n#include \"game/storage/Storage.h\"\n");
    // Item.h is found beside the file and has the same rank, which is allowed; ui at 12 and the
    // root's Startup.h at 11 are both above inventory's 8.
    WriteFile(src / "game/inventory/Item.cpp",
              "#include \"Item.h\"\n#include \"game/ui/PanelController.h\"\n#include \"game/Startup.h\"\n");
    WriteFile(src / "game/storage/Storage.h", "#pragma once\n");
    // The hub may include the files at the root of src/game, so this one gives no violation, while
    // Startup.cpp including the hub does.
    WriteFile(src / "game/ui/PanelController.h", "#pragma once\n#include \"game/Startup.h\"\n");
    WriteFile(src / "game/Startup.h", "#pragma once\n#include \"game/inventory/Item.h\"\n");
    WriteFile(src / "game/Startup.cpp", "#include \"game/ui/PanelController.h\"\n");
    WriteFile(src / "game/toys/Toy.h", "#pragma once\n");

    EXPECT_EQ(
        FindGameFolderViolations(src),
        (std::vector<std::string>{
            "src/game/Startup.cpp:1: includes game/ui/PanelController.h from game/ui, a folder above game/",
            "src/game/inventory/Item.cpp:2: includes game/ui/PanelController.h from game/ui, a folder above "
            "game/inventory",
            "src/game/inventory/Item.cpp:3: includes game/Startup.h from game/, a folder above "
            "game/inventory",
            "src/game/storage/Storage.cpp:2: includes game/inventory/Item.h from game/inventory, a folder "
            "above game/storage",
            "src/game/toys/Toy.h: is in game/toys, which the order of the game's folders does not name",
        }));
}

TEST(IncludeLayersTest, NamesEachUpwardOrSystemIncludeWithItsFileAndLine) {
    prefs_test::TempFolder folder;
    fs::path src = folder.path() / "src";
    WriteFile(src / "engine/core/Log.h", "#pragma once\n");
    WriteFile(src / "engine/json/JsonUtility.h", "#pragma once\n#include <nlohmann/json.hpp>\n");
    WriteFile(src / "engine/json/JsonFields.h", "#pragma once\n");
    // The relative spelling checks that the utility is recognised by its resolved path; the source
    // file after it includes both JSON headers and is allowed to.
    WriteFile(src / "game/data/Weapon.h", "#pragma once\n#include \"../../engine/json/JsonUtility.h\"\n");
    WriteFile(src / "game/data/Weapon.cpp",
              "#include <nlohmann/json.hpp>\n#include \"engine/json/JsonUtility.h\"\n");
    WriteFile(src / "game/data/Case.h", "#pragma once\n#include \"engine/json/JsonFields.h\"\n");
    WriteFile(src / "game/storage/DocumentCheck.h", "#pragma once\n#include \"engine/json/JsonUtility.h\"\n");
    WriteFile(src / "scene/Tile.h", "#pragma once\n#include <nlohmann/json.hpp>\n");
    WriteFile(src / "engine/render/Gl.cpp", "#include <epoxy/gl.h>\n#include <SDL.h>\n");
    WriteFile(src / "platform/Store.cpp", "#include <sqlite3.h>\n#include \"engine/core/Log.h\"\n");
    WriteFile(src / "game/Rule.h", "#pragma once\n#include <string>\n#include \"scene/Panel.h\"\n");
    // The odd spacing and the comment line before it check the parsing and the line number
    // together.
    WriteFile(src / "game/Sound.cpp", "// plays a sound\n  #  include <SDL2/SDL_mixer.h>\n");
    WriteFile(src / "game/inventory/Sale.cpp", "#include \"../../scene/Panel.h\"\n#include \"Sale.h\"\n");
    WriteFile(src / "game/inventory/Sale.h", "#pragma once\n#include \"game/Rule.h\"\n");
    WriteFile(src / "scene/Panel.h", "#pragma once\n#include \"game/Rule.h\"\n#include <GL/gl.h>\n");
    // The second line repeats the include inside a comment and must not be reported.
    WriteFile(src / "scene/Panel.cpp", "#include \"app/Loop.h\"\n// #include \"app/Loop.h\"\n");
    WriteFile(src / "app/Loop.h",
              "#pragma once\n#include \"scene/Panel.h\"\n#include \"engine/core/Log.h\"\n");
    // This file needs no include to be reported: lying directly in src/ is enough.
    WriteFile(src / "Stray.cpp", "\n");

    // The order is that of SourceFiles: Stray.cpp leads because its capital sorts before the small
    // letters of the folder names, and Rule.h and Sound.cpp come before game/data for the same
    // reason.
    EXPECT_EQ(
        FindLayerViolations(src),
        (std::vector<std::string>{
            "src/Stray.cpp: is in none of the folders engine, platform, game, scene, app",
            "src/game/Rule.h:3: includes scene/Panel.h from scene, a layer above game",
            "src/game/Sound.cpp:2: includes SDL2/SDL_mixer.h, which only src/engine and src/platform use",
            "src/game/data/Weapon.h:2: includes ../../engine/json/JsonUtility.h in a header; records declare "
            "their fields with engine/json/JsonFields.h",
            "src/game/inventory/Sale.cpp:1: includes ../../scene/Panel.h from scene, a layer above game",
            "src/scene/Panel.cpp:1: includes app/Loop.h from app, a layer above scene",
            "src/scene/Panel.h:3: includes GL/gl.h, which only src/engine and src/platform use",
            "src/scene/Tile.h:2: includes nlohmann/json.hpp in a header; records declare their fields with "
            "engine/json/JsonFields.h",
        }));
}

} // namespace
