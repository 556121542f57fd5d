#include "game/data/DataBaseHandler.h"

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

#include <fstream>
#include <sstream>

namespace {

Catalogue& Loaded() {
    static Catalogue catalogue;
    return catalogue;
}

// Reads one database; a missing or unreadable asset gives an empty one and a log line.
template <class Database>
Database LoadDatabase(const DataBaseHandler::TextLoader& loadText, const std::string& path,
                      const char* listName) {
    std::optional<std::string> text = loadText(path);
    if (!text) {
        engine::Debug::LogError("Catalogue asset \"" + path + "\" is missing; its database stays empty");
        return {};
    }
    auto doc = engine::json::Json::parse(*text, nullptr, false);
    const char* problem = doc.is_discarded() ? "not valid JSON"
                          : !doc.is_object() ? "the document is not a JSON object"
                                             : nullptr;
    if (!problem) {
        auto list = doc.find(listName);
        if (list == doc.end() || !list->is_array()) problem = "it has no list of records";
    }
    if (problem) {
        engine::Debug::LogError("Catalogue asset \"" + path + "\" cannot be read (" + std::string(problem) +
                                "); its database stays empty");
        return {};
    }
    Database database;
    engine::json::FromValue(doc, database);
    return database;
}

} // namespace

Catalogue DataBaseHandler::Load(const TextLoader& loadText) {
    Catalogue c;
    c.weapons = LoadDatabase<::WeaponDatabase>(loadText, "Database/WeaponData", "weapons");
    c.cases = LoadDatabase<::CaseDatabase>(loadText, "Database/CaseData", "cases");
    c.boxes = LoadDatabase<::BoxDatabase>(loadText, "Database/BoxData", "boxes");
    c.gifts = LoadDatabase<::GiftDatabase>(loadText, "Database/GiftData", "gifts");
    c.rarities = LoadDatabase<::RarityDatabase>(loadText, "Database/RarityData", "rarities");
    c.collections = LoadDatabase<::CollectionDatabase>(loadText, "Database/CollectionData", "collections");
    return c;
}

void DataBaseHandler::Init() {
    Use(Load([](const std::string& path) { return engine::Resources::LoadText(path); }));
}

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

void DataBaseHandler::Use(Catalogue catalogue) {
    Loaded() = std::move(catalogue);
}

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
