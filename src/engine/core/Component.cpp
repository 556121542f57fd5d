/*
 * Forwards transform and name lookups to the owning object; without an owner they give null or a
 * shared empty string.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform* Component::transform() const {
    return owner_ ? owner_->transform() : nullptr;
}
RectTransform* Component::rectTransform() const {
    return owner_ ? owner_->rectTransform() : nullptr;
}

const std::string& Component::name() const {
    static const std::string none;
    return owner_ ? owner_->name() : none;
}

} // namespace engine
