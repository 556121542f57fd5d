#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

#include <string>

namespace engine {
class Button;
class InputField;
} // namespace engine

// The nickname form. Confirming stores the text as typed (any script, spaces included) and tells every
// nickname label; an empty text keeps the form open. The field itself keeps the text to one line of at most
// kMaxLength characters without control characters.
class NicknameModule : public engine::Behaviour {
  public:
    static constexpr const char* kNicknameKey = "Nickname";
    static constexpr int kMaxLength = 20;
    static inline engine::Event<const std::string&> onNickNameChanged;

    engine::GameObject* _modulePanel = nullptr;
    engine::Button* _agreeButton = nullptr;
    engine::Button* _cancelButton = nullptr;
    engine::InputField* _inputField = nullptr;

    // The stored nickname, or the empty string.
    static std::string NickName();

    void OpenModule();
    void OpenModuleWithoutCancel();
    void Ok();
    void Cancel();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Open(bool cancelUsable);
};
