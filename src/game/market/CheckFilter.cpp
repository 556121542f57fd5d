/*
 * Passes each enabling of the component on to the market's filter check.
 */
#include "game/market/CheckFilter.h"

#include "game/market/MarketPlaceController.h"

void CheckFilter::OnEnable() {
    if (_market) _market->CheckFilter();
}
