/*
 * Builds three pieces of the rank interface: the rank screen with its prize panel, the banner for
 * a new rank, and the badge for a button. Each builder makes its objects, adds one behaviour
 * (RankController, RankUpNotice or RankNotification) and fills that behaviour's fields, which is
 * how it later reaches its pictures and texts. All three behaviours take their ranks from
 * BattlePassCore::RankDatabase(). CentreRankStrip is the one behaviour defined here; it keeps the
 * strip's side padding matched to the width of the screen.
 */
#include "scene/RankPanel.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Resources.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/common/Locale.h"
#include "game/progression/BattlePassCore.h"
#include "game/progression/RankController.h"
#include "game/progression/RankNotification.h"
#include "game/progression/RankUpNotice.h"
#include "game/ui/PanelController.h"
#include "scene/Layout.h"
#include "scene/ProgressionArt.h"
#include "scene/RankFragmentTemplate.h"
#include "scene/Theme.h"

#include <algorithm>

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::TextAnchor;
namespace ui = engine::ui;
namespace art = progression_art;

namespace {

// Hides the object if the Ref still holds one, and does nothing otherwise.
void Hide(const engine::Ref<GameObject>& object) {
    if (object) object->SetActive(false);
}

// The strip spans the canvas, and its first and last segments can come to its middle: on a wide canvas the
// ranks fill the row instead of starting at the centre of a portrait-wide window.
class CentreRankStrip : public engine::Behaviour {
  public:
    engine::Ref<engine::RectTransform> viewport;
    engine::Ref<engine::HorizontalLayoutGroup> row;

  protected:
    void LateUpdate() override {
        if (!viewport || !row) return;
        // Half of the width left over beside one segment. With segments 300 wide, a 1080 viewport
        // gives (1080 - 300) / 2 = 390 and a 1920 one gives 810. A viewport narrower than a
        // segment would give a negative padding, so it stops at 0.
        const float side = std::max(
            0.0f, (viewport->WorldRect().width - static_cast<float>(RankController::kSegmentWidth)) / 2);
        // The rebuild runs only when the width has changed. Exact comparison works because the
        // same width yields the same float, and checking the left side is enough as long as both
        // sides are set together below.
        if (row->padding.left == side) return;
        row->padding.left = row->padding.right = side;
        engine::LayoutRebuilder::ForceRebuild(row->rectTransform());
    }
};

GameObject* BuildPrizePanel(GameObject* panel, RankController* controller) {
    GameObject* overlay = theme::MakeOverlay(panel, "PrizePanel", 860, 1180);
    GameObject* window = overlay->Find("Window");
    Text* title = theme::MakeLabel(window, "Title", "", theme::kHeadingSize, theme::kAccent);
    title->bold = true;
    Localize(title, "rank.prize_title");
    controller->_rangRewardImage = theme::MakePicture(window, "RangRewardImage");
    controller->_rangName = theme::MakeLabel(window, "RangName", "", theme::kBodySize);
    controller->_rangName->bold = true;
    Image* well = ui::MakeImage(window, "PrizeWell", theme::kSurfaceRaised, theme::sprites::kCard);
    well->raycastTarget = false;
    controller->_prizeImage = theme::MakePicture(well->gameObject(), "PrizeImage");
    // The picture keeps 30 clear of the well on each side; the well itself gets its size from the
    // column further down.
    controller->_prizeImage->rectTransform()->Stretch(30, 30, 30, 30);
    // A solid gold badge: the card sprite's dark face hid the dark amount on it.
    Image* countPanel = ui::MakeImage(well->gameObject(), "CountPanel", theme::kAccent);
    countPanel->raycastTarget = false;
    // Bottom right corner of the well, 10 in from both edges. It is made after the prize picture,
    // so it is drawn over it.
    layout::Pin(countPanel, {1, 0}, {160, 72}, {10, 10});
    controller->_countPanel = countPanel->gameObject();
    controller->_count =
        theme::MakeLabel(countPanel->gameObject(), "Count", "", theme::kSmallSize + 4, theme::kTextOnAccent);
    controller->_count->bold = true;
    controller->_count->rectTransform()->Stretch();
    controller->_rewardText = theme::MakeLabel(window, "RewardText", "", theme::kHeadingSize);
    controller->_rewardText->bold = true;

    layout::Column column(window, {.padding = {.top = 40}, .spacing = 16});
    column.Add(title, {780, 80});
    column.Add(controller->_rangRewardImage, {200, 200});
    column.Add(controller->_rangName, {780, 60});
    // The well is what the column places; the prize picture and the count badge are its children
    // and move with it.
    column.Space(10).Add(well, {380, 340});
    column.Add(controller->_rewardText, {780, 90});

    engine::Button* take = theme::MakePrimaryButton(window, "TakeButton");
    Localize(take, "rank.take");
    engine::Ref<GameObject> ref(overlay);
    // The panel is hidden before TakeReward runs, so anything that call shows on it is not hidden
    // again straight afterwards. The plain controller pointer belongs to the panel this overlay is
    // a child of.
    take->onClick.AddListener([ref, controller] {
        Hide(ref);
        controller->TakeReward();
    });
    layout::Column footer(window, {.padding = {.bottom = 46}, .from = layout::Edge::Bottom});
    footer.Add(take, {700, 140});
    controller->_prizePanel = overlay;
    overlay->SetActive(false);
    return overlay;
}

} // namespace

