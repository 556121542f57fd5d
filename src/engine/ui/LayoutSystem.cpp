#include "engine/ui/LayoutSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"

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

void Run(GameObject* top, bool clampScrolls) {
    if (!top) return;
    std::vector<ScrollRect*> scrolls;
    for (int i = 0; i < top->childCount(); ++i)
        if (auto* canvas = top->GetChild(i)->GetComponent<Canvas>()) canvas->DriveRootRect();
    Pass(top, 0, nullptr);
    Pass(top, 1, clampScrolls ? &scrolls : nullptr);
    for (ScrollRect* s : scrolls)
        if (!s->isDragging()) s->ClampContent();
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
    GameObject* root = world->root();
    systemId_ = world->AddSystem(FramePhase::Layout, [root] { Run(root, true); });
}

void LayoutSystem::OnDestroy() {
    if (systemId_ && gameObject() && gameObject()->world()) gameObject()->world()->RemoveSystem(systemId_);
    systemId_ = 0;
}

} // namespace engine
