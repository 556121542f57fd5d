#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "game/common/Navigation.h"
#include "game/common/TypeBack.h"
#include "game/data/SimulatorType.h"

#include <string>
#include <vector>

struct Weapon;
struct Gift;
enum class ItemType;
class CaseOpenController;
class WinPanelController;
class ShopController;
class NicknameModule;
class InventoryHandler;
class MarketItemController;
class CraftingSystem;
namespace WeaponCustomization {
class InspectWeapon;
class WeaponCustomizationSystem;
} // namespace WeaponCustomization

// The navigation hub: exactly one current panel; overlays (inspect, customisation, buy, agreement, welcome
// gift) appear over it. A missing controller reference only skips that controller's call.
class PanelController : public engine::Behaviour, public Navigation {
  public:
    static constexpr const char* AGREE = "Agreement";
    static inline PanelController* instance = nullptr;
    static inline engine::Event<>& onAgreeAccepted = Navigation::onAgreeAccepted;

    // Scene references, in declaration order; panels are the panel roots under Canvas.
    engine::GameObject* _giftPanel = nullptr;
    engine::GameObject* _openCasePanel = nullptr;
    CaseOpenController* _caseController = nullptr;
    engine::GameObject* _winPanel = nullptr;
    WinPanelController* _winController = nullptr;
    engine::GameObject* _inventoryPanel = nullptr;
    engine::GameObject* _settingsPanel = nullptr;
    engine::GameObject* _presentAdsPanel = nullptr;
    engine::GameObject* _shopPanel = nullptr;
    engine::GameObject* _promocodePanel = nullptr;
    engine::GameObject* _agreePanel = nullptr;
    engine::GameObject* _buyPanel = nullptr;
    ShopController* _shopController = nullptr;
    engine::GameObject* _profilePanel = nullptr;
    engine::GameObject* _avatarPanel = nullptr;
    NicknameModule* _nicknameModule = nullptr;
    engine::GameObject* _marketPanel = nullptr;
    MarketItemController* _marketController = nullptr;
    engine::GameObject* _marketItemPanel = nullptr;
    engine::GameObject* _filterPanel = nullptr;
    engine::GameObject* _craftingPanel = nullptr;
    CraftingSystem* _craftingSystem = nullptr;
    engine::GameObject* _battlePassPanel = nullptr;
    engine::GameObject* _battlePassTasksPanel = nullptr;
    engine::GameObject* _customWeaponPanel = nullptr; // the customisation overlay's root
    WeaponCustomization::WeaponCustomizationSystem* WeaponCustomizationSystem = nullptr;
    WeaponCustomization::InspectWeapon* InspectWeapon = nullptr;
    engine::GameObject* _inspectWeaponPanel = nullptr; // the inspect overlay's root, Canvas/InspectWeapon
    engine::GameObject* _musicPanel = nullptr;         // the music player's demonstration, from the settings
    engine::GameObject* _rankPanel = nullptr;          // the rank overlay, Canvas/RankPanel
    engine::GameObject* _privacyPolicyPanel = nullptr; // the shipped policy, for builds that name no page

    engine::GameObject* currentPanel() const { return _currentPanel; }

    void OpenCasePanel(SimulatorType type, const std::string& id,
                       const std::vector<int>& storageIds) override;
    void OpenInspectPanel(const Weapon& weapon);
    void OpenWinGiftPanel(const Gift& gift) override;
    void OpenInventoryPanel() override;
    void OpenSettingsPanel() override;
    void OpenMusicPanel();
    void OpenPresentADSPanel() override;
    void OpenShop();
    void OpenPromocode();
    void OpenProfilePanel() override;
    void OpenAvatarPanel();
    void OpenBattlePassPanel();
    void OpenBattlePasswTasksPanel();
    // The rank screen opens over the current panel (battle pass or profile) and closes back to it.
    void OpenRankPanel() override;
    void CloseRankPanel();
    void OpenCraftingPanel(int storageId) override;
    void OpenMarket() override;
    void OpenFilter();
    void OpenMarketItemFromMarket() override;
    void OpenMarketItemFromInventory() override;
    void OpenBuyPanel(const std::string& id, ItemType itemType) override;
    void OpenInspectWeapon(const Weapon& weapon, int storageId, TypeBack typeBack) override;
    // As above for an owned inventory weapon: its saved stickers and charm show even when its storage id is
    // 0, which the three-argument form reads as "not an inventory entry" (panels switch alike in both).
    void OpenInspectWeapon(const Weapon& weapon, int storageId, TypeBack typeBack,
                           bool inventoryEntry) override;
    void CloseInspectWeapon();
    void OpenCustomWeapon(int storageId, const Weapon& weapon) override;
    void CloseCustomWeapon() override;
    void OpenNickNameModule(bool isCancelOff) override;
    void ReOpenPanel() override;
    void SortInventoryPanel() override;
    void OpenSellConfirmation(const Weapon& weapon, int storageId, const engine::Sprite& gradSprite) override;
    void Agree();
    void OpenPrivacyPolicy();
    // The back key: closes the topmost shown overlay as its close button does (or does nothing when that
    // overlay cannot be closed), and only with none shown returns to the screen the current one was opened
    // from. With no such screen (or from the result screen) it does what the screen's own back arrow does,
    // the inventory for a screen without one. The opening screen stays, so a spin is never cut short.
    void Back();
    // The screens the current one was reached through, oldest first; empty on the inventory.
    const std::vector<engine::GameObject*>& openedFrom() const { return _openedFrom; }

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void OnAgreeAccepted();
    void ShowResumedDrop();
    void Switch(engine::GameObject* panel);
    // Makes `panel` the current panel and keeps the stack of screens it was reached through.
    void MakeCurrent(engine::GameObject* panel);
    // Opens a screen of the stack again as its own button does.
    void ReturnTo(engine::GameObject* panel);
    // A screen that replaces the current panel, as a tap on its button opens it; the mission check is the
    // daily star missions' re-count that most screens run on opening.
    void OpenScreen(engine::GameObject* panel, const char* analyticsName, bool checksMissions = true);
    void ChangePanelEvent(const std::string& screen);

    engine::GameObject* _currentPanel = nullptr;
    std::vector<engine::GameObject*> _openedFrom;
};
