#pragma once
// The real game scene on the inventory, with helpers to give the player a save and to tap tiles as a finger
// would.
#include "support/GameSceneFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/common/NumberFormat.h"
#include "game/data/DataBaseHandler.h"
#include "game/inventory/InventoryHandler.h"
#include "game/inventory/Item.h"
#include "game/storage/Storage.h"

#include <algorithm>
#include <string>
#include <vector>

class InventoryFixture : public GameSceneFixture {
  protected:
    static constexpr const char* kPanel = "Canvas/InventoryPanel";
    static constexpr const char* kContent = "Canvas/InventoryPanel/ScrollRect/Viewport/Content";

    // Numbers are written with a decimal point here, whatever the machine's locale.
    InventoryFixture() { NumberFormat::UseLocale("en_US"); }
    void TearDown() override {
        GameSceneFixture::TearDown();
        DataBaseHandler::Init(); // the real catalogue again, whatever a test changed
        NumberFormat::UseLocale("");
    }

    static StorageItem Weapon(int id) { return {ItemType::Weapon, std::to_string(id), 0}; }
    static StorageItem Fragment(int id) { return {ItemType::Fragment, std::to_string(id), 0}; }
    static StorageItem CaseEntry(const std::string& id) { return {ItemType::Case, id, 0}; }
    static StorageItem BoxEntry(const std::string& id) { return {ItemType::Box, id, 0}; }
    static StorageItem GiftEntry() { return {ItemType::Gift, "", 0}; }

    // Replaces the save with these entries (storage ids 0, 1, 2... in order), the balance and the
    // customisations, exactly as a stored save would hold them, then rebuilds the inventory.
    void UseSave(std::vector<StorageItem> entries, float coins = 2000, std::vector<CustomData> customs = {}) {
        StorageMain main;
        main.coins = coins;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            entries[i].storageId = static_cast<int>(i);
            main.storageItems.push_back(entries[i]);
        }
        CustomStorage custom;
        custom.CustomDataItem = std::move(customs);
        engine::PlayerPrefs::SetString(Storage::kStorageKey, Storage::StorageJson(main));
        engine::PlayerPrefs::SetString(Storage::kAdditionalStorageKey, Storage::CustomStorageJson(custom));
        engine::PlayerPrefs::Save();
        Storage::Init();
        Hub()->OpenInventoryPanel();
        Step();
    }

    static CustomData Custom(int storageId, std::vector<int> applied) {
        CustomData d;
        d.StorageId = storageId;
        for (int id : applied)
            d.CustomElementData.push_back({id, {0.1f, 0.2f, 0.3f}});
        return d;
    }

    // Gives catalogue records the prices a test needs; the rest of the real catalogue stays.
    void SetPrices(std::initializer_list<std::pair<int, float>> prices) {
        Catalogue catalogue = DataBaseHandler::All();
        for (auto [id, price] : prices)
            for (::Weapon& w : catalogue.weapons.weapons)
                if (w.id == id) w.price = price;
        DataBaseHandler::Use(std::move(catalogue));
    }

    InventoryHandler* Handler() const {
        engine::GameObject* panel = Find(kPanel);
        return panel ? panel->GetComponent<InventoryHandler>() : nullptr;
    }
    engine::ScrollRect* Scroll() const { return Handler() ? Handler()->scrollRect.Get() : nullptr; }

    // The tiles in the order the grid shows them.
    std::vector<Item*> Tiles() const {
        std::vector<Item*> tiles;
        if (engine::GameObject* content = Find(kContent))
            for (int i = 0; i < content->childCount(); ++i)
                if (auto* item = content->GetChild(i)->GetComponent<Item>();
                    item && !content->GetChild(i)->isDestroying())
                    tiles.push_back(item);
        return tiles;
    }
    // The storage ids of the tiles in grid order.
    std::vector<int> Order() const {
        std::vector<int> ids;
        for (Item* t : Tiles())
            ids.push_back(t->StorageId());
        return ids;
    }
    Item* TileFor(int storageId) const {
        for (Item* t : Tiles())
            if (t->StorageId() == storageId) return t;
        return nullptr;
    }
    std::vector<int> StorageIds() const {
        std::vector<int> ids;
        for (const StorageItem& e : Storage::GetStorage().storageItems)
            ids.push_back(e.storageId);
        return ids;
    }
    std::vector<std::string> ItemIds() const {
        std::vector<std::string> ids;
        for (const StorageItem& e : Storage::GetStorage().storageItems)
            ids.push_back(e.itemId);
        return ids;
    }

    // A finger on the tile's top-left corner, where its menu never reaches.
    ::testing::AssertionResult TapTile(Item* tile) {
        if (!tile) return ::testing::AssertionFailure() << "no such tile";
        world().RunLayout();
        engine::GameObject* go = tile->gameObject();
        if (!go->activeInHierarchy()) return ::testing::AssertionFailure() << "the tile is not in view";
        engine::Rect r = go->rectTransform()->WorldRect();
        glm::vec2 at{r.x + 24, r.yMax() - 24};
        engine::EventSystem* events = engine::EventSystem::Ensure(world());
        auto hits = events->RaycastAll(at);
        if (hits.empty() || hits.front().gameObject != go)
            return ::testing::AssertionFailure()
                   << "the tile is covered at its corner by "
                   << (hits.empty() ? "nothing" : hits.front().gameObject->name());
        events->HandlePointerDown(at);
        events->HandlePointerUp(at);
        Step();
        return ::testing::AssertionSuccess();
    }

    // The names of the tile's menu buttons that are shown, in the menu's order.
    std::vector<std::string> MenuButtons(Item* tile) const {
        std::vector<std::string> shown;
        engine::GameObject* menu = tile ? tile->gameObject()->Find("MenuPanel") : nullptr;
        if (!menu || !menu->activeInHierarchy()) return shown;
        for (int i = 0; i < menu->childCount(); ++i)
            if (menu->GetChild(i)->activeSelf()) shown.push_back(menu->GetChild(i)->name());
        return shown;
    }
    // The tile's path by its place in the grid ("…/Content/*[3]"): every tile has the template's name.
    static std::string TilePath(Item* tile) {
        return std::string(kContent) + "/*[" + std::to_string(tile->gameObject()->GetSiblingIndex()) + "]";
    }
    // Taps a button of the tile's open menu.
    ::testing::AssertionResult TapMenu(Item* tile, const std::string& button) {
        if (!tile) return ::testing::AssertionFailure() << "no such tile";
        return Tap(TilePath(tile) + "/MenuPanel/" + button);
    }
    std::string MenuLabel(Item* tile, const std::string& button) const {
        return Label(TilePath(tile) + "/MenuPanel/" + button);
    }
    bool MarkerShown(Item* tile) const { return tile->NewItem() && tile->NewItem()->activeSelf(); }
};
