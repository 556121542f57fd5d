#pragma once
// The real game scene with helpers for the market, its filter panel and the market item screen.
#include "support/InventoryFixture.h"

#include "engine/ui/InputField.h"
#include "game/common/InventoryGrid.h"
#include "game/market/FilterStorage.h"
#include "game/market/MarketPlaceController.h"
#include "game/market/MarketScrollItem.h"
#include "game/market/MarketStorage.h"

#include <functional>

class MarketFixture : public InventoryFixture {
  protected:
    static constexpr const char* kMarket = "Canvas/MarketPanel";
    static constexpr const char* kRows = "Canvas/MarketPanel/ScrollRect/Viewport/Content";
    static constexpr const char* kChips = "Canvas/MarketPanel/FilterContent";
    static constexpr const char* kFilter = "Canvas/FilterPanel";
    static constexpr const char* kItem = "Canvas/MarketItemPanel";

    void SetUp() override {
        FilterStorage::SetFilters({});
        InventoryFixture::SetUp();
    }
    void TearDown() override {
        FilterStorage::SetFilters({});
        MarketStorage::currentClickedWeapon.reset();
        MarketStorage::currentClickedStorageId.reset();
        InventoryFixture::TearDown();
    }

    // Opens the market from the inventory's navigation bar.
    ::testing::AssertionResult OpenMarket() {
        // The market button belongs to the inventory's navigation bar, so that panel has to be
        // showing before the tap.
        if (CurrentPanelName() != "InventoryPanel") Hub()->OpenInventoryPanel();
        Step();
        return Tap("Canvas/InventoryPanel/NavBar/MarketButton");
    }
    MarketPlaceController* Market() const {
        engine::GameObject* panel = Find(kMarket);
        return panel ? panel->GetComponent<MarketPlaceController>() : nullptr;
    }

    // The weapon ids of the listed rows, top to bottom, in view or not.
    std::vector<int> Rows() const { return Market() ? Market()->ShownIds() : std::vector<int>{}; }
    // The catalogue's ids that satisfy the test, in catalogue order, among the listed ones (price 0 or more).
    static std::vector<int> Listed(const std::function<bool(const ::Weapon&)>& test) {
        std::vector<int> ids;
        for (const ::Weapon& w : DataBaseHandler::WeaponDatabase().weapons)
            if (w.price >= 0 && test(w)) ids.push_back(w.id);
        return ids;
    }
    static const ::Weapon& Record(int id) {
        for (const ::Weapon& w : DataBaseHandler::WeaponDatabase().weapons)
            if (w.id == id) return w;
        throw std::runtime_error("no record " + std::to_string(id));
    }
    std::vector<std::string> ChipLabels(const std::string& parent) const {
        std::vector<std::string> labels;
        engine::GameObject* content = Find(parent);
        for (int i = 0; content && i < content->childCount(); ++i) {
            engine::GameObject* chip = content->GetChild(i);
            if (chip->activeSelf() && !chip->isDestroying())
                labels.push_back(Label(parent + "/*[" + std::to_string(i) + "]/Text"));
        }
        return labels;
    }
    // The path of the filter panel's entry in a group ("RarityContent") whose label reads the text.
    std::string Entry(const std::string& group, const std::string& text) const {
        std::string parent = std::string(kFilter) + "/Form/" + group;
        engine::GameObject* content = Find(parent);
        for (int i = 0; content && i < content->childCount(); ++i)
            if (!content->GetChild(i)->isDestroying() &&
                Label(parent + "/*[" + std::to_string(i) + "]/Text") == text)
                return parent + "/*[" + std::to_string(i) + "]";
        return parent + "/<no entry " + text + ">";
    }
    // Opens the filter panel from the market, chooses the entries and applies them.
    ::testing::AssertionResult ApplyFilters(const std::vector<std::pair<std::string, std::string>>& entries) {
        if (auto r = Tap(std::string(kMarket) + "/Toolbar/FilterButton"); !r) return r;
        for (const auto& [group, text] : entries)
            if (auto r = Tap(Entry(group, text)); !r) return r;
        return Tap(std::string(kFilter) + "/ApplyButton");
    }
    ::testing::AssertionResult TypeName(const std::string& text) {
        engine::GameObject* go = Find(std::string(kFilter) + "/Form/NameRow/InputField");
        auto* field = go ? go->GetComponent<engine::InputField>() : nullptr;
        if (!field) return ::testing::AssertionFailure() << "no name field";
        field->SetText(text);
        return Tap(std::string(kFilter) + "/Form/NameRow/AddNameButton");
    }
    // Scrolls the market row of this record into view, as a finger would, and gives its path; empty when the
    // record is not listed. Only rows in view have objects.
    std::string ShowRow(int weaponId) {
        std::vector<int> rows = Rows();
        auto at = std::find(rows.begin(), rows.end(), weaponId);
        if (at == rows.end()) return {};
        world().RunLayout();
        auto* scroll = Find(std::string(kMarket) + "/ScrollRect")->GetComponent<engine::ScrollRect>();
        auto* grid = Find(kRows)->GetComponent<InventoryGrid>();
        if (scroll && grid) {
            float contentHeight = scroll->content->rect().height;
            float y = grid->padding.top +
                      static_cast<float>(at - rows.begin()) * (grid->cellSize.y + grid->spacing.y);
            float view = scroll->viewport->rect().height;
            if (contentHeight > view)
                scroll->SetVerticalNormalizedPosition(1 - std::clamp(y / (contentHeight - view), 0.0f, 1.0f));
            world().RunLayout();
        }
        MarketScrollItem* row = Market()->Row(weaponId);
        if (!row) return {};
        return std::string(kRows) + "/*[" + std::to_string(row->gameObject()->GetSiblingIndex()) + "]";
    }
    // Taps the market row of this record.
    ::testing::AssertionResult TapRow(int weaponId) {
        const std::string path = ShowRow(weaponId);
        if (path.empty()) return ::testing::AssertionFailure() << "no row of record " << weaponId;
        return Tap(path);
    }
    int Counter(const std::string& key) const { return engine::PlayerPrefs::GetInt(key, 0); }
};
