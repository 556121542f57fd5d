/*
 * Loads the six JSON databases into plain records and answers lookups and naming questions about
 * them. A bad file, entry or field never stops the load: it adds a warning and is skipped or
 * replaced by a default. LoadCatalogue runs ReadAll for each file, which takes the object entries
 * from Records, wraps each in a Reader and lets a small function fill the record. The lookups
 * afterwards search those lists in file order, so the first match wins.
 */
#include "Catalogue.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace baker {

namespace {

using Json = nlohmann::json;

// Reads typed fields from one record. It only refers to the JSON and the warning list, so both
// must outlive it. A field that is missing or null gives the default silently in the text, flag
// and number readers; a wrong type also adds a warning.
struct Reader {
    const Json& j;
    std::string where;
    std::vector<std::string>& warnings;

    std::string Text(const char* key) const {
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) return {};
        if (it->is_string()) return it->get<std::string>();
        warnings.push_back(where + ": \"" + key + "\" is not text; read as empty");
        return {};
    }
    bool Flag(const char* key) const {
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) return false;
        if (it->is_boolean()) return it->get<bool>();
        // Numbers count as flags too: 0 is false and anything else true. A text such as "yes" is
        // refused.
        if (it->is_number()) return it->get<double>() != 0;
        warnings.push_back(where + ": \"" + key + "\" is not a boolean; read as false");
        return false;
    }
    double Number(const char* key, double fallback = 0) const {
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) return fallback;
        if (it->is_number()) {
            double v = it->get<double>();
            if (std::isfinite(v)) return v;
        }
        // The fallback is printed with six decimals, so a bad colour channel is logged as read as
        // 0.700000.
        warnings.push_back(where + ": \"" + key + "\" is not a number; read as " + std::to_string(fallback));
        return fallback;
    }
    int Int(const char* key) const {
        double v = Number(key, 0);
        // The range is checked before the cast, because casting a double that does not fit an int
        // is undefined. Fractions are cut off, so 2.9 becomes 2.
        if (v < -2147483648.0 || v > 2147483647.0) {
            warnings.push_back(where + ": \"" + key + "\" is out of range; read as 0");
            return 0;
        }
        return static_cast<int>(v);
    }
    Rgba Colour(const char* key) const {
        Rgba c{0.7f, 0.7f, 0.7f, 1};
        auto it = j.find(key);
        if (it == j.end()) return c;
        // Only an absent colour is silent; a null is not an object and gets the warning.
        if (!it->is_object()) {
            warnings.push_back(where + ": \"" + key + "\" is not a colour; grey is used");
            return c;
        }
        // Channels are read by a nested reader, so a bad one is reported with its full place, such
        // as RarityData[0].chanceColor. Each channel falls back on its own and is held to 0 to 1.
        Reader inner{*it, where + "." + key, warnings};
        c.r = Clamp01(float(inner.Number("r", 0.7)));
        c.g = Clamp01(float(inner.Number("g", 0.7)));
        c.b = Clamp01(float(inner.Number("b", 0.7)));
        c.a = Clamp01(float(inner.Number("a", 1)));
        return c;
    }
    // Returns pairs of field name and path in the order of the keys given. Empty paths are
    // dropped, so a record without pictures gets an empty list; whether a path is acceptable is
    // not checked here.
    AssetFields Assets(std::initializer_list<const char*> keys) const {
        AssetFields out;
        for (const char* k : keys) {
            std::string v = Text(k);
            if (!v.empty()) out.emplace_back(k, v);
        }
        return out;
    }
};

// The records of one database file, or none (with a warning) when it cannot be read.
std::vector<Json> Records(const std::filesystem::path& file, const char* field,
                          std::vector<std::string>& warnings) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        warnings.push_back(file.filename().string() + ": cannot be opened; its pictures are skipped");
        return {};
    }
    std::stringstream ss;
    ss << in.rdbuf();
    // With exceptions off a syntax error gives a discarded value, which has to be tested before
    // anything else is asked of the document.
    Json doc = Json::parse(ss.str(), nullptr, false);
    if (doc.is_discarded()) {
        warnings.push_back(file.filename().string() + ": is not valid JSON; its pictures are skipped");
        return {};
    }
    // The tests run from left to right, each relying on the one before: only an object can be
    // asked for the field, and only a present field for its type.
    if (!doc.is_object() || !doc.contains(field) || !doc[field].is_array()) {
        warnings.push_back(file.filename().string() + ": has no \"" + field +
                           "\" list; its pictures are skipped");
        return {};
    }
    std::vector<Json> out;
    // Counts skipped entries as well, so the number in the warning is the position in the file,
    // starting at 0.
    size_t index = 0;
    for (const Json& r : doc[field]) {
        if (r.is_object())
            out.push_back(r);
        else
            warnings.push_back(file.filename().string() + ": entry " + std::to_string(index) +
                               " is not a record; skipped");
        ++index;
    }
    return out;
}

