#pragma once
#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine

// One tile of the possible-drops list: an icon on its tier's gradient, with a name.
class PreviewItem : public engine::Component {
  public:
    engine::Ref<engine::Image> _weapnSprite;
    engine::Ref<engine::Image> _gradSprite; // the template hides it until a gradient is set
    engine::Ref<engine::Text> _weaponName;

    void SetItem(const engine::Sprite& icon, const std::string& name);
    // Only the tiles that ask for it change the template's aspect setting.
    void SetPreserveAspect(bool preserve);
    void SetGradient(const engine::Sprite& gradient);
};
