#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <glm/glm.hpp>
#include <limits>
#include <vector>

// Where a few parts of a panel go on a landscape canvas (wider than tall), where the portrait column leaves
// the sides empty: side by side instead of one above the other. Each part keeps its authored place on a
// portrait canvas; the switch follows a resize at the next frame.
class WideArrangement : public engine::Behaviour {
  public:
    struct Place {
        glm::vec2 anchor{0.5f, 1.0f}; // anchor and pivot, as layout::Pin takes them
        glm::vec2 pivot{0.5f, 1.0f};
        glm::vec2 position{0.0f};
        glm::vec2 size{0.0f};
        // A second anchor for a part that stretches between the two (size then adds to the span); by default
        // the part hangs from `anchor` alone.
        glm::vec2 anchorMax{std::numeric_limits<float>::quiet_NaN()};
    };
    // The part's landscape place; its portrait place is what it holds now.
    void Add(engine::RectTransform* part, Place landscape);
    // A 3D stage in front of a card: it moves so that the main camera sees it shifted as far as the centre of
    // `leader`, a part added before, moves between its two places.
    void Follow(engine::Transform* follower, engine::RectTransform* leader);

    bool wide() const { return wide_; }
    // Whether a canvas of the current size takes the landscape places.
    static bool CanvasIsWide();

  protected:
    void OnEnable() override;
    void LateUpdate() override;

  private:
    struct Part {
        engine::Ref<engine::RectTransform> rect;
        Place portrait, landscape;
    };
    struct Follower {
        engine::Ref<engine::Transform> transform;
        glm::vec3 portrait{0.0f};
        std::size_t leader = 0; // into parts_
    };
    void Apply(bool wide);
    void PlaceFollowers();

    std::vector<Part> parts_;
    std::vector<Follower> followers_;
    bool wide_ = false;
};

// Keeps its object at a fixed offset from a target that moves with the canvas (a camera in front of a panel's
// stage), so that a resize, which moves every panel's centre, leaves the view on it.
class KeepOffset : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> target;
    glm::vec3 offset{0.0f};

  protected:
    void LateUpdate() override;
};