std::string Where(const char* file, size_t index) {
    return std::string(file) + "[" + std::to_string(index) + "]";
}

// Every record of one database file, each filled from its reader; entries that are not records are skipped.
template <class T, class Fill>
std::vector<T> ReadAll(const std::filesystem::path& dir, const char* file, const char* field,
                       std::vector<std::string>& warnings, Fill fill) {
    // The records stay in this function until all readers are done with them, as each reader only
    // points into the list.
    std::vector<T> out;
    auto records = Records(dir / (std::string(file) + ".json"), field, warnings);
    for (size_t i = 0; i < records.size(); ++i) {
        Reader r{records[i], Where(file, i), warnings};
        T record;
        fill(r, record);
        out.push_back(std::move(record));
    }
    return out;
}

} // namespace

// The files are read independently, so one that fails leaves its own list empty and the others
// intact. The function itself reports no failure; callers learn of trouble only through the
// warnings.
Catalogue LoadCatalogue(const std::filesystem::path& dir, std::vector<std::string>& warnings) {
    Catalogue c;
    c.weapons = ReadAll<WeaponRecord>(dir, "WeaponData", "weapons", warnings, [](Reader& r, WeaponRecord& w) {
        w.id = r.Int("id");
        w.weaponName = r.Text("weaponName");
        w.caseId = r.Text("caseId");
        w.boxId = r.Text("boxId");
        w.rarityCaseId = r.Text("rarityCaseId");
        w.rarityBoxId = r.Text("rarityBoxId");
        w.price = float(r.Number("price"));
        w.collectionId = r.Text("collectionId");
        w.prefab = r.Text("prefab");
        w.isKnife = r.Flag("isKnife");
        w.isCharm = r.Flag("isCharm");
        w.isSticker = r.Flag("isSticker");
        w.isStatTrack = r.Flag("isStatTrack");
        w.isNameless = r.Flag("isNameless");
        w.isFragment = r.Flag("isFragment");
        // Only fields listed here reach the record's assets. BakerTest.cpp keeps the same list, so
        // the two change together.
        w.assets =
            r.Assets({"sprite", "albedo", "metalic", "normalMap", "heightMap", "occlussin", "detailMask",
                      "detailAlbedo", "detailNormal", "previewSprite", "rankPreviewSprite"});
    });
    c.rarities =
        ReadAll<RarityRecord>(dir, "RarityData", "rarities", warnings, [](Reader& r, RarityRecord& t) {
            t.chanceId = r.Text("chanceId");
            t.chanceName = r.Text("chanceName");
            t.color = r.Colour("chanceColor");
            t.assets = r.Assets({"gradientSprite", "bgSprite"});
        });
    c.cases = ReadAll<CaseRecord>(dir, "CaseData", "cases", warnings, [](Reader& r, CaseRecord& k) {
        k.caseId = r.Text("caseId");
        k.caseName = r.Text("caseName");
        k.collectionId = r.Text("collectionId");
        k.isBpCase = r.Flag("isBpCase");
        k.isFragmentCase = r.Flag("isFragmentCase");
        k.assets = r.Assets({"sprite"});
    });
    c.boxes = ReadAll<BoxRecord>(dir, "BoxData", "boxes", warnings, [](Reader& r, BoxRecord& b) {
        b.boxId = r.Text("boxId");
        b.boxName = r.Text("boxName");
        b.collectionId = r.Text("collectionId");
        b.assets = r.Assets({"sprite"});
    });
    c.gifts = ReadAll<GiftRecord>(dir, "GiftData", "gifts", warnings, [](Reader& r, GiftRecord& g) {
        g.giftName = r.Text("giftName");
        g.rarityId = r.Text("rarityId");
        g.itemId = r.Text("itemId");
        g.itemType = r.Int("itemType");
        g.collectionId = r.Text("collectionId");
        g.assets = r.Assets({"sprite"});
    });
    c.collections = ReadAll<CollectionRecord>(
        dir, "CollectionData", "collections", warnings, [](Reader& r, CollectionRecord& k) {
            k.collectionId = r.Text("collectionId");
            k.collectionName = r.Text("collectionName");
            k.assets = r.Assets({"collectionLogoSprite", "collectionBgSprite"});
        });
    return c;
}

