#pragma once
#include "engine/core/Assets.h"
#include "engine/core/Behaviour.h"
#include "platform/ads/AdTypes.h"

#include <string>
#include <vector>

namespace engine {
class Image;
class Text;
class Button;
} // namespace engine

namespace platform {

class AdNetwork;
struct ShowingAd;

// The full-screen ad: one of the house-ad creatives, the countdown and the close button, which shows only
// once the ad may be closed. The network opens and closes it; it reads the network's ad on screen each
// frame and closes the ad through the network when its button is tapped.
class AdScreen : public engine::Behaviour {
  public:
    engine::Image* _picture = nullptr;    // the creative
    engine::Text* _countdown = nullptr;   // whole seconds left
    engine::GameObject* _timer = nullptr; // the countdown's badge, hidden once it has run out
    engine::Button* _closeButton = nullptr;
    engine::GameObject* _rewardHint = nullptr; // shown on rewarded ads until the reward is earned
    engine::GameObject* _rewardDone = nullptr; // shown on rewarded ads once the reward is earned
    engine::Text* _caption = nullptr;          // the creative's name
    std::vector<engine::Sprite> _creatives;    // shown in turn, one per ad
    std::vector<std::string> _captions;        // their names, by the same index

    // Called by the network that shows an ad here.
    void Open(AdNetwork& network, AdFormat format);
    void Dismiss();
    // The network is going away: the screen forgets it.
    void Detach(const AdNetwork* network);
    // The creative the last opening showed (-1 before any).
    int creative() const { return creative_; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    void Refresh(const ShowingAd& ad);
    AdNetwork* network_ = nullptr;
    int creative_ = -1;
    bool wired_ = false;
};

// Ticks the installed ad network once a frame, in real time (a paused game still counts an ad down).
class AdNetworkClock : public engine::Behaviour {
  protected:
    void Update() override;
};

} // namespace platform
