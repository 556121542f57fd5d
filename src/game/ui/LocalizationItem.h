#pragma once
#include "engine/json/JsonUtility.h"
#include "game/ui/LanguageContoller.h"

#include <string>

// One language's text of a scene label.
struct LocalizationItem {
    SystemLanguage language = SystemLanguage::English;
    std::string text;

    IV_JSON_FIELDS(language, text)
};