// The pointer leads into the catalogue's own list, as with the other lookups: it is valid only
// while the catalogue lives and that list is not changed. No match gives null.
const RarityRecord* Catalogue::Tier(const std::string& chanceId) const {
    for (const RarityRecord& r : rarities)
        if (r.chanceId == chanceId) return &r;
    return nullptr;
}

// Nameless items ignore their own tier ids and take the first tier whose id contains NAME1. For
// the rest either id may match, and the order of the tiers decides: with case tier T2 and box tier
// T1, the one listed first is returned.
const RarityRecord* Catalogue::TierOf(const WeaponRecord& w) const {
    for (const RarityRecord& r : rarities) {
        if (w.isNameless) {
            if (r.chanceId.find("NAME1") != std::string::npos) return &r;
        } else if (r.chanceId == w.rarityCaseId || r.chanceId == w.rarityBoxId) {
            return &r;
        }
    }
    return nullptr;
}

const CollectionRecord* Catalogue::Collection(const std::string& id) const {
    for (const CollectionRecord& k : collections)
        if (k.collectionId == id) return &k;
    return nullptr;
}

// Compares ids as text, since gifts store their item id as text. "7" finds weapon 7 but "007" does
// not. Weapons whose id could not be read all have 0, and the first of them answers to "0".
const WeaponRecord* Catalogue::Weapon(const std::string& idText) const {
    for (const WeaponRecord& w : weapons)
        if (std::to_string(w.id) == idText) return &w;
    return nullptr;
}

const CaseRecord* Catalogue::Case(const std::string& id) const {
    for (const CaseRecord& k : cases)
        if (k.caseId == id) return &k;
    return nullptr;
}

const BoxRecord* Catalogue::Box(const std::string& id) const {
    for (const BoxRecord& b : boxes)
        if (b.boxId == id) return &b;
    return nullptr;
}

// Gives the part after the bar: in "Kestrel | Ember Lattice" the bar is found at 7 and the name
// starts at 10, "Ember Lattice". Without a bar the whole name is used, and the id when that is
// empty.
std::string SkinName(const WeaponRecord& w) {
    size_t bar = w.weaponName.find(" | ");
    if (bar == std::string::npos) return w.weaponName.empty() ? std::to_string(w.id) : w.weaponName;
    return w.weaponName.substr(bar + 3);
}

// Prefers the prefab: "Models/pistol_kestrel" gives "kestrel". If its file name has no underscore,
// or nothing after it, the part of the weapon name before the bar is used, and the id as a last
// resort.
std::string ModelName(const WeaponRecord& w) {
    size_t slash = w.prefab.rfind('/');
    std::string file = slash == std::string::npos ? w.prefab : w.prefab.substr(slash + 1);
    size_t under = file.find('_');
    if (!file.empty() && under != std::string::npos && under + 1 < file.size()) return file.substr(under + 1);
    size_t bar = w.weaponName.find(" | ");
    std::string model = bar == std::string::npos ? w.weaponName : w.weaponName.substr(0, bar);
    return model.empty() ? std::to_string(w.id) : model;
}

// The flags come before the prefab and the first one set wins, so a fragment also marked as a
// knife stays a fragment.
std::string Family(const WeaponRecord& w) {
    if (w.isFragment) return "fragment";
    if (w.isSticker) return "sticker";
    if (w.isCharm) return "charm";
    if (w.isKnife) return "knife";
    size_t slash = w.prefab.rfind('/');
    std::string file = slash == std::string::npos ? w.prefab : w.prefab.substr(slash + 1);
    // Without an underscore the whole file name is the prefix, so a prefab named just "rifle"
    // still counts as a rifle.
    std::string prefix = file.substr(0, file.find('_'));
    for (const char* known : {"pistol", "rifle", "smg", "sniper", "shotgun"})
        if (prefix == known) return prefix;
    // A record without a known model still gets a stable family, chosen by its model name.
    static const char* families[] = {"pistol", "rifle", "smg", "sniper", "shotgun"};
    // "Models/laser_zap" has no known prefix, so the hash of "zap" picks the family. Reordering or
    // extending this list would move such records to other families.
    return families[Hash32(ModelName(w)) % 5];
}

} // namespace baker
