// The baked pictures: every picture the catalogue names is made, looks like something, and the baker
// copes with odd records the same way every time.
#include "engine/render/Pictures.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// The shipped database comes from the source tree, while the pictures and the baker come from the
// build tree, so the same sources can be checked against any build folder.
const fs::path kDatabase = fs::path(IV_SOURCE_DIR) / "assets" / "Database";
// The first two tests read pictures that must already be here; no test in this file fills this
// folder.
const fs::path kBaked = fs::path(IV_BINARY_DIR) / "baked";
const fs::path kBaker = fs::path(IV_BINARY_DIR) / "tools" / "iv_baker";

// Parsing runs with exceptions off, so a missing or malformed file gives a discarded value instead
// of throwing.
Json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return Json::parse(ss.str(), nullptr, false);
}

// Every non-empty picture or texture path of the six databases, by the fields that hold them.
std::vector<std::string> NamedPictures(const fs::path& database) {
    // Maps each database file to the name of its list and the fields that hold paths. These are
    // the same fields the readers in Catalogue.cpp collect; one added there has to be added here
    // too, or its pictures go unchecked.
    const std::map<std::string, std::pair<std::string, std::vector<std::string>>> files = {
        {"WeaponData.json",
         {"weapons",
          {"sprite", "albedo", "metalic", "normalMap", "heightMap", "occlussin", "detailMask", "detailAlbedo",
           "detailNormal", "previewSprite", "rankPreviewSprite"}}},
        {"RarityData.json", {"rarities", {"gradientSprite", "bgSprite"}}},
        {"CaseData.json", {"cases", {"sprite"}}},
        {"BoxData.json", {"boxes", {"sprite"}}},
        {"GiftData.json", {"gifts", {"sprite"}}},
        {"CollectionData.json", {"collections", {"collectionLogoSprite", "collectionBgSprite"}}},
    };
    // A set, because several records may name the same picture and each should be decoded only
    // once.
    std::set<std::string> paths;
    for (const auto& [file, layout] : files) {
        Json doc = ReadJson(database / file);
        // The document is not const, so a list it lacks is created as null, and looping over null
        // does nothing. The count check in the test notices when too few paths come back.
        for (const Json& record : doc[layout.first])
            for (const std::string& field : layout.second)
                if (record.contains(field) && record[field].is_string() &&
                    !record[field].get<std::string>().empty())
                    paths.insert(record[field].get<std::string>());
    }
    return {paths.begin(), paths.end()};
}

// The result and error text of ReadPng are dropped, so callers judge a failed read by the width of
// the bitmap.
engine::Bitmap Load(const fs::path& file) {
    engine::Bitmap b;
    std::string error;
    engine::Pictures::ReadPng(file, b, &error);
    return b;
}

// Steps through the alpha bytes only, at 3, 7, 11 and so on. A single alpha of 1 is enough, and an
// empty buffer counts as invisible.
bool HasVisiblePixel(const engine::Bitmap& b) {
    for (size_t i = 3; i < b.rgba.size(); i += 4)
        if (b.rgba[i] > 0) return true;
    return false;
}

// What a PNG's header says: its size and whether it carries an alpha channel. Empty when not a PNG.
struct PngHeader {
    int width = 0, height = 0;
    bool alpha = false;
};
std::optional<PngHeader> ReadHeader(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // 29 bytes reach exactly to the end of the header chunk: 8 of signature, 4 of length, 4 of
    // type and 13 of data. A shorter file fails the read and is no PNG.
    unsigned char h[29] = {};
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return std::nullopt;
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(signature, signature + 8, h) || std::string(reinterpret_cast<char*>(h + 12), 4) != "IHDR")
        return std::nullopt;
    // PNG stores its integers with the highest byte first, so the bytes 0, 0, 2, 0 give 512.
    auto be32 = [&](int at) {
        return int(h[at]) << 24 | int(h[at + 1]) << 16 | int(h[at + 2]) << 8 | int(h[at + 3]);
    };
    // Types 4 and 6 are grey with alpha and RGB with alpha. A palette picture, type 3, counts as
    // having no alpha channel here.
    int colourType = h[25];
    return PngHeader{be32(16), be32(20), colourType == 4 || colourType == 6};
}

// Checks one baked picture; empty when it is fine.
std::string Problem(const std::string& path) {
    // The extension is appended rather than replaced, so a dot inside a catalogue path stays part
    // of the name.
    fs::path file = kBaked / (path + ".png");
    auto header = ReadHeader(file);
    if (!header) return path + ": missing or not a PNG";
    // Both ends are allowed: 64 and 1024 pass, 63 and 1025 do not.
    if (header->width < 64 || header->height < 64 || header->width > 1024 || header->height > 1024)
        return path + ": odd size " + std::to_string(header->width) + "x" + std::to_string(header->height);
    // A picture without an alpha channel is opaque everywhere; one with it must show something.
    if (header->alpha) {
        engine::Bitmap b = Load(file);
        // Load reports no failure itself; a bitmap that does not have the width promised by the
        // header stands for one.
        if (b.width != header->width) return path + ": cannot be decoded";
        if (!HasVisiblePixel(b)) return path + ": fully transparent";
    }
    return {};
}

