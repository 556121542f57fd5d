#pragma once
#include "game/data/Box.h"
#include "game/data/Case.h"
#include "game/data/Collection.h"
#include "game/data/Gift.h"
#include "game/data/Rarity.h"
#include "game/data/Weapon.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The six catalogue databases as one value, for loading and for tests that build a catalogue in code.
struct Catalogue {
    ::WeaponDatabase weapons;
    ::CaseDatabase cases;
    ::BoxDatabase boxes;
    ::GiftDatabase gifts;
    ::RarityDatabase rarities;
    ::CollectionDatabase collections;
    // Values the documents hold of the wrong kind (read as the field's default); the validator reports them.
    std::vector<std::string> loadProblems;
};

// The read-only item catalogue, loaded once at start-up and kept for the whole run.
// Records never move after loading, so screens may keep pointers to them.
class DataBaseHandler {
  public:
    // Loads the six databases by resource path ("Database/WeaponData", ...) through engine::Resources.
    // A missing or unreadable asset leaves its database empty, with one log line.
    static void Init();
    // The same from the *.json files of an explicit folder (tests, tools, benchmarks).
    static void InitFrom(const std::filesystem::path& databaseFolder);
    // Replaces every database at once with a catalogue made elsewhere.
    static void Use(Catalogue catalogue);

    // Reads the six documents through loadText(resourcePath); used by Init and InitFrom.
    using TextLoader = std::function<std::optional<std::string>(const std::string& resourcePath)>;
    static Catalogue Load(const TextLoader& loadText);

    static const ::WeaponDatabase& WeaponDatabase();
    static const ::CaseDatabase& CaseDatabase();
    static const ::BoxDatabase& BoxDatabase();
    static const ::GiftDatabase& GiftDatabase();
    static const ::RarityDatabase& RarityDatabase();
    static const ::CollectionDatabase& CollectionDatabase();
    static const Catalogue& All();
    // Counts the catalogues put in use: pointers kept from an earlier one are stale once it moves.
    static unsigned Generation();
};
