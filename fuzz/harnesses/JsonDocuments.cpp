// The JSON utility reads any text without failing, and what it writes reads back to the same text.
#include "../Harness.h"

#include "engine/json/JsonUtility.h"
#include "game/data/DataBaseHandler.h"
#include "game/storage/CustomStorage.h"
#include "game/storage/StorageMain.h"

namespace fuzz {
namespace {

// Compares the first written text with the second, not with the input, which may differ in layout
// and still be valid. A refused input passes as long as it comes with a reason.
template <class T> void RoundTrip(std::string_view input, const char* type) {
    auto read = engine::json::FromJson<T>(input);
    if (!read) {
        Check(!read.error.empty(), std::string(type) + ": a refusal gives no reason");
        return;
    }
    const std::string written = engine::json::ToJson(*read);
    auto again = engine::json::FromJson<T>(written);
    Check(again.ok(), std::string(type) + ": the utility refuses its own text: " + again.error);
    // Needed although the line above checks the same thing: a handler that returns would otherwise
    // let an empty result be dereferenced.
    if (again)
        Check(engine::json::ToJson(*again) == written, std::string(type) + ": a second round trip differs");
}

} // namespace

void JsonDocuments(std::string_view input) {
    RoundTrip<StorageMain>(input, "StorageMain");
    RoundTrip<CustomStorage>(input, "CustomStorage");
    RoundTrip<WeaponDatabase>(input, "WeaponDatabase");
    RoundTrip<GiftDatabase>(input, "GiftDatabase");
    RoundTrip<RarityDatabase>(input, "RarityDatabase");
}

} // namespace fuzz