// The keys are paths relative to the folder, with forward slashes, so two bakes into different
// folders can be compared as whole maps. A folder that does not exist gives an empty map.
std::map<std::string, std::vector<uint8_t>> FilesUnder(const fs::path& dir) {
    std::map<std::string, std::vector<uint8_t>> out;
    if (!fs::exists(dir)) return out;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".png") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        out[fs::relative(entry.path(), dir).generic_string()] = {std::istreambuf_iterator<char>(in), {}};
    }
    return out;
}

} // namespace

TEST(BakedPictures, EveryPictureTheCatalogueNamesIsASanePng) {
    std::vector<std::string> paths = NamedPictures(kDatabase);
    // Stops the test here, since an empty list would leave nothing to check and let it pass.
    ASSERT_GT(paths.size(), 100u) << "the catalogue names hardly any pictures; was it read?";
    // Decoding is the slow part, so the pictures are shared out over a few workers.
    const size_t workers = 8;
    // Worker k takes every eighth path starting at k, so worker 2 checks 2, 10, 18 and so on. The
    // workers share the path list by reference and only read it; each gathers its problems in its
    // own vector, so no lock is needed.
    std::vector<std::future<std::vector<std::string>>> checks;
    for (size_t k = 0; k < workers; ++k)
        checks.push_back(std::async(std::launch::async, [&paths, k] {
            std::vector<std::string> found;
            for (size_t i = k; i < paths.size(); i += workers)
                if (std::string problem = Problem(paths[i]); !problem.empty()) found.push_back(problem);
            return found;
        }));
    std::vector<std::string> bad;
    // Waits for the workers in order of their number, not of finishing, so the first problem
    // reported is the same on each run.
    for (auto& check : checks)
        for (std::string& problem : check.get())
            bad.push_back(std::move(problem));
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(bad.empty()) << bad.size() << " bad pictures, first: " << bad.front();
}

TEST(BakedPictures, TwoSkinsOfOneModelGetDifferentIcons) {
    Json weapons = ReadJson(kDatabase / "WeaponData.json")["weapons"];
    // For every model, the icons of its first two differently named plain skins.
    std::map<std::string, std::vector<std::string>> iconsByModel;
    // Remembers the names already taken for a model, so that a second record with the same name
    // adds no icon to compare.
    std::map<std::string, std::set<std::string>> namesByModel;
    for (const Json& w : weapons) {
        std::string prefab = w.value("prefab", ""), name = w.value("weaponName", ""),
                    sprite = w.value("sprite", "");
        // StatTrak records are left out because they are drawn like their plain skin and would
        // wrongly count as a second look.
        if (prefab.empty() || sprite.empty() || w.value("isStatTrack", false)) continue;
        if (namesByModel[prefab].insert(name).second) iconsByModel[prefab].push_back(sprite);
    }
    size_t compared = 0;
    for (const auto& [model, icons] : iconsByModel) {
        if (icons.size() < 2) continue;
        engine::Bitmap a = Load(kBaked / (icons[0] + ".png")), b = Load(kBaked / (icons[1] + ".png"));
        // Both icons must have loaded before they are compared; one failed load would otherwise
        // pass as a difference.
        ASSERT_GT(a.width, 0) << icons[0];
        ASSERT_GT(b.width, 0) << icons[1];
        EXPECT_NE(a.rgba, b.rgba) << model << ": " << icons[0] << " and " << icons[1] << " look the same";
        ++compared;
    }
    EXPECT_GE(compared, 15u) << "fewer weapon models with two skins than the catalogue should have";
}

