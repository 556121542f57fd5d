/*
 * Shows one chosen filter as a chip that lives until its filter is removed or it is disabled. A
 * tap only asks the controller to remove the filter; the chip destroys itself when onFilterRemoved
 * names that filter.
 */
#include "game/market/SelectedItem.h"

#include "engine/core/GameObject.h"
#include "game/common/SoundContoller.h"
#include "game/market/FilterController.h"
#include "game/market/FilterMarketItem.h"

void SelectedItem::Init(const FilterRef& f, FilterController* controller) {
    filter = f;
    _controller = controller;
    if (f) ShowFilter(_text.Get(), *f);
    if (controller)
        controller->onFilterRemoved.Subscribe(this, [this](FilterRef removed) { RemoveFilter(removed); });
}

void SelectedItem::RemoveFilter() {
    if (_controller) _controller->RemoveFilter(filter);
}

void SelectedItem::OnPointerClick(const engine::PointerEventData&) {
    if (SoundContoller::instance) SoundContoller::instance->Click();
    RemoveFilter();
}

void SelectedItem::RemoveFilter(const FilterRef& removed) {
    // Each subscribed chip hears about every removal, so it ignores those for other filters.
    if (removed != filter) return;
    Unsubscribe();
    engine::Destroy(gameObject());
}

void SelectedItem::Unsubscribe() {
    if (_controller) _controller->onFilterRemoved.Unsubscribe(this);
}

void SelectedItem::OnDisable() {
    Unsubscribe();
    // A disabled chip is not reused; showing the panel again needs new chips.
    engine::Destroy(gameObject());
}

void SelectedItem::OnDestroy() {
    Unsubscribe();
}
