/*
 * Ties one button to one language. Awake binds the tap once, while the language event is followed
 * only between OnEnable and OnDisable; both paths end in UpdateSprite, which compares the given
 * language with the button's own.
 */
#include "game/ui/LocalizationButton.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/common/SoundContoller.h"

void LocalizationButton::Awake() {
    if (!_button) {
        engine::Debug::LogError("LocalizationButton on '" + name() + "' has no button");
        return;
    }
    // The listener is kept by the button, which may outlive this component, so it holds a
    // reference that is tested before use.
    engine::Ref<LocalizationButton> self(this);
    _button->onClick.AddListener([self] {
        if (self) self->UpdateLanguage();
    });
}

void LocalizationButton::OnEnable() {
    LanguageContoller::onLanguagChanged.Subscribe(
        this, [this](SystemLanguage language) { UpdateSprite(language); });
    // A change made while this was disabled was not heard, so the sprite catches up here.
    UpdateSprite(LanguageContoller::CurrentLanguage());
}

void LocalizationButton::OnDisable() {
    LanguageContoller::onLanguagChanged.Unsubscribe(this);
}

void LocalizationButton::UpdateSprite(SystemLanguage language) {
    if (!_button) return;
    auto* image = _button->GetComponent<engine::Image>();
    if (!image) return;
    image->overrideSprite = language == _language ? _activeSprite : _inActiveSprite;
}

void LocalizationButton::UpdateLanguage() {
    if (SoundContoller::instance) SoundContoller::instance->PlaySound(SoundContoller::instance->_click);
    LanguageContoller::ChangeLanguage(_language);
    UpdateSprite(_language);
    if (_languagePanel) _languagePanel->SetActive(false);
}
