#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventHandlers.h"

#include <string>

namespace engine {
class Text;
}

// A label that shows the nickname, follows every change while shown, and opens the form when tapped.
class NicknameText : public engine::Behaviour, public engine::IPointerClickHandler {
  public:
    engine::Text* _nick = nullptr;
    engine::GameObject* _emptyHint = nullptr; // shown instead while no nickname is set

    void SetText(const std::string& nickname);
    void OnPointerClick(const engine::PointerEventData& data) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};