// Registers the segment template, adds the controller, then builds the header, the strip and the
// hint and places them in one column. The segments are not made here: the strip's content is left
// empty and handed to the controller.
GameObject* BuildRankPanel(GameObject* canvas) {
    // Registered under the controller's own key and before the controller is added, so the key is
    // known by the time a segment is asked for.
    engine::Resources::RegisterTemplate(RankController::kFragmentTemplate, BuildRankFragment);
    GameObject* panel = theme::MakePanel(canvas, "RankPanel", "");
    Localize(theme::PanelTitle(panel), "rank.title");
    theme::MakeBackButton(panel)->onClick.AddListener([] {
        if (PanelController::instance) PanelController::instance->CloseRankPanel();
    });
    auto* controller = panel->AddComponent<RankController>();
    // A pointer to the shared table, not a copy; the banner and the badge point at the same one.
    controller->_rankDatabase = &BattlePassCore::RankDatabase();
    controller->_gold = art::kCoins;
    controller->_gift = art::kGift;
    controller->_randomCase = art::kRandomCase;

    // The header: the highest reached rank over its glow.
    Image* header = theme::MakeCard(panel, "Header");
    // Before the first rank the header shows a plain badge over a faint glow.
    controller->_grad =
        theme::MakePicture(header->gameObject(), "Grad", engine::SpriteAt("Sprites/Ranks/grad1"));
    // The glow has to fill the card rather than keep its shape: with a margin of 8 it covers 984
    // by 404 of the 1000 by 420 header.
    controller->_grad->preserveAspect = false;
    controller->_grad->rectTransform()->Stretch(8, 8, 8, 8);
    controller->_rankBg = theme::MakePicture(header->gameObject(), "RankBg", art::kFreePass);
    controller->_rankBg->color = {1, 1, 1, 0.12f};
    // Drawn once a rank is reached: before that the plain badge's faint copy read as a box over the title.
    controller->_rankBg->enabled = false;
    layout::Pin(controller->_rankBg, {1, 0.5f}, {420, 420}, {-40, 0}); // reaching past the right edge
    controller->_rankSprite = theme::MakePicture(header->gameObject(), "RankSprite", art::kFreePass);
    layout::Pin(controller->_rankSprite, {0, 0.5f}, {280, 280}, {50, 0});
    controller->_rankName = ui::MakeText(header->gameObject(), "RankName", "", theme::kHeadingSize,
                                         TextAnchor::MiddleLeft, theme::kText);
    controller->_rankName->bold = true;
    Localize(controller->_rankName, "rank.no_rank");
    // The rank picture ends at 50 + 280 = 330, so the texts start at 360, 30 clear of it. The name
    // sits 30 above the middle line and the count 60 below it.
    layout::Pin(controller->_rankName, {0, 0.5f}, {600, 120}, {360, 30});
    controller->_casesCount = ui::MakeText(header->gameObject(), "CasesCount", "", theme::kSmallSize,
                                           TextAnchor::MiddleLeft, theme::kText);
    layout::Pin(controller->_casesCount, {0, 0.5f}, {620, 60}, {360, -60});

    ui::ScrollView strip = ui::MakeScrollView(panel, "Strip", false);
    auto* row = strip.content->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    row->childAlignment = TextAnchor::MiddleLeft;
    // Starting values that suit a 1080-wide strip; CentreRankStrip replaces them when the
    // viewport's width calls for another padding.
    row->padding.left = 390; // the first segment starts under the centre of the screen
    row->padding.right = 390;
    controller->_content = strip.content;
    controller->_scrollView = strip.scrollRect;
    Text* hint = theme::MakeLabel(panel, "Hint", "", theme::kSmallSize, theme::kTextDim);
    Localize(hint, "rank.hint");

    layout::Column column(panel, {.padding = {.top = theme::kTopBarHeight + 30}, .spacing = 30});
    column.Add(header, {1000, 420});
    // The column first places the strip as 1080 wide; the next lines then tie its sides to the
    // panel's edges. With the anchors at 0 and 1, a sizeDelta.x of 0 means exactly the parent's
    // width, so these lines must come after Add. The height stays at the segment's plus 40.
    engine::RectTransform* stripRect = column.Add(strip.root, {1080, kRankSegmentHeight + 40});
    stripRect->anchorMin.x = 0;
    stripRect->anchorMax.x = 1;
    stripRect->sizeDelta.x = 0;
    auto* centre = panel->AddComponent<CentreRankStrip>();
    // The strip's root is measured, since it is the object stretched across the panel.
    centre->viewport = strip.root->rectTransform();
    centre->row = row;
    column.Add(hint, {960, 120});

    // Built after the rest of the screen so that it is drawn over the header and the strip.
    BuildPrizePanel(panel, controller);
    panel->SetActive(false);
    return panel;
}

