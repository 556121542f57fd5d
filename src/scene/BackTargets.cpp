/*
 * Ties the overlays of the built canvas to the buttons the back key presses for them. A static
 * table pairs an overlay's path with its close button's path; WireBackTargets walks that table,
 * adds a BackTarget to the overlays it finds and stores the button in it. Paths are looked up at
 * the moment of the call, so the panels must already stand under the canvas.
 */
#include "scene/BackTargets.h"

#include "engine/core/Debug.h"
#include "engine/ui/Button.h"
#include "game/ui/BackTarget.h"

#include <string>

// The views point at string literals and the table is a function-local static, filled on the first
// call, so the returned reference and its paths stay valid from then on.
const std::vector<std::pair<std::string_view, std::string_view>>& BackTargetPaths() {
    static const std::vector<std::pair<std::string_view, std::string_view>> paths = {
        {"InventoryPanel/SellPanel", "InventoryPanel/SellPanel/Window/CloseButton"},
        {"InventoryPanel/SellAllItemPanel", "InventoryPanel/SellAllItemPanel/Window/Close"},
        {"OpenCasePanel/OddsPanel", "OpenCasePanel/OddsPanel/Window/CloseButton"},
        {"OpenCasePanel/RecapPanel", "OpenCasePanel/RecapPanel/Window/CloseButton"},
        {"WinPanel", "WinPanel/BackButton"},
        {"SettingsPanel/LanguagePanel", "SettingsPanel/LanguagePanel/Window/CloseButton"},
        {"SettingsPanel/SavesPanel/ConfirmPanel",
         "SettingsPanel/SavesPanel/ConfirmPanel/Window/CancelButton"},
        {"SettingsPanel/SavesPanel", "SettingsPanel/SavesPanel/Window/CloseButton"},
        {"PromocodePanel/WinPanel", "PromocodePanel/WinPanel/Window/CloseButton"},
        {"MarketItemPanel/BuyPanel", "MarketItemPanel/BuyPanel/Window/CloseButton"},
        {"MarketItemPanel/SellPanel", "MarketItemPanel/SellPanel/Window/CloseButton"},
        {"MarketItemPanel/AdPanel", "MarketItemPanel/AdPanel/Window/CloseButton"},
        {"InspectWeapon", "InspectWeapon/BackButton"},
        {"CustomWeaponPanel", "CustomWeaponPanel/TopBar/BackButton"},
        {"DailyRewardPanel", ""},
        {"BuyPanel", "BuyPanel/Window/CloseButton"},
        {"AddMoneyPanel", "AddMoneyPanel/Window/CloseButton"},
        {"RatePanel", "RatePanel/Window/CloseButton"},
        {"RewardPanel", "RewardPanel/Window/TakeButton"},
        // The ranks open over the pass or the profile and close back to it; a prize is taken as its button
        // does.
        {"RankPanel", "RankPanel/TopBar/BackButton"},
        {"RankPanel/PrizePanel", "RankPanel/PrizePanel/Window/TakeButton"},
        {"NicknameModule", "NicknameModule/Window/CancelButton"},
        {"LeaderboardPanel", "LeaderboardPanel/Window/CloseButton"},
        {"ProfilePanel/StatsPanel", "ProfilePanel/StatsPanel/TopBar/BackButton"},
        {"ProfilePanel/HistoryPanel", "ProfilePanel/HistoryPanel/TopBar/BackButton"},
        {"GiftPanel", "GiftPanel/Window/LaterButton"},
        {"AgreePanel", ""},
        {"PrivacyPolicyPanel", "PrivacyPolicyPanel/Window/CloseButton"},
        {"AdPanel", "AdPanel/CloseButton"},
        {"SaveNotice/NotKept", "SaveNotice/NotKept/CloseButton"},
        {"SaveNotice/Recovered", "SaveNotice/Recovered/CloseButton"},
    };
    return paths;
}

void WireBackTargets(engine::GameObject* canvas) {
    // A nested overlay needs a row of its own, as SavesPanel and the ConfirmPanel inside it have,
    // so that each carries a separate target.
    for (const auto& [overlayPath, closePath] : BackTargetPaths()) {
        engine::GameObject* overlay = canvas->Find(overlayPath);
        if (!overlay) {
            engine::Debug::LogError("Back key: no overlay at " + std::string(overlayPath) + "; skipped");
            continue;
        }
        auto* target = overlay->AddComponent<BackTarget>();
        // An empty path, as for AgreePanel, still leaves the overlay marked but gives it no
        // button, and that is no error.
        if (closePath.empty()) continue;
        engine::GameObject* button = canvas->Find(closePath);
        // An object that lacks a Button component counts the same as a missing object: close
        // becomes null and the error below is logged.
        target->close = button ? button->GetComponent<engine::Button>() : nullptr;
        if (!target->close)
            engine::Debug::LogError("Back key: no close button at " + std::string(closePath) +
                                    "; the overlay holds the key");
    }
}
