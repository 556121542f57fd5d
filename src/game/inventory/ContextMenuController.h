#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
}

// A pop-up that ContextMenu places at the pointer; it knows only its own rectangle.
class ContextMenuController : public engine::Component {
  public:
    engine::Ref<engine::RectTransform> _rectTransform;

    engine::RectTransform* RectTransform() const;
};
