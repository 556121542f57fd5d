#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"

class RateСontroller;

// One star of the rating prompt; tapping it rates with the stars up to this one.
class StarController : public engine::Behaviour, public engine::IPointerClickHandler {
  public:
    int _id = 0; // the star's index from 0
    RateСontroller* _rateController = nullptr;

    void OnPointerClick(const engine::PointerEventData& data) override;
};
