// The remote promo-code document: any text gives a list (empty when malformed), and the list writes and
// reads back the same.
#include "../Harness.h"

#include "engine/json/JsonUtility.h"
#include "game/progression/PromocodeJson.h"

namespace fuzz {

void PromocodeDocument(std::string_view input) {
    PromocodeJson codes = PromocodeJson::Parse(std::string(input));
    const std::string written = engine::json::ToJson(codes);
    PromocodeJson again = PromocodeJson::Parse(written);
    Check(engine::json::ToJson(again) == written, "the promo-code list does not read back the same");
}

} // namespace fuzz
