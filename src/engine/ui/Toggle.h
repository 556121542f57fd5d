#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// An on/off switch; its graphic (a check mark) is shown while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
  public:
    Ref<Graphic> graphic;
    UnityEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void OnPointerClick(const PointerEventData& data) override;

  protected:
    void OnEnable() override;

  private:
    void Set(bool value, bool notify);
    void UpdateGraphic();
    bool isOn_ = false;
};

} // namespace engine
