#include "game/services/RewardedReadyGate.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/services/RewardedAds.h"

void RewardedReadyGate::OnEnable() {
    shown_ = -1;
    Show(RewardedAds::IsReady());
}

void RewardedReadyGate::OnDisable() {
    // A hidden gate leaves the button as it found it, for a screen that shows it without the gate.
    if (_button) _button->SetInteractable(true);
    shown_ = -1;
}

void RewardedReadyGate::Update() {
    Show(RewardedAds::IsReady());
}

void RewardedReadyGate::Show(bool ready) {
    const int state = ready ? 1 : 0;
    if (state == shown_) return;
    shown_ = state;
    if (_button) _button->SetInteractable(ready);
    if (_caption) _caption->SetActive(ready);
    if (_loading) _loading->SetActive(!ready);
}
