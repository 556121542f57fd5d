/*
 * Picks the policy text for the current language out of a bundled JSON object and puts it in the
 * label each time the panel is enabled.
 */
#include "game/ui/PrivacyPolicy.h"

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/ui/Text.h"
#include "game/common/Locale.h"

#include <nlohmann/json.hpp>

std::string PrivacyPolicy::Text(SystemLanguage language) {
    std::optional<std::string> document = engine::Resources::LoadText(kResource);
    // Parsing runs with exceptions off, so malformed JSON gives a discarded value, just as a
    // document that did not load does; the one is_object check covers both.
    nlohmann::json policy = document ? nlohmann::json::parse(*document, nullptr, false)
                                     : nlohmann::json(nlohmann::json::value_t::discarded);
    if (!policy.is_object()) {
        static bool told = false;
        if (!told)
            engine::Debug::LogError(std::string("The privacy policy (assets/") + kResource +
                                    ".json) is missing or not a JSON object; the panel says so instead");
        told = true;
        return Tr("privacy.missing");
    }
    // An entry that is absent or not a string falls through to English, then to the notice.
    for (const char* code : {Locale::Code(language), "en"})
        if (auto it = policy.find(code); it != policy.end() && it->is_string()) return it->get<std::string>();
    return Tr("privacy.missing");
}

void PrivacyPolicy::OnEnable() {
    if (engine::Text* label = _text.Get()) label->text = Text(LanguageContoller::CurrentLanguage());
}
