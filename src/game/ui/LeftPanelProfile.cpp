/*
 * Wires the tab column in one pass: each tab that has a button gets a listener that opens its page
 * through the current hub, and the page's own tab is switched off.
 */
#include "game/ui/LeftPanelProfile.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/common/Navigation.h"

namespace Common {

void LeftPanelProfile::Awake() {
    for (const LeftButtonPanel& tab : leftButtonPanels) {
        if (!tab.Button) continue;
        if (tab.LeftButtonType == leftButtonType) {
            tab.Button->SetEnabled(false);
            if (tab.Image) tab.Image->enabled = false;
        }
        // Captures the page type by value, not the loop's reference, and looks the hub up at the
        // tap, so the hub need not exist yet at Awake.
        tab.Button->onClick.AddListener([type = tab.LeftButtonType] {
            Navigation* hub = Navigation::Current();
            if (!hub) return;
            switch (type) {
            case LeftButtonType::Profile:
                hub->OpenProfilePanel();
                break;
            case LeftButtonType::Inventory:
                hub->OpenInventoryPanel();
                break;
            case LeftButtonType::PresentAds:
                hub->OpenPresentADSPanel();
                break;
            case LeftButtonType::Settings:
                hub->OpenSettingsPanel();
                break;
            }
        });
    }
}

} // namespace Common
