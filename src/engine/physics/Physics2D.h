#pragma once

namespace engine {

class World;

// The per-frame 2D trigger step. It runs in FramePhase::LateUpdate, after tweens have moved things, and
// compares this frame's overlaps with the last frame's: an enter is raised once when an overlap begins,
// an exit when it ends or when either side is disabled, deactivated or destroyed. Overlaps are sampled
// once a frame, so a teleport raises no events for what it jumped over.
class Physics2D {
  public:
    // Adds the step to the world; calling it again does nothing. Enabling a collider calls it too.
    static void Install(World& world);
    static bool IsInstalled(const World& world);
    // The number of overlapping pairs the world's step is tracking (0 when not installed).
    static int OverlapCount(const World& world);
};

} // namespace engine
