#pragma once
#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace WeaponCustomization {

// What the inspect screen asks of the placement of a new sticker or charm (the customisation screen's
// part): start it on a freshly made model, and tell where the placed object sits now.
class ICustomElementPlacement {
  public:
    virtual ~ICustomElementPlacement() = default;
    virtual void Init(engine::GameObject* weaponModel, int storageId) = 0;
    // False while nothing has been placed.
    virtual bool ElementLocalPosition(glm::vec3& position) const = 0;
    // False while what is placed lies off the model, where applying it would show nothing.
    virtual bool ElementOnModel() const { return true; }
};

} // namespace WeaponCustomization
