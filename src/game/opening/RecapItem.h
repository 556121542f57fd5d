#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/opening/PendingOpening.h"

namespace engine {
class Image;
class Text;
} // namespace engine

// One drop of a bulk opening's recap: its picture on its tier's colour, its name and its value.
class RecapItem : public engine::Component {
  public:
    engine::Ref<engine::Image> _background;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Text> _name;
    engine::Ref<engine::Text> _value;

    void Set(const PendingOpening::Drop& drop);
};
