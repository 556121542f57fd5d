#include "engine/physics/Physics.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Slab test in the box's local space. The local direction is the world unit direction mapped through the
// inverse matrix, so the ray parameter stays a world distance even for scaled boxes.
bool HitBox(const BoxCollider& box, const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
            RaycastHit& hit) {
    const glm::mat4 toWorld = box.transform()->localToWorldMatrix();
    const float det = glm::determinant(glm::mat3(toWorld));
    if (!(std::abs(det) > 1e-12f) || !std::isfinite(det)) return false; // a flattened or broken transform
    const glm::mat4 toLocal = glm::inverse(toWorld);
    const glm::vec3 o = glm::vec3(toLocal * glm::vec4(origin, 1.0f));
    const glm::vec3 d = glm::vec3(toLocal * glm::vec4(direction, 0.0f));
    const glm::vec3 half = glm::abs(box.size) * 0.5f;
    const glm::vec3 lo = box.center - half, hi = box.center + half;

    float tNear = -Physics::kInfinity, tFar = Physics::kInfinity;
    int nearAxis = -1;
    float nearSign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        float t1 = (lo[i] - o[i]) / d[i];
        float t2 = (hi[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tNear) {
            tNear = t1;
            nearAxis = i;
            nearSign = d[i] > 0 ? -1.0f : 1.0f; // the face that looks back at the ray
        }
        tFar = std::min(tFar, t2);
        if (tNear > tFar) return false;
    }
    // Starting inside the box (or with the box wholly behind) is no hit.
    if (nearAxis < 0 || tNear < 0.0f || tNear > maxDistance) return false;

    glm::vec3 localNormal(0.0f);
    localNormal[nearAxis] = nearSign;
    glm::vec3 normal = glm::transpose(glm::mat3(toLocal)) * localNormal;
    float len = glm::length(normal);
    hit.normal = len > 0.0f ? normal / len : localNormal;
    hit.distance = tNear;
    hit.point = origin + direction * tNear;
    hit.collider = const_cast<BoxCollider*>(&box);
    hit.transform = box.transform();
    return true;
}

// Checks the ray and distance; false (with a log line) when nothing sensible can be cast.
bool Prepare(const Ray& ray, float maxDistance, glm::vec3& unitDirection) {
    if (std::isnan(maxDistance) || maxDistance < 0.0f) {
        Debug::LogWarning("Physics.Raycast: the maximum distance must not be negative");
        return false;
    }
    float len = glm::length(ray.direction);
    if (!Finite(ray.origin) || !Finite(ray.direction) || !(len > 1e-12f) || !std::isfinite(len)) {
        Debug::LogWarning("Physics.Raycast: the ray has no usable origin or direction");
        return false;
    }
    unitDirection = ray.direction / len;
    return World::Current() != nullptr;
}

template <class Fn> void ForEachHit(const Ray& ray, float maxDistance, Fn&& fn) {
    glm::vec3 direction;
    if (!Prepare(ray, maxDistance, direction)) return;
    World* world = World::Current();
    // A snapshot: a collider made or destroyed by a caller between hits must not move the list under us.
    std::vector<BoxCollider*> colliders = BoxCollider::All();
    for (BoxCollider* c : colliders) {
        GameObject* go = c->gameObject();
        if (!go || go->world() != world || !c->isActiveAndEnabled()) continue;
        RaycastHit hit;
        if (HitBox(*c, ray.origin, direction, maxDistance, hit)) fn(hit);
    }
}

} // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
    bool found = false;
    ForEachHit(ray, maxDistance, [&](const RaycastHit& h) {
        if (!found || h.distance < hit.distance) hit = h;
        found = true;
    });
    return found;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance) {
    std::vector<RaycastHit> hits;
    ForEachHit(ray, maxDistance, [&](const RaycastHit& h) { hits.push_back(h); });
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

} // namespace engine
