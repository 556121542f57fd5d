/*
 * Ties a volume slider to one channel of the player: Start labels it after the channel's clip, or
 * destroys its object when no such channel exists, and SetVolume passes values on.
 */
#include "game/music/SliderControl.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/music/DynamicPlayer.h"

void SliderControl::Start() {
    const MusicSet* set = dynamicPlayer ? dynamicPlayer->musicSet.get() : nullptr;
    if (set && channelID >= 0 && static_cast<int>(set->audioClips.size()) > channelID) {
        if (sliderLabel)
            sliderLabel->text =
                MusicSet::VolumeLabel(set->audioClips[static_cast<std::size_t>(channelID)]->name);
    } else {
        engine::Destroy(gameObject());
    }
}

void SliderControl::SetVolume(float newVolume) {
    if (dynamicPlayer) dynamicPlayer->SetSourceVolume(channelID, newVolume);
}
