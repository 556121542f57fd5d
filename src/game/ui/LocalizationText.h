#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/ui/LocalizationItem.h"

#include <vector>

namespace engine {
class Text;
}

// A scene label with one text per language; it follows the language while it is enabled and catches up
// when it is enabled again. A language with no item leaves the text as it is.
class LocalizationText : public engine::Behaviour {
  public:
    std::vector<LocalizationItem> _localizationItems;
    engine::Ref<engine::Text> _text; // the label; when not set, the label on the same object

    void UpdateText(SystemLanguage language);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