// The root covers the canvas and carries the notice, while the banner under it is the part that
// moves and takes the tap.
GameObject* BuildRankUpNotice(GameObject* canvas) {
    GameObject* root = ui::MakeObject(canvas, "RankUpNotice");
    root->rectTransform()->Stretch();
    auto* notice = root->AddComponent<RankUpNotice>();
    notice->_rankDatabase = &BattlePassCore::RankDatabase();
    engine::Button* banner = ui::MakeButton(root, "Banner", "", theme::kSurfaceRaised);
    banner->GetComponent<Image>()->sprite = theme::sprites::kCard;
    layout::Pin(banner, {0.5f, 1}, {960, 200});
    notice->_banner = banner->rectTransform();
    // The two heights the banner moves between, measured from the canvas's top edge: shown, it
    // rests 20 below the top bar; hidden, it is raised by 240, more than its own height of 200,
    // which puts it off the screen.
    notice->_shownY = -theme::kTopBarHeight - 20;
    notice->_hiddenY = 240;
    notice->_rankImage = theme::MakePicture(banner->gameObject(), "RankImage");
    layout::Pin(notice->_rankImage, {0, 0.5f}, {160, 160}, {24, 0});
    Text* title = ui::MakeText(banner->gameObject(), "Title", "", theme::kSmallSize, TextAnchor::MiddleLeft,
                               theme::kAccent);
    title->bold = true;
    Localize(title, "rank.prize_title");
    // The three lines of text share a left edge at 210, clear of the rank picture, which ends at
    // 24 + 160 = 184.
    layout::Pin(title, {0, 1}, {720, 56}, {210, 24});
    notice->_rankName = ui::MakeText(banner->gameObject(), "RankName", "", theme::kHeadingSize,
                                     TextAnchor::MiddleLeft, theme::kText);
    notice->_rankName->bold = true;
    layout::Pin(notice->_rankName, {0, 0.5f}, {720, 70}, {210, -4});
    Text* hint = ui::MakeText(banner->gameObject(), "Hint", "", theme::kSmallSize - 6, TextAnchor::MiddleLeft,
                              theme::kTextDim);
    Localize(hint, "rank.collect_hint");
    layout::Pin(hint, {0, 0}, {720, 44}, {210, 22});
    engine::Ref<RankUpNotice> ref(notice);
    banner->onClick.AddListener([ref] {
        if (ref) ref->Open();
    });
    // Only the banner is switched off. The root stays active, because the notice sits on it and
    // has to keep running to bring the banner in.
    banner->gameObject()->SetActive(false);
    return root;
}

// Accepts null and does nothing then, so a caller can pass the result of a lookup unchecked. Each
// call adds another dot and another behaviour, so call it once for a button.
void AttachRankBadge(GameObject* button) {
    if (!button) return;
    Image* dot = ui::MakeImage(button, "Notification", theme::kDanger, theme::sprites::kRoundButton);
    // The dot overlaps the button's corner; without this it would catch taps meant for the button.
    dot->raycastTarget = false;
    layout::Pin(dot, {1, 1}, {40, 40}, {0, 0});
    // The behaviour goes on the button, not on the dot, so it is not switched off along with the
    // dot it controls.
    auto* badge = button->AddComponent<RankNotification>();
    badge->_rankDatabase = &BattlePassCore::RankDatabase();
    badge->_notification = dot->gameObject();
}
