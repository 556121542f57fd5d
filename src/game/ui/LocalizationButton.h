#pragma once
#include "engine/core/Assets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/common/LanguageContoller.h"

namespace engine {
class Button;
class GameObject;
} // namespace engine

// A button of the language panel: it selects its language, looks active exactly while its language is the
// current one, and closes the panel after a choice.
class LocalizationButton : public engine::Behaviour {
  public:
    engine::Ref<engine::Button> _button;
    SystemLanguage _language = SystemLanguage::English;
    engine::Sprite _inActiveSprite;
    engine::Sprite _activeSprite;
    engine::Ref<engine::GameObject> _languagePanel;

    void UpdateSprite(SystemLanguage language);
    void UpdateLanguage();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
