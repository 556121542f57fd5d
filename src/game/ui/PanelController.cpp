/*
 * Runs the menu as a hub of panels, one of which is current. The screen calls hide the current
 * panel, show the next and pass it to MakeCurrent, which also keeps the trail of earlier panels,
 * _openedFrom, that Back walks. The rank, buy, inspect and customisation panels are shown on top
 * without becoming current themselves. Start chooses the first screen by the stored agreement, and
 * the accepted event, raised by Start or Agree, leads to the gift panel the first time.
 */
#include "game/ui/PanelController.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/common/SoundContoller.h"
#include "game/customization/InspectWeapon.h"
#include "game/customization/WeaponCustomizationSystem.h"
#include "game/data/CatalogueLookup.h"
#include "game/data/DataBaseHandler.h"
#include "game/inventory/CraftingSystem.h"
#include "game/inventory/InventoryHandler.h"
#include "game/market/MarketItemController.h"
#include "game/opening/CaseOpenController.h"
#include "game/opening/PendingOpening.h"
#include "game/opening/WinPanelController.h"
#include "game/progression/BattlePassCore.h"
#include "game/ui/BackTarget.h"
#include "game/ui/NicknameModule.h"
#include "game/ui/ShopController.h"
#include "platform/analytics/Analytics.h"
#include "platform/links/LinkOpener.h"
#include "platform/settings/BuildSettings.h"

using engine::PlayerPrefs;

namespace {
// Same text as NicknameModule::kNicknameKey, so OnAgreeAccepted tests the entry that belongs to
// the nickname.
constexpr const char* kNicknameKey = "Nickname";

// The mission check shared by the opening calls; the market, filter and market item screens go
// without it.
void UA() {
    BattlePassCore::CheckStarsDailyMissions();
}

void Click() {
    if (SoundContoller::instance) SoundContoller::instance->Click();
}

// A panel that is not set is skipped, so callers need no test of their own.
void Show(engine::GameObject* panel, bool shown) {
    if (panel) panel->SetActive(shown);
}
} // namespace

void PanelController::Start() {
    instance = this;
    SetCurrent(this);
    // The inventory counts as current before anything opens, so the shop opened below for a new
    // player has it in the trail and Back leads there.
    _currentPanel = _inventoryPanel;
    if (!PlayerPrefs::HasKey(AGREE)) {
        OpenShop();
        Show(_agreePanel, true);
        ChangePanelEvent("AgreementPanel");
        return;
    }
    // Raised on every start after the agreement; OnAgreeAccepted itself decides whether there is
    // still something to show.
    onAgreeAccepted.Raise();
    ShowResumedDrop();
}

// A drop that a stopped game's spin never showed is shown as a finished spin shows it.
void PanelController::ShowResumedDrop() {
    std::optional<PendingOpening::Drop> drop = PendingOpening::TakeResumed();
    if (!drop) return;
    const auto& gifts = DataBaseHandler::GiftDatabase().gifts;
    // A gift index inside the database wins. Any other index, such as -1 or one equal to the size,
    // falls through to the item id, and an id that matches no weapon shows nothing.
    if (drop->giftIndex >= 0 && drop->giftIndex < static_cast<int>(gifts.size())) {
        OpenWinGiftPanel(gifts[static_cast<std::size_t>(drop->giftIndex)]);
    } else if (const Weapon* weapon = FindWeapon(drop->itemId)) {
        // Storage id 0 also brings the inventory up behind the inspect view.
        OpenInspectWeapon(*weapon, 0, TypeBack::Inventory);
    }
}

void PanelController::OnEnable() {
    // Dropping an earlier subscription first keeps one reaction per acceptance.
    onAgreeAccepted.Unsubscribe(this);
    onAgreeAccepted.Subscribe(this, [this] { OnAgreeAccepted(); });
}

void PanelController::OnDisable() {
    onAgreeAccepted.Unsubscribe(this);
}

void PanelController::OnDestroy() {
    onAgreeAccepted.Unsubscribe(this);
    // Cleared only while they still point here, so a hub that has already taken over stays
    // registered.
    if (instance == this) instance = nullptr;
    if (Current() == this) SetCurrent(nullptr);
}

void PanelController::OnAgreeAccepted() {
    // The presence of the key counts, not its value. An empty name is stored at once, so the gift
    // panel is not shown again on the next start even if no name was ever entered.
    if (PlayerPrefs::HasKey(kNicknameKey)) return;
    Show(_giftPanel, true);
    PlayerPrefs::SetString(kNicknameKey, "");
    PlayerPrefs::Save();
}

