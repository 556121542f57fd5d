#pragma once
#include "engine/core/Assets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/market/Filter.h"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
class InputField;
} // namespace engine
class FilterItem;

// The filter panel: entries for every tier, collection (the reward collections aside) and category, a name
// field, and a chip for each chosen filter. Choices are a working list that reaches the market only through
// Apply; leaving the panel otherwise drops them.
class FilterController : public engine::Behaviour {
  public:
    static constexpr const char* kItemTemplate = "GameItems/filterItem";
    static constexpr const char* kSelectedTemplate = "GameItems/selectedItem";

    engine::Ref<engine::GameObject> _rarityContent;
    engine::Ref<engine::GameObject> _collectionContent;
    engine::Ref<engine::GameObject> _categoryContent;
    engine::Ref<engine::GameObject> _selectedContent;
    engine::Prefab _filterItem{{kItemTemplate}};
    engine::Prefab _selectedItem{{kSelectedTemplate}};
    engine::Ref<engine::InputField> _inputField;
    // Raised with a filter as it leaves the working list; its chip removes itself.
    engine::Event<FilterRef> onFilterRemoved;

    // A tap on an entry: adds its filter, or takes it away when it is already chosen.
    void AddFilter(const FilterRef& filter);
    // What a tap on one of this panel's entries does: AddFilter, while the panel exists.
    std::function<void(const FilterRef&)> Picked();
    void RemoveFilter(const FilterRef& filter);
    // Adds a new name filter with the field's text, and empties the field.
    void AddNameFilter();
    void Reset();
    void Apply();

    const FilterList& filters() const { return _filters; }
    const std::vector<engine::Ref<FilterItem>>& filterItems() const { return _filterItems; }

    // Collections with these ids hold rewards and are never offered.
    static bool Hidden(const std::string& collectionId) {
        return collectionId == "REW" || collectionId == "KITSU";
    }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void Init();
    // The filter an entry shows: the chosen one of that name and type when there is one, else a new one.
    FilterRef EntryFilter(const std::string& name, FilterType type) const;
    FilterItem* MakeEntry(engine::GameObject* parent);
    void MakeChip(const FilterRef& filter);
    void RefreshEntries();

    FilterList _filters;
    std::vector<engine::Ref<FilterItem>> _filterItems;
};
