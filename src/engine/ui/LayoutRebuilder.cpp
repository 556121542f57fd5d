/*
 * Passes the rectangle's object to LayoutSystem::Rebuild for an immediate layout; null is ignored.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutSystem.h"

namespace engine {

void LayoutRebuilder::ForceRebuild(RectTransform* rect) {
    if (rect) LayoutSystem::Rebuild(rect->gameObject());
}

} // namespace engine
