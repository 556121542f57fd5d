/*
 * Reads promo codes in two passes: a typed read into PromocodeJson, then a raw read that checks
 * the list itself. Each failure returns an empty document.
 */
#include "game/progression/PromocodeJson.h"

#include "engine/core/Debug.h"
#include "engine/json/JsonUtility.h"

PromocodeJson PromocodeJson::Parse(const std::string& text) {
    if (text.empty()) {
        engine::Debug::LogWarning(
            "Promo codes: the remote configuration holds no \"promocodes\" value; no code "
            "is valid");
        return {};
    }
    auto document = engine::json::FromJson<PromocodeJson>(text);
    if (!document) {
        engine::Debug::LogWarning("Promo codes: the \"promocodes\" value is " + document.error +
                                  "; no code is valid");
        return {};
    }
    // The typed result alone cannot tell a missing list from an empty one. Exceptions are off
    // here, so a failed parse yields a discarded value, for which find returns end.
    nlohmann::json raw = nlohmann::json::parse(text, nullptr, false);
    auto list = raw.find("promocodes");
    if (list == raw.end() || !list->is_array()) {
        engine::Debug::LogWarning(
            "Promo codes: the \"promocodes\" value has no list of codes; no code is valid");
        return {};
    }
    return std::move(*document);
}
