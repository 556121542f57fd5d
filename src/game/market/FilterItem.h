#pragma once
#include "engine/core/Assets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "game/market/Filter.h"

#include <functional>
#include <string>

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine
struct Rarity;
struct Collection;

// One selectable entry of the filter panel: a tier, a collection or a category. A tap adds its filter, or
// takes it away when chosen; a chosen entry is lit.
class FilterItem : public engine::Behaviour, public engine::IPointerClickHandler {
  public:
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::Image> _logo;
    engine::Sprite _statTrack;
    engine::Ref<engine::GameObject> _chosen; // the lit frame of a chosen entry

    // What a tap asks of the panel that made the entry (the filter controller adds the filter, or takes it
    // away when chosen), so that the entry knows nothing of that panel.
    using Picked = std::function<void(const FilterRef&)>;

    void InitRarity(const FilterRef& filter, const Rarity& rarity, Picked controller);
    void InitCollection(const FilterRef& filter, const Collection& collection, Picked controller);
    void InitCategory(const FilterRef& filter, const std::string& category, Picked controller);
    void SetChosen(bool chosen);

    const FilterRef& filter() const { return _filter; }
    void OnPointerClick(const engine::PointerEventData& data) override;

  private:
    void ShowLogo(bool shown);

    Picked _controller;
    FilterRef _filter;
};
