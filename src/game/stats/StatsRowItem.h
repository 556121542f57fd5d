#pragma once
#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
} // namespace engine
struct ContainerStats;

// One container on the statistics screen: its picture and name, how often it was opened, and the coins it
// cost against the value it gave.
class StatsRowItem : public engine::Component {
  public:
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Text> _name;
    engine::Ref<engine::Text> _openings;
    engine::Ref<engine::Text> _coins;
    engine::Sprite _giftSprite; // gifts have no picture of their own in the catalogue

    void Set(const ContainerStats& container);
};
