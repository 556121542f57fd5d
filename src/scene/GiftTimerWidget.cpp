/*
 * Assembles the gift badge and gives its GiftTimer the three things it works with: the reward
 * panel, the countdown label and the skip button. The root gets no size here, so the caller has to
 * place and size it. No click listener is added here either; the timer just receives the button.
 */
#include "scene/GiftTimerWidget.h"

#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/GiftTimer.h"
#include "scene/Layout.h"
#include "scene/Theme.h"

using engine::GameObject;
namespace ui = engine::ui;

GameObject* BuildGiftTimer(GameObject* parent, GameObject* dailyRewardPanel) {
    GameObject* root = ui::MakeObject(parent, "GiftTimer");
    auto* timer = root->AddComponent<GiftTimer>();
    timer->dailyRewardPanel = dailyRewardPanel;

    engine::Image* icon = ui::MakeImage(root, "Icon", engine::Color::white(), theme::sprites::kIconGift);
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    // The shift of 22 to the left, shared by the icon, pill and countdown, makes room for the
    // 52-wide skip button in the right corner.
    layout::Pin(icon, {0.5f, 1.0f}, {96, 96}, {-22, 4});

    engine::Image* pill =
        ui::MakeImage(root, "CountdownBack", theme::kSurfaceRaised, theme::sprites::kButtonDark);
    pill->raycastTarget = false;
    layout::Pin(pill, {0.5f, 0.0f}, {150, 46}, {-22, 6});
    engine::Text* countdown = theme::MakeLabel(root, "Countdown", "", 28);
    countdown->bold = true;
    countdown->color = theme::kAccent;
    // Same rectangle as the pill, created after it so the digits draw on top. Move one and the
    // other must move too.
    layout::Pin(countdown, {0.5f, 0.0f}, {150, 46}, {-22, 6});
    timer->_countdownText = countdown;

    engine::Button* skip = ui::MakeButton(root, "SkipDayButton");
    skip->GetComponent<engine::Image>()->sprite = theme::sprites::kRoundButton;
    engine::Text* arrows =
        ui::MakeText(skip->gameObject(), "Text", "»", 34, engine::TextAnchor::MiddleCenter, theme::kText);
    arrows->bold = true;
    arrows->rectTransform()->Stretch();
    layout::Pin(skip, {1.0f, 0.0f}, {52, 52}, {0, 3});
    timer->skipDayButton = skip;
    return root;
}
