#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "game/market/Filter.h"

namespace engine {
class Text;
}
class FilterController;

// A chip on the filter panel for one chosen filter; a tap takes the filter away, and the chip goes with it.
class SelectedItem : public engine::Behaviour, public engine::IPointerClickHandler {
  public:
    engine::Ref<engine::Text> _text;
    FilterRef filter;

    void Init(const FilterRef& filter, FilterController* controller);
    void RemoveFilter();
    void OnPointerClick(const engine::PointerEventData& data) override;

  protected:
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void RemoveFilter(const FilterRef& removed);
    void Unsubscribe();

    engine::Ref<FilterController> _controller;
};
