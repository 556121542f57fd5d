#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/common/LanguageContoller.h"

#include <string>

namespace engine {
class Text;
}

// The privacy policy that ships with the game ("PrivacyPolicy": one text per language code), shown in the
// game when the build names no policy page to open instead.
class PrivacyPolicy : public engine::Behaviour {
  public:
    static constexpr const char* kResource = "PrivacyPolicy";

    engine::Ref<engine::Text> _text;

    // The policy in that language (English when it has none); a one-line notice, logged once, when the
    // shipped document is missing or broken.
    static std::string Text(SystemLanguage language);

  protected:
    void OnEnable() override;
};
