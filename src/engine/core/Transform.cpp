/*
 * Turns local position, rotation and scale into world values by walking up the parents on each
 * call; no result is cached here, so a change to a parent shows at once and the cost grows with
 * depth. World setters go the other way, converting into the parent's space before storing. Tree
 * operations are passed on to the owning GameObject. A RectTransform derives its local position
 * from anchors, pivot and the parent's size, so setting that position rewrites anchoredPosition.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {
// Brings an angle into [0, 360): -90 becomes 270. Values within 1e-4 of 360 become 0, so rounding
// noise around zero does not read as a full turn.
float Wrap360(float d) {
    float r = std::fmod(d, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f - 1e-4f) r = 0.0f;
    return r;
}
// Unity's convention: rotate about z, then x, then y (applied to the point in that order).
glm::quat FromEuler(const glm::vec3& deg) {
    glm::vec3 r = glm::radians(deg);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}
// Undoes FromEuler, though the angles may differ from those set: asin keeps x within 90 degrees of
// zero, so (100, 0, 0) reads back as (80, 180, 180), the same rotation.
glm::vec3 ToEuler(const glm::quat& q) {
    glm::mat3 m = glm::mat3_cast(q);
    // m = Ry * Rx * Rz; m[2][1] = -sin(x)
    float sx = -m[2][1];
    // Rounding can push the value slightly past 1, where asin would return NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = ±90 the y and z turns share one axis and only their combination can be
        // recovered, so y takes it all: (90, 50, 20) reads back as (90, 30, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    return {Wrap360(deg.x), Wrap360(deg.y), Wrap360(deg.z)};
}
} // namespace

glm::vec3 Transform::localEulerAngles() const {
    return ToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    localRotation_ = FromEuler(degrees);
}

// A point is scaled first, then rotated, then moved.
glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition());
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

glm::mat4 Transform::localToWorldMatrix() const {
    Transform* p = parent();
    return p ? p->localToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::vec3 Transform::position() const {
    return glm::vec3(localToWorldMatrix()[3]);
}

// With an unrotated, unscaled parent at (10, 0, 0), the world point (12, 0, 0) is stored as (2, 0,
// 0).
void Transform::SetPosition(const glm::vec3& worldPosition) {
    Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(worldPosition) : worldPosition);
}

glm::quat Transform::rotation() const {
    Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const glm::quat& worldRotation) {
    Transform* p = parent();
    localRotation_ = p ? glm::inverse(p->rotation()) * worldRotation : worldRotation;
}

glm::vec3 Transform::eulerAngles() const {
    return ToEuler(rotation());
}

// Multiplies the scales per axis and ignores rotation, so it is only approximate under a rotated
// child of an unevenly scaled parent.
glm::vec3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? p->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

// In a detached tree the topmost object has no world, so it does count as a parent.
Transform* Transform::parent() const {
    GameObject* go = gameObject();
    if (!go || !go->parent()) return nullptr;
    // The world's root is not a transform anyone sees: its children are the scene's roots.
    if (!go->parent()->parent() && go->parent()->world()) return nullptr;
    return go->parent()->transform();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent) gameObject()->SetParent(newParent->gameObject(), worldPositionStays);
}

int Transform::childCount() const {
    return gameObject()->childCount();
}

Transform* Transform::GetChild(int index) const {
    GameObject* c = gameObject()->GetChild(index);
    return c ? c->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* c = gameObject()->Find(path);
    return c ? c->transform() : nullptr;
}

int Transform::GetSiblingIndex() const {
    return gameObject()->GetSiblingIndex();
}
void Transform::SetSiblingIndex(int index) {
    gameObject()->SetSiblingIndex(index);
}
void Transform::SetAsFirstSibling() {
    gameObject()->SetAsFirstSibling();
}
void Transform::SetAsLastSibling() {
    gameObject()->SetAsLastSibling();
}

// Without a UI parent the size is zero, so anchors add nothing and sizeDelta alone gives the size.
glm::vec2 RectTransform::ParentSize() const {
    Transform* p = parent();
    RectTransform* rp = p ? p->gameObject()->rectTransform() : nullptr;
    return rp ? rp->size() : glm::vec2(0.0f);
}

// Leads from the parent's pivot, its local origin, to its lower left corner: (-100, -50) for a
// centred pivot and a size of 200 by 100.
glm::vec2 RectTransform::ParentPivotOffset() const {
    Transform* p = parent();
    RectTransform* rp = p ? p->gameObject()->rectTransform() : nullptr;
    if (!rp) return glm::vec2(0.0f);
    return -rp->pivot * rp->size();
}

// The reference point lies between the anchors at the pivot's fraction. In that 200 by 100 parent,
// anchors at (1, 1) and anchoredPosition (-10, -10) give (-100, -50) + (200, 100) + (-10, -10) =
// (90, 40).
glm::vec3 RectTransform::LocalPositionIn(glm::vec2 parentSize, glm::vec2 parentPivotOffset) const {
    glm::vec2 anchorRef = anchorMin + (anchorMax - anchorMin) * pivot;
    glm::vec2 p = parentPivotOffset + anchorRef * parentSize + anchoredPosition;
    return {p.x, p.y, localZ};
}

glm::vec3 RectTransform::localPosition() const {
    return LocalPositionIn(ParentSize(), ParentPivotOffset());
}

// Takes the parent's pivot as a fraction, whereas LocalPositionIn takes the offset already
// multiplied by the size.
glm::mat4 RectTransform::LocalMatrixIn(glm::vec2 parentSize, glm::vec2 parentPivot) const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), LocalPositionIn(parentSize, -parentPivot * parentSize));
    m *= glm::mat4_cast(localRotation());
    return glm::scale(m, localScale());
}

// Solves LocalPositionIn for anchoredPosition; anchors and pivot stay as they are.
void RectTransform::SetLocalPosition(const glm::vec3& p) {
    glm::vec2 parentSize = ParentSize();
    glm::vec2 anchorRef = anchorMin + (anchorMax - anchorMin) * pivot;
    anchoredPosition = glm::vec2(p) - ParentPivotOffset() - anchorRef * parentSize;
    localZ = p.z;
}

Rect RectTransform::rect() const {
    return RectIn(ParentSize());
}

// The origin is the pivot. Full-width anchors in a parent 200 wide with sizeDelta -20 give a width
// of 180, starting at -90 for a centred pivot.
Rect RectTransform::RectIn(glm::vec2 parentSize) const {
    glm::vec2 s = (anchorMax - anchorMin) * parentSize + sizeDelta;
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

// Solves RectIn for sizeDelta, so the rectangle grows or shrinks around its pivot.
void RectTransform::SetSize(glm::vec2 size) {
    sizeDelta = size - (anchorMax - anchorMin) * ParentSize();
}

Rect RectTransform::WorldRect() const {
    return BoundsUnder(rect(), localToWorldMatrix());
}

// All four corners are needed because a rotation can make any of them the outermost: a 2 by 2
// square turned by 45 degrees has bounds about 2.83 wide.
Rect RectTransform::BoundsUnder(const Rect& r, const glm::mat4& m) {
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (glm::vec2 c : {glm::vec2(r.x, r.y), glm::vec2(r.xMax(), r.y), glm::vec2(r.x, r.yMax()),
                        glm::vec2(r.xMax(), r.yMax())}) {
        glm::vec2 w = glm::vec2(m * glm::vec4(c, 0.0f, 1.0f));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Equal anchors make the size independent of the parent. As the pivot equals the anchor, (1, 1)
// puts the upper right corner on the parent's, moved by offset.
void RectTransform::Place(glm::vec2 anchor, glm::vec2 size, glm::vec2 offset) {
    anchorMin = anchorMax = anchor;
    pivot = anchor;
    sizeDelta = size;
    anchoredPosition = offset;
}

// Margins of 10 left and 30 right in a parent 200 wide give sizeDelta -40 and position -10: a
// width of 160 whose centre sits 10 left of the parent's.
void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    sizeDelta = {-(left + right), -(bottom + top)};
    anchoredPosition = {(left - right) / 2, (bottom - top) / 2};
}

} // namespace engine
