/*
 * Builds two plain panels: a titled page whose back button returns to the inventory, and an
 * inventory page made of a column of buttons that lead to other screens. Handlers look up
 * PanelController::instance at the moment of the tap, so the panels can be built before the
 * controller exists, and a tap without one does nothing.
 */
#include "scene/PlaceholderPanel.h"

#include "engine/ui/Button.h"
#include "game/ui/PanelController.h"
#include "scene/Layout.h"
#include "scene/Theme.h"

engine::GameObject* BuildPlaceholderPanel(engine::GameObject* canvas, const std::string& name,
                                          const std::string& title) {
    engine::GameObject* panel = theme::MakePanel(canvas, name, title);
    theme::MakeBackButton(panel)->onClick.AddListener([] {
        if (PanelController::instance) PanelController::instance->OpenInventoryPanel();
    });
    return panel;
}

engine::GameObject* BuildInventoryPlaceholder(engine::GameObject* canvas) {
    engine::GameObject* panel = theme::MakePanel(canvas, "InventoryPanel", "Inventory");
    struct Entry {
        const char* name;
        const char* text;
        void (PanelController::*open)();
    };
    // Rows appear top to bottom in this order. A new screen needs one row and a PanelController
    // method that takes no arguments and returns void.
    const Entry entries[] = {
        {"ShopButton", "Shop", &PanelController::OpenShop},
        {"MarketButton", "Market", &PanelController::OpenMarket},
        {"BattlePassButton", "Battle pass", &PanelController::OpenBattlePassPanel},
        {"ProfileButton", "Profile", &PanelController::OpenProfilePanel},
        {"PromocodeButton", "Promo codes", &PanelController::OpenPromocode},
        {"PresentAdsButton", "Ad gift", &PanelController::OpenPresentADSPanel},
        {"SettingsButton", "Settings", &PanelController::OpenSettingsPanel},
    };
    layout::Column column(panel, {.padding = {.top = theme::kTopBarHeight + 120}, .spacing = 36});
    for (const Entry& e : entries) {
        engine::Button* button = theme::MakeDarkButton(panel, e.name, e.text);
        column.Add(button, {760, theme::kButtonHeight});
        // The method pointer is copied out because the handler outlives the local table; capturing
        // e by reference would dangle.
        auto open = e.open;
        button->onClick.AddListener([open] {
            if (PanelController::instance) (PanelController::instance->*open)();
        });
    }
    return panel;
}
