#pragma once
#include "engine/core/Behaviour.h"
#include "game/progression/Rank.h"

namespace engine {
class Image;
class RectTransform;
class Text;
} // namespace engine

// The banner that slides in from the top over whatever screen is open when the player's points reach a new
// rank, stays a few seconds and slides out; tapping it opens the rank screen, where the prize waits.
class RankUpNotice : public engine::Behaviour {
  public:
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kHoldSeconds = 3.0f;

    const RankDatabase* _rankDatabase = nullptr;
    engine::RectTransform* _banner = nullptr;
    engine::Text* _rankName = nullptr;
    engine::Image* _rankImage = nullptr;
    float _shownY = 0;  // the banner's anchored y while in view
    float _hiddenY = 0; // and while out of view, above the top edge

    // Opens the rank screen and puts the banner away (bound to the banner's tap).
    void Open();
    bool IsShowing() const { return _elapsed >= 0; }

  protected:
    void Start() override;
    void Update() override;

  private:
    int Reached() const;
    void Place(float y);

    int _known = 0;
    float _elapsed = -1; // seconds since the banner started to slide in; negative while away
};
