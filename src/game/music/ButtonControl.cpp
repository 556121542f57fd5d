/*
 * Ties a button to one channel of the player's music set. A press switches the player and then
 * records the channel in ButtonManager, whose event makes each enabled part button recheck whether
 * it can be pressed.
 */
#include "game/music/ButtonControl.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/music/ButtonManager.h"
#include "game/music/DynamicPlayer.h"
#include "game/music/MusicSet.h"

void ButtonControl::Start() {
    myButton = gameObject()->GetComponent<engine::Button>();
    const MusicSet* set = dynamicPlayer ? dynamicPlayer->musicSet.get() : nullptr;
    // A channel without a clip removes its button: with four clips, channels 0 to 3 stay.
    if (set && channelID >= 0 && static_cast<int>(set->audioClips.size()) > channelID) {
        if (buttonLabel)
            buttonLabel->text =
                MusicSet::ClipLabel(set->audioClips[static_cast<std::size_t>(channelID)]->name);
        CheckButtonState();
    } else {
        engine::Destroy(gameObject());
    }
}

void ButtonControl::OnEnable() {
    // Dropping any earlier subscription first keeps it to one per button.
    ButtonManager::OnButtonUpdate.Unsubscribe(this);
    ButtonManager::OnButtonUpdate.Subscribe(this, [this] { CheckButtonState(); });
}

void ButtonControl::OnDisable() {
    ButtonManager::OnButtonUpdate.Unsubscribe(this);
}

void ButtonControl::CheckButtonState() {
    // An update can arrive before Start has found the button; Start runs this check itself to
    // catch up.
    if (myButton) myButton->SetInteractable(channelID != ButtonManager::SelectedChannel());
}

void ButtonControl::SwitchToPart() {
    if (dynamicPlayer) dynamicPlayer->SwitchParts(channelID);
    ButtonManager::SetSelectedChannel(channelID);
}