// The target is tested before anything is hidden, so a missing panel cannot leave the screen
// empty. Hiding comes before showing: a panel that is already current is thereby restarted, while
// the reverse order would leave it hidden.
void PanelController::Switch(engine::GameObject* panel) {
    if (!panel) {
        engine::Debug::LogError("The hub has no panel to switch to; the current panel stays");
        return;
    }
    Show(_currentPanel, false);
    Show(panel, true);
    MakeCurrent(panel);
}

// Keeps the trail free of duplicates and of the current panel. Going from the inventory to the
// profile and on to the avatars gives {inventory, profile}; opening the profile again cuts the
// trail at its entry and leaves {inventory}; opening the inventory empties it.
void PanelController::MakeCurrent(engine::GameObject* panel) {
    engine::GameObject* from = _currentPanel;
    _currentPanel = panel;
    if (panel == from) return;
    // The inventory is where every way back ends; a screen reached again drops what was opened after it.
    if (panel == _inventoryPanel) {
        _openedFrom.clear();
    } else if (auto again = std::find(_openedFrom.begin(), _openedFrom.end(), panel);
               again != _openedFrom.end()) {
        _openedFrom.erase(again, _openedFrom.end());
    } else if (from && from != _openCasePanel && from != _winPanel) {
        // A spin and its result are never returned to: their drop has been shown.
        _openedFrom.push_back(from);
    }
}

void PanelController::ChangePanelEvent(const std::string& screen) {
    platform::Analytics::Current().LogScreenView(screen);
}

void PanelController::OpenScreen(engine::GameObject* panel, const char* analyticsName, bool checksMissions) {
    if (checksMissions) UA();
    Click();
    Switch(panel);
    ChangePanelEvent(analyticsName);
}

void PanelController::OpenCasePanel(SimulatorType type, const std::string& id,
                                    const std::vector<int>& storageIds) {
    UA();
    Click();
    Show(_currentPanel, false);
    // The case is handed over while the panel is hidden, so whatever the panel does on being
    // enabled already works on the new case.
    if (_caseController) _caseController->SetNextCase(type, id, storageIds);
    Show(_openCasePanel, true);
    MakeCurrent(_openCasePanel);
    ChangePanelEvent("OpenCasePanel");
}

void PanelController::OpenInspectPanel(const Weapon& weapon) {
    UA();
    Show(_currentPanel, false);
    Show(_winPanel, true);
    // The result is handed over after the panel is shown, the other way round from the case and
    // crafting screens.
    if (_winController) _winController->Win(weapon, TypeBack::MarketItem);
    MakeCurrent(_winPanel);
    ChangePanelEvent("WinPanel");
}

void PanelController::OpenWinGiftPanel(const Gift& gift) {
    UA();
    Show(_currentPanel, false);
    Show(_winPanel, true);
    if (_winController) _winController->Win(gift);
    MakeCurrent(_winPanel);
    ChangePanelEvent("GiftPanel");
}

void PanelController::OpenInventoryPanel() {
    OpenScreen(_inventoryPanel, "InventoryPanel");
}

void PanelController::OpenSettingsPanel() {
    OpenScreen(_settingsPanel, "Settings");
}

void PanelController::OpenMusicPanel() {
    OpenScreen(_musicPanel, "MusicPanel");
}

void PanelController::OpenPresentADSPanel() {
    OpenScreen(_presentAdsPanel, "PresentADS");
}

void PanelController::OpenShop() {
    OpenScreen(_shopPanel, "ShopPanel");
}

void PanelController::OpenPromocode() {
    OpenScreen(_promocodePanel, "PromoPanel");
}

void PanelController::OpenProfilePanel() {
    OpenScreen(_profilePanel, "ProfilePanel");
}

void PanelController::OpenAvatarPanel() {
    OpenScreen(_avatarPanel, "AvatarPanel");
}

void PanelController::OpenBattlePassPanel() {
    OpenScreen(_battlePassPanel, "BattlePassPanel");
}

void PanelController::OpenBattlePasswTasksPanel() {
    OpenScreen(_battlePassTasksPanel, "BattlePassPanel");
}

// Lies over the current panel, which stays shown and current; CloseRankPanel relies on this to
// know which panel to rebuild.
void PanelController::OpenRankPanel() {
    UA();
    Click();
    Show(_rankPanel, true);
    ChangePanelEvent("RankPanel");
}

void PanelController::CloseRankPanel() {
    Click();
    Show(_rankPanel, false);
    // The prize panel may have changed the inventory and the rank missions' progress. The opening screen is
    // left as it is: rebuilding it mid-spin (the rank-up banner opens this over a spin) would clear the strip
    // the spin stops on and the recap it ends with.
    if (_currentPanel != _openCasePanel) ReOpenPanel();
}

