#pragma once
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

// Folds the values a layout reads into one number, so the layout system can tell that nothing it depends on
// has changed since it last ran and skip it.
struct LayoutKey {
    std::uint64_t value = 0x9e3779b97f4a7c15ull;
    void Add(std::uint64_t v) {
        v += value + 0x9e3779b97f4a7c15ull;
        v = (v ^ (v >> 30)) * 0xbf58476d1ce4e5b9ull;
        v = (v ^ (v >> 27)) * 0x94d049bb133111ebull;
        value = v ^ (v >> 31);
    }
    void Add(float f) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        Add(static_cast<std::uint64_t>(bits));
    }
    void Add(int i) { Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(i))); }
    void Add(bool b) { Add(static_cast<std::uint64_t>(b ? 1 : 2)); }
    void Add(glm::vec2 v) {
        Add(v.x);
        Add(v.y);
    }
    void Add(const void* p) { Add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p))); }
    void Add(const std::string& s) {
        Add(static_cast<std::uint64_t>(s.size()));
        for (std::size_t i = 0; i < s.size(); i += 8) {
            std::uint64_t chunk = 0;
            std::memcpy(&chunk, s.data() + i, std::min<std::size_t>(8, s.size() - i));
            Add(chunk);
        }
    }
};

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
    // Adds every setting of the group that changes where its children go. A group whose placement also
    // follows something outside its own object and children (a viewport it fills) adds that too.
    virtual void AddLayoutInputs(LayoutKey& key) const;

    // The children that take part: active, not ignoring layout, in arrangement order.
    std::vector<RectTransform*> LayoutChildren() const;

  protected:
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float AlignmentOnAxis(int axis) const;
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos);
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
};

} // namespace engine
