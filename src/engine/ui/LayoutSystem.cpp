#include "engine/ui/LayoutSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <unordered_map>
#include <vector>

namespace engine {
namespace {
void Pass(GameObject* g, int axis, std::vector<ScrollRect*>* scrolls) {
    if (!g->activeSelf()) return;
    if (g->rectTransform()) {
        // The object takes its size first, then its group places the children inside it.
        if (auto* fitter = g->GetComponent<ContentSizeFitter>()) fitter->SetLayout(axis);
        if (auto* group = g->GetComponent<LayoutGroup>(); group && group->enabled) group->SetLayout(axis);
        if (scrolls)
            if (auto* scroll = g->GetComponent<ScrollRect>(); scroll && scroll->isActiveAndEnabled())
                scrolls->push_back(scroll);
    }
    for (int i = 0; i < g->childCount(); ++i)
        Pass(g->GetChild(i), axis, scrolls);
}

void DriveCanvases(GameObject* top) {
    for (int i = 0; i < top->childCount(); ++i)
        if (auto* canvas = top->GetChild(i)->GetComponent<Canvas>()) canvas->DriveRootRect();
}

void Run(GameObject* top, bool clampScrolls) {
    if (!top) return;
    std::vector<ScrollRect*> scrolls;
    DriveCanvases(top);
    Pass(top, 0, nullptr);
    Pass(top, 1, clampScrolls ? &scrolls : nullptr);
    for (ScrollRect* s : scrolls)
        if (!s->isDragging()) s->ClampContent();
}

void AddPlacement(LayoutKey& key, const RectTransform& rt) {
    key.Add(rt.anchorMin);
    key.Add(rt.anchorMax);
    key.Add(rt.pivot);
    key.Add(rt.sizeDelta);
}

void AddElementSizes(LayoutKey& key, const LayoutElement& e, int axis) {
    key.Add(e.Min(axis));
    key.Add(e.Preferred(axis));
    key.Add(e.Flexible(axis));
}

// What an object lends to the preferred sizes a group or fitter reads.
void AddSizeHints(LayoutKey& key, const GameObject& g) {
    if (auto* e = g.GetComponent<LayoutElement>()) {
        key.Add(e->enabled);
        key.Add(e->ignoreLayout);
        for (int axis = 0; axis < 2; ++axis)
            AddElementSizes(key, *e, axis);
    }
    if (auto* t = g.GetComponent<Text>()) {
        key.Add(t->text);
        key.Add(t->fontSize);
        key.Add(t->bold);
        key.Add(t->italic);
        key.Add(t->richText);
        key.Add(t->wrap);
        key.Add(t->lineSpacing);
    }
}
} // namespace

LayoutSystem* LayoutSystem::Ensure(World& world) {
    if (auto* existing = world.root()->GetComponent<LayoutSystem>()) return existing;
    return world.root()->AddComponent<LayoutSystem>();
}

void LayoutSystem::Rebuild(GameObject* object) {
    Run(object, false);
}

void LayoutSystem::Awake() {
    World* world = gameObject()->world();
    if (!world) return;
    systemId_ = world->AddSystem(FramePhase::Layout, [this] { RunFrame(); });
}

void LayoutSystem::OnDestroy() {
    if (systemId_ && gameObject() && gameObject()->world()) gameObject()->world()->RemoveSystem(systemId_);
    systemId_ = 0;
}

void LayoutSystem::Collect() {
    World* world = gameObject()->world();
    version_ = world->structureVersion();
    std::unordered_map<const GameObject*, Node> known;
    known.reserve(nodes_.size());
    for (Node& n : nodes_)
        if (n.alive.Get() == n.object) known.emplace(n.object, std::move(n));
    nodes_.clear();
    scrolls_.clear();
    // Depth first, parents before children, over the objects switched on: the order of a full pass.
    struct Walker {
        LayoutSystem& self;
        std::unordered_map<const GameObject*, Node>& known;
        void Visit(GameObject* g, int above, bool parentIsNode) {
            if (!g->activeSelf()) return;
            int index = -1;
            if (g->rectTransform()) {
                auto* fitter = g->GetComponent<ContentSizeFitter>();
                auto* group = g->GetComponent<LayoutGroup>();
                if (fitter || group) {
                    Node n;
                    if (auto it = known.find(g); it != known.end()) n = std::move(it->second);
                    n.object = g;
                    n.alive = Ref<GameObject>(g);
                    n.fitter = fitter;
                    n.group = group;
                    n.parent = parentIsNode ? above : -1;
                    n.above = above;
                    if (!n.laid) n.dirty = true; // new here: laid out from the pass it arrives in
                    index = static_cast<int>(self.nodes_.size());
                    self.nodes_.push_back(std::move(n));
                }
                if (auto* scroll = g->GetComponent<ScrollRect>()) self.scrolls_.push_back(scroll);
            }
            for (int i = 0; i < g->childCount(); ++i)
                Visit(g->GetChild(i), index >= 0 ? index : above, index >= 0);
        }
    };
    Walker{*this, known}.Visit(world->root(), -1, false);
}

std::uint64_t LayoutSystem::KeyOf(const Node& node) {
    LayoutKey key;
    GameObject& g = *node.object;
    RectTransform& rt = *g.rectTransform();
    Rect r = rt.rect();
    key.Add(r.width);
    key.Add(r.height);
    AddPlacement(key, rt);
    if (node.fitter) {
        key.Add(node.fitter->enabled);
        key.Add(static_cast<int>(node.fitter->horizontalFit));
        key.Add(static_cast<int>(node.fitter->verticalFit));
        AddSizeHints(key, g);
    }
    if (node.group) node.group->AddLayoutInputs(key);
    key.Add(g.childCount());
    for (int i = 0; i < g.childCount(); ++i) {
        GameObject* child = g.GetChild(i);
        key.Add(static_cast<const void*>(child));
        key.Add(child->activeSelf());
        key.Add(child->isDestroying());
        if (RectTransform* c = child->rectTransform()) {
            AddPlacement(key, *c);
            key.Add(c->anchoredPosition);
            key.Add(glm::vec2(c->localScale()));
        }
        AddSizeHints(key, *child);
    }
    return key.value | 1; // never 0, which stands for "never laid out"
}

void LayoutSystem::LayOut(Node& node, int axis) {
    // The object takes its size first, then its group places the children inside it.
    if (node.fitter) node.fitter->SetLayout(axis);
    if (node.group && node.group->enabled) node.group->SetLayout(axis);
}

void LayoutSystem::RunFrame() {
    World* world = gameObject()->world();
    if (!world) return;
    DriveCanvases(world->root());
    if (world->structureVersion() != version_) Collect();
    if (Text::MeasurerVersion() != measurer_) {
        measurer_ = Text::MeasurerVersion(); // every text may measure differently now
        for (Node& n : nodes_)
            n.laid = 0;
    }
    laidLastFrame_ = 0;
    bool any = false;
    // Children come after their parents, so going backwards marks every group above a changed one.
    for (std::size_t i = nodes_.size(); i-- > 0;) {
        Node& n = nodes_[i];
        n.axes = 0;
        n.stale = false;
        n.dirty = n.dirty || KeyOf(n) != n.laid;
        if (n.dirty && n.parent >= 0) nodes_[static_cast<std::size_t>(n.parent)].dirty = true;
        any = any || n.dirty;
    }
    if (any) {
        for (int axis = 0; axis < 2; ++axis) {
            for (Node& n : nodes_)
                n.touched = false;
            int restarts = 0;
            for (std::size_t i = 0; i < nodes_.size(); ++i) {
                Node* n = &nodes_[i];
                bool aboveTouched = n->above >= 0 && nodes_[static_cast<std::size_t>(n->above)].touched;
                // A node above it may have resized or moved it in this pass.
                if (!n->dirty && !(aboveTouched && KeyOf(*n) != n->laid)) continue;
                n->dirty = true;
                n->touched = true;
                if (axis == 1 && (n->axes & 1) && KeyOf(*n) != n->afterX) n->stale = true;
                if (!n->axes) ++laidLastFrame_;
                LayOut(*n, axis);
                if (world->structureVersion() != version_) {
                    // The layout switched objects on or off (rows of a grid coming into view): the list is
                    // rebuilt and the pass goes on after this node.
                    GameObject* at = n->object;
                    Collect();
                    std::size_t found = 0;
                    while (found < nodes_.size() && nodes_[found].object != at)
                        ++found;
                    if (found == nodes_.size()) {
                        if (++restarts > 2) break;
                        i = static_cast<std::size_t>(-1); // gone from the tree: the pass starts over
                        continue;
                    }
                    i = found;
                    n = &nodes_[i];
                    n->touched = true;
                }
                n->axes = static_cast<std::uint8_t>(n->axes | (1 << axis));
                if (axis == 0) {
                    n->afterX = KeyOf(*n);
                    n->laid = 0;
                } else {
                    // What it read moves later in the pass (a child fitting its content), or moved between
                    // its two axes: it is laid out again next frame, as a full pass would.
                    n->laid = n->axes == 3 && !n->stale ? KeyOf(*n) : 0;
                }
            }
        }
        for (Node& n : nodes_)
            n.dirty = false;
    }
    if (world->structureVersion() != version_) Collect();
    for (ScrollRect* s : scrolls_)
        if (s->isActiveAndEnabled() && !s->isDragging()) s->ClampContent();
}

} // namespace engine
