#pragma once
#include "engine/core/Assets.h"
#include "engine/core/Behaviour.h"

#include <vector>

// The avatar pictures, in order, and the chosen one (its index under "Avatar").
class AvatarController : public engine::Behaviour {
  public:
    static constexpr const char* kAvatarKey = "Avatar";
    std::vector<engine::Sprite> _sprites;

    const std::vector<engine::Sprite>& sprites() const { return _sprites; }
    // The chosen picture; picture 0 when the stored index names none.
    engine::Sprite CurrentSprite() const;
    void SetNewAvatar(int id);
};
