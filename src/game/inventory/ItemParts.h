#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

// The roots of an inventory tile's optional parts carry one of these, naming the widgets the tile takes over
// when it makes the part.

// The context menu: its buttons and their captions.
class ItemMenu : public engine::Component {
  public:
    engine::Ref<engine::Button> createWeaponButton;
    engine::Ref<engine::Button> upperRarityButton;
    engine::Ref<engine::Button> inspectOpenButton;
    engine::Ref<engine::Text> inspectOpenText;
    engine::Ref<engine::Button> removeCustom;
    engine::Ref<engine::Text> removeCustomText;
    engine::Ref<engine::Button> sellButton;
    engine::Ref<engine::Text> sellText;
    engine::Ref<engine::Button> findInTheMarket;
    engine::Ref<engine::Button> craftingButton;
    engine::Ref<engine::Button> useButton;
    engine::Ref<engine::Button> lockButton;
    engine::Ref<engine::Text> lockText;
};

// A fragment stack's counter and the highlight it switches on at ten.
class ItemFragmentCounter : public engine::Component {
  public:
    engine::Ref<engine::Image> fragmentImage;
    engine::Ref<engine::Text> countText;
};

// The thumbnails of the stickers and charm applied to a weapon.
class ItemCustomSlots : public engine::Component {
  public:
    std::vector<engine::Ref<engine::Image>> stickers;
    std::vector<engine::Ref<engine::Image>> charms;
};
