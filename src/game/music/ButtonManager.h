#pragma once
#include "engine/core/Event.h"

using ButtonUpdate = engine::Event<>;

// The part being heard, shared by every part button of the demonstration screen.
class ButtonManager {
  public:
    static inline ButtonUpdate OnButtonUpdate;

    static int SelectedChannel() { return selectedChannel_; }
    static void SetSelectedChannel(int channel) {
        selectedChannel_ = channel;
        OnButtonUpdate.Raise();
    }

  private:
    static inline int selectedChannel_ = 0;
};
