#pragma once

namespace engine {

class Collider2D;

// Implemented by a behaviour that wants to hear about 2D trigger overlaps of its object's colliders.
// Both sides of an overlap are told, each with the other side's collider. Handlers on an inactive or
// destroyed object are not called; a disabled behaviour still is, so it can switch itself back on.
class ITrigger2DHandler {
  public:
    virtual ~ITrigger2DHandler() = default;
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
};

} // namespace engine
