/*
 * Puts together the weekly reward window and gives its manager the data and widgets it works with.
 * The reward list is stored in the manager first, then one slot is built per entry and written
 * back into that same entry, so data and view stay paired by position. The title and slots are
 * stacked from the window's top, while the collect button is placed from the bottom, independent
 * of the heights above. No click handler is attached here.
 */
#include "scene/DailyRewardPanel.h"

#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/common/Locale.h"
#include "game/data/DataBaseHandler.h"
#include "game/progression/DailyRewardCalendar.h"
#include "game/progression/DailyRewardedManager.h"
#include "game/progression/RewardedItem.h"
#include "scene/DailyRewardSlot.h"
#include "scene/Layout.h"
#include "scene/Theme.h"

using DailyRewarded::RewardData;
using engine::GameObject;
namespace ui = engine::ui;

namespace {

constexpr glm::vec2 kSlotSize{200, 290};
constexpr float kSlotSpacing = 24;

// The week as authored: cheap rewards early, a random knife on the seventh day.
std::vector<RewardData> Week() {
    // The order of the entries is the order of the slots, so moving a line moves that reward to
    // another day.
    return {
        {1, nullptr, ItemType::Case, "1C"},
        {1, nullptr, ItemType::Box, "1B"},
        {1, nullptr, ItemType::Gift, ""},
        {2, nullptr, ItemType::Case, "2C"},
        {1, nullptr, ItemType::Weapon, "16"},
        {2, nullptr, ItemType::Gift, ""},
        {1, nullptr, ItemType::Weapon, DailyRewarded::DailyRewardCalendar::kRandomKnife},
    };
}

// The random-knife slot shows the first catalogue knife's picture.
engine::Sprite KnifePicture() {
    // Stops at the first knife even when it has neither a preview nor a full sprite. The preview
    // is preferred and the full sprite is the fallback.
    for (const Weapon& w : DataBaseHandler::WeaponDatabase().weapons)
        if (w.isKnife) return w.previewSprite ? w.previewSprite : w.sprite;
    // A catalogue without knives gives an empty sprite.
    return {};
}

GameObject* MakeRow(GameObject* parent, const char* name) {
    GameObject* row = ui::MakeObject(parent, name);
    auto* group = row->AddComponent<engine::HorizontalLayoutGroup>();
    group->spacing = kSlotSpacing;
    group->childAlignment = engine::TextAnchor::MiddleCenter;
    // Sized for four slots: 4 * 200 + 3 * 24 = 872. The second row holds three, 648 wide, and
    // centring leaves 112 free on both sides.
    row->rectTransform()->sizeDelta = {4 * kSlotSize.x + 3 * kSlotSpacing, kSlotSize.y};
    return row;
}

} // namespace

GameObject* BuildDailyRewardPanel(GameObject* canvas) {
    GameObject* overlay = theme::MakeOverlay(canvas, "DailyRewardPanel", 1000, 1120);
    GameObject* window = overlay->Find("Window");
    auto* manager = overlay->AddComponent<DailyRewarded::DailyRewardedManager>();
    manager->gift = theme::sprites::kIconGift;
    // Looked up once, at build time, so the weapon catalogue has to be available by now.
    manager->randomKnife = KnifePicture();
    manager->rewards = Week();

    engine::Text* title = theme::MakeLabel(window, "Title", "", theme::kTitleSize);
    title->bold = true;
    title->color = theme::kAccent;
    Localize(title, "daily.title");
    engine::Text* subtitle = theme::MakeLabel(window, "Subtitle", "", theme::kBodySize);
    subtitle->color = theme::kTextDim;
    Localize(subtitle, "daily.subtitle");

    GameObject* slots = ui::MakeObject(window, "Slots");
    auto* column = slots->AddComponent<engine::VerticalLayoutGroup>();
    // This gap of 36 is counted again in the height given to the slots below, 2 * 290 + 36 = 616.
    // Change both together.
    column->spacing = kSlotSpacing + 12;
    column->childAlignment = engine::TextAnchor::UpperCenter;
    GameObject* rows[] = {MakeRow(slots, "Week1"), MakeRow(slots, "Week2")};
    for (std::size_t i = 0; i < manager->rewards.size(); ++i) {
        // A reference, not a copy: the slot assigned below must land in the manager's own list.
        RewardData& reward = manager->rewards[i];
        // Indexes 0 to 3 go to the first row and 4 to 6 to the second.
        DailyRewarded::RewardedItem* slot = BuildRewardSlot(rows[i < 4 ? 0 : 1]);
        slot->rectTransform()->sizeDelta = kSlotSize;
        reward.RewardedItem = slot;
        // A count of 2 reads "×2", while a single reward leaves the label blank.
        if (auto* count = slot->gameObject()->Find("Count")->GetComponent<engine::Text>())
            count->text = reward.Count > 1 ? "×" + std::to_string(reward.Count) : "";
    }

    layout::Column top(window, {.padding = {.top = 50}, .spacing = 16});
    top.Add(title, {900, 90});
    top.Add(subtitle, {900, 70});
    top.Space(30);
    top.Add(slots, {920, 2 * kSlotSize.y + kSlotSpacing + 12});

    engine::Button* collect = theme::MakePrimaryButton(window, "Button");
    Localize(collect, "daily.collect");
    manager->button = collect;
    layout::Column bottom(window, {.padding = {.bottom = 60}, .from = layout::Edge::Bottom});
    bottom.Add(collect, {700, theme::kButtonHeight});

    overlay->SetActive(false);
    return overlay;
}