void PanelController::OpenCraftingPanel(int storageId) {
    UA();
    Click();
    Show(_currentPanel, false);
    // As with a case, the content is prepared before the panel is shown.
    if (_craftingSystem) _craftingSystem->GenerateObjectsForCrafting(storageId);
    Show(_craftingPanel, true);
    MakeCurrent(_craftingPanel);
    ChangePanelEvent("CraftingPanel");
}

void PanelController::OpenMarket() {
    OpenScreen(_marketPanel, "MarketPanel", false);
}

void PanelController::OpenFilter() {
    OpenScreen(_filterPanel, "FilterPanel", false);
}

void PanelController::OpenMarketItemFromMarket() {
    // The item screen can be reached from the market and from the inventory; the origin is
    // recorded before the screen is shown.
    if (_marketController) _marketController->returnTypeMarketItem = ReturnTypeMarketItem::Market;
    OpenScreen(_marketItemPanel, "MarketItemPanel", false);
}

void PanelController::OpenMarketItemFromInventory() {
    if (_marketController) _marketController->returnTypeMarketItem = ReturnTypeMarketItem::Inventory;
    OpenScreen(_marketItemPanel, "MarketItemPanel", false);
}

// Shown over the current screen, which stays current, so the trail does not change.
void PanelController::OpenBuyPanel(const std::string& id, ItemType itemType) {
    UA();
    Click();
    Show(_buyPanel, true);
    if (_shopController) _shopController->Init(id, itemType);
    ChangePanelEvent("BuyPanel");
}

// Derives the flag from the id: 0 stands for no inventory entry and gives false, while 17 gives
// true. The longer form lets a caller set the flag independently of the id.
void PanelController::OpenInspectWeapon(const Weapon& weapon, int storageId, TypeBack typeBack) {
    OpenInspectWeapon(weapon, storageId, typeBack, storageId != 0);
}

void PanelController::OpenInspectWeapon(const Weapon& weapon, int storageId, TypeBack typeBack,
                                        bool inventoryEntry) {
    Show(_inspectWeaponPanel, true);
    if (InspectWeapon) InspectWeapon->OpenPanel(weapon, storageId, -1, inventoryEntry);
    // With a storage id the view just lies over the current screen. With 0 the screen beneath is
    // replaced by the market item or the inventory, and since CloseInspectWeapon only hides the
    // view, that is the screen the player lands on.
    if (storageId != 0) return;
    Show(_currentPanel, false);
    engine::GameObject* back = typeBack == TypeBack::MarketItem ? _marketItemPanel : _inventoryPanel;
    Show(back, true);
    MakeCurrent(back);
    ChangePanelEvent("WinPanel");
}

void PanelController::CloseInspectWeapon() {
    Show(_inspectWeaponPanel, false);
}

void PanelController::OpenCustomWeapon(int storageId, const Weapon& weapon) {
    Show(_customWeaponPanel, true);
    if (WeaponCustomizationSystem)
        WeaponCustomizationSystem->Init(storageId, weapon);
    else
        engine::Debug::LogError("The hub has no customisation screen; nothing can be applied");
}

void PanelController::CloseCustomWeapon() {
    Show(_customWeaponPanel, false);
}

// True picks the form without a usable cancel.
void PanelController::OpenNickNameModule(bool isCancelOff) {
    if (_nicknameModule) {
        if (isCancelOff)
            _nicknameModule->OpenModuleWithoutCancel();
        else
            _nicknameModule->OpenModule();
    }
    ChangePanelEvent("NicknamePanel");
}

// Off and on again runs the panel's OnEnable, which is how labels that read their data only there,
// such as the coin balance, catch up.
void PanelController::ReOpenPanel() {
    if (!_currentPanel) return;
    _currentPanel->SetActive(false);
    _currentPanel->SetActive(true);
}

void PanelController::SortInventoryPanel() {
    if (auto* inventory = _inventoryPanel ? _inventoryPanel->GetComponent<InventoryHandler>() : nullptr)
        inventory->SortByKeyPresence();
}

void PanelController::OpenSellConfirmation(const Weapon& weapon, int storageId,
                                           const engine::Sprite& gradSprite) {
    auto* inventory = _inventoryPanel ? _inventoryPanel->GetComponent<InventoryHandler>() : nullptr;
    // The sale is run by the inventory's own component, so it is refused with a warning unless
    // that component is active.
    if (!inventory || !inventory->isActiveAndEnabled()) {
        engine::Debug::LogWarning("DropResult: the inventory is not shown; the sale is not offered");
        return;
    }
    inventory->SellEntry(weapon, storageId, gradSprite, 0.0f);
}

