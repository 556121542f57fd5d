#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <glm/glm.hpp>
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
    };
    // The part's landscape place; its portrait place is what it holds now.
    void Add(engine::RectTransform* part, Place landscape);

    bool wide() const { return wide_; }

  protected:
    void OnEnable() override;
    void LateUpdate() override;

  private:
    struct Part {
        engine::Ref<engine::RectTransform> rect;
        Place portrait, landscape;
    };
    void Apply(bool wide);

    std::vector<Part> parts_;
    bool wide_ = false;
};
