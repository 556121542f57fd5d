#pragma once
#include "engine/core/Behaviour.h"

// The welcome gift overlay shown once after the first agreement: it opens the starting gift at once, or
// leaves it in the inventory for later.
class WelcomeGift : public engine::Behaviour {
  public:
    // Hides the overlay and opens the first unopened gift in the inventory on the opening screen; with no
    // gift left (it was opened elsewhere) it shows the inventory instead.
    void OpenGift();
    // Hides the overlay; the gift stays in the inventory.
    void Close();
};