void PanelController::Agree() {
    Click();
    // Stored and saved before the event is raised, so a game stopped while the listeners run does
    // not ask again. The agreement panel is hidden only after the listeners have had the chance to
    // show the gift panel.
    PlayerPrefs::SetInt(AGREE, 1);
    PlayerPrefs::Save();
    onAgreeAccepted.Raise();
    Show(_agreePanel, false);
    platform::Analytics::Current().LogEvent("agree");
}

void PanelController::OpenPrivacyPolicy() {
    Click();
    const std::string& link = platform::BuildSettings::Current().privacyPolicyUrl;
    // A build that names a policy page opens it; otherwise the policy shipped with the game is shown here.
    if (link.empty() && _privacyPolicyPanel) {
        _privacyPolicyPanel->SetActive(true);
        return;
    }
    platform::LinkOpener::Open(link);
}

// Tries the targets in a fixed order: a shown overlay takes the key even when it cannot be closed,
// then come the trail, the screen's own back arrow and, last, the inventory.
void PanelController::Back() {
    if (engine::World* world = gameObject()->world()) {
        if (BackTarget* overlay = BackTarget::Topmost(*world)) {
            if (!overlay->Close())
                engine::Debug::Log("Back: " + overlay->gameObject()->name() +
                                   " cannot be closed now; it stays");
            return;
        }
    }
    // The inventory is the root and has nothing behind it; the opening screen ignores the key, so
    // a spin is not left halfway.
    if (!_currentPanel || _currentPanel == _inventoryPanel || _currentPanel == _openCasePanel) return;
    // The result screen's back is its own: it leads to where the drop can be seen.
    if (!_openedFrom.empty() && _currentPanel != _winPanel) {
        // The pointer is passed by value because MakeCurrent then cuts this very entry from the
        // trail. With {inventory, profile} behind the avatars, one Back shows the profile and
        // leaves {inventory}, and the next shows the inventory.
        ReturnTo(_openedFrom.back());
        return;
    }
    // A screen's own back arrow knows the screen it was opened from (the market item its list or the
    // inventory, the avatars the profile, the missions the pass, the filters the market, the music player the
    // settings); a screen without one goes back to the inventory.
    if (engine::GameObject* arrow = _currentPanel->Find("TopBar/BackButton"))
        if (auto* button = arrow->GetComponent<engine::Button>();
            button && arrow->activeInHierarchy() && button->IsInteractable()) {
            // Pressed as a tap would press it, so the arrow's own listeners do the switching. A
            // missing, hidden or disabled arrow falls through to the inventory.
            button->onClick.Invoke();
            return;
        }
    OpenInventoryPanel();
}

void PanelController::ReturnTo(engine::GameObject* panel) {
    // Screens that set something up on opening open through their own call; the rest are shown again as
    // they were left.
    struct Reopen {
        // Pointers to members, not to objects, let the table be constexpr although the panels are
        // only set at run time; this->* resolves them on each call.
        engine::GameObject* PanelController::*panel;
        void (PanelController::*open)();
    };
    // The crafting and market item screens are not in the table: the first needs a storage id, and
    // the calls of the second would overwrite the recorded origin. They reach the plain OpenScreen
    // at the end and keep what they had.
    static constexpr Reopen kReopen[] = {
        {&PanelController::_inventoryPanel, &PanelController::OpenInventoryPanel},
        {&PanelController::_settingsPanel, &PanelController::OpenSettingsPanel},
        {&PanelController::_musicPanel, &PanelController::OpenMusicPanel},
        {&PanelController::_presentAdsPanel, &PanelController::OpenPresentADSPanel},
        {&PanelController::_shopPanel, &PanelController::OpenShop},
        {&PanelController::_promocodePanel, &PanelController::OpenPromocode},
        {&PanelController::_profilePanel, &PanelController::OpenProfilePanel},
        {&PanelController::_avatarPanel, &PanelController::OpenAvatarPanel},
        {&PanelController::_battlePassPanel, &PanelController::OpenBattlePassPanel},
        {&PanelController::_battlePassTasksPanel, &PanelController::OpenBattlePasswTasksPanel},
        {&PanelController::_marketPanel, &PanelController::OpenMarket},
        {&PanelController::_filterPanel, &PanelController::OpenFilter},
    };
    for (const Reopen& screen : kReopen)
        if (this->*screen.panel == panel) {
            (this->*screen.open)();
            return;
        }
    // The object's own name serves as the analytics name here, and the mission check is skipped.
    OpenScreen(panel, panel->name().c_str(), false);
}
