/*
 * Turns six JSON documents into one catalogue value and keeps it in a single static object that
 * the accessors return by const reference. Load asks a caller-supplied function for the text of
 * each document, so engine resources and a plain folder share the same parsing and checks. A
 * document is walked twice: first to collect values that do not suit their fields, then to fill
 * the records. Use puts a finished catalogue in place and advances the generation count. Until
 * that has happened the accessors return empty databases.
 */
#include "game/data/DataBaseHandler.h"

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/json/JsonUtility.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace {

// The object is built on the first call, so code that runs during static initialisation can
// already ask for it. Use changes its contents but not its address.
Catalogue& Loaded() {
    static Catalogue catalogue;
    return catalogue;
}

using engine::json::Json;

// The replace handler keeps dump from throwing on text that is not valid UTF-8. A dump of 50 bytes
// is cut to its first 40 plus "...", which keeps log lines short.
std::string Shown(const Json& j) {
    std::string text = j.dump(-1, ' ', false, Json::error_handler_t::replace);
    return text.size() <= 40 ? text : text.substr(0, 40) + "...";
}

// Declared ahead because KindVisitor calls it and its last branch uses KindVisitor in turn: the
// two recurse through nested records.
template <class T>
void CollectKindProblems(const Json& j, const std::string& path, std::vector<std::string>& out);

// Receives each field through VisitJsonFields and uses only its name and type; the field's value
// is ignored.
struct KindVisitor {
    const Json* in;
    const std::string* path;
    std::vector<std::string>* out;
    template <class F> void operator()(const char* name, const F&) {
        // A member absent from the document is no problem here: only values that are present get
        // checked.
        auto it = in->find(name);
        // Builds the path as it descends: "price" inside "weapons[3]" becomes "weapons[3].price",
        // while a top-level name gets no leading dot.
        if (it != in->end()) CollectKindProblems<F>(*it, (path->empty() ? "" : *path + ".") + name, *out);
    }
};

// What the JSON utility would silently read as the field's default: a member of the wrong kind, or a number
// its field cannot hold. Each one is named with its path, so the validator reports it.
template <class T>
void CollectKindProblems(const Json& j, const std::string& path, std::vector<std::string>& out) {
    using namespace engine::json;
    auto wrong = [&](const char* wanted) { out.push_back(path + " holds " + Shown(j) + ", not " + wanted); };
    // bool has to be tested before the integral branch, because std::is_integral_v<bool> is true
    // and would demand a whole number.
    if constexpr (std::is_same_v<T, bool>) {
        if (!HoldsKind<T>(j)) wrong("true or false");
    } else if constexpr (std::is_same_v<T, float>) {
        // The limit lies half a step above the largest float, 0x1.fffffep+127. Doubles below it
        // round to a finite float; from it upwards they would round to infinity. So 3.4e38 passes
        // and 1e39 is reported.
        if (!j.is_number())
            wrong("a number");
        else if (!(std::fabs(j.get<double>()) < 0x1.ffffffp+127))
            wrong("a number a float can hold");
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) wrong("a number");
    } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
        using Limit = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>,
                                                  std::type_identity<T>>::type;
        // The JSON library keeps 2.0 as a floating-point number, so it is reported here, while 2
        // is accepted.
        if (!j.is_number_integer()) {
            wrong("a whole number");
        } else {
            // Parsed non-negative integers are stored as unsigned and negative ones as signed.
            // Reading each in its own form keeps -1 from turning into a huge positive number
            // before the range test.
            bool fits = j.is_number_unsigned() ? FitsIn<Limit>(j.get<unsigned long long>())
                                               : FitsIn<Limit>(j.get<long long>());
            if (!fits) wrong("a whole number its field can hold");
        }
    } else if constexpr (std::is_same_v<T, std::string> || std::is_base_of_v<engine::AssetRef, T>) {
        if (!j.is_string()) wrong("text");
    } else if constexpr (std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec2> ||
                         std::is_same_v<T, engine::Color>) {
        if (!j.is_object()) {
            wrong("an object of numbers");
            return;
        }
        // Only one-character keys are treated as components; longer keys are passed over. Text in
        // component "r" of a colour is reported under a path ending in ".r".
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key().size() == 1) CollectKindProblems<float>(*it, path + "." + it.key(), out);
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) {
            wrong("a list");
            return;
        }
        for (std::size_t i = 0; i < j.size(); ++i)
            CollectKindProblems<typename T::value_type>(j[i], path + "[" + std::to_string(i) + "]", out);
    } else {
        if (!j.is_object()) {
            wrong("an object");
            return;
        }
        KindVisitor v{&j, &path, &out};
        // VisitJsonFields is called on an object, so an empty one is made just to list the field
        // types.
        T probe{};
        probe.VisitJsonFields(v);
    }
}

