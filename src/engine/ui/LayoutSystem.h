#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <vector>

namespace engine {

class World;
class GameObject;
class ContentSizeFitter;
class LayoutGroup;
class ScrollRect;

// Runs the layout of a world's UI once a frame (FramePhase::Layout): content size fitters and layout
// groups, x first then y, parents before children; then scroll views pull their content back in bounds.
// Only what changed is laid out again: each fitter or group remembers a key of everything its placement
// reads (its own size and settings, its children's sizes, anchors, texts and active flags), and a frame
// in which no key moved lays out nothing. A changed object also marks the groups above it, whose preferred
// sizes may follow from it. It lives as a component on the world's root; Ensure adds it once.
class LayoutSystem : public Behaviour {
  public:
    static LayoutSystem* Ensure(World& world);
    // Lays out the subtree under (and including) the object now, changed or not.
    static void Rebuild(GameObject* object);

    // How many objects the last frame laid out (each one once, whatever the axes it ran on).
    int laidLastFrame() const { return laidLastFrame_; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    struct Node {
        GameObject* object = nullptr;
        Ref<GameObject> alive; // tells an object still there from a new one made at the same address
        ContentSizeFitter* fitter = nullptr;
        LayoutGroup* group = nullptr;
        int parent = -1;        // the node on the object's parent, if that object is one
        int above = -1;         // the nearest node among the object's ancestors
        std::uint64_t laid = 0; // the key when it was last laid out; 0 when it must be
        std::uint64_t afterX = 0;
        bool dirty = false;
        bool stale = false;   // its x placement read inputs that moved before its y placement
        bool touched = false; // laid out this pass, itself or a node above it
        std::uint8_t axes = 0;
    };
    void RunFrame();
    // Rebuilds the node list from the tree, keeping what the nodes still there knew.
    void Collect();
    static std::uint64_t KeyOf(const Node& node);
    void LayOut(Node& node, int axis);

    int systemId_ = 0;
    std::vector<Node> nodes_;
    std::vector<ScrollRect*> scrolls_;
    std::uint64_t version_ = 0;
    int measurer_ = -1;
    int laidLastFrame_ = 0;
};

} // namespace engine
