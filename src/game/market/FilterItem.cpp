/*
 * Fills one entry of the filter panel with its name, logo and colour, and passes taps on. The
 * entry does not change its own lit state on a tap: it hands its filter to the callback, and the
 * panel answers through SetChosen.
 */
#include "game/market/FilterItem.h"
#include "game/common/LocalName.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/SoundContoller.h"
#include "game/data/Collection.h"
#include "game/data/Rarity.h"
#include "game/market/Filter.h"

#include <utility>

void FilterItem::InitRarity(const FilterRef& filter, const Rarity& rarity, Picked controller) {
    _filter = filter;
    _controller = std::move(controller);
    ShowLogo(false);
    if (_text) {
        _text->text = TierName(rarity);
        engine::Color c = rarity.chanceColor;
        // Forced opaque, so the name shows whatever alpha the tier's colour carries.
        c.a = 1;
        _text->color = c;
    }
}

void FilterItem::InitCollection(const FilterRef& filter, const Collection& collection, Picked controller) {
    _filter = filter;
    _controller = std::move(controller);
    ShowLogo(true);
    if (_logo) _logo->sprite = collection.collectionLogoSprite;
    if (_text) _text->text = CollectionName(collection);
}

void FilterItem::InitCategory(const FilterRef& filter, const std::string& category, Picked controller) {
    _filter = filter;
    _controller = std::move(controller);
    if (_text) _text->text = CategoryName(category);
    // Only this category has a logo; the other words hide it and leave the name the wider room.
    const bool statTrack = category == "StatTrack";
    ShowLogo(statTrack);
    if (_logo && statTrack) _logo->sprite = _statTrack;
}

void FilterItem::ShowLogo(bool shown) {
    if (_logo) _logo->gameObject()->SetActive(shown);
    // The name takes the logo's room when there is none.
    if (_text) _text->rectTransform()->Stretch(shown ? 84.0f : 12.0f, 0, 12, 0);
}

void FilterItem::SetChosen(bool chosen) {
    if (_chosen) _chosen->SetActive(chosen);
}

void FilterItem::OnPointerClick(const engine::PointerEventData&) {
    if (SoundContoller::instance) SoundContoller::instance->Click();
    // The filter goes out as the same shared record given at Init, which the panel needs to find
    // it in its list.
    if (_controller) _controller(_filter);
}
