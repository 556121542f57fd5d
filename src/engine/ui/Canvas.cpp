/*
 * Sets up canvases on UI objects, sizes their rectangles and decides which canvas heads a layer. A
 * canvas is a root when it overrides sorting or has no canvas above it, and rootCanvas, LayerOf
 * and SortedCanvases all rest on that test. Setup and Awake both go through DriveRootRect to place
 * the rectangle.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/LayoutSystem.h"

#include <algorithm>

namespace engine {

Canvas* Canvas::Setup(GameObject* root, int order) {
    if (!root || !root->rectTransform()) return nullptr;
    Canvas* canvas = root->GetComponent<Canvas>();
    // An existing canvas is reused, so a repeated call just updates its order and rectangle.
    if (!canvas) canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = order;
    canvas->DriveRootRect();
    return canvas;
}

std::unique_ptr<GameObject> Canvas::Create(std::string name, int order) {
    auto root = GameObject::Create(std::move(name), true);
    Setup(root.get(), order);
    return root;
}

void Canvas::DriveRootRect() {
    RectTransform* rt = rectTransform();
    // A rectangle nested in another one keeps its own layout.
    if (!rt || dynamic_cast<RectTransform*>(rt->parent())) return;
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
    const glm::vec2 canvas = size();
    // With both anchors on one point, sizeDelta is the full size; 800x600 gives an
    // anchoredPosition of (400, 300).
    rt->sizeDelta = canvas;
    rt->anchoredPosition = canvas * 0.5f;
}

bool Canvas::isRootCanvas() const {
    if (overrideSorting) return true;
    GameObject* go = gameObject();
    for (GameObject* p = go ? go->parent() : nullptr; p; p = p->parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    for (GameObject* g = gameObject(); g; g = g->parent()) {
        Canvas* c = g->GetComponent<Canvas>();
        // A nested canvas that is not a root is passed over and the climb goes on.
        if (c && c->isRootCanvas()) return c;
    }
    // The topmost canvas on the way up is always a root, so this fallback serves a canvas without
    // a game object.
    return const_cast<Canvas*>(this);
}

bool Canvas::cameraShows() const {
    Camera* camera = worldCamera.Get();
    // A canvas with no camera set counts as shown.
    return !camera || camera->isActiveAndEnabled();
}

Canvas* Canvas::LayerOf(const GameObject* object) {
    for (const GameObject* g = object; g; g = g->parent()) {
        Canvas* c = g->GetComponent<Canvas>();
        if (c && c->isRootCanvas()) return c;
    }
    return nullptr;
}

std::vector<Canvas*> Canvas::SortedCanvases(const World& world) {
    std::vector<Canvas*> all = world.ActiveComponents<Canvas>();
    // Nested canvases without overrideSorting are dropped here, as they belong to the layer of a
    // canvas above.
    std::erase_if(all, [](Canvas* c) { return !c->isRootCanvas() || !c->enabled() || !c->cameraShows(); });
    // Stable sort keeps tree order among canvases of equal sortingOrder.
    std::stable_sort(all.begin(), all.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return all;
}

void Canvas::Awake() {
    DriveRootRect();
    if (GameObject* go = gameObject(); go && go->world()) LayoutSystem::Ensure(*go->world());
}

} // namespace engine
