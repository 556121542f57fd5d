/*
 * Shows one filter in force as a chip on the market screen and takes it out of FilterStorage when
 * tapped. Init labels the chip through ShowFilter, which swaps the catalogue name for the one the
 * player reads and colours tier names.
 */
#include "game/market/FilterMarketItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/common/LocalName.h"
#include "game/common/SoundContoller.h"
#include "game/data/DataBaseHandler.h"
#include "game/market/FilterStorage.h"
#include "game/market/MarketPlaceController.h"

std::optional<engine::Color> FilterColour(const Filter& filter) {
    if (filter.type != FilterType::Rarity) return std::nullopt;
    for (const Rarity& r : DataBaseHandler::RarityDatabase().rarities)
        if (r.chanceName == filter.name) {
            engine::Color c = r.chanceColor;
            c.a = 1;
            return c;
        }
    return std::nullopt;
}

void ShowFilter(engine::Text* label, const Filter& filter) {
    if (!label) return;
    // Set first as a fallback: typed names keep it, and so does a tier or collection name that the
    // catalogue does not hold.
    label->text = filter.name;
    // A tier, a collection and a category read in the player's language; the filter itself keeps the
    // catalogue's English name. A typed name is shown as typed.
    if (filter.type == FilterType::Rarity)
        for (const Rarity& r : DataBaseHandler::RarityDatabase().rarities)
            if (r.chanceName == filter.name) label->text = TierName(r);
    if (filter.type == FilterType::Collection)
        for (const Collection& c : DataBaseHandler::CollectionDatabase().collections)
            if (c.collectionName == filter.name) label->text = CollectionName(c);
    if (filter.type == FilterType::Category) label->text = CategoryName(filter.name);
    // Without a tier colour the label keeps the colour it had.
    if (auto colour = FilterColour(filter)) label->color = *colour;
}

void FilterMarketItem::Init(const FilterRef& filter, MarketPlaceController* controller) {
    _filter = filter;
    _controller = controller;
    if (filter) ShowFilter(_text.Get(), *filter);
}

void FilterMarketItem::OnPointerClick(const engine::PointerEventData&) {
    if (SoundContoller::instance) SoundContoller::instance->Click();
    // The filter leaves the storage before the market regenerates its objects, so that they are
    // made from the reduced set.
    FilterStorage::RemoveFilter(_filter);
    if (_controller) _controller->RegenerateObjects();
    engine::Destroy(gameObject());
    if (_controller) _controller->ShowHint();
}

void FilterMarketItem::OnDisable() {
    // A chip lasts only as long as it is shown, so chips have to be made anew when the market
    // opens again.
    engine::Destroy(gameObject());
}
