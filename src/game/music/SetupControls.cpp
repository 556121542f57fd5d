/*
 * Picks one of three panels by whether the player has a set and whether that set holds parts.
 */
#include "game/music/SetupControls.h"

#include "engine/core/GameObject.h"
#include "game/music/DynamicPlayer.h"

namespace {
void Show(engine::Ref<engine::GameObject>& panel, bool shown) {
    if (panel) panel->SetActive(shown);
}
} // namespace

void SetupControls::Setup() {
    Show(introPanel, false);
    // With no player, just the intro is hidden and the other panels stay as they were.
    if (!dynamicPlayer) return;
    if (dynamicPlayer->musicSet) {
        const bool parts = dynamicPlayer->musicSet->partSet;
        Show(partsPanel, parts);
        Show(layersPanel, !parts);
        Show(errorPanel, false);
    } else {
        Show(layersPanel, false);
        Show(partsPanel, false);
        Show(errorPanel, true);
    }
}
