/*
 * Stacks one calendar slot from sibling layers and returns the view that holds the parts to change
 * later. Siblings draw in creation order, so the frame comes first, the card covers its middle,
 * the labels and picture follow, and the fade lies on top. The labels start empty and the picture
 * has no sprite yet.
 */
#include "scene/DailyRewardSlot.h"

#include "engine/ui/Build.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/RewardedItem.h"
#include "scene/Layout.h"
#include "scene/Theme.h"

using engine::GameObject;
namespace ui = engine::ui;

DailyRewarded::RewardedItem* BuildRewardSlot(GameObject* parent) {
    GameObject* slot = ui::MakeObject(parent, "RewardedItem");
    auto* view = slot->AddComponent<DailyRewarded::RewardedItem>();

    engine::Image* frame =
        ui::MakeImage(slot, "Selected", engine::Color::white(), theme::sprites::kButtonPrimary);
    frame->raycastTarget = false;
    // Negative insets push the frame 8 units past the slot on each side, so only that rim shows
    // around the card.
    frame->rectTransform()->Stretch(-8, -8, -8, -8);
    view->Selected = frame->gameObject();

    engine::Image* card = theme::MakeCard(slot, "Card");
    card->raycastTarget = false;
    card->rectTransform()->Stretch();

    engine::Text* day = theme::MakeLabel(slot, "Text", "", theme::kSmallSize);
    day->bold = true;
    day->raycastTarget = false;
    engine::Image* picture = ui::MakeImage(slot, "Image");
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    engine::Text* count = theme::MakeLabel(slot, "Count", "", theme::kSmallSize);
    count->color = theme::kAccent;
    count->bold = true;
    // Measured from the slot's top, the day takes 14 to 58, the picture 64 to 214 and the count
    // 220 to 260.
    layout::Column column(slot, {.padding = {.top = 14}, .spacing = 6});
    column.Add(day, {200, 44});
    column.Add(picture, {150, 150});
    column.Add(count, {200, 40});
    view->Text = day;
    view->Image = picture;

    engine::Image* fade = ui::MakeImage(slot, "Fade", theme::kDim, theme::sprites::kCard);
    fade->raycastTarget = false;
    fade->rectTransform()->Stretch();
    // The tick is a child of the fade, so switching view->Fade shows or hides both together.
    engine::Text* tick = theme::MakeLabel(fade->gameObject(), "Tick", "✓", 110);
    tick->color = theme::kSuccess;
    tick->bold = true;
    tick->rectTransform()->Stretch();
    view->Fade = fade->gameObject();
    return view;
}
