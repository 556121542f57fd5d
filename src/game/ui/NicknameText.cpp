/*
 * Mirrors the nickname in a label: read on enable, then pushed by the form's change event until
 * disable. Both go through SetText, which shows the hint exactly while the nickname is empty.
 */
#include "game/ui/NicknameText.h"

#include "engine/ui/Text.h"
#include "game/common/Navigation.h"
#include "game/common/SoundContoller.h"
#include "game/ui/NicknameModule.h"

void NicknameText::OnEnable() {
    SetText(NicknameModule::NickName());
    // Unsubscribing first keeps a single subscription for this label.
    NicknameModule::onNickNameChanged.Unsubscribe(this);
    NicknameModule::onNickNameChanged.Subscribe(this, [this](const std::string& nick) { SetText(nick); });
}

void NicknameText::OnDisable() {
    NicknameModule::onNickNameChanged.Unsubscribe(this);
}

void NicknameText::SetText(const std::string& nickname) {
    if (_nick) _nick->text = nickname;
    if (_emptyHint) _emptyHint->SetActive(nickname.empty());
}

void NicknameText::OnPointerClick(const engine::PointerEventData&) {
    if (SoundContoller::instance) SoundContoller::instance->Click();
    // False asks for the form that can be cancelled.
    if (Navigation* hub = Navigation::Current()) hub->OpenNickNameModule(false);
}
