#pragma once

namespace engine {

class RectTransform;

// Lays out a subtree immediately, for code that reads positions before the frame's layout runs.
class LayoutRebuilder {
  public:
    static void ForceRebuild(RectTransform* rect);
    static void ForceRebuildLayoutImmediate(RectTransform* rect) { ForceRebuild(rect); }
};

} // namespace engine
