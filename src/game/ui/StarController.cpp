/*
 * Hands a tap on the star to the rating controller with its index.
 */
#include "game/ui/StarController.h"

#include "game/ui/RateController.h"

void StarController::OnPointerClick(const engine::PointerEventData&) {
    if (_rateController) _rateController->Click(_id);
}
