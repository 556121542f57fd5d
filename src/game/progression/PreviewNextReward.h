/*
 * Holds the scene references for a two-level preview, which OnEnable refreshes whenever the object
 * is enabled.
 */
#pragma once
#include "engine/core/Assets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class Image;
class Text;
} // namespace engine

// The rewards of the two levels after the current one, on both tracks.
class PreviewNextReward : public engine::Behaviour {
  public:
    // First is the level after the current one, Second the one after that; a pointer left null is
    // skipped.
    engine::Text* _levelFreePassFirst = nullptr;
    engine::Text* _levelFreePassSecond = nullptr;
    engine::Text* _levelGoldPassFirst = nullptr;
    engine::Text* _levelGoldPassSecond = nullptr;
    engine::Image* _freePassPreviewFirst = nullptr;
    engine::Image* _freePassPreviewSecond = nullptr;
    engine::Image* _goldPassPreviewFirst = nullptr;
    engine::Image* _goldPassPreviewSecond = nullptr;
    // Shown while the gold pass is not owned.
    engine::GameObject* _firstLock = nullptr;
    engine::GameObject* _secondLock = nullptr;
    engine::Image* _passPreview = nullptr;
    // Replaces the picture of _passPreview once the gold pass is owned.
    engine::Sprite _goldPass;

  protected:
    void OnEnable() override;
};
