#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

class World;
class GameObject;

// Runs the layout of a world's UI once a frame (FramePhase::Layout): content size fitters and layout
// groups, x first then y, parents before children; then scroll views pull their content back in bounds.
// It lives as a component on the world's root; Ensure adds it once.
class LayoutSystem : public Behaviour {
  public:
    static LayoutSystem* Ensure(World& world);
    // Lays out the subtree under (and including) the object now.
    static void Rebuild(GameObject* object);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    int systemId_ = 0;
};

} // namespace engine
