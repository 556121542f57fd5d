#pragma once
#include "engine/core/Component.h"

namespace engine {

class GameObject;

// Fades, blocks or disables a whole subtree at once.
class CanvasGroup : public Component {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Products over the groups on the object and its ancestors (stopping after one that ignores its parents).
    static float AlphaOf(const GameObject* object);
    static bool AllowsRaycasts(const GameObject* object);
    static bool AllowsInteraction(const GameObject* object);
};

} // namespace engine
