/*
 * Keeps one shared list of box colliders, which the constructor joins and the destructor leaves;
 * All hands out that same list, not a copy.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<BoxCollider*>& Registry() {
    static std::vector<BoxCollider*> all;
    return all;
}
} // namespace

BoxCollider::BoxCollider() {
    Registry().push_back(this);
}
BoxCollider::~BoxCollider() {
    std::erase(Registry(), this);
}
const std::vector<BoxCollider*>& BoxCollider::All() {
    return Registry();
}

} // namespace engine
