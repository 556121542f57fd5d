#pragma once
#include "engine/core/Event.h"
#include "game/ui/SoundType.h"

// The sound-effect and music switches, stored as 1 or 0 under "Sound" and "Music".
class Settings {
  public:
    // Raised after every change of either switch.
    static inline engine::Event<> onSoundChange;

    // Start-up hook: a switch is on exactly when its stored integer (1 when missing) is 1.
    static void Init();
    static bool IsSoundEnable() { return _isSoundEnable; }
    static bool IsMusicEnable() { return _isMusicEnable; }
    // Flips one switch, stores it and raises onSoundChange.
    static void ChangeStateSound(SoundType soundType);

  private:
    static inline bool _isSoundEnable = true;
    static inline bool _isMusicEnable = true;
};
