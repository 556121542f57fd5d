// Any six catalogue documents load and validate without failing; the input holds them in load order,
// separated by the byte 0x1E.
#include "../Harness.h"

#include "game/CatalogueValidator.h"
#include "game/data/DataBaseHandler.h"

#include <map>

namespace fuzz {

void CatalogueDocuments(std::string_view input) {
    static const char* paths[] = {"Database/WeaponData", "Database/CaseData",   "Database/BoxData",
                                  "Database/GiftData",   "Database/RarityData", "Database/CollectionData"};
    std::map<std::string, std::string> texts;
    std::size_t start = 0;
    for (const char* path : paths) {
        // The step past the last piece leaves start at size + 1, so the remaining paths get no
        // text. A trailing separator still counts: for "ab" and 0x1E, start becomes 3, equal to
        // the size, and the second document is empty text.
        if (start > input.size()) break;
        std::size_t end = input.find('\x1e', start);
        if (end == std::string_view::npos) end = input.size();
        texts[path] = std::string(input.substr(start, end - start));
        start = end + 1;
    }
    Catalogue c = DataBaseHandler::Load([&](const std::string& path) -> std::optional<std::string> {
        auto it = texts.find(path);
        // A path without a piece is reported as absent, which differs from a present but empty
        // document.
        if (it == texts.end()) return std::nullopt;
        return it->second;
    });
    CatalogueValidator::Options options;
    options.checkBakedFiles = false;
    // Complaints are expected from arbitrary documents; only one with an empty message breaks the
    // rule.
    for (const std::string& v : CatalogueValidator::Validate(c, options))
        Check(!v.empty(), "a violation without words");
}

} // namespace fuzz
