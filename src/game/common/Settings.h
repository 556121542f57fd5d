#pragma once
#include "engine/core/Event.h"
#include "game/common/SoundType.h"
#include "game/common/SpinPace.h"

// The sound-effect and music switches, stored as 1 or 0 under "Sound" and "Music", and the opening pace
// switches, stored the same way under "FastOpening" and "SkipOpening" (both off when missing).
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

    // The volume of effects or music in percent (0 to 100, 100 when missing), beside the switches.
    static constexpr const char* kSoundVolumeKey = "SoundVolume";
    static constexpr const char* kMusicVolumeKey = "MusicVolume";
    static int Volume(SoundType soundType);
    // Sets it (clamped), keeps it in the store without saving (a slider moves it every frame; the screen
    // saves when it closes) and raises onSoundChange.
    static void SetVolume(SoundType soundType, int percent);

    static constexpr const char* kFastOpeningKey = "FastOpening";
    static constexpr const char* kSkipOpeningKey = "SkipOpening";
    static bool IsFastOpening() { return _isFastOpening; }
    static bool IsSkipOpening() { return _isSkipOpening; }
    // Stores one pace switch at once.
    static void SetFastOpening(bool on);
    static void SetSkipOpening(bool on);
    // Skip wins over fast when both are on.
    static OpeningPace Pace();

    // The interface's size in percent, in steps of kUiScaleStep from kMinUiScale to kMaxUiScale (100 when
    // missing); a stored value out of range or between steps is taken to the nearest one it allows.
    static constexpr const char* kUiScaleKey = "UiScale";
    static constexpr int kMinUiScale = 90, kMaxUiScale = 150, kUiScaleStep = 10;
    static int UiScale() { return _uiScale; }
    // Stores it and resizes the interface at once (the next frame is laid out for it).
    static void SetUiScale(int percent);

  private:
    static int AllowedUiScale(int percent);

    static inline bool _isSoundEnable = true;
    static inline bool _isMusicEnable = true;
    static inline bool _isFastOpening = false;
    static inline bool _isSkipOpening = false;
    static inline int _soundVolume = 100;
    static inline int _musicVolume = 100;
    static inline int _uiScale = 100;
};
