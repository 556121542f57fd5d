#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class Decal;
class SpriteRenderer;
} // namespace engine

// The root of a sticker object: the decal that projects the sticker onto the model, and the flat marker
// shown while the sticker is being placed.
class BaseDecals : public engine::Behaviour {
  public:
    engine::Decal* _decal = nullptr;
    engine::SpriteRenderer* _marker = nullptr;

    engine::Decal* Decal() const { return _decal; }
    engine::SpriteRenderer* Marker() const { return _marker; }
};
