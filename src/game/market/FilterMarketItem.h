#pragma once
#include "engine/core/Assets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "game/market/Filter.h"

#include <optional>

namespace engine {
class Text;
}
class MarketPlaceController;

// A chip on the market screen for one filter in force; a tap takes that filter away at once.
class FilterMarketItem : public engine::Behaviour, public engine::IPointerClickHandler {
  public:
    engine::Ref<engine::Text> _text;

    void Init(const FilterRef& filter, MarketPlaceController* controller);
    const FilterRef& filter() const { return _filter; }
    void OnPointerClick(const engine::PointerEventData& data) override;

  protected:
    void OnDisable() override;

  private:
    engine::Ref<MarketPlaceController> _controller;
    FilterRef _filter;
};

// The colour of a tier filter's label: the first tier of that name's colour, opaque; nothing for other
// filters and for a name no tier has.
std::optional<engine::Color> FilterColour(const Filter& filter);
// Names the filter on a label, coloured as above.
void ShowFilter(engine::Text* label, const Filter& filter);
