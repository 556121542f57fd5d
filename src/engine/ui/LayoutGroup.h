#pragma once
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

#include <vector>

namespace engine {

// Places the active children of its object. The layout system calls SetLayout(0) for every group of the
// tree, then SetLayout(1), parents before children; children get upper-left anchors, a position and
// (when the group controls it) a size.
class LayoutGroup : public Component {
  public:
    bool enabled = true; // a disabled group leaves its children where they are
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool reverseArrangement = false;

    // Sizes the group asks for along an axis (0 = x, 1 = y), padding included.
    virtual float MinSize(int axis) const = 0;
    virtual float PreferredSize(int axis) const = 0;
    virtual float FlexibleSize(int axis) const {
        (void)axis;
        return 0.0f;
    }
    // Positions (and maybe sizes) the children along one axis.
    virtual void SetLayout(int axis) = 0;

    // The children that take part: active, not ignoring layout, in arrangement order.
    std::vector<RectTransform*> LayoutChildren() const;

  protected:
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float AlignmentOnAxis(int axis) const;
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos);
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
};

} // namespace engine
