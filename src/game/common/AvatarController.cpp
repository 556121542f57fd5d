#include "game/common/AvatarController.h"

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"

engine::Sprite AvatarController::CurrentSprite() const {
    if (_sprites.empty()) return {};
    const int id = engine::PlayerPrefs::GetInt(kAvatarKey, 0);
    // A negative index names no picture either, so it shows picture 0 like one past the end.
    if (id >= 0 && id < static_cast<int>(_sprites.size())) return _sprites[id];
    return _sprites[0];
}

void AvatarController::SetNewAvatar(int id) {
    engine::PlayerPrefs::SetInt(kAvatarKey, id);
    engine::PlayerPrefs::Save();
}
