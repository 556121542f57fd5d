/*
 * Picks the label's text from its own item list, by the current language on enable and by the
 * event's language afterwards.
 */
#include "game/ui/LocalizationText.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void LocalizationText::Awake() {
    if (!_text) _text = GetComponent<engine::Text>();
    if (!_text) engine::Debug::LogError("LocalizationText on '" + name() + "' has no label to translate");
}

void LocalizationText::OnEnable() {
    LanguageContoller::onLanguagChanged.Subscribe(this,
                                                  [this](SystemLanguage language) { UpdateText(language); });
    // The event reports only changes, so the language already current is applied by hand.
    UpdateText(LanguageContoller::CurrentLanguage());
}

void LocalizationText::OnDisable() {
    LanguageContoller::onLanguagChanged.Unsubscribe(this);
}

void LocalizationText::UpdateText(SystemLanguage language) {
    if (!_text) return;
    // The first item of a language wins; a later duplicate is not reached.
    for (const LocalizationItem& item : _localizationItems) {
        if (item.language == language) {
            _text->text = item.text;
            return;
        }
    }
}
