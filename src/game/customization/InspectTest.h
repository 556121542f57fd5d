#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

// On the root of every item model: turns the model under the player's finger and levels it out again
// after release; also carries the model's size factor and its StatTrak counter.
class InspectTest : public engine::Behaviour {
  public:
    float _rotationXSpeed = 5.0f; // degrees about the vertical axis per unit of "Mouse X"
    float _rotationZSpeed = 1.0f; // degrees about the horizontal axis per unit of "Mouse Y"
    float _speedBackModifier = 2.0f;
    float _scaleModificator = 1.0f;
    float _length = 1.0f; // the model's length along x, in its own units, as its bake measured it
    engine::GameObject* statTrackObject = nullptr; // the StatTrak counter, when the model has one
    bool isPreviewBP = false;                      // a preview that ignores the pointer
    engine::Tween _startRotTween;

    float GetScaleModificator() const { return _scaleModificator; }
    // The base size: the scale at which the model spans this width, in the units of its parent.
    float ScaleToSpan(float width) const { return width / (_length > 1e-4f ? _length : 1.0f); }
    // Turns the model to 75 degrees about the vertical axis at once, then back to 0 over half a second.
    void SetPreviewRotation();
    // Shows or hides the markers of every active charm anchor under the model.
    void ToggleCharmPos(bool show);

  protected:
    void Awake() override;
    void Update() override;
};
