/*
 * Switches panel parts between a portrait and a landscape place as the canvas changes shape. Add
 * records both places of a part, and Follow ties a 3D object to a part added earlier. OnEnable
 * applies the current shape, and LateUpdate switches when it changes. Followers are recomputed
 * from their portrait position, so repeated calls do not add up.
 */
#include "scene/WideArrangement.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

#include <cmath>

namespace {

WideArrangement::Place PlaceOf(const engine::RectTransform& rt) {
    return {rt.anchorMin, rt.pivot, rt.anchoredPosition, rt.sizeDelta, rt.anchorMax};
}

// NaN marks an unset second anchor. Only x is tested, so set both components or neither.
glm::vec2 AnchorMaxOf(const WideArrangement::Place& p) {
    return std::isnan(p.anchorMax.x) ? p.anchor : p.anchorMax;
}

void Put(engine::RectTransform& rt, const WideArrangement::Place& p) {
    rt.anchorMin = p.anchor;
    rt.anchorMax = AnchorMaxOf(p);
    rt.pivot = p.pivot;
    rt.anchoredPosition = p.position;
    rt.sizeDelta = p.size;
}

// The centre of a part at that place, from the centre of a parent of that size.
glm::vec2 CentreOf(const WideArrangement::Place& p, glm::vec2 parent) {
    // Example: anchor and pivot (0.5, 1), position (0, -100) and size (400, 200) in a 1000 by 2000
    // parent give a centre at (500, 1800), so the result is (0, 800).
    const glm::vec2 min = p.anchor * parent, max = AnchorMaxOf(p) * parent;
    const glm::vec2 size = max - min + p.size;
    return min + (max - min) * p.pivot + p.position + (glm::vec2(0.5f) - p.pivot) * size - parent * 0.5f;
}

} // namespace

bool WideArrangement::CanvasIsWide() {
    glm::vec2 canvas = engine::Canvas::size();
    return canvas.x > canvas.y;
}

// The part must be in its portrait place when added, as that place is recorded before any move.
void WideArrangement::Add(engine::RectTransform* part, Place landscape) {
    if (!part) return;
    parts_.push_back({part, PlaceOf(*part), landscape});
    if (wide_) Put(*part, landscape);
}

void WideArrangement::Follow(engine::Transform* follower, engine::RectTransform* leader) {
    if (!follower) return;
    // Stores an index, which stays valid when parts_ grows. An unknown leader is ignored.
    for (std::size_t i = 0; i < parts_.size(); ++i)
        if (parts_[i].rect.Get() == leader) {
            followers_.push_back({follower, follower->localPosition(), i});
            PlaceFollowers();
            return;
        }
}

void WideArrangement::OnEnable() {
    Apply(CanvasIsWide());
}

void WideArrangement::LateUpdate() {
    if (CanvasIsWide() != wide_) Apply(!wide_);
    // The landscape places may hang from the canvas's edges, so a resize moves them without a switch.
    if (wide_) PlaceFollowers();
}

void WideArrangement::Apply(bool wide) {
    // Set first, because PlaceFollowers reads it.
    wide_ = wide;
    for (Part& part : parts_)
        if (engine::RectTransform* rt = part.rect.Get()) Put(*rt, wide ? part.landscape : part.portrait);
    PlaceFollowers();
}

void WideArrangement::PlaceFollowers() {
    const glm::vec2 canvas = engine::Canvas::size();
    for (Follower& f : followers_) {
        engine::Transform* t = f.transform.Get();
        if (!t) continue;
        // Back to portrait first, so the distance is measured from there and an early exit leaves
        // the portrait position.
        t->SetLocalPosition(f.portrait);
        engine::Camera* camera = engine::Camera::main();
        if (!wide_ || !camera || !t->parent() || canvas.y <= 0) continue;
        const Part& leader = parts_[f.leader];
        const glm::vec2 shift = CentreOf(leader.landscape, canvas) - CentreOf(leader.portrait, canvas);
        // Canvas pixels on the screen to world units at the stage's distance from the camera.
        const float distance = glm::dot(t->position() - camera->transform()->position(), camera->forward());
        // At distance 10 and a 60 degree field of view the visible height is 11.55 units, so on a
        // 1080-high canvas one pixel is about 0.0107 units.
        const float perPixel =
            2.0f * std::abs(distance) * std::tan(glm::radians(camera->fieldOfView / 2.0f)) / canvas.y;
        // Dividing by the parent's scale turns world units into local ones.
        const glm::vec3 scale = t->parent()->lossyScale();
        t->SetLocalPosition(f.portrait + glm::vec3(shift * perPixel / glm::vec2(scale), 0.0f));
    }
}

// The offset is in world space. Without a target the object stays put.
void KeepOffset::LateUpdate() {
    if (engine::Transform* t = target.Get()) transform()->SetPosition(t->position() + offset);
}