// Reads one database; a missing or unreadable asset gives an empty one and a log line.
template <class Database>
Database LoadDatabase(const DataBaseHandler::TextLoader& loadText, const std::string& path,
                      const char* listName, std::vector<std::string>& problems) {
    std::optional<std::string> text = loadText(path);
    if (!text) {
        engine::Debug::LogError("Catalogue asset \"" + path + "\" is missing; its database stays empty");
        return {};
    }
    // With exceptions switched off, malformed text comes back as a discarded value, which the next
    // test turns into a log line.
    auto doc = engine::json::Json::parse(*text, nullptr, false);
    const char* problem = doc.is_discarded() ? "not valid JSON"
                          : !doc.is_object() ? "the document is not a JSON object"
                                             : nullptr;
    if (!problem) {
        // The list is checked here because the kind check skips absent members and would not
        // notice that it is missing.
        auto list = doc.find(listName);
        if (list == doc.end() || !list->is_array()) problem = "it has no list of records";
    }
    if (problem) {
        engine::Debug::LogError("Catalogue asset \"" + path + "\" cannot be read (" + std::string(problem) +
                                "); its database stays empty");
        return {};
    }
    std::vector<std::string> found;
    CollectKindProblems<Database>(doc, "", found);
    // The log gets one line with the count and the first problem; the full list goes to the
    // caller's problems.
    if (!found.empty())
        engine::Debug::LogError("Catalogue asset \"" + path + "\" has " + std::to_string(found.size()) +
                                " values of the wrong kind, read as their defaults (" + found[0] +
                                (found.size() > 1 ? "; ..." : "") + ")");
    for (const std::string& f : found)
        problems.push_back("Catalogue asset \"" + path + "\": " + f);
    // Wrong kinds do not stop the load: the remaining values of the document are still read.
    Database database;
    engine::json::FromValue(doc, database);
    return database;
}

} // namespace

// Builds the catalogue aside, without touching the one in use. The six documents are independent,
// so one that fails leaves the other five intact, and all of them append to the same problem list.
Catalogue DataBaseHandler::Load(const TextLoader& loadText) {
    Catalogue c;
    auto& p = c.loadProblems;
    c.weapons = LoadDatabase<::WeaponDatabase>(loadText, "Database/WeaponData", "weapons", p);
    c.cases = LoadDatabase<::CaseDatabase>(loadText, "Database/CaseData", "cases", p);
    c.boxes = LoadDatabase<::BoxDatabase>(loadText, "Database/BoxData", "boxes", p);
    c.gifts = LoadDatabase<::GiftDatabase>(loadText, "Database/GiftData", "gifts", p);
    c.rarities = LoadDatabase<::RarityDatabase>(loadText, "Database/RarityData", "rarities", p);
    c.collections = LoadDatabase<::CollectionDatabase>(loadText, "Database/CollectionData", "collections", p);
    return c;
}

void DataBaseHandler::Init() {
    Use(Load([](const std::string& path) { return engine::Resources::LoadText(path); }));
}

// The loader captures the folder by reference, which is enough because Load has finished with it
// before this call returns. A file that cannot be opened yields no text and is logged as a missing
// asset.
void DataBaseHandler::InitFrom(const std::filesystem::path& databaseFolder) {
    Use(Load([&](const std::string& path) -> std::optional<std::string> {
        // "Database/WeaponData" -> <folder>/WeaponData.json
        std::string file = path.substr(path.find('/') + 1) + ".json";
        std::ifstream in(databaseFolder / file, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }));
}

namespace {
// Zero means that no catalogue has been put in use yet; the first Use makes it 1.
unsigned generation = 0;
}

// Assigning the new catalogue replaces the old record lists, so pointers into them must be looked
// up again. Code that keeps such pointers can compare Generation() with the number it saw earlier.
void DataBaseHandler::Use(Catalogue catalogue) {
    Loaded() = std::move(catalogue);
    ++generation;
}

unsigned DataBaseHandler::Generation() {
    return generation;
}

// The leading :: names the global struct; inside the class the same name means this method.
const ::WeaponDatabase& DataBaseHandler::WeaponDatabase() {
    return Loaded().weapons;
}
const ::CaseDatabase& DataBaseHandler::CaseDatabase() {
    return Loaded().cases;
}
const ::BoxDatabase& DataBaseHandler::BoxDatabase() {
    return Loaded().boxes;
}
const ::GiftDatabase& DataBaseHandler::GiftDatabase() {
    return Loaded().gifts;
}
const ::RarityDatabase& DataBaseHandler::RarityDatabase() {
    return Loaded().rarities;
}
const ::CollectionDatabase& DataBaseHandler::CollectionDatabase() {
    return Loaded().collections;
}
const Catalogue& DataBaseHandler::All() {
    return Loaded();
}