class BakerOnOddCatalogue : public ::testing::Test {
  protected:
    fs::path root;

    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder;
        // leftovers under the same id are cleared first.
        root = fs::temp_directory_path() / ("iv_baker_test_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "db");
        // Each record is odd in its own way: 2 is the StatTrak twin of 1, "three" has wrong types,
        // 4 has an unknown model and paths that leave the folder, and 7 names a tier that does not
        // exist. The bare string sits at index 4, counted from 0, which is the number the log is
        // searched for.
        Write("WeaponData.json", R"({"weapons":[
            {"id":1,"weaponName":"Kestrel | Ember Lattice","rarityCaseId":"T1","sprite":"Sprites/Weapons/1",
             "prefab":"Models/pistol_kestrel","albedo":"Textures/Weapons/1_albedo","normalMap":"Textures/Weapons/1_normal"},
            {"id":2,"weaponName":"Kestrel | Ember Lattice","rarityCaseId":"T1","isStatTrack":true,"sprite":"Sprites/Weapons/2",
             "prefab":"Models/pistol_kestrel"},
            {"id":"three","weaponName":42,"price":"a lot","isKnife":"yes","sprite":"Sprites/Weapons/3","prefab":7},
            {"id":4,"weaponName":"Zapper | Unknown","prefab":"Models/laser_zap","sprite":"Sprites/Weapons/4",
             "previewSprite":"../../escaped","rankPreviewSprite":"/absolute/path"},
            "not a record",
            {"id":5,"weaponName":"Sticker | Fox Mask","isSticker":true,"sprite":"Sprites/Weapons/5","albedo":"Textures/Weapons/5_albedo"},
            {"id":6,"weaponName":"Charm | Brass Bell","isCharm":true,"prefab":"Models/charm_1","sprite":"Sprites/Weapons/6"},
            {"id":7,"weaponName":"Shard","isFragment":true,"rarityCaseId":"missing tier","sprite":"Sprites/Weapons/7"}
        ]})");
        Write(
            "RarityData.json",
            R"({"rarities":[{"chanceId":"T1","chanceColor":"red","gradientSprite":"Sprites/Rarity/T1_grad"}]})");
        Write("CaseData.json",
              R"({"cases":[{"caseId":"C","collectionId":"nowhere","sprite":"Sprites/Cases/C"}]})");
        Write("BoxData.json", "{ this is not json");
        Write("GiftData.json",
              R"({"gifts":[{"giftName":"Lost","itemId":"999","itemType":0,"sprite":"Sprites/Gifts/0"}]})");
        // CollectionData.json is left out altogether.
    }
    void TearDown() override { fs::remove_all(root); }

    void Write(const std::string& name, const std::string& text) {
        std::ofstream(root / "db" / name) << text;
    }

    // Runs the real program through the shell and returns its status, 0 for success. The log lies
    // beside the output folder, not in it, and takes both output streams.
    int Bake(const std::string& out, int threads) {
        std::string cmd = "\"" + kBaker.string() + "\" sprites --database \"" + (root / "db").string() +
                          "\" --out \"" + (root / out).string() + "\" --threads " + std::to_string(threads) +
                          " > \"" + (root / (out + ".log")).string() + "\" 2>&1";
        return std::system(cmd.c_str());
    }
    std::string Log(const std::string& out) {
        std::ifstream in(root / (out + ".log"));
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

TEST_F(BakerOnOddCatalogue, BakesWhatItCanLogsTheRestAndRepeatsItselfByteForByte) {
    ASSERT_TRUE(fs::exists(kBaker)) << kBaker;
    // One thread, then three: the order in which the work gets done must not show in the pictures.
    ASSERT_EQ(Bake("one", 1), 0) << Log("one");
    ASSERT_EQ(Bake("two", 3), 0) << Log("two");

    // The count checks have to come before the twin comparison, because indexing the map with a
    // missing name would insert empty bytes, and two missing pictures would look equal.
    auto one = FilesUnder(root / "one"), two = FilesUnder(root / "two");
    for (const char* expected :
         {"Sprites/Weapons/1.png", "Sprites/Weapons/2.png", "Sprites/Weapons/3.png", "Sprites/Weapons/4.png",
          "Sprites/Weapons/5.png", "Sprites/Weapons/6.png", "Sprites/Weapons/7.png",
          "Textures/Weapons/1_albedo.png", "Textures/Weapons/1_normal.png", "Textures/Weapons/5_albedo.png",
          "Sprites/Rarity/T1_grad.png", "Sprites/Cases/C.png", "Sprites/Gifts/0.png"})
        EXPECT_EQ(one.count(expected), 1u) << expected;
    // A StatTrak twin is drawn like its skin; the same catalogue always gives the same bytes.
    EXPECT_TRUE(one["Sprites/Weapons/1.png"] == one["Sprites/Weapons/2.png"]);
    EXPECT_TRUE(one == two) << "the bake differs between runs";
    // Paths that leave the baked folder are refused, not written.
    EXPECT_FALSE(fs::exists(root / "one" / ".." / ".." / "escaped.png"));
    // The lines are searched for as parts of the log. All but the last are worded in
    // Catalogue.cpp, so rewording a warning there means changing it here.
    std::string log = Log("one");
    for (const char* line :
         {"\"price\" is not a number", "\"weaponName\" is not text", "entry 4 is not a record",
          "BoxData.json: is not valid JSON", "CollectionData.json: cannot be opened",
          "\"chanceColor\" is not a colour", "\"../../escaped\" is not a plain relative path"})
        EXPECT_NE(log.find(line), std::string::npos) << "missing log line: " << line << "\n" << log;
}
