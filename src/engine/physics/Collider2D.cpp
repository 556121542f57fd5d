/*
 * Keeps the shared list of 2D colliders through the constructor and destructor, and on enabling
 * installs the trigger step in the object's world, if it has one.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<Collider2D*>& Registry() {
    static std::vector<Collider2D*> all;
    return all;
}
} // namespace

Collider2D::Collider2D() {
    Registry().push_back(this);
}
Collider2D::~Collider2D() {
    std::erase(Registry(), this);
}
const std::vector<Collider2D*>& Collider2D::All() {
    return Registry();
}

void Collider2D::OnEnable() {
    if (World* world = gameObject()->world()) Physics2D::Install(*world);
}

} // namespace engine
