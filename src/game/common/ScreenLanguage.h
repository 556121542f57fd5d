#pragma once
#include "engine/core/Behaviour.h"

// The screen in front follows a language change at once: the hub fills it again, so the texts its code built
// (the catalogue's names, counts, captions) read in the new language as its own labels do.
class ScreenLanguage : public engine::Behaviour {
  public:
    // A world torn down without disabling its objects still leaves the language event.
    ~ScreenLanguage() override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};
