#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
} // namespace engine
struct OddsRow;

// One line of the odds view: the drop's icon on its tier's colour, its name (StatTrak marked), its chance.
class OddsRowItem : public engine::Component {
  public:
    engine::Ref<engine::Image> _tierBar;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Text> _name;
    engine::Ref<engine::Text> _chance;
    engine::Ref<engine::Text> _value;

    void Set(const OddsRow& row);
};
