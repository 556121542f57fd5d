#pragma once
#include "engine/core/Event.h"

#include <string>
#include <vector>

namespace engine {
struct Sprite;
}
struct Weapon;
struct Gift;
enum class ItemType;
enum class SimulatorType;
enum class TypeBack;

// The screen changes a controller may ask for, so that a controller knows this interface and not the hub
// that implements it. Current() is null until the hub has started (and in scenes without one): callers skip
// the change then.
class Navigation {
  public:
    static Navigation* Current() { return current_; }
    // Raised when the player accepts the agreement, and at every start once it has been accepted.
    static inline engine::Event<> onAgreeAccepted;

    virtual void OpenCasePanel(SimulatorType type, const std::string& id,
                               const std::vector<int>& storageIds) = 0;
    virtual void OpenWinGiftPanel(const Gift& gift) = 0;
    virtual void OpenInventoryPanel() = 0;
    virtual void OpenSettingsPanel() = 0;
    virtual void OpenPresentADSPanel() = 0;
    virtual void OpenProfilePanel() = 0;
    virtual void OpenRankPanel() = 0;
    virtual void OpenCraftingPanel(int storageId) = 0;
    virtual void OpenMarket() = 0;
    virtual void OpenMarketItemFromMarket() = 0;
    virtual void OpenMarketItemFromInventory() = 0;
    virtual void OpenBuyPanel(const std::string& id, ItemType itemType) = 0;
    virtual void OpenInspectWeapon(const Weapon& weapon, int storageId, TypeBack typeBack) = 0;
    virtual void OpenInspectWeapon(const Weapon& weapon, int storageId, TypeBack typeBack,
                                   bool inventoryEntry) = 0;
    virtual void OpenCustomWeapon(int storageId, const Weapon& weapon) = 0;
    virtual void CloseCustomWeapon() = 0;
    virtual void OpenNickNameModule(bool isCancelOff) = 0;
    virtual void ReOpenPanel() = 0;
    virtual void SortInventoryPanel() = 0;
    // The inventory's sale confirmation for one entry, over the inventory once it is shown.
    virtual void OpenSellConfirmation(const Weapon& weapon, int storageId,
                                      const engine::Sprite& gradSprite) = 0;

  protected:
    Navigation() = default;
    ~Navigation() = default;
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    static void SetCurrent(Navigation* hub) { current_ = hub; }

  private:
    static inline Navigation* current_ = nullptr;
};
