/*
 * Picks which open element a back action should close, and closes it by firing its button's click
 * handlers.
 */
#include "game/ui/BackTarget.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <utility>

BackTarget* BackTarget::Topmost(const engine::World& world) {
    std::vector<engine::Canvas*> layers = engine::Canvas::SortedCanvases(world);
    BackTarget* top = nullptr;
    // Lower than any real rank, so even a target on an undrawn layer, at -1, can win.
    std::pair<long, long> topRank{-2, -1};
    long order = 0;
    for (BackTarget* target : world.root()->GetComponentsInChildren<BackTarget>(false)) {
        ++order;
        if (!target->isActiveAndEnabled()) continue;
        // A layer that is not drawn now ranks below every drawn one.
        auto at = std::find(layers.begin(), layers.end(), engine::Canvas::LayerOf(target->gameObject()));
        long layer = at == layers.end() ? -1 : static_cast<long>(at - layers.begin());
        std::pair<long, long> rank{layer, order};
        // Pairs compare by layer first, then by search order: {2, 1} beats {0, 5}, and {2, 4}
        // beats {2, 1}.
        if (rank > topRank) {
            topRank = rank;
            top = target;
        }
    }
    return top;
}

bool BackTarget::Close() {
    // False tells the caller that nothing was closed.
    if (!close || !close->gameObject()->activeInHierarchy() || !close->IsInteractable()) return false;
    close->onClick.Invoke();
    return true;
}
