#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class Button;
}
struct Weapon;

namespace PresentAds {

// The ad gift: a rewarded ad is watched for one of two configured weapons, the first with 85 % and the
// second with 15 %; the prize is shown on the inspect screen and added to the inventory.
class PresentAdsButton : public engine::Behaviour {
  public:
    static constexpr int kFirstChance = 85; // draws 0..84 of 0..99 give the first prize

    // Scene references, in declaration order.
    int first = 0;  // the common prize's weapon id
    int second = 0; // the rare prize's weapon id
    engine::Button* button = nullptr;

    // The prize id a draw r from 0 to 99 gives.
    static int PrizeId(int r, int first, int second) { return r < kFirstChance ? first : second; }

  protected:
    void Awake() override;

  private:
    void Click();
    const Weapon* GetWeapon() const;
};

} // namespace PresentAds
