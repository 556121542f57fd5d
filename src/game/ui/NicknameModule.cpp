/*
 * Runs the nickname form and keeps the name in PlayerPrefs. Both open methods go through Open and
 * differ only in whether cancel can be pressed. Ok stores the name, announces it and closes the
 * panel; Cancel only closes it.
 */
#include "game/ui/NicknameModule.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

using engine::PlayerPrefs;

std::string NicknameModule::NickName() {
    return PlayerPrefs::GetString(kNicknameKey, "");
}

void NicknameModule::OnEnable() {
    engine::Ref<NicknameModule> self(this);
    if (_agreeButton)
        _agreeButton->onClick.AddListener([self] {
            if (self) self->Ok();
        });
    if (_cancelButton)
        _cancelButton->onClick.AddListener([self] {
            if (self) self->Cancel();
        });
}

void NicknameModule::OnDisable() {
    // Balances OnEnable, which adds the listeners anew; without this a re-enabled form would
    // confirm twice per tap.
    if (_agreeButton) _agreeButton->onClick.RemoveAllListeners();
    if (_cancelButton) _cancelButton->onClick.RemoveAllListeners();
}

void NicknameModule::OpenModule() {
    Open(true);
}

void NicknameModule::OpenModuleWithoutCancel() {
    Open(false);
}

void NicknameModule::Open(bool cancelUsable) {
    // With no stored name the field is left as it is.
    if (_inputField && PlayerPrefs::HasKey(kNicknameKey)) _inputField->SetTextWithoutNotify(NickName());
    if (_cancelButton) _cancelButton->SetInteractable(cancelUsable);
    if (_modulePanel) _modulePanel->SetActive(true);
}

void NicknameModule::Cancel() {
    if (_modulePanel) _modulePanel->SetActive(false);
}

void NicknameModule::Ok() {
    if (!_inputField) return;
    const std::string text = _inputField->text();
    if (text.empty()) return;
    PlayerPrefs::SetString(kNicknameKey, text);
    PlayerPrefs::Save();
    // Raised after the store is written, so a listener that calls NickName gets the new name.
    onNickNameChanged.Raise(text);
    if (_modulePanel) _modulePanel->SetActive(false);
}
